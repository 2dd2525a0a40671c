#pragma once
// Command line of the catracks executable: parsed and checked here, without
// touching the engine, so that tests can try every form.
#include <optional>
#include <string>
#include <vector>

#include "engine/datetime.h"

namespace app {

// The exit status of catracks (the help text and docs/headless.md list them).
enum ExitStatus : int {
    kExitDone = 0,      // the run went as asked
    kExitFailed = 1,    // no display, a scene or a screenshot could not be made
    kExitBadInput = 2,  // bad arguments or script, or a script step that could not run
    kExitNotSaved = 3,  // headless: the run went, but its last save failed
    kExitDamagedFiles = 4, // the game's own files are damaged: it stopped at the damaged-files screen
    kExitFolderInUse = 5,  // another game holds the data folder: this one wrote nothing there
};

struct Options {
    bool headless = false;
    int frames = 600;            // headless: frames to run
    float frameTime = 1.0f / 60; // headless: fixed step in seconds
    std::string inputFile;       // headless: script of taps, drags, waits and shots (docs/headless.md)
    std::string shotFile;        // headless: screenshot written after the last frame
    bool draw = false;           // headless: draw every frame, as the window does (to measure drawing)
    std::string dataDir;         // the private writable folder; empty: the platform default
    std::optional<engine::DateTime> now; // headless: the device clock at the start; none: the computer's.
                                         // Refused when the run's last frame would pass 9999-12-31 23:59:59.
    std::string scene;           // the first scene; empty: "title" when it exists, else the widgets demo
    bool help = false;
};

// Parses argv (without the program name); on a bad argument returns nullopt
// and sets error to a sentence for the user.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
std::string usage();

} // namespace app
