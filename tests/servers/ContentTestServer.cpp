/*
 * Turns a folder or single files into HttpTestServer routes, with variants that fail, come late or
 * break off. Each route is set under "/path" and "//path", because targets are matched as text and
 * the doubled slash would otherwise answer 404. Setting a file again replaces its earlier route.
 */
#include "servers/ContentTestServer.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace servers {

void ContentTestServer::setBoth(const std::string& path, const HttpRoute& route) {
    setRoute("/" + path, route);
    setRoute("//" + path, route);
}

bool ContentTestServer::serveFolder(const std::string& root) {
    namespace fs = std::filesystem;
    // The error_code overloads report trouble here instead of throwing.
    std::error_code error;
    if (!fs::is_directory(root, error)) return false;
    for (fs::recursive_directory_iterator it(root, error), end; it != end && !error; it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::ostringstream body;
        body << in.rdbuf();
        // Bodies are read once, so later changes in the folder don't show. For root "data", the
        // file data/a/b.json is served as /a/b.json and //a/b.json.
        setFile(fs::relative(it->path(), root, error).generic_string(), body.str());
    }
    return true;
}

void ContentTestServer::setFile(const std::string& path, const std::string& body) {
    HttpRoute route;
    route.body = body;
    setBoth(path, route);
}

void ContentTestServer::failFile(const std::string& path, int status) {
    HttpRoute route;
    route.status = status;
    route.body = "failed on purpose";
    setBoth(path, route);
}

void ContentTestServer::stallFile(const std::string& path, double seconds) {
    HttpRoute route;
    route.body = "late";
    route.delaySeconds = seconds;
    setBoth(path, route);
}

void ContentTestServer::holdFile(const std::string& path) {
    hold("/" + path);
    hold("//" + path);
}

void ContentTestServer::releaseFile(const std::string& path) {
    release("/" + path);
    release("//" + path);
}

// With a body of 100 bytes and bytes = 10, the reply announces 100 and ends after 10.
void ContentTestServer::cutFile(const std::string& path, const std::string& body, long bytes) {
    HttpRoute route;
    route.body = body;
    route.cutAfterBytes = bytes;
    setBoth(path, route);
}

}  // namespace servers
