#pragma once
// What HttpClient hands to a request's callback on the main thread. Succeeded means the
// transfer completed and the status is 2xx; then the error text is empty. Otherwise the
// error text says why (the transport's message, or "HTTP status <code>").
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class HttpRequest;

class HttpResponse : public Ref {
public:
    // Retains the request for the response's lifetime.
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return _request; }
    bool isSucceed() const { return _succeed; }
    // 0 when no status line arrived (refused, timed out before the reply).
    long getResponseCode() const { return _responseCode; }
    std::vector<char>* getResponseData() { return &_data; }
    const char* getErrorBuffer() const { return _error.c_str(); }

    // Filled by the client; also lets tests hand a made-up response to a handler.
    void setSucceed(bool succeed) { _succeed = succeed; }
    void setResponseCode(long code) { _responseCode = code; }
    void setResponseData(std::vector<char> data) { _data = std::move(data); }
    void setErrorBuffer(const std::string& error) { _error = error; }

private:
    HttpRequest* _request = nullptr;
    bool _succeed = false;
    long _responseCode = 0;
    std::vector<char> _data;
    std::string _error;
};

}  // namespace engine
