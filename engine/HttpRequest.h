#pragma once
// One HTTP request for HttpClient. Either `HttpRequest::create()` (autoreleased) or
// `new HttpRequest` (the caller releases it after `send`); the client keeps its own reference
// until the response has been delivered. A target set here is retained by the request, so it
// stays alive at least until then.
#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

class HttpRequest : public Ref {
public:
    enum class Type { GET, POST, UNKNOWN };
    using Callback = std::function<void(HttpClient*, HttpResponse*)>;

    static HttpRequest* create();
    HttpRequest() = default;
    ~HttpRequest() override;

    void setRequestType(Type type) { _type = type; }
    Type getRequestType() const { return _type; }
    // Sent exactly as given: a "//" inside the path is not collapsed.
    void setUrl(const std::string& url) { _url = url; }
    const std::string& getUrl() const { return _url; }
    // The body of a POST (copied).
    void setRequestData(const char* data, size_t length);
    const std::vector<char>& getRequestData() const { return _data; }
    void setTag(const std::string& tag) { _tag = tag; }
    const std::string& getTag() const { return _tag; }
    void setResponseCallback(Callback callback) { _callback = std::move(callback); }
    const Callback& getResponseCallback() const { return _callback; }
    // A reply body longer than this fails the request ("reply larger than <n> bytes") and
    // stops the transfer; the default fits every reply the game reads.
    static constexpr size_t kDefaultMaxResponseSize = 4 * 1024 * 1024;
    void setMaxResponseSize(size_t bytes) { _maxResponseSize = bytes; }
    size_t getMaxResponseSize() const { return _maxResponseSize; }

    // Retains the new target and releases the old one.
    void setTarget(Ref* target);
    Ref* getTarget() const { return _target; }

private:
    Type _type = Type::UNKNOWN;
    std::string _url;
    std::vector<char> _data;
    std::string _tag;
    size_t _maxResponseSize = kDefaultMaxResponseSize;
    Callback _callback;
    Ref* _target = nullptr;
};

}  // namespace engine
