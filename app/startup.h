#pragma once
// What the window and the headless run share at start-up and at the end.
#include <string>

#include "app/options.h"

namespace app {

// The phone's platform played on the desktop: the Android code path of every
// platform switch, the mouse as the finger, and the simulated native host
// (a store that answers as the setting "host.store" says, its book in the
// private folder) and social network (shares answered after a moment and
// confirmed by the host's "shareSuccess"), and, unless the setting
// "server.time" names a time service, the device's own date as the date
// service's answer. Part of prepareEngine.
void installDesktopPlatform();
// Private folder (taken for the run: FolderInUseScreen), component types,
// the screen the game sees (the 720x1280 design space, which the renderer
// letterboxes onto the target) and the platform services' frame hook. Once
// per run, before the first scene.
void prepareEngine(const Options& options);
// The scene asked for, else "title" when it exists, else "widgets_demo".
std::string firstSceneName(const Options& options);
// Loads it now; false (logged) when it is missing or broken.
bool loadFirstScene(const Options& options);
// Pauses the game as a phone app is sent to the background (unless it is
// paused already), so it saves, then empties the world and gives the
// private folder up.
void finishRun();

} // namespace app
