/*
 * Forwards to Input's injection functions and scales design-space points to the current screen
 * size. The finger and mouse functions pass their points on unscaled, so a design-space point goes
 * through screenPoint first.
 */
#include "engine/sdl/input_access.h"

#include <algorithm>

#include "engine/application.h"
#include "engine/input/input.h"

namespace engine::input_access {

Vec2 screenPoint(Vec2 design) {
    // The axes scale separately, with no letterbox offset. A size below 1 counts as 1.
    return {design.x * static_cast<float>(std::max(Application::screenWidth(), 1)) / Application::kDesignWidth,
            design.y * static_cast<float>(std::max(Application::screenHeight(), 1)) / Application::kDesignHeight};
}

void pressFinger(int fingerId, Vec2 screen) { Input::pressFinger(fingerId, screen); }
void moveFinger(int fingerId, Vec2 screen) { Input::moveFinger(fingerId, screen); }
void releaseFinger(int fingerId, Vec2 screen) { Input::releaseFinger(fingerId, screen); }
void cancelFinger(int fingerId) { Input::cancelFinger(fingerId); }

void mouseButton(int button, bool down, Vec2 screen) {
    if (down) Input::pressMouse(button, screen);
    else Input::releaseMouse(button, screen);
}

void moveMouse(Vec2 screen) { Input::moveMouse(screen); }

} // namespace engine::input_access
