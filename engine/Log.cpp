#include "engine/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace log {
namespace {
// Lines may come from worker threads (downloads, the decode hook), so the sink is guarded.
std::mutex g_mutex;
Sink g_sink;
Level g_minimum = Level::Info;

const char* levelName(Level level) {
    switch (level) {
        case Level::Debug: return "debug";
        case Level::Info: return "info";
        case Level::Warn: return "warn";
        case Level::Error: return "error";
    }
    return "?";
}
}  // namespace

void write(Level level, const std::string& tag, const std::string& text) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (static_cast<int>(level) < static_cast<int>(g_minimum)) return;
    if (g_sink) {
        g_sink(level, tag, text);
        return;
    }
    std::fprintf(stderr, "[%s] %s: %s\n", levelName(level), tag.c_str(), text.c_str());
}

std::string excerpt(const std::string& body) {
    if (body.size() <= kExcerptBytes) return body;
    return body.substr(0, kExcerptBytes) + "... (" + std::to_string(body.size()) + " bytes)";
}

void debugBody(const std::string& tag, const std::string& prefix, const std::string& body) {
    if (static_cast<int>(minimumLevel()) > static_cast<int>(Level::Debug)) return;
    write(Level::Debug, tag, prefix + excerpt(body));
}

void setMinimumLevel(Level level) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_minimum = level;
}

Level minimumLevel() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_minimum;
}

void setSink(Sink sink) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_sink = std::move(sink);
}

}  // namespace log
}  // namespace engine
