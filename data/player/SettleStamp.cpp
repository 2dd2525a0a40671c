#include "data/player/SettleStamp.h"

#include <algorithm>

#include "engine/clock.h"

double SettleStamp::secondsAway() const {
    const engine::DateTime now = engine::Clock::now();
    if (now >= m_high) return now.secondsSince(m_high);
    return std::max(0.0, now.secondsSince(m_at));
}

void SettleStamp::settleNow() {
    const engine::DateTime now = engine::Clock::now();
    if (now >= m_high) {
        m_at = m_high = now;
        return;
    }
    // Behind the paid span: what the device counted since the last settlement
    // was paid just now, so the span reaches that much further.
    m_high = m_high.addSeconds(std::max(0.0, now.secondsSince(m_at)));
    m_at = now;
}
