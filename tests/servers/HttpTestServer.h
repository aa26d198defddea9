#pragma once
// A tiny HTTP/1.1 server for tests: listens on 127.0.0.1 on an ephemeral port, one thread per
// connection, one request per connection (the reply closes it). The test sets what each
// request target answers and reads back what was asked.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace servers {

struct HttpRoute {
    int status = 200;
    std::string body;
    // Waited before the reply is sent (stop() cuts the wait short).
    double delaySeconds = 0.0;
    // Without a Content-Length the body ends when the connection closes.
    bool contentLength = true;
    // When >= 0: only this many body bytes are sent (the full length is still announced),
    // then the connection is closed, as a server dying half-way would.
    long cutAfterBytes = -1;
    // Close the connection after reading the request, without any reply.
    bool closeWithoutReply = false;
    std::string contentType = "text/plain";
    // When > 0: the body is sent again and again until this many bytes have gone, the client
    // hangs up or stop() runs, as an endless reply would; with contentLength this count is
    // announced.
    long long repeatUpTo = 0;
    // Between two sendings of a repeated body: a slow but steady reply.
    double repeatDelaySeconds = 0.0;
    // With a repeated body: each sending after the first waits for a cue(target) from the test
    // (instead of repeatDelaySeconds), so a slow reply keeps the pace of the test's game time.
    bool repeatOnCue = false;
    // When >= 0: announced as the Content-Length whatever is sent (a reply longer than it says).
    long long announcedLength = -1;
};

struct RecordedRequest {
    std::string method;
    std::string target;  // as sent: path and query
    std::string body;
};

class HttpTestServer {
public:
    HttpTestServer() = default;
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    // False when no socket could be opened.
    bool start();
    void stop();

    int port() const { return _port; }
    // "http://127.0.0.1:<port>"
    std::string baseUrl() const;
    // baseUrl() + target
    std::string url(const std::string& target) const;

    // Matched against the request target exactly, then against its path without the query.
    // Anything else answers 404 "not found".
    void setRoute(const std::string& target, const HttpRoute& route);
    // A reply made for each request, in place of a fixed route of the same target. It runs on
    // the connection's thread, outside the server's lock.
    using Handler = std::function<HttpRoute(const RecordedRequest&)>;
    void setHandler(const std::string& target, Handler handler);

    std::vector<RecordedRequest> requests() const;

    // Requests of a held target (matched as routes are) are recorded, then wait until the
    // target is released (or stop() runs: no reply) before the route or handler in place at
    // that moment answers: a reply that comes exactly when the test says.
    void hold(const std::string& target);
    void release(const std::string& target);
    // Lets one more sending of a repeated body with repeatOnCue go to a request of the target
    // (matched as routes are); cues given before the request is there wait for it.
    void cue(const std::string& target);
    // start(), then hold() of each target: downloads of them stay under way until stop(), as
    // on a slow network. False when no socket could be opened.
    bool startHolding(const std::vector<std::string>& targets);

    // A port on 127.0.0.1 where nothing listens (bound once, then closed).
    static int unusedPort();

private:
    void acceptLoop();
    void serve(int fd);
    bool waitUnlessStopped(double seconds);
    // False when stop() ended the wait.
    bool waitWhileHeld(const std::string& target, const std::string& path);
    // Takes one cue of the target or its path; false when stop() ended the wait.
    bool waitForCue(const std::string& target, const std::string& path);

    int _listenFd = -1;
    int _port = 0;
    bool _stopping = false;
    std::thread _acceptThread;
    mutable std::mutex _mutex;
    std::condition_variable _stopped;
    std::map<std::string, HttpRoute> _routes;
    std::map<std::string, Handler> _handlers;
    std::set<std::string> _held;
    std::map<std::string, long long> _cues;
    std::vector<RecordedRequest> _requests;
    std::vector<std::thread> _connections;
    std::set<int> _openFds;
};

}  // namespace servers
