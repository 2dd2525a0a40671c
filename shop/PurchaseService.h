#pragma once
// The real-money exchange with the native host, for the whole run: the diamond
// shop asks it to buy a pack, and the host's "PauchesComplete" reply (handed
// over by the main camera, never taken from the bus) settles it. Each payment
// is recorded in the player's save before the host is asked, so a reply that
// comes after the shop was closed, after a restart, or as the store's
// delivery at the next start still pays, and pays once: a reply settles the
// oldest payment waiting for its pack, the grant and the first-purchase flag
// are saved together at once, and only then is the host told that the
// purchase is credited. Afterwards "PauchesComplete" goes out on the bus so an
// open shop redraws; what listens there grants nothing. With no shop open, a
// message box tells the player what the purchase brought.
#include <functional>

namespace zorv::Common {
class RechargeData;
}

class PurchaseService {
public:
    PurchaseService() = delete;

    // The moments of a purchase, for the crash tests' kill points.
    enum class Step {
        Recorded,  // the payment is written into the save
        Asked,     // the host was asked to take the payment
        Replied,   // the host's answer has arrived
        Granted,   // the diamonds are added in memory
        Saved,     // the grant is written into the save
        Consumed,  // the host was told the purchase is credited
    };

    // Once per process after the save is loaded: says what is still waiting.
    static void start();

    // Records a payment for the pack, saves, then asks the host. False, and
    // the host is not asked, when the record could not be saved.
    static bool buy(const zorv::Common::RechargeData& pack);
    // The host's answer for a shop id: result code 1 is a paid purchase.
    static void onHostReply(int shopId, int code);
    // The editor sells without the host: the amount at once, doubled on a
    // first purchase, saved. Returns the diamonds granted.
    static int grantAtOnce(const zorv::Common::RechargeData& pack, int amount);

    // Payments waiting for an answer for this pack.
    static int pendingFor(int packId);

    // Tests: runs at each step of a purchase.
    inline static std::function<void(Step)> s_stepHook;

private:
    static int grant(const zorv::Common::RechargeData& pack, int amount);
    static void step(Step s) {
        if (s_stepHook) s_stepHook(s);
    }
};
