#include "engine/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/Log.h"

namespace engine {
namespace {

const char* const kTag = "HttpClient";


// The server part of an address is a setting and stays out of the log.
std::string pathOf(const std::string& url) {
    size_t scheme = url.find("://");
    if (scheme == std::string::npos) return url;
    size_t path = url.find('/', scheme + 3);
    return path == std::string::npos ? "/" : url.substr(path);
}

// Where the worker gathers a reply body, up to the request's bound.
struct BodySink {
    std::vector<char>& body;
    size_t maxSize;
    bool tooLarge;
};

size_t appendBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    const size_t bytes = size * count;
    if (bytes > sink->maxSize - sink->body.size()) {
        // Taking less than was given makes libcurl stop the transfer at once.
        sink->tooLarge = true;
        return 0;
    }
    sink->body.insert(sink->body.end(), data, data + bytes);
    return bytes;
}

int abortWhenCancelled(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

}  // namespace

// What the worker needs, copied on the main thread so it never touches a Ref; the result
// is read back on the main thread after the director's queue hands the job over.
struct HttpClient::Job {
    HttpRequest* request = nullptr;  // retained; touched on the main thread only
    HttpRequest::Type type = HttpRequest::Type::GET;
    std::string url;
    std::vector<char> body;
    long connectTimeoutMs = 0;
    long timeoutMs = 0;
    std::atomic<bool> cancelled{false};

    bool transportOk = false;
    long status = 0;
    std::vector<char> responseBody;
    std::string error;
    std::string logError;  // without the host, which is a setting
    size_t maxResponseSize = 0;
};

HttpClient* HttpClient::getInstance() {
    // Never destroyed: completions queued to the main thread may still name it at exit.
    static HttpClient* instance = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return new HttpClient();
    }();
    return instance;
}

void HttpClient::setTimeoutForConnect(float seconds) { _connectTimeout = seconds; }

void HttpClient::setTimeoutForRead(float seconds) { _readTimeout = seconds; }

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    request->retain();
    auto job = std::make_shared<Job>();
    job->request = request;
    job->type = request->getRequestType();
    job->url = request->getUrl();
    job->body = request->getRequestData();
    job->connectTimeoutMs = static_cast<long>(_connectTimeout * 1000.0f);
    job->timeoutMs = static_cast<long>(_readTimeout * 1000.0f);
    job->maxResponseSize = request->getMaxResponseSize();
    _inFlight.push_back(job);

    std::lock_guard<std::mutex> lock(_mutex);
    if (!_worker.joinable()) startWorker();
    _queue.push_back(std::move(job));
    _wake.notify_one();
}

void HttpClient::startWorker() {
    _stopping = false;
    _worker = std::thread([this] { workerLoop(); });
}

void HttpClient::workerLoop() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            if (_stopping) return;
            job = std::move(_queue.front());
            _queue.pop_front();
        }

        CURL* curl = curl_easy_init();
        CURLcode code = CURLE_FAILED_INIT;
        // Without this, a body above 1 KB waits up to a second for a "100 Continue" that
        // plain servers never send.
        curl_slist* headers = curl_slist_append(nullptr, "Expect:");
        BodySink sink{job->responseBody, job->maxResponseSize, false};
        if (curl) {
            curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
            curl_easy_setopt(curl, CURLOPT_URL, job->url.c_str());
            curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
            curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, job->connectTimeoutMs);
            curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, job->timeoutMs);
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
            // A reply that announces more than the bound fails before its body is read.
            curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                             static_cast<curl_off_t>(std::min<size_t>(job->maxResponseSize, INT64_MAX)));
            curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
            curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortWhenCancelled);
            curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &job->cancelled);
            if (job->type == HttpRequest::Type::POST) {
                curl_easy_setopt(curl, CURLOPT_POST, 1L);
                curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(job->body.size()));
                curl_easy_setopt(curl, CURLOPT_POSTFIELDS, job->body.empty() ? "" : job->body.data());
            } else {
                curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
            }
            code = curl_easy_perform(curl);
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &job->status);
            curl_easy_cleanup(curl);
        }
        curl_slist_free_all(headers);
        job->transportOk = code == CURLE_OK;
        if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            job->transportOk = false;
            job->responseBody.clear();
            job->responseBody.shrink_to_fit();
            job->error = "reply larger than " + std::to_string(job->maxResponseSize) + " bytes";
            job->logError = job->error;
        } else if (!job->transportOk) {
            // libcurl's detailed message names the server, whose address is a setting; callers
            // log the error text, so they get the generic message of the code.
            job->logError = curl_easy_strerror(code);
            job->error = job->logError;
        } else if (job->status < 200 || job->status > 299) {
            job->error = "HTTP status " + std::to_string(job->status);
            job->logError = job->error;
        }

        if (job->cancelled) continue;
        uint64_t generation;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            generation = _generation;
        }
        // The lambda holds no Ref: the request is released by deliver or resetForTests,
        // both on the main thread.
        Director::getInstance()->runOnMainThread([this, job, generation] { deliver(job, generation); });
    }
}

void HttpClient::deliver(const std::shared_ptr<Job>& job, uint64_t generation) {
    if (generation != _generation) return;
    bool known = false;
    for (auto it = _inFlight.begin(); it != _inFlight.end(); ++it) {
        if (*it == job) {
            _inFlight.erase(it);
            known = true;
            break;
        }
    }
    if (!known) return;

    HttpRequest* request = job->request;
    job->request = nullptr;
    bool succeed = job->transportOk && job->status >= 200 && job->status <= 299;
    if (!succeed) {
        log::warn(kTag, "request " + pathOf(request->getUrl()) + " failed: " + job->logError);
    }
    auto* response = new HttpResponse(request);
    response->setSucceed(succeed);
    response->setResponseCode(job->status);
    response->setResponseData(std::move(job->responseBody));
    response->setErrorBuffer(job->error);
    HttpRequest::Callback callback = request->getResponseCallback();
    if (callback) callback(this, response);
    response->release();
    request->release();
}

void HttpClient::resetForTests() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        for (auto& job : _inFlight) job->cancelled = true;
        _queue.clear();
        _stopping = true;
        ++_generation;
        _wake.notify_all();
    }
    if (_worker.joinable()) _worker.join();
    for (auto& job : _inFlight) {
        if (job->request) job->request->release();
        job->request = nullptr;
    }
    _inFlight.clear();
    _connectTimeout = 10.0f;
    _readTimeout = 30.0f;
    std::lock_guard<std::mutex> lock(_mutex);
    _stopping = false;
}

}  // namespace engine
