#pragma once
// Command-line options of the host program.
#include <climits>
#include <functional>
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
    // Empty until given: hostDefaultWritable(scene) then.
    std::string writable;
    std::string settings;
    double seconds = 5.0;
    bool realTime = false;
    bool verbose = false;
    bool help = false;
    // "--help SCENE": the scene whose options --help lists; empty: every scene.
    std::string helpScene;
    // A scene of the host scene table (app/HostScenes.h); "splash" is the application's own road.
    std::string scene = "splash";
    std::vector<HostTap> taps;
    // Developer builds: "full" (the store refuses every save, as a full disk does) or
    // "read-only" (it opens for reading only, as on a folder the player may not write); empty:
    // a sound store.
    std::string store;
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

// An option a host scene reads, beyond the common ones: "--name VALUE", or a flag. Its value is
// checked when the options are read, before anything is launched or written.
struct HostOptionSpec {
    std::string name;  // without the leading "--"
    bool takesValue = true;
    std::string help;  // one line for --help, e.g. "--song ID  the song to play"
    // A value that is not a whole number within [low, high] is refused.
    bool wholeNumber = false;
    int low = INT_MIN;
    int high = INT_MAX;
    // The values taken, when only these are (e.g. {"all", "weekly"}).
    std::vector<std::string> words = {};
    // Optional: a check of the value's form, with what the option takes for the error line
    // ("--NAME takes " + takes).
    std::function<bool(const std::string&)> check = nullptr;
    std::string takes = "";
};
// The last member of a whole-number option's declaration, e.g. {"coins", true, "...", kWholeNumber}.
constexpr bool kWholeNumber = true;

HostOptionSpec hostFlag(std::string name, std::string help);
HostOptionSpec hostNumber(std::string name, std::string help, int low = INT_MIN, int high = INT_MAX);
HostOptionSpec hostWords(std::string name, std::string help, std::vector<std::string> words);
HostOptionSpec hostText(std::string name, std::string help, std::string takes,
                        std::function<bool(const std::string&)> check);
// A number of seconds from 0 to 86400 (fractions allowed), as --seconds takes.
bool parseSeconds(const std::string& text, double& out);
// The host's window in design points, which taps must land on: its 360 x 720 frame shown at the
// design width of 720 (the game lays out for 720 x 1280 and stretches taller screens).
constexpr float kWindowWidth = 720;
constexpr float kWindowHeight = 1440;
// A point "X,Y" on the window, as --tap and --drag give them.
bool onWindow(double x, double y);

// Reads the common options and those of `extra`, checking every value; an unknown option is an
// error (named as one the scene `scene` does not take, when given).
bool parseHostOptions(int argc, char** argv, HostOptions& options, std::string& error,
                      const std::vector<HostOptionSpec>& extra = {}, const std::string& scene = "");
// The "--scene NAME" of a command line (the last one given), or "splash".
std::string hostSceneArgument(int argc, char** argv);
// The writable folder of a run without --writable: "writable" for the application's own road,
// one of its own for each other scene, so that a scene run never uses up the road's first
// launch or adds to its balances.
std::string hostDefaultWritable(const std::string& scene);
// The common options, one line each.
const char* hostUsage();
// The first lines of hostUsage() only, for an error.
const char* hostShortUsage();
// A whole number within int range, written plainly (an optional "-", then digits only).
bool parseWholeNumber(const std::string& text, int& out);
// The scene classes the game runs, as "scene:" lines name them.
const std::vector<std::string>& hostSceneClasses();
