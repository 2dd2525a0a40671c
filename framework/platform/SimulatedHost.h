#pragma once
// The stand-in for the native host on the desktop and in tests. It records
// every call; answers a purchase ("pay") with "PauchesComplete" after a short
// delay; keeps the native toasts it was asked to show, for the window to draw;
// and lets tests send any host message. Its messages reach the game on the
// frame thread, from update().
#include <deque>
#include <functional>
#include <map>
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

    // Purchases: answered after purchaseDelay with the given result code (1 success).
    bool m_answerPurchases = true;
    float m_purchaseDelay = 1.5f;
    int m_purchaseResultCode = 1;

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
};

} // namespace zorv
