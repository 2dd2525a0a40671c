/*
 * Turns mouse reports into touch phases for one listener. The raw button or motion report goes out
 * first, then the touch that follows from it. The finger's state is kept up even with no listener.
 */
#include "engine/sdl/input_events.h"

namespace engine {

void MouseFinger::press(int button, Vec2 position) {
    if (m_listener) m_listener->onMouseButton(button, true, position);
    // Other buttons are reported but do not touch the finger.
    if (button != 0) return;
    // A press while already down (a release lost to another window) restarts the touch.
    if (m_down && m_listener) m_listener->onPointer({kFingerId, TouchPhase::Ended, m_position});
    m_down = true;
    m_position = position;
    if (m_listener) m_listener->onPointer({kFingerId, TouchPhase::Began, position});
}

void MouseFinger::release(int button, Vec2 position) {
    if (m_listener) m_listener->onMouseButton(button, false, position);
    if (button != 0 || !m_down) return;
    // The listener gets the last stretch of the drag before the touch ends.
    if (position != m_position && m_listener) m_listener->onPointer({kFingerId, TouchPhase::Moved, position});
    m_down = false;
    m_position = position;
    if (m_listener) m_listener->onPointer({kFingerId, TouchPhase::Ended, position});
}

void MouseFinger::move(Vec2 position) {
    if (m_listener) m_listener->onMouseMove(position);
    if (!m_down || position == m_position) return;
    m_position = position;
    if (m_listener) m_listener->onPointer({kFingerId, TouchPhase::Moved, position});
}

void MouseFinger::cancel() {
    if (!m_down) return;
    // Cleared before the call, so a nested cancel does nothing.
    m_down = false;
    if (m_listener) m_listener->onPointer({kFingerId, TouchPhase::Canceled, m_position});
}

} // namespace engine
