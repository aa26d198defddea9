#pragma once
// Command-line options of the host program.
#include <map>
#include <string>
#include <vector>

// A tap the host gives the running scene at a moment of game time.
struct HostTap {
    float x = 0;
    float y = 0;
    double at = 0;
    // "LANE@T": a lane of the running scene (x and y unused); -1 for "X,Y@T".
    int lane = -1;
    // "X,Y@SCENE+T": at T seconds after a scene of that class (as "scene:" lines name it)
    // first became the running scene; empty: T from the start.
    std::string scene;
};

struct HostOptions {
    std::string assets = "assets";
    std::string writable = "writable";
    std::string settings;
    double seconds = 5.0;
    bool realTime = false;
    bool verbose = false;
    bool help = false;
    // A scene of the host scene table (app/HostScenes.h); "splash" is the application's own road.
    std::string scene = "splash";
    std::vector<HostTap> taps;
    // Options that host scenes declare (see HostOptionSpec): each value given, in order; a flag
    // given without a value holds "".
    std::map<std::string, std::vector<std::string>> extra;

    bool has(const std::string& name) const { return extra.count(name) != 0; }
    // The last value given for an option, or the fallback.
    std::string value(const std::string& name, const std::string& fallback = "") const;
    // The last value of a whole-number option (checked when the options were read), or the
    // fallback when it is not given.
    int number(const std::string& name, int fallback) const;
};

// An option a host scene reads, beyond the common ones: "--name VALUE", or a flag.
struct HostOptionSpec {
    std::string name;  // without the leading "--"
    bool takesValue = true;
    std::string help;  // one line for --help, e.g. "--song ID  the song to play"
    // A value that is not a whole number within int range is refused when the options are read.
    bool wholeNumber = false;
};
// The last member of a whole-number option's declaration, e.g. {"coins", true, "...", kWholeNumber}.
constexpr bool kWholeNumber = true;

// Reads the common options and those of `extra`; an unknown option is an error.
bool parseHostOptions(int argc, char** argv, HostOptions& options, std::string& error,
                      const std::vector<HostOptionSpec>& extra = {});
const char* hostUsage();
// A whole number within int range, written plainly (an optional "-", then digits only).
bool parseWholeNumber(const std::string& text, int& out);
// The scene classes the game runs, as "scene:" lines name them.
const std::vector<std::string>& hostSceneClasses();
