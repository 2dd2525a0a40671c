#pragma once
// Real frame time for the window loop. A stall (a dragged window, a debugger,
// a long load) must not become one giant step of the game, so each tick is
// clamped. Headless runs do not use this: they step with a fixed dt.
#include <chrono>

namespace engine {

// At most maxStep seconds, never negative.
float clampFrameTime(double seconds, double maxStep = 0.1);

class FrameClock {
public:
    explicit FrameClock(double maxStep = 0.1) : m_maxStep(maxStep) {}
    // Seconds since the previous tick (0 on the first), clamped.
    float tick();
    // Forget the last tick: the next one is 0 again (after a pause, a load).
    void restart() { m_started = false; }

private:
    using Clock = std::chrono::steady_clock;
    double m_maxStep;
    Clock::time_point m_last{};
    bool m_started = false;
};

} // namespace engine
