#include "app/HostOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {
bool parseSeconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(value) || value < 0 || value > 86400) {
        return false;
    }
    out = value;
    return true;
}
}  // namespace

const char* hostUsage() {
    return "usage: game-host [--assets DIR] [--writable DIR] [--seconds N] [--settings FILE]\n"
           "                 [--realtime] [--verbose]\n"
           "  --assets DIR     the asset folder (default: assets)\n"
           "  --writable DIR   the writable folder: store, downloads (default: writable)\n"
           "  --seconds N      seconds of game time to run (default: 5)\n"
           "  --settings FILE  the settings file (default: $RHYTHM_SETTINGS, if set)\n"
           "  --realtime       run at the frame rate instead of as fast as possible\n"
           "  --verbose        log debug lines too\n";
}

bool parseHostOptions(int argc, char** argv, HostOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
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
        } else if (arg == "--realtime") {
            options.realTime = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    return true;
}
