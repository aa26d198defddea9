/*
 * Accepts connections on one thread and serves each on a thread of its own: read one request,
 * record it, wait while its target is held, pick a handler or route, reply and close. The state
 * shared with the test is guarded by _mutex. Stop, release and cue all signal the one condition
 * variable _stopped, so each wait checks its own condition again on waking. stop() ends the waits,
 * shuts the open sockets down and joins the threads before the listening socket is closed.
 */
#include "servers/HttpTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>

namespace servers {
namespace {

// Upper bounds that keep a misbehaving client from holding a test run.
constexpr size_t kMaxHeaderBytes = 64 * 1024;
// A larger announced length is lowered to this, and the request counts as complete once that much
// has come.
constexpr size_t kMaxBodyBytes = 16 * 1024 * 1024;
// Counts the connections since start(), finished ones too, because _connections is emptied only in
// stop(). Beyond it a client is closed without a reply.
constexpr size_t kMaxConnections = 512;
constexpr int kReceiveTimeoutSeconds = 5;

const char* reasonFor(int status) {
    switch (status) {
        case 200: return "OK";
        case 204: return "No Content";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 400: return "Bad Request";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

// send() may take only part of the data, hence the loop. MSG_NOSIGNAL makes a client that hung up
// a false result here; without it SIGPIPE would end the test process.
bool sendAll(int fd, const char* data, size_t length) {
    while (length > 0) {
        ssize_t n = ::send(fd, data, length, MSG_NOSIGNAL);
        if (n <= 0) return false;
        data += n;
        length -= static_cast<size_t>(n);
    }
    return true;
}

// Takes unsigned char because tolower() is undefined for negative values, which a plain char can
// hold.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

// A std::thread that is still joinable when destroyed ends the program, so the threads are joined
// first.
HttpTestServer::~HttpTestServer() { stop(); }

bool HttpTestServer::start() {
    if (_listenFd >= 0) return true;
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname() below reads back which one it was.
    // A restart may therefore get another port.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 64) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return false;
    }
    // Set before the thread starts, because acceptLoop() reads _listenFd without the lock.
    _listenFd = fd;
    _port = ntohs(address.sin_port);
    _stopping = false;
    _acceptThread = std::thread([this] { acceptLoop(); });
    return true;
}

void HttpTestServer::stop() {
    // Covers a server that was never started and a second stop(), such as the destructor's.
    if (_listenFd < 0) return;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
        // Wakes threads blocked in recv() or send(). The sockets are only shut down here; serve()
        // closes them.
        for (int fd : _openFds) ::shutdown(fd, SHUT_RDWR);
    }
    _stopped.notify_all();
    // Joined first, so that no connection can be added after the list is taken over below.
    if (_acceptThread.joinable()) _acceptThread.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Moved out under the lock but joined without it: serve() needs _mutex to finish, so
        // joining under the lock would deadlock.
        connections.swap(_connections);
    }
    for (std::thread& t : connections) t.join();
    ::close(_listenFd);
    // Lets start() open the server again. Routes, handlers, holds, cues and recorded requests stay
    // as they were.
    _listenFd = -1;
}

std::string HttpTestServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }

std::string HttpTestServer::url(const std::string& target) const { return baseUrl() + target; }

// A route set for a target that has a handler is not used, since serve() looks for handlers first.
void HttpTestServer::setRoute(const std::string& target, const HttpRoute& route) {
    std::lock_guard<std::mutex> lock(_mutex);
    _routes[target] = route;
}

void HttpTestServer::setHandler(const std::string& target, Handler handler) {
    std::lock_guard<std::mutex> lock(_mutex);
    _handlers[target] = std::move(handler);
}

void HttpTestServer::hold(const std::string& target) {
    std::lock_guard<std::mutex> lock(_mutex);
    _held.insert(target);
}

void HttpTestServer::release(const std::string& target) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _held.erase(target);
    }
    // Must wake all waiters: they wait for different things, and a single wake-up could go to a
    // thread this release does not concern.
    _stopped.notify_all();
}

void HttpTestServer::cue(const std::string& target) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        ++_cues[target];
    }
    _stopped.notify_all();
}

bool HttpTestServer::startHolding(const std::vector<std::string>& targets) {
    if (!start()) return false;
    for (const std::string& target : targets) hold(target);
    return true;
}

std::vector<RecordedRequest> HttpTestServer::requests() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _requests;
}

// The port is bound but never listened on, so connecting to it is refused as long as nobody else
// takes it. Port 1 is the fallback when no socket can be had.
int HttpTestServer::unusedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 1;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

void HttpTestServer::acceptLoop() {
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (_stopping) return;
        }
        pollfd p{_listenFd, POLLIN, 0};
        // Nothing wakes this thread on stop(), so the 50 ms limit is what makes it look at
        // _stopping again.
        if (::poll(&p, 1, 50) <= 0) continue;
        int fd = ::accept(_listenFd, nullptr, nullptr);
        if (fd < 0) continue;
        // One lock spans the check and the insertion: either stop() finds the descriptor in
        // _openFds, or the connection is turned away here.
        std::lock_guard<std::mutex> lock(_mutex);
        if (_stopping || _connections.size() >= kMaxConnections) {
            ::close(fd);
            continue;
        }
        _openFds.insert(fd);
        _connections.emplace_back([this, fd] { serve(fd); });
    }
}

bool HttpTestServer::waitWhileHeld(const std::string& target, const std::string& path) {
    std::unique_lock<std::mutex> lock(_mutex);
    _stopped.wait(lock, [&] { return _stopping || (_held.count(target) == 0 && _held.count(path) == 0); });
    return !_stopping;
}

bool HttpTestServer::waitForCue(const std::string& target, const std::string& path) {
    std::unique_lock<std::mutex> lock(_mutex);
    // An unknown key is created with count 0, which changes nothing. A cue for the exact target is
    // used up before one for the path.
    _stopped.wait(lock, [&] { return _stopping || _cues[target] > 0 || _cues[path] > 0; });
    if (_stopping) return false;
    --_cues[_cues[target] > 0 ? target : path];
    return true;
}

bool HttpTestServer::waitUnlessStopped(double seconds) {
    std::unique_lock<std::mutex> lock(_mutex);
    // wait_for() returns whether _stopping was set, so true here means the full time passed. A
    // release or cue wakes the thread early, but it goes on waiting for the rest.
    return !_stopped.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return _stopping; });
}

void HttpTestServer::serve(int fd) {
    // Applies to each recv(), not to the whole request, so a client that falls silent frees its
    // thread after five seconds.
    timeval timeout{kReceiveTimeoutSeconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);

    std::string data;
    char chunk[16 * 1024];
    size_t headerEnd = std::string::npos;
    // Searches all the data after each read, because the blank line may arrive split over two.
    // What follows it is already body.
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos && data.size() < kMaxHeaderBytes) {
        ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) break;
        data.append(chunk, static_cast<size_t>(n));
    }

    RecordedRequest request;
    bool complete = false;
    if (headerEnd != std::string::npos) {
        std::string head = data.substr(0, headerEnd);
        size_t lineEnd = head.find("\r\n");
        std::string requestLine = head.substr(0, lineEnd);
        // "GET /a?x=1 HTTP/1.1" gives method "GET" and target "/a?x=1".
        size_t space1 = requestLine.find(' ');
        size_t space2 = requestLine.find(' ', space1 + 1);
        if (space1 != std::string::npos && space2 != std::string::npos) {
            request.method = requestLine.substr(0, space1);
            request.target = requestLine.substr(space1 + 1, space2 - space1 - 1);
        }
        size_t contentLength = 0;
        size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
        while (pos < head.size()) {
            size_t end = head.find("\r\n", pos);
            if (end == std::string::npos) end = head.size();
            std::string line = head.substr(pos, end - pos);
            size_t colon = line.find(':');
            if (colon != std::string::npos && lower(line.substr(0, colon)) == "content-length") {
                contentLength = std::min(kMaxBodyBytes, static_cast<size_t>(std::strtoul(line.c_str() + colon + 1, nullptr, 10)));
            }
            pos = end + 2;
        }
        std::string body = data.substr(headerEnd + 4);
        while (body.size() < contentLength) {
            ssize_t n = ::recv(fd, chunk, std::min(sizeof chunk, contentLength - body.size()), 0);
            if (n <= 0) break;
            body.append(chunk, static_cast<size_t>(n));
        }
        // Drops bytes beyond the announced length that came along with the header.
        request.body = body.substr(0, contentLength);
        // A request that broke off is neither recorded nor answered; its connection is just
        // closed.
        complete = !request.method.empty() && body.size() >= contentLength;
    }

    const std::string path = request.target.substr(0, request.target.find('?'));
    if (complete) {
        std::lock_guard<std::mutex> lock(_mutex);
        // Recorded before any hold, so a test can see that a held request has arrived.
        _requests.push_back(request);
    }
    if (complete && waitWhileHeld(request.target, path)) {
        HttpRoute route;
        bool found = false;
        Handler handler;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // Handlers go before routes even on a looser match: a handler for "/a" beats a route
            // for "/a?x=1". The copy is called after the lock is gone, so it may call setRoute()
            // or hold() without deadlock.
            auto h = _handlers.find(request.target);
            if (h == _handlers.end()) h = _handlers.find(path);
            if (h != _handlers.end()) {
                handler = h->second;
            } else {
                auto it = _routes.find(request.target);
                if (it == _routes.end()) it = _routes.find(path);
                if (it != _routes.end()) {
                    route = it->second;
                    found = true;
                }
            }
        }
        if (handler) {
            route = handler(request);
            found = true;
        }
        if (!found) {
            route.status = 404;
            route.body = "not found";
        }
        bool go = route.delaySeconds <= 0.0 || waitUnlessStopped(route.delaySeconds);
        if (go && !route.closeWithoutReply) {
            std::string head = "HTTP/1.1 " + std::to_string(route.status) + " " + reasonFor(route.status) + "\r\n";
            head += "Content-Type: " + route.contentType + "\r\n";
            // The cut is left out on purpose, as the client must see the full length. An explicit
            // announcement wins over the repeat count, and that over the body's size.
            const long long length = route.announcedLength >= 0 ? route.announcedLength
                                     : route.repeatUpTo > 0     ? route.repeatUpTo
                                                                : static_cast<long long>(route.body.size());
            if (route.contentLength) head += "Content-Length: " + std::to_string(length) + "\r\n";
            head += "Connection: close\r\n\r\n";
            size_t bodyBytes = route.body.size();
            if (route.cutAfterBytes >= 0) bodyBytes = std::min(bodyBytes, static_cast<size_t>(route.cutAfterBytes));
            if (sendAll(fd, head.data(), head.size()) && request.method != "HEAD") {
                if (route.repeatUpTo > 0 && !route.body.empty()) {
                    long long left = route.repeatUpTo;
                    while (left > 0) {
                        // The last piece is shortened to hit the total exactly: a body of 4 with
                        // repeatUpTo 10 goes out as 4, 4 and 2.
                        const size_t n = static_cast<size_t>(std::min<long long>(left, static_cast<long long>(route.body.size())));
                        if (!sendAll(fd, route.body.data(), n)) break;
                        left -= static_cast<long long>(n);
                        if (route.repeatOnCue) {
                            // No cue is needed after the last piece, so three sendings take two
                            // cues.
                            if (left > 0 && !waitForCue(request.target, path)) break;
                        } else if (route.repeatDelaySeconds > 0 && !waitUnlessStopped(route.repeatDelaySeconds)) {
                            break;
                        }
                        // With neither delay nor cue, this is where the loop itself notices
                        // stop().
                        std::lock_guard<std::mutex> lock(_mutex);
                        if (_stopping) break;
                    }
                } else {
                    sendAll(fd, route.body.data(), bodyBytes);
                }
            }
        }
    }

    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Taken out before the close: the system may give the number to a new socket at once, and
        // stop() would then shut down the wrong one.
        _openFds.erase(fd);
    }
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}

}  // namespace servers
