#include "app/headless_clock.h"

#include <string>

namespace app {

HeadlessClock::HeadlessClock(engine::DateTime start, float frameTime)
    : m_clock(start), m_start(start), m_frameTime(frameTime) {}

void HeadlessClock::beginFrame() {
    // Counted from the start rather than added up, so hours of frames do not drift.
    ++m_frames;
    m_clock.set(m_start.addSeconds(static_cast<double>(m_frames) * m_frameTime));
}

std::optional<engine::DateTime> parseClockTime(std::string_view text) {
    std::string t(text);
    if (t.size() == 19 && t[10] == 'T') t[10] = ' ';
    return engine::DateTime::parse(t);
}

} // namespace app
