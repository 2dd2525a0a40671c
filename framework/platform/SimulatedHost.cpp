/*
 * Answers the game's host calls as a phone's store and system would. callStatic records each call
 * and dispatches it by method name; pay queues an answer and books the paid order, consume marks
 * it credited, and deliverBook sends uncredited orders again at the game's launch call. Answers
 * wait as text messages in m_queue, timed by m_clock, until update or deliverAll hands them over.
 * setBookFile has to come before the launch call if orders of an earlier run are to be delivered.
 */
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

// Replaces the book in memory with the file's. If the file can't be read the book stays empty, but
// the path is kept for the next writeBook.
void SimulatedHost::setBookFile(std::string path) {
    m_bookFile = std::move(path);
    m_book.clear();
    auto text = engine::Files::readText(m_bookFile);
    if (!text) return;
    std::string_view rest(*text);
    while (!rest.empty()) {
        const std::size_t nl = rest.find('\n');
        std::string_view line = rest.substr(0, nl);
        rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
        if (line.empty()) continue;
        std::vector<std::string_view> fields;
        while (!line.empty()) {
            const std::size_t sp = line.find(' ');
            fields.push_back(line.substr(0, sp));
            line = sp == std::string_view::npos ? std::string_view{} : line.substr(sp + 1);
        }
        Order order;
        auto r = std::from_chars(fields[0].data(), fields[0].data() + fields[0].size(), order.packId);
        // The whole first field has to be a number: "12x" parses as 12 but stops before the x, so
        // its line is dropped.
        const bool pack = r.ec == std::errc() && r.ptr == fields[0].data() + fields[0].size();
        if (pack && fields.size() == 1) {
            m_book.push_back(order); // a book of pack ids alone: paid, no order
        } else if (pack && fields.size() == 3 && (fields[1] == "-" || Common::MobileMethd::isOrderId(fields[1])) &&
                   (fields[2] == "paid" || fields[2] == "credited")) {
            if (fields[1] != "-") order.orderId = std::string(fields[1]);
            order.credited = fields[2] == "credited";
            m_book.push_back(std::move(order));
        } else {
            engine::Log::warning("simulated store: a line of its book is not an order; dropped");
        }
    }
}

std::vector<int> SimulatedHost::book() const {
    std::vector<int> packs;
    for (const Order& o : m_book)
        if (!o.credited) packs.push_back(o.packId);
    return packs;
}

// Rewrites the whole book. Pack 3 without an order becomes "3 - paid", a form setBookFile reads
// back; with no file set the book lives in memory only.
void SimulatedHost::writeBook() const {
    if (m_bookFile.empty()) return;
    std::string text;
    for (const Order& o : m_book)
        text += std::to_string(o.packId) + " " + (o.orderId.empty() ? "-" : o.orderId) +
                (o.credited ? " credited\n" : " paid\n");
    if (!engine::Files::writeAtomic(m_bookFile, std::string_view(text)))
        engine::Log::error("simulated store: its book could not be written");
}

// Pack 3 with code 1 gives "3,1", followed by a comma and the order id when there is one.
std::string SimulatedHost::answer(int idx, int code, const std::string& orderId) const {
    return std::to_string(idx) + "," + std::to_string(code) + (orderId.empty() ? "" : "," + orderId);
}

void SimulatedHost::pay(int idx, const std::string& orderId) {
    if (!m_answerPurchases || m_storeMode == StoreMode::Never) return;
    const std::string paid = answer(idx, m_purchaseResultCode, orderId);
    // Refuse returns before the booking below. The modes that break go on to it, even
    // AfterRestart, which sends nothing now and leaves the answer to deliverBook. With the default
    // delays Twice answers after 1.5 and 2.5 seconds, Late after 20.
    switch (m_storeMode) {
    case StoreMode::Refuse: send("PauchesComplete", answer(idx, 0, orderId), m_purchaseDelay); return;
    case StoreMode::Confirm: send("PauchesComplete", paid, m_purchaseDelay); break;
    case StoreMode::Twice:
        send("PauchesComplete", paid, m_purchaseDelay);
        send("PauchesComplete", paid, m_purchaseDelay + 1);
        break;
    case StoreMode::Late: send("PauchesComplete", paid, m_lateDelay); break;
    case StoreMode::AfterRestart: break;
    case StoreMode::Never: return;
    }
    // send only queues, so the order is in the book before the game can receive the answer and
    // call consumePurchase for it.
    if (m_purchaseResultCode == 1) {
        m_book.push_back({idx, orderId, false}); // paid: the store keeps it until the game has credited it
        writeBook();
    }
}

// The paid order not yet credited that the game names; for no order, the
// oldest such purchase of the pack booked without one.
SimulatedHost::Order* SimulatedHost::uncredited(int idx, const std::string& orderId) {
    // Orders are appended as they are paid, so the first match is the oldest. The pointer goes
    // into m_book and holds only until the book grows or is reloaded.
    auto it = std::find_if(m_book.begin(), m_book.end(), [&](const Order& o) {
        return !o.credited && o.packId == idx && o.orderId == orderId;
    });
    return it == m_book.end() ? nullptr : &*it;
}

void SimulatedHost::consume(int idx, const std::string& orderId) {
    // The entry stays in the book, marked credited, so later searches pass over it; a call that
    // matches no uncredited order changes nothing.
    Order* order = uncredited(idx, orderId);
    if (!order) return;
    order->credited = true;
    writeBook();
}

// The code is fixed at 1 because only paid orders are booked. Nothing is marked as sent: an order
// goes out at each launch call until consume credits it.
void SimulatedHost::deliverBook() {
    for (const Order& o : m_book)
        if (!o.credited) send("PauchesComplete", answer(o.packId, 1, o.orderId), m_purchaseDelay);
}

int SimulatedHost::callStatic(const std::string& method, const std::vector<HostArg>& args) {
    m_calls.push_back({method, args});
    const int* firstInt = args.empty() ? nullptr : std::get_if<int>(&args[0]);
    // The order: the sixth argument of "pay", the second of the other two.
    const auto textAt = [&args](std::size_t i) {
        const std::string* t = i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
        return t ? *t : std::string();
    };
    if (method == "pay" && firstInt) {
        pay(*firstInt, textAt(5));
    } else if (method == "consumePurchase" && firstInt) {
        consume(*firstInt, textAt(1));
    } else if (method == "queryPurchase" && firstInt) {
        return uncredited(*firstInt, textAt(1)) ? Common::MobileMethd::kOrderPaid : 0;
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
    // Due times are on m_clock, which moves only in update: a delay of 1.5 queued at 10 is due at
    // 11.5. A negative delay counts as none.
    m_queue.push_back({std::move(name), std::move(argument), m_clock + std::max(delay, 0.0f)});
}

void SimulatedHost::update(float dt) {
    m_clock += dt;
    for (auto& t : m_toasts) t.secondsLeft -= dt;
    std::erase_if(m_toasts, [](const Toast& t) { return t.secondsLeft <= 0; });
    // Due messages in the order they were queued; one may queue more.
    for (;;) {
        // The search starts afresh after each delivery, and the message leaves the queue before
        // the game gets it, because the game's handler may call send, which invalidates iterators
        // into the deque.
        auto due = std::find_if(m_queue.begin(), m_queue.end(), [this](const Message& m) { return m.due <= m_clock; });
        if (due == m_queue.end()) break;
        Message m = std::move(*due);
        m_queue.erase(due);
        Common::MobileMethd::receiveHostMessage(m.name, m.argument);
    }
}

// Messages queued by the handlers meanwhile go out too, since the loop runs until the queue is
// empty. The clock doesn't move.
void SimulatedHost::deliverAll() {
    while (!m_queue.empty()) {
        Message m = std::move(m_queue.front());
        m_queue.pop_front();
        Common::MobileMethd::receiveHostMessage(m.name, m.argument);
    }
}

} // namespace zorv
