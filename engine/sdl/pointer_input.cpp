#include "engine/sdl/pointer_input.h"

#include <algorithm>

#include "engine/application.h"
#include "engine/input/input.h"

namespace engine {
namespace {

// A design-space point as a screen point (pixels from the lower left).
Vec2 screenPoint(Vec2 design) {
    return {design.x * static_cast<float>(std::max(Application::screenWidth(), 1)) / Application::kDesignWidth,
            design.y * static_cast<float>(std::max(Application::screenHeight(), 1)) / Application::kDesignHeight};
}

} // namespace

void PointerInput::onPointer(const PointerEvent& event) {
    Vec2 p = screenPoint(event.position);
    switch (event.phase) {
    case TouchPhase::Began: Input::pressFinger(event.fingerId, p); break;
    case TouchPhase::Moved: Input::moveFinger(event.fingerId, p); break;
    case TouchPhase::Ended: Input::releaseFinger(event.fingerId, p); break;
    case TouchPhase::Canceled: Input::cancelFinger(event.fingerId); break;
    case TouchPhase::Stationary: break;
    }
}

void PointerInput::onMouseButton(int button, bool down, Vec2 position) {
    // The left button arrives as the finger, which presses mouse button 0 itself.
    if (button == 0) return;
    Vec2 p = screenPoint(position);
    if (down) Input::pressMouse(button, p);
    else Input::releaseMouse(button, p);
}

void PointerInput::onMouseMove(Vec2 position) { Input::moveMouse(screenPoint(position)); }

} // namespace engine
