/*
 * Sleeps to deadlines one period apart.
 */
#include "app/frame_pacer.h"

#include <thread>

namespace app {

FramePacer::FramePacer(double framesPerSecond)
    : m_period(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond))) {}

void FramePacer::wait() {
    Clock::time_point now = Clock::now();
    if (!m_started || now > m_next + m_period) {
        m_started = true;
        m_next = now + m_period;
        return;
    }
    std::this_thread::sleep_until(m_next);
    // Counted from the deadline, not the wake-up, so one late wake-up does not shift later frames.
    m_next += m_period;
}

} // namespace app
