#pragma once
// Command line of the catracks executable.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    int frames = 600;           // headless: frames to run
    float frameTime = 1.0f / 60; // headless: fixed step in seconds
    std::string inputFile;      // headless: script of taps, drags and waits
    std::string shotFile;       // headless: screenshot written at the end
    std::string dataDir;        // the private writable folder
    std::string scene = "title";
    bool help = false;
};

// Parses argv; on a bad argument returns nullopt and sets error.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
std::string usage();

} // namespace app
