/*
 * Turns the command line into a HostOptions and refuses bad values while reading.
 * hostSceneArgument can find the scene beforehand, so that its declared options can be passed to
 * parseHostOptions. That function tries the common options first, then the declared ones, whose
 * values refusal() tests against their spec. The first failure ends the reading with an error
 * text, and values already stored stay in the options. Declared options are kept as text and
 * converted again when number() is called.
 */
#include "app/HostOptions.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <climits>
#include <cstdlib>

// Writes to `out` only on success, so a default there survives a refused text.
bool parseSeconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it, so an old error would otherwise
    // refuse a good number.
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    // strtod also reads "nan" and "inf"; a NaN would pass both range comparisons, hence isfinite.
    // The test of *end refuses trailing text such as "1.5s".
    if (errno != 0 || *end != '\0' || !std::isfinite(value) || value < 0 || value > 86400) {
        return false;
    }
    out = value;
    return true;
}

// The edges count as on the window, so (720, 1440) passes. A NaN fails the comparisons and is
// refused.
bool onWindow(double x, double y) { return x >= 0 && x <= kWindowWidth && y >= 0 && y <= kWindowHeight; }

namespace {
bool knownSceneClass(const std::string& name) {
    for (const std::string& known : hostSceneClasses()) {
        if (known == name) return true;
    }
    return false;
}

// "X,Y@SECONDS", e.g. "360,640@1.5", or "LANE@SECONDS", e.g. "2@4.25".
bool parseTap(const std::string& text, HostTap& tap) {
    const size_t comma = text.find(',');
    const size_t at = text.find('@');
    double x = 0, y = 0, when = 0;
    // Takes negative numbers too; the callers below test the sign or range themselves. `out` may
    // be written even when the result is false.
    auto number = [](const std::string& part, double& out) {
        if (part.empty()) return false;
        char* end = nullptr;
        errno = 0;
        out = std::strtod(part.c_str(), &end);
        return errno == 0 && *end == '\0' && std::isfinite(out) && std::fabs(out) < 1e6;
    };
    if (comma == std::string::npos && at != std::string::npos) {
        const std::string lane = text.substr(0, at);
        if (lane.size() != 1 || lane[0] < '0' || lane[0] > '3') return false;
        if (!number(text.substr(at + 1), when) || when < 0) return false;
        tap.lane = lane[0] - '0';
        tap.at = when;
        return true;
    }
    // Refuses an "@" that stands before the comma, as in "360@1,2". This also keeps the length at
    // - comma - 1 below from wrapping round.
    if (comma == std::string::npos || at == std::string::npos || at < comma) return false;
    std::string time = text.substr(at + 1);
    const size_t plus = time.find('+');
    // A letter after the "@" means a scene name: "HomeScene+2" gives the scene HomeScene and
    // leaves "2" as the time. The cast is needed because isalpha is undefined for negative char
    // values.
    if (!time.empty() && std::isalpha(static_cast<unsigned char>(time[0]))) {
        if (plus == std::string::npos || plus == 0) return false;
        tap.scene = time.substr(0, plus);
        if (!knownSceneClass(tap.scene)) return false;
        time = time.substr(plus + 1);
    }
    // All numbers are checked as doubles before x and y are narrowed to float.
    if (!number(text.substr(0, comma), x) || !number(text.substr(comma + 1, at - comma - 1), y) ||
        !number(time, when) || when < 0 || !onWindow(x, y)) {
        return false;
    }
    tap.x = static_cast<float>(x);
    tap.y = static_cast<float>(y);
    tap.at = when;
    return true;
}
}  // namespace

#if RHYTHM_DEVELOPER
// A string literal in both builds, since hostUsage joins it to its neighbours at compile time.
#define HOST_DEVELOPER_USAGE                                                                       \
    "  --store full|read-only  (developer builds) the store refuses every save, as a full disk\n" \
    "                   does, or opens an existing store for reading only\n"
#else
#define HOST_DEVELOPER_USAGE ""
#endif

const char* hostUsage() {
    return "usage: game-host [--assets DIR] [--writable DIR] [--seconds N] [--settings FILE]\n"
           "                 [--realtime] [--verbose] [--scene NAME [its options]] [--tap X,Y@T|LANE@T]...\n"
           "  --assets DIR     the asset folder (default: assets)\n"
           "  --writable DIR   the writable folder: store, downloads (default: writable; for --scene\n"
           "                   NAME: writable-scenes/NAME)\n"
           "  --seconds N      seconds of game time to run (default: 5)\n"
           "  --settings FILE  the settings file (default: $RHYTHM_SETTINGS, if set)\n"
           "  --realtime       run at the frame rate instead of as fast as possible\n"
           "  --verbose        log debug lines too\n"
           "  --scene NAME     the scene to open (default: splash; game-host --help lists them)\n"
           "  --tap X,Y@T      tap the design point X,Y (0..720, 0..1440) at T seconds of game time\n"
           "  --tap X,Y@SCENE+T  ... T seconds after the scene SCENE first shows (the run waits for it)\n"
           "  --tap LANE@T     tap a lane (0 to 3) of the play scene at T seconds\n"
           HOST_DEVELOPER_USAGE
           "  --help [SCENE]   list the scenes and their options, or one scene's options\n";
}

const char* hostShortUsage() {
    return "usage: game-host [--assets DIR] [--writable DIR] [--seconds N] [--settings FILE]\n"
           "                 [--realtime] [--verbose] [--scene NAME [its options]] [--tap X,Y@T|LANE@T]...\n"
           "       game-host --help [SCENE]   lists the scenes and their options\n";
}

// With takesValue off, the argument after the flag is left to be read as an option of its own.
HostOptionSpec hostFlag(std::string name, std::string help) {
    HostOptionSpec option;
    option.name = std::move(name);
    option.takesValue = false;
    option.help = std::move(help);
    return option;
}

HostOptionSpec hostNumber(std::string name, std::string help, int low, int high) {
    HostOptionSpec option;
    option.name = std::move(name);
    option.help = std::move(help);
    // The bounds are looked at only when this is set. Both ends are included.
    option.wholeNumber = true;
    option.low = low;
    option.high = high;
    return option;
}

HostOptionSpec hostWords(std::string name, std::string help, std::vector<std::string> words) {
    HostOptionSpec option;
    option.name = std::move(name);
    option.help = std::move(help);
    option.words = std::move(words);
    return option;
}

// `check` returns true for a good value; `takes` completes the error line when it returns false.
HostOptionSpec hostText(std::string name, std::string help, std::string takes,
                        std::function<bool(const std::string&)> check) {
    HostOptionSpec option;
    option.name = std::move(name);
    option.help = std::move(help);
    option.takes = std::move(takes);
    option.check = std::move(check);
    return option;
}

bool parseWholeNumber(const std::string& text, int& out) {
    // strtoll alone would take leading blanks and a "+".
    const size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
    // The first character after an optional "-" must be a digit, which refuses an empty text, a
    // lone "-", " 5" and "+5".
    if (text.size() <= digits || !std::isdigit(static_cast<unsigned char>(text[digits]))) return false;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // Text such as 3000000000 fits a long long, so the int limits refuse it here; a number too
    // long even for that is caught through errno.
    if (errno != 0 || *end != '\0' || value < INT_MIN || value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

const std::vector<std::string>& hostSceneClasses() {
    // Built on the first call, so it can be used during static initialisation in other files. The
    // reference stays valid until the program ends.
    static const std::vector<std::string> classes = {"SplashScene", "HomeScene", "GameScene", "GameOver", "Scene"};
    return classes;
}

// Later values win: an option given as 1 and then as 2 yields "2".
std::string HostOptions::value(const std::string& name, const std::string& fallback) const {
    const auto it = extra.find(name);
    return it == extra.end() || it->second.empty() ? fallback : it->second.back();
}

// An option not given, or given as a flag, has no digits to parse and so yields the fallback.
int HostOptions::number(const std::string& name, int fallback) const {
    int out = fallback;
    return parseWholeNumber(value(name), out) ? out : fallback;
}

namespace {
// What a declared option takes, for the error line; empty when `text` is fine.
std::string refusal(const HostOptionSpec& option, const std::string& text) {
    int number = 0;
    if (option.wholeNumber && (!parseWholeNumber(text, number) || number < option.low || number > option.high)) {
        return "a whole number from " + std::to_string(option.low) + " to " + std::to_string(option.high);
    }
    if (!option.words.empty()) {
        bool known = false;
        std::string list;
        for (size_t i = 0; i < option.words.size(); ++i) {
            known = known || option.words[i] == text;
            // Builds the list as it would be read aloud: three words give "a, b or c", two give "a
            // or b".
            list += (i == 0 ? "" : i + 1 == option.words.size() ? " or " : ", ") + option.words[i];
        }
        if (!known) return list;
    }
    if (option.check && !option.check(text)) return option.takes;
    return "";
}
}  // namespace

std::string hostDefaultWritable(const std::string& scene) {
    return scene == "splash" ? "writable" : "writable-scenes/" + scene;
}

std::string hostSceneArgument(int argc, char** argv) {
    std::string scene = "splash";
    // Stops one short of the end, so a final "--scene" without a value is passed over here;
    // parseHostOptions reports it.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--scene") scene = argv[++i];
    }
    return scene;
}

bool parseHostOptions(int argc, char** argv, HostOptions& options, std::string& error,
                      const std::vector<HostOptionSpec>& extra, const std::string& scene) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves the shared index `i` past the value, so the loop does not read it as an option.
        // The next argument is taken whatever it looks like: "--assets --verbose" names a folder
        // "--verbose".
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = "missing value after " + arg;
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--assets") {
            if (!value(options.assets)) return false;
        } else if (arg == "--writable") {
            if (!value(options.writable)) return false;
        } else if (arg == "--settings") {
            if (!value(options.settings)) return false;
        } else if (arg == "--seconds") {
            if (!value(text)) return false;
            if (!parseSeconds(text, options.seconds)) {
                error = "--seconds takes a number of seconds from 0 to 86400";
                return false;
            }
        } else if (arg == "--scene") {
            if (!value(options.scene)) return false;
        } else if (arg == "--tap") {
            // A new tap for each option, so a lane or scene from an earlier one does not carry
            // over.
            HostTap tap;
            if (!value(text)) return false;
            if (!parseTap(text, tap)) {
                std::string scenes;
                for (const std::string& name : hostSceneClasses()) scenes += (scenes.empty() ? "" : ", ") + name;
                error = "--tap takes X,Y@SECONDS, X,Y@SCENE+SECONDS (X 0 to 720, Y 0 to 1440, SCENE one of " +
                        scenes + ") or LANE@SECONDS (LANE 0 to 3): not " + text;
                return false;
            }
            options.taps.push_back(tap);
#if RHYTHM_DEVELOPER
        } else if (arg == "--store") {
            if (!value(options.store)) return false;
            if (options.store != "full" && options.store != "read-only") {
                error = "--store takes full or read-only: not \"" + options.store + "\"";
                return false;
            }
#endif
        } else if (arg == "--realtime") {
            options.realTime = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
            // The next argument is a scene name unless it starts with "-", so "--help --verbose"
            // still reads --verbose as an option.
            if (i + 1 < argc && argv[i + 1][0] != '-') options.helpScene = argv[++i];
        } else {
            // Reached only when no common option matched, so a declared option cannot replace a
            // common one of the same name. If two declared options share a name, the later is
            // used.
            const HostOptionSpec* declared = nullptr;
            for (const auto& candidate : extra) {
                if (arg == "--" + candidate.name) declared = &candidate;
            }
            if (!declared) {
                error = scene.empty() ? "unknown option " + arg
                                      : arg + " is not an option of the " + scene + " scene (game-host --help " +
                                            scene + " lists its options)";
                return false;
            }
            text.clear();
            if (declared->takesValue && !value(text)) return false;
            // Flags have no value to test and skip refusal().
            const std::string takes = declared->takesValue ? refusal(*declared, text) : "";
            if (!takes.empty()) {
                error = arg + " takes " + takes + ": not \"" + text + "\"";
                return false;
            }
            // Repeated options add to the list in order. A flag adds an entry too, which is what
            // makes has() true for it.
            options.extra[declared->name].push_back(text);
        }
    }
    return true;
}
