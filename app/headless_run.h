#pragma once
// The headless run: the game for a fixed number of frames of fixed time,
// drawn into memory by the same renderer as the window, with a replayed input
// script and screenshots (docs/headless.md). Needs no display.
#include "app/options.h"

namespace app {

// The exit status: 0 done, 1 the run failed, 2 a bad script.
int runHeadless(const Options& options);

} // namespace app
