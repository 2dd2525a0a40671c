#pragma once
// Drains SDL's event queue once a frame, before Engine::tick and outside it.
// Mouse input goes to an InputListener through MouseFinger, in design space of
// the window; closing the window pauses the application, then asks it to quit;
// losing focus pauses it and regaining focus resumes it (app_lifecycle.h).
// One per window.
#include <functional>

#include "engine/sdl/app_lifecycle.h"
#include "engine/sdl/input_events.h"

namespace engine {

class WindowTarget;

class EventPump {
public:
    explicit EventPump(WindowTarget& window) : m_window(window) {}

    void setListener(InputListener* listener) { m_finger.setListener(listener); }
    // Also told about size changes, in window coordinates.
    void setResizeHandler(std::function<void(int, int)> handler) { m_onResize = std::move(handler); }

    void pump();
    // Blocks up to timeoutMs for one event, then pumps (a paused loop idles here).
    void waitAndPump(int timeoutMs);

    bool focused() const { return m_lifecycle.focused(); }
    const MouseFinger& finger() const { return m_finger; }

private:
    WindowTarget& m_window;
    MouseFinger m_finger;
    AppLifecycle m_lifecycle;
    std::function<void(int, int)> m_onResize;
};

} // namespace engine
