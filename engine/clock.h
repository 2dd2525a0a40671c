#pragma once
// The "now" seam. Game code asks Clock for the local date and time; tests and
// the headless runner replace the source to move time at will.
#include <functional>

#include "engine/datetime.h"

namespace engine {

class Clock {
public:
    using Source = std::function<DateTime()>;
    static DateTime now();
    // Local time minus universal time, in milliseconds.
    static long long utcOffsetMillis();
    static void setSource(Source source);
    static void setUtcOffsetMillis(long long offset);
    static void reset(); // back to the system clock
};

// A clock that stands still until moved; installs itself while it lives.
class ManualClock {
public:
    explicit ManualClock(DateTime start = DateTime::fromCivil(2026, 1, 1, 12, 0, 0));
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;
    void set(DateTime t) { m_now = t; }
    void advance(double seconds) { m_now = m_now.addSeconds(seconds); }
    DateTime now() const { return m_now; }

private:
    DateTime m_now;
};

} // namespace engine
