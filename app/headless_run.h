#pragma once
// The headless run: the game for a fixed number of frames of fixed time,
// drawn into memory by the same renderer as the window, with a replayed input
// script and screenshots (docs/headless.md). Needs no display.
#include "app/options.h"

namespace app {

// How a run ends once everything that must last is written: the save, the
// preferences, the log, and the folder's lock released.
enum class RunEnd {
    // Everything is torn down and the status returned (a caller in the
    // same process, a test, goes on).
    TearDown,
    // The process ends there, leaving the memory, pictures and fonts for
    // the system to take back with the process (the executable's own run).
    EndProcess,
};

// The exit status (ExitStatus): done, failed, a bad script or a step of it
// that could not run, or the last save failed.
int runHeadless(const Options& options, RunEnd end = RunEnd::TearDown);

} // namespace app
