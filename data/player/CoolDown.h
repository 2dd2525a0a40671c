#pragma once
// The waits that count from a stored moment to the device's now: the capsule
// machine's low draw, the discount coupon, the cube shop's roll, the cat
// shop's free cat and free gift box, the wheel and the cage's speed-up video.
// A clock set back past the moment would hold such a wait for as long as the
// clock was moved; here the wait starts again from now instead, so it never
// lasts longer than one full wait. A clock set forward ends it at once.
#include "engine/datetime.h"

class CoolDown {
public:
    CoolDown() = delete;

    // Seconds from stamp to now. When now is before the stamp the stamp
    // becomes now (the caller keeps it as it keeps the stamp) and 0 is returned.
    static double elapsed(engine::DateTime& stamp, const engine::DateTime& now);
    // The same for a stamp that the preference store keeps under prefKey:
    // a restarted wait is stored there at once.
    static double elapsed(engine::DateTime& stamp, const engine::DateTime& now, const char* prefKey);
    // Seconds of a wait of `wait` seconds still to go, never below 0.
    static double left(engine::DateTime& stamp, double wait, const engine::DateTime& now);
};
