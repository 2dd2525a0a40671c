#pragma once
// The desktop game: a window in the portrait shape, 60 frames a second with
// the frame time clamped, the mouse as the finger, sound through SDL_mixer.
// Closing the window pauses the game (it saves), then quits.
#include "app/options.h"

namespace app {

// The exit status: 0 done, 1 no window or no first scene.
int runWindow(const Options& options);

} // namespace app
