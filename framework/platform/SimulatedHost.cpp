#include "framework/platform/SimulatedHost.h"

#include <algorithm>
#include <charconv>

#include "engine/files.h"
#include "engine/log.h"
#include "framework/platform/MobileMethd.h"

namespace zorv {

std::optional<SimulatedHost::StoreMode> SimulatedHost::storeModeNamed(std::string_view name) {
    if (name == "confirm") return StoreMode::Confirm;
    if (name == "refuse") return StoreMode::Refuse;
    if (name == "twice") return StoreMode::Twice;
    if (name == "late") return StoreMode::Late;
    if (name == "restart") return StoreMode::AfterRestart;
    if (name == "never") return StoreMode::Never;
    return std::nullopt;
}

void SimulatedHost::setBookFile(std::string path) {
    m_bookFile = std::move(path);
    m_book.clear();
    auto text = engine::Files::readText(m_bookFile);
    if (!text) return;
    std::string_view rest(*text);
    while (!rest.empty()) {
        const std::size_t nl = rest.find('\n');
        const std::string_view line = rest.substr(0, nl);
        rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
        int id = 0;
        auto r = std::from_chars(line.data(), line.data() + line.size(), id);
        if (r.ec == std::errc() && r.ptr == line.data() + line.size()) m_book.push_back(id);
        else if (!line.empty()) engine::Log::warning("simulated store: a line of its book is not a pack id; dropped");
    }
}

void SimulatedHost::writeBook() const {
    if (m_bookFile.empty()) return;
    std::string text;
    for (int id : m_book) text += std::to_string(id) + "\n";
    if (!engine::Files::writeAtomic(m_bookFile, std::string_view(text)))
        engine::Log::error("simulated store: its book could not be written");
}

void SimulatedHost::pay(int idx) {
    if (!m_answerPurchases || m_storeMode == StoreMode::Never) return;
    const std::string answer = std::to_string(idx) + "," + std::to_string(m_purchaseResultCode);
    switch (m_storeMode) {
    case StoreMode::Refuse: send("PauchesComplete", std::to_string(idx) + ",0", m_purchaseDelay); return;
    case StoreMode::Confirm: send("PauchesComplete", answer, m_purchaseDelay); break;
    case StoreMode::Twice:
        send("PauchesComplete", answer, m_purchaseDelay);
        send("PauchesComplete", answer, m_purchaseDelay + 1);
        break;
    case StoreMode::Late: send("PauchesComplete", answer, m_lateDelay); break;
    case StoreMode::AfterRestart: break;
    case StoreMode::Never: return;
    }
    if (m_purchaseResultCode == 1) {
        m_book.push_back(idx); // paid: the store keeps it until the game has credited it
        writeBook();
    }
}

void SimulatedHost::consume(int idx) {
    auto it = std::find(m_book.begin(), m_book.end(), idx);
    if (it == m_book.end()) return;
    m_book.erase(it);
    writeBook();
}

void SimulatedHost::deliverBook() {
    for (int id : m_book) send("PauchesComplete", std::to_string(id) + ",1", m_purchaseDelay);
}

int SimulatedHost::callStatic(const std::string& method, const std::vector<HostArg>& args) {
    m_calls.push_back({method, args});
    const int* firstInt = args.empty() ? nullptr : std::get_if<int>(&args[0]);
    if (method == "pay" && firstInt) {
        pay(*firstInt);
    } else if (method == "consumePurchase" && firstInt) {
        consume(*firstInt);
    } else if (method == Common::MobileMethd::kGameLaunchedMethod) {
        deliverBook(); // a store hands over what the last run did not credit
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
