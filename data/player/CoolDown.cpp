/*
 * Measures stored waits against a given now; the other two functions build on the first elapsed,
 * which pulls a future stamp back.
 */
#include "data/player/CoolDown.h"

#include <algorithm>

#include "engine/prefs.h"

double CoolDown::elapsed(engine::DateTime& stamp, const engine::DateTime& now) {
    const double since = now.secondsSince(stamp);
    if (since >= 0) return since;
    stamp = now;
    return 0;
}

double CoolDown::elapsed(engine::DateTime& stamp, const engine::DateTime& now, const char* prefKey) {
    const engine::DateTime before = stamp;
    const double since = elapsed(stamp, now);
    // The stamp differs only after a restart, so ordinary calls write nothing.
    if (stamp != before) {
        engine::Prefs::setString(prefKey, stamp.toText());
        engine::Prefs::save();
    }
    return since;
}

double CoolDown::left(engine::DateTime& stamp, double wait, const engine::DateTime& now) {
    // A wait of 300 with 400 elapsed gives -100, raised to 0.
    return std::max(0.0, wait - elapsed(stamp, now));
}
