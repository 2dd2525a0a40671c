#pragma once
// The headless run: the game for a fixed number of frames of fixed time,
// drawn into memory by the same renderer as the window, with a replayed input
// script and screenshots (docs/headless.md). Needs no display.
#include "app/options.h"

namespace app {

// The exit status (ExitStatus): done, failed, a bad script or a step of it
// that could not run, or the last save failed.
int runHeadless(const Options& options);

} // namespace app
