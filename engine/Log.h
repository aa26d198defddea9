#pragma once
// The engine log: one line per message, "[level] tag: text", to stderr. Messages are plain
// text, never format strings. Tests capture lines with a sink.
#include <cstddef>
#include <functional>
#include <string>

namespace engine {
namespace log {

enum class Level { Debug = 0, Info = 1, Warn = 2, Error = 3 };

void write(Level level, const std::string& tag, const std::string& text);
inline void debug(const std::string& tag, const std::string& text) { write(Level::Debug, tag, text); }
inline void info(const std::string& tag, const std::string& text) { write(Level::Info, tag, text); }
inline void warn(const std::string& tag, const std::string& text) { write(Level::Warn, tag, text); }
inline void error(const std::string& tag, const std::string& text) { write(Level::Error, tag, text); }

// Reply bodies go to the log at debug level only, and only their start: at most
// kExcerptBytes bytes of `body`, then "... (<n> bytes)" when it is longer.
constexpr size_t kExcerptBytes = 120;
std::string excerpt(const std::string& body);
// A debug line of `prefix` and the excerpt of `body`; nothing is built when debug is off.
void debugBody(const std::string& tag, const std::string& prefix, const std::string& body);

// A file the assets lack (a picture, a font, a skeleton, ...), reported by the lookup that did
// not find it; `kind` is the singular noun ("picture"), `name` the file as asked for, `text` the
// warn line. While missing assets are named (the default) every report is that warn line;
// otherwise each is only counted, once per kind and name, for missingAssetSummary(): a screen
// asks again for the same missing file every time it is built.
void missingAsset(const std::string& kind, const std::string& name, const std::string& tag, const std::string& text);
void setMissingAssetsNamed(bool named);
// While named: each file only the first time it is missed (a run's log that names every miss of
// a screen rebuilt each frame buries the lines around them).
void setMissingAssetsNamedOnce(bool once);
// "212 pictures, 11 fonts missing" (the kind with the most first); "" when none is.
std::string missingAssetSummary();
// Forgets what was counted; missing assets are named again.
void resetMissingAssets();

// Lines below this level are dropped (default Info, so debug lines stay out of stderr).
void setMinimumLevel(Level level);
Level minimumLevel();

// A sink sees every line at or above the minimum level, in place of stderr, until reset
// with an empty function. Used by tests to read what was logged.
using Sink = std::function<void(Level, const std::string& tag, const std::string& text)>;
void setSink(Sink sink);

}  // namespace log
}  // namespace engine
