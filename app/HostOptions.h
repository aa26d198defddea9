#pragma once
// Command-line options of the host program.
#include <string>
#include <vector>

// A tap the host gives the running scene at a moment of game time.
struct HostTap {
    float x = 0;
    float y = 0;
    double at = 0;
};

struct HostOptions {
    std::string assets = "assets";
    std::string writable = "writable";
    std::string settings;
    double seconds = 5.0;
    bool realTime = false;
    bool verbose = false;
    bool help = false;
    // "splash" (the application's own road) or "language" (the language choice scene).
    std::string scene = "splash";
    std::vector<HostTap> taps;
};

bool parseHostOptions(int argc, char** argv, HostOptions& options, std::string& error);
const char* hostUsage();
