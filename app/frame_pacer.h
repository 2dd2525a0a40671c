#pragma once
// Keeps the window loop near a frame rate when nothing else does (a software
// renderer has no vertical sync): sleeps until the next frame is due. A frame
// that ran late starts a new schedule rather than rushing to catch up.
#include <chrono>

namespace app {

class FramePacer {
public:
    explicit FramePacer(double framesPerSecond = 60);
    void wait();

private:
    using Clock = std::chrono::steady_clock;
    Clock::duration m_period;
    Clock::time_point m_next;
    bool m_started = false;
};

} // namespace app
