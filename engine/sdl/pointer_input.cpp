#include "engine/sdl/pointer_input.h"

#include "engine/sdl/input_access.h"

namespace engine {

void PointerInput::onPointer(const PointerEvent& event) {
    Vec2 p = input_access::screenPoint(event.position);
    switch (event.phase) {
    case TouchPhase::Began: input_access::pressFinger(event.fingerId, p); break;
    case TouchPhase::Moved: input_access::moveFinger(event.fingerId, p); break;
    case TouchPhase::Ended: input_access::releaseFinger(event.fingerId, p); break;
    case TouchPhase::Canceled: input_access::cancelFinger(event.fingerId); break;
    case TouchPhase::Stationary: break;
    }
}

void PointerInput::onMouseButton(int button, bool down, Vec2 position) {
    // The left button arrives as the finger, which presses mouse button 0 itself.
    if (button == 0) return;
    input_access::mouseButton(button, down, input_access::screenPoint(position));
}

void PointerInput::onMouseMove(Vec2 position) { input_access::moveMouse(input_access::screenPoint(position)); }

} // namespace engine
