/*
 * Runs one frame at a time: events first, then an engine tick or, while paused, a bare repaint
 * between beginFrame and endFrame.
 */
#include "engine/sdl/window_loop.h"

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/sdl/event_pump.h"
#include "engine/sdl/painter.h"

namespace engine {

WindowLoop::WindowLoop(Painter& painter, EventPump& pump, Draw draw, Color background)
    : m_painter(painter), m_pump(pump), m_draw(std::move(draw)), m_background(background) {
    // The hook captures this, so the destructor has to remove it before the object goes away.
    if (m_draw) m_hook = Engine::addHook(FramePhase::Render, [this] { m_draw(m_painter); });
}

WindowLoop::~WindowLoop() {
    if (m_hook >= 0) Engine::removeHook(m_hook);
}

bool WindowLoop::step() {
    if (Engine::appPaused()) {
        m_pump.waitAndPump(m_pausedWaitMs);
    } else {
        m_pump.pump();
    }
    if (Application::quitRequested()) return false;
    m_painter.beginFrame(m_background);
    // Asked again because the events just pumped may have changed it.
    if (Engine::appPaused()) {
        if (m_draw) m_draw(m_painter);
        m_clock.restart();
    } else {
        Engine::tick(m_clock.tick());
    }
    m_painter.endFrame();
    return !Application::quitRequested();
}

void WindowLoop::run() {
    while (step()) {
    }
}

} // namespace engine
