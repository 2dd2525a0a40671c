#pragma once
// The real-money exchange with the native host, for the whole run: the diamond
// shop asks it to buy a pack, and the host's "PauchesComplete" reply (handed
// over by the main camera, never taken from the bus) settles it. Each payment
// gets an order id of its own and is recorded in the player's save before the
// host is asked to take that order, so a reply that comes after the shop was
// closed, after a restart, or as the store's delivery at the next start still
// pays, and pays once: a reply settles the payment of the order it names (a
// host that names no order: the oldest payment waiting for its pack), the
// grant and the first-purchase flag are saved together at once, and only then
// is the host told that the purchase is credited. At start and whenever the
// shop opens, the store is asked about every waiting payment, as a phone
// store is queried for its purchases: paid is granted, still being paid waits
// on, anything else (refused, never taken, unknown) is dropped, so no payment
// waits for an answer that will not come. Afterwards "PauchesComplete" goes
// out on the bus so an open shop redraws; what listens there grants nothing.
// With no shop open, a message box tells the player what the purchase brought.
#include <functional>
#include <optional>
#include <string>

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

    // Once per process after the save is loaded: asks the store about what is still waiting.
    static void start();
    // Asks the store about every waiting payment and settles what it says (the shop on opening).
    static void askStore();

    // Records a payment for the pack under a new order id, saves, then asks
    // the host. The order id; nothing, and the host is not asked, when the
    // record could not be saved.
    static std::optional<std::string> buy(const zorv::Common::RechargeData& pack);
    // The host's answer for a shop id: result code 1 is a paid purchase;
    // orderId the order it names, empty when the host names none.
    static void onHostReply(int shopId, int code, const std::string& orderId = {});
    // The editor sells without the host: the amount at once, doubled on a
    // first purchase, saved. Returns the diamonds granted.
    static int grantAtOnce(const zorv::Common::RechargeData& pack, int amount);

    // Payments waiting for an answer for this pack.
    static int pendingFor(int packId);
    // The diamond shop on opening (true) and closing (false): while one is
    // open it shows what a purchase brought, and no message box is needed.
    static void shopShown(bool open) { s_shopsOpen += open ? 1 : -1; }

    // Tests: runs at each step of a purchase.
    inline static std::function<void(Step)> s_stepHook;

private:
    inline static int s_shopsOpen = 0;

    static int grant(const zorv::Common::RechargeData& pack, int amount);
    static void settle(int paymentId, int code, const std::string& answerOrder);
    static void step(Step s) {
        if (s_stepHook) s_stepHook(s);
    }
};
