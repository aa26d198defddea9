#pragma once
// A loopback content server for tests: serves a folder's files at their relative paths (also
// behind a doubled slash, as the song downloader asks), plus whatever routes a test sets, and
// can be told to fail, stall, hold or cut off a file.
#include <string>

#include "servers/HttpTestServer.h"

namespace servers {

class ContentTestServer : public HttpTestServer {
public:
    // "http://127.0.0.1:<port>/": the base address as the settings hold it.
    std::string baseAddress() const { return baseUrl() + "/"; }

    // Every regular file under root, at "/" + its path relative to root. False when root is
    // not a folder.
    bool serveFolder(const std::string& root);

    // One file at its relative path (and behind "//").
    void setFile(const std::string& path, const std::string& body);
    void failFile(const std::string& path, int status);
    // Answers after `seconds` of real time (the content-server program's --stall).
    void stallFile(const std::string& path, double seconds);
    // Requests of the file wait, unanswered, until releaseFile (or stop()): a file that comes
    // exactly when the test says, whatever the machine's speed.
    void holdFile(const std::string& path);
    void releaseFile(const std::string& path);
    // Announces the whole length, sends only `bytes` of it, then closes.
    void cutFile(const std::string& path, const std::string& body, long bytes);

private:
    void setBoth(const std::string& path, const HttpRoute& route);
};

}  // namespace servers
