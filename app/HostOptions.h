#pragma once
// Command-line options of the host program.
#include <string>

struct HostOptions {
    std::string assets = "assets";
    std::string writable = "writable";
    std::string settings;
    double seconds = 5.0;
    bool realTime = false;
    bool verbose = false;
    bool help = false;
};

bool parseHostOptions(int argc, char** argv, HostOptions& options, std::string& error);
const char* hostUsage();
