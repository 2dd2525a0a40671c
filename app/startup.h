#pragma once
// What the window and the headless run share at start-up and at the end.
#include <string>

#include "app/options.h"

namespace app {

// Private folder, component types, the screen the game sees (the 720x1280
// design space, which the renderer letterboxes onto the target) and the
// platform services' frame hook. Once per run, before the first scene.
void prepareEngine(const Options& options);
// The scene asked for, else "title" when it exists, else "widgets_demo".
std::string firstSceneName(const Options& options);
// Loads it now; false (logged) when it is missing or broken.
bool loadFirstScene(const Options& options);
// Pauses the game as a phone app is sent to the background (unless it is
// paused already), so it saves, then empties the world.
void finishRun();

} // namespace app
