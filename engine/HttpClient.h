#pragma once
// HTTP GET and POST over libcurl on one worker thread. Requests run one at a time in the
// order they were sent; each completion is queued to the director's main-thread queue, so a
// callback runs at the start of a later frame, in send order. The client retains the request
// (and so its target) until its callback has returned. URLs are sent exactly as given, and
// only http and https are allowed. Failures (refused, time-out, HTTP error) give a failed
// response and a log line.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {

class HttpRequest;

class HttpClient {
public:
    static HttpClient* getInstance();

    // Main thread. A request without a URL fails like any other (next frame).
    void send(HttpRequest* request);

    // Seconds; defaults 10 (connect) and 30 (the whole transfer, reply included). Apply to
    // requests sent afterwards.
    void setTimeoutForConnect(float seconds);
    float getTimeoutForConnect() const { return _connectTimeout; }
    void setTimeoutForRead(float seconds);
    float getTimeoutForRead() const { return _readTimeout; }

    // Requests sent whose callback has not run yet (main thread).
    size_t pendingRequestCount() const { return _inFlight.size(); }

    // Aborts what is in flight, joins the worker, releases undelivered requests without
    // calling them, and restores the default time-outs. Completions already queued to the
    // main thread are dropped when they run.
    void resetForTests();

private:
    struct Job;

    HttpClient() = default;
    void startWorker();
    void workerLoop();
    void deliver(const std::shared_ptr<Job>& job, uint64_t generation);

    float _connectTimeout = 10.0f;
    float _readTimeout = 30.0f;

    // Shared with the worker.
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::shared_ptr<Job>> _queue;
    bool _stopping = false;
    std::thread _worker;

    // Main thread only.
    std::deque<std::shared_ptr<Job>> _inFlight;
    uint64_t _generation = 0;
};

}  // namespace engine
