#include "framework/platform/SimulatedHost.h"

#include <algorithm>

#include "framework/platform/MobileMethd.h"

namespace zorv {

int SimulatedHost::callStatic(const std::string& method, const std::vector<HostArg>& args) {
    m_calls.push_back({method, args});
    if (method == "pay" && m_answerPurchases && !args.empty()) {
        if (const int* idx = std::get_if<int>(&args[0]))
            send("PauchesComplete", std::to_string(*idx) + "," + std::to_string(m_purchaseResultCode),
                 m_purchaseDelay);
    } else if (method == "showToast" && !args.empty()) {
        if (const auto* text = std::get_if<std::string>(&args[0])) {
            m_toasts.push_back({*text, kToastSeconds});
            if (m_onToast) m_onToast(*text);
        }
    } else if (method == "showProgress") {
        m_progress = true;
    } else if (method == "dissMissProgress") {
        m_progress = false;
    }
    auto it = m_results.find(method);
    return it == m_results.end() ? 0 : it->second;
}

std::vector<HostCall> SimulatedHost::callsTo(std::string_view method) const {
    std::vector<HostCall> out;
    for (const auto& c : m_calls)
        if (c.method == method) out.push_back(c);
    return out;
}

void SimulatedHost::send(std::string name, std::string argument, float delay) {
    m_queue.push_back({std::move(name), std::move(argument), m_clock + std::max(delay, 0.0f)});
}

void SimulatedHost::update(float dt) {
    m_clock += dt;
    for (auto& t : m_toasts) t.secondsLeft -= dt;
    std::erase_if(m_toasts, [](const Toast& t) { return t.secondsLeft <= 0; });
    // Due messages in the order they were queued; one may queue more.
    for (;;) {
        auto due = std::find_if(m_queue.begin(), m_queue.end(), [this](const Message& m) { return m.due <= m_clock; });
        if (due == m_queue.end()) break;
        Message m = std::move(*due);
        m_queue.erase(due);
        Common::MobileMethd::receiveHostMessage(m.name, m.argument);
    }
}

void SimulatedHost::deliverAll() {
    while (!m_queue.empty()) {
        Message m = std::move(m_queue.front());
        m_queue.pop_front();
        Common::MobileMethd::receiveHostMessage(m.name, m.argument);
    }
}

} // namespace zorv
