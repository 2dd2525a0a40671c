#include "engine/sdl/app_lifecycle.h"

#include "engine/application.h"
#include "engine/engine.h"

namespace engine {

void AppLifecycle::focusLost() {
    if (!m_focused || m_closing) return;
    m_focused = false;
    if (!Engine::appPaused()) {
        m_pausedByFocus = true;
        Engine::appPause(true);
    }
}

void AppLifecycle::focusGained() {
    if (m_focused || m_closing) return;
    m_focused = true;
    if (m_pausedByFocus && Engine::appPaused()) Engine::appPause(false);
    m_pausedByFocus = false;
}

void AppLifecycle::closeRequested() {
    if (m_closing) return;
    m_closing = true;
    // Always a pause, even after a focus pause: the game saves on it, and the
    // moment of leaving is now.
    Engine::appPause(true);
    m_pausedByFocus = false;
    Application::quit();
}

} // namespace engine
