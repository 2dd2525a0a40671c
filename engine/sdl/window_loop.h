#pragma once
// The desktop frame loop: pump events, tick the engine with the clamped real
// frame time, draw, present, until the application asks to quit. While the
// application is paused (focus lost) the world does not tick, as on a phone
// in the background, so time away is only counted once, on resume; the still
// scene is repainted now and then. Lives on the stack of the desktop main.
#include <functional>

#include "engine/math.h"
#include "engine/sdl/frame_clock.h"

namespace engine {

class EventPump;
class Painter;

class WindowLoop {
public:
    using Draw = std::function<void(Painter&)>;

    // draw paints the scene: inside Engine::tick as a Render hook (so tasks
    // waiting for the end of the frame see the finished picture), and
    // directly on the repaints while paused.
    WindowLoop(Painter& painter, EventPump& pump, Draw draw, Color background = Color::black());
    ~WindowLoop();
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    // One frame; false once the application wants to quit.
    bool step();
    void run();

    void setPausedRepaintMs(int ms) { m_pausedWaitMs = ms; }

private:
    Painter& m_painter;
    EventPump& m_pump;
    Draw m_draw;
    Color m_background;
    FrameClock m_clock;
    int m_hook = -1;
    int m_pausedWaitMs = 100;
};

} // namespace engine
