#pragma once
// The stand-in for the native host on the desktop and in tests. It records
// every call; plays a store for purchases ("pay"): it answers with
// "PauchesComplete" naming the game's order after a short delay and keeps
// each paid order in its book, marked credited once the game says so
// ("consumePurchase"), delivering what is not credited again when the game
// next starts and telling the game about one order when asked ("queryPurchase");
// keeps the native toasts it was asked to show, for the window to draw; and
// lets tests send any host message. Its messages reach the game on the frame
// thread, from update().
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/platform/NativeHost.h"

namespace zorv {

class SimulatedHost : public NativeHost {
public:
    struct Toast {
        std::string text;
        float secondsLeft;
    };

    int callStatic(const std::string& method, const std::vector<HostArg>& args) override;
    void update(float dt) override;

    const std::vector<HostCall>& calls() const { return m_calls; }
    std::vector<HostCall> callsTo(std::string_view method) const;
    void clearCalls() { m_calls.clear(); }
    // The integer result of a method (the two query methods); 0 unless set.
    void setResult(const std::string& method, int result) { m_results[method] = result; }

    // How the store answers a payment, to try each case by hand (the setting
    // "host.store", docs/headless.md):
    enum class StoreMode {
        Confirm,      // success after purchaseDelay
        Refuse,       // failure (code 0) after purchaseDelay
        Twice,        // success, and the same answer again a second later
        Late,         // success only after lateDelay
        AfterRestart, // no answer in this run: the success comes at the next start
        Never,        // no answer ever, and nothing taken
    };
    // "confirm", "refuse", "twice", "late", "restart", "never"; nothing for another text.
    static std::optional<StoreMode> storeModeNamed(std::string_view name);
    StoreMode m_storeMode = StoreMode::Confirm;

    // Purchases: answered after purchaseDelay with the given result code (1 success).
    bool m_answerPurchases = true;
    float m_purchaseDelay = 1.5f;
    float m_lateDelay = 20.0f;
    int m_purchaseResultCode = 1;

    // One paid order in the store's book. An empty order id: a purchase
    // booked before orders had one (a book line of a pack id alone).
    struct Order {
        int packId = 0;
        std::string orderId;
        bool credited = false;
    };
    // Every order the store was paid for, oldest first. Kept in the file when
    // one is set, so that it outlives the game: a line "<pack> <order>
    // paid|credited" each ("-" for no order).
    const std::vector<Order>& orders() const { return m_book; }
    // The packs of the paid orders not yet credited, oldest first.
    std::vector<int> book() const;
    void setBookFile(std::string path);

    // Queues a host message; it is delivered once delay seconds of updates have passed.
    void send(std::string name, std::string argument = {}, float delay = 0);
    void sendShareSuccess(float delay = 0) { send("shareSuccess", {}, delay); }
    // Delivers every queued message now, whatever its delay.
    void deliverAll();
    std::size_t queuedCount() const { return m_queue.size(); }

    // Native toasts and the busy indicator, as the window shows them.
    static constexpr float kToastSeconds = 2.0f;
    const std::vector<Toast>& toasts() const { return m_toasts; }
    bool progressShown() const { return m_progress; }
    // Called for each new toast (the window's renderer hooks in here).
    std::function<void(const std::string&)> m_onToast;

private:
    struct Message {
        std::string name;
        std::string argument;
        float due;
    };
    std::vector<HostCall> m_calls;
    std::map<std::string, int, std::less<>> m_results;
    std::deque<Message> m_queue;
    std::vector<Toast> m_toasts;
    bool m_progress = false;
    float m_clock = 0;
    std::vector<Order> m_book;
    std::string m_bookFile;

    void pay(int idx, const std::string& orderId);
    Order* uncredited(int idx, const std::string& orderId);
    void consume(int idx, const std::string& orderId);
    std::string answer(int idx, int code, const std::string& orderId) const;
    void deliverBook();
    void writeBook() const;
};

} // namespace zorv
