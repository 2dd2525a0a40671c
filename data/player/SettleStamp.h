#pragma once
// The moment up to which the game has settled a span of time away (gold,
// cages, booster clocks, journeys). A plain stamp of the device's clock moves
// backwards when the clock is set back, and the span between would be paid a
// second time once the clock is put right. `high` remembers how far the paid
// span reaches: once the clock is past it again, time away counts from there.
// While the clock stays behind it, time away counts from the device's own last
// moment, so a player whose clock was wrong forward and is put right goes on
// earning at once instead of waiting for the wrong date to come round.
#include "engine/datetime.h"

class SettleStamp {
public:
    SettleStamp() = default;
    // A moment given outright (a new game, a save without the high mark).
    SettleStamp(engine::DateTime at) : m_at(at), m_high(at) {} // NOLINT: a stamp is a moment

    // The device's clock at the last settlement: what the save's date record holds.
    const engine::DateTime& at() const { return m_at; }
    // The end of the span already paid for; never before at().
    const engine::DateTime& high() const { return m_high; }
    // Both moments as the save file kept them.
    void restore(engine::DateTime at, engine::DateTime high) {
        m_at = at;
        m_high = high < at ? at : high;
    }

    // Seconds to settle at the device's now; never negative.
    double secondsAway() const;
    // The device's now is settled.
    void settleNow();

private:
    engine::DateTime m_at;
    engine::DateTime m_high;
};
