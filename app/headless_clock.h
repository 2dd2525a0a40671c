#pragma once
// The device clock of a headless run: it starts at --now (else the computer's
// time at start-up) and moves on by exactly one frame time each frame, so the
// game's timers, cool-downs and days see the time its frames have played,
// whatever the computer's speed. Installed while it lives.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/clock.h"
#include "engine/datetime.h"

namespace app {

class HeadlessClock {
public:
    HeadlessClock(engine::DateTime start, float frameTime);
    // Call before each frame: during frame n (from 1) the clock reads start + n frame times.
    void beginFrame();
    engine::DateTime now() const { return m_clock.now(); }

private:
    engine::ManualClock m_clock;
    engine::DateTime m_start;
    double m_frameTime;
    std::uint64_t m_frames = 0;
};

// The --now forms: "YYYY-MM-DD HH:MM:SS" or "YYYY-MM-DDTHH:MM:SS", local time.
std::optional<engine::DateTime> parseClockTime(std::string_view text);

} // namespace app
