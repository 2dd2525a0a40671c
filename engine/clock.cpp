/*
 * Gives the local time and the UTC offset, each from a process-wide override if one is set and
 * from the operating system otherwise. The two overrides are independent: replacing the time
 * leaves the system's offset in use.
 */
#include "engine/clock.h"

#include <chrono>
#include <ctime>
#include <optional>

namespace engine {
namespace {

DateTime systemNow() {
    using namespace std::chrono;
    auto tp = system_clock::now();
    std::time_t t = system_clock::to_time_t(tp);
    std::tm local{};
    localtime_r(&t, &local);
    // Taken from the same reading as the civil fields, so the fraction belongs to their second.
    auto micros = duration_cast<microseconds>(tp.time_since_epoch()).count() % 1000000;
    return DateTime::fromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                               local.tm_sec, static_cast<int>(micros));
}

long long systemOffset() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is in seconds, daylight saving included: two hours east gives 7200, returned as
    // 7200000.
    return static_cast<long long>(local.tm_gmtoff) * 1000;
}

Clock::Source& source() {
    static Clock::Source s;
    return s;
}

std::optional<long long>& offsetOverride() {
    static std::optional<long long> o;
    return o;
}

} // namespace

DateTime Clock::now() { return source() ? source()() : systemNow(); }
long long Clock::utcOffsetMillis() { return offsetOverride() ? *offsetOverride() : systemOffset(); }
void Clock::setSource(Source s) { source() = std::move(s); }
void Clock::setUtcOffsetMillis(long long offset) { offsetOverride() = offset; }
void Clock::reset() {
    source() = nullptr;
    offsetOverride().reset();
}

ManualClock::ManualClock(DateTime start) : m_now(start) {
    // Reads m_now through this on each call, so set() and advance() take effect at once.
    Clock::setSource([this] { return m_now; });
}
ManualClock::~ManualClock() { Clock::setSource(nullptr); }

} // namespace engine
