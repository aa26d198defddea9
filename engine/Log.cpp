/*
 * Filters log lines by level, hands them to a sink or stderr, and counts the assets that lookups
 * could not find. One mutex guards the sink, the level and the missing-asset tables. It is not
 * recursive, so functions here release it before they call another one that locks.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace engine {
namespace log {
namespace {
// Lines may come from worker threads (downloads, the decode hook), so the sink is guarded.
std::mutex g_mutex;
Sink g_sink;
Level g_minimum = Level::Info;
bool g_missingNamed = true;
bool g_missingNamedOnce = false;
// Each kind with the names missing.
std::map<std::string, std::set<std::string>> g_missing;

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
        // The sink runs with the lock held, so it must not log or call other functions of this
        // namespace that lock.
        g_sink(level, tag, text);
        return;
    }
    std::fprintf(stderr, "[%s] %s: %s\n", levelName(level), tag.c_str(), text.c_str());
}

std::string excerpt(const std::string& body) {
    // A body of 130 bytes gives its first 120 and then "... (130 bytes)"; one of exactly 120
    // passes unchanged.
    if (body.size() <= kExcerptBytes) return body;
    return body.substr(0, kExcerptBytes) + "... (" + std::to_string(body.size()) + " bytes)";
}

void debugBody(const std::string& tag, const std::string& prefix, const std::string& body) {
    // Checked before the string is built; write checks again, since the level can change between
    // the two locks.
    if (static_cast<int>(minimumLevel()) > static_cast<int>(Level::Debug)) return;
    write(Level::Debug, tag, prefix + excerpt(body));
}

void missingAsset(const std::string& kind, const std::string& name, const std::string& tag, const std::string& text) {
    bool named = true;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // insert tells whether the name is new for this kind. It runs even when naming is off, so
        // the summary stays complete.
        const bool first = g_missing[kind].insert(name).second;
        named = g_missingNamed && (first || !g_missingNamedOnce);
    }
    // Outside the block above, because write takes the same mutex.
    if (named) write(Level::Warn, tag, text);
}

void setMissingAssetsNamedOnce(bool once) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_missingNamedOnce = once;
}

void setMissingAssetsNamed(bool named) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_missingNamed = named;
}

std::string missingAssetSummary() {
    std::lock_guard<std::mutex> lock(g_mutex);
    std::vector<std::pair<std::string, size_t>> kinds;
    for (const auto& kind : g_missing) kinds.emplace_back(kind.first, kind.second.size());
    // Stable, so kinds with equal counts keep the map's alphabetical order.
    std::stable_sort(kinds.begin(), kinds.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string out;
    for (const auto& kind : kinds) {
        if (!out.empty()) out += ", ";
        const bool endsInS = !kind.first.empty() && kind.first.back() == 's';
        // Two names of kind "atlas" and one of kind "font" give "2 atlases, 1 font missing".
        out += std::to_string(kind.second) + " " + kind.first + (kind.second == 1 ? "" : endsInS ? "es" : "s");
    }
    return out.empty() ? out : out + " missing";
}

void resetMissingAssets() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_missing.clear();
    g_missingNamed = true;
    g_missingNamedOnce = false;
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
