/*
 * Measures the time between ticks on a steady clock; what the clamp cuts off is dropped, not
 * carried into the next tick.
 */
#include "engine/sdl/frame_clock.h"

#include <algorithm>
#include <cmath>

namespace engine {

float clampFrameTime(double seconds, double maxStep) {
    // std::min would return a NaN held in its first argument.
    if (!std::isfinite(seconds) || seconds < 0) return 0;
    return static_cast<float>(std::min(seconds, std::max(maxStep, 0.0)));
}

float FrameClock::tick() {
    Clock::time_point now = Clock::now();
    if (!m_started) {
        m_started = true;
        m_last = now;
        return 0;
    }
    double seconds = std::chrono::duration<double>(now - m_last).count();
    m_last = now;
    return clampFrameTime(seconds, m_maxStep);
}

} // namespace engine
