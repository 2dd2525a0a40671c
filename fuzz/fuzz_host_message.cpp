// The native host's messages on any text: the message name up to the first
// line break, its argument after it. Only "PauchesComplete" with exactly two
// decimal integers joined by one comma, optionally followed by a comma and an
// order id, and "shareSuccess", may reach the receiver object; everything else
// is dropped without a crash.
#include <any>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/gameobject.h"
#include "framework/platform/MobileMethd.h"
#include "fuzz/FuzzSupport.h"

namespace {

using zorv::Common::MobileMethd;

// Optional sign, then at least one digit.
bool isDecimal(std::string_view s) {
    if (!s.empty() && s.front() == '-') s.remove_prefix(1);
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// 1 to 64 of letters, digits and "-_.:".
bool isOrder(std::string_view s) {
    if (s.empty() || s.size() > 64) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_' ||
              c == '.' || c == ':'))
            return false;
    return true;
}

// The shop id, the code and the order ("" when the text names none).
struct PurchaseParts {
    std::string_view shop, code, order;
};

PurchaseParts parts(std::string_view s) {
    const std::size_t comma = s.find(',');
    if (comma == std::string_view::npos) return {s, {}, {}};
    const std::size_t second = s.find(',', comma + 1);
    if (second == std::string_view::npos) return {s.substr(0, comma), s.substr(comma + 1), {}};
    return {s.substr(0, comma), s.substr(comma + 1, second - comma - 1), s.substr(second + 1)};
}

bool isPurchaseText(std::string_view s) {
    if (s.find(',') == std::string_view::npos) return false;
    const PurchaseParts p = parts(s);
    const bool hasOrder = s.find(',', s.find(',') + 1) != std::string_view::npos;
    return isDecimal(p.shop) && isDecimal(p.code) && (!hasOrder || isOrder(p.order));
}

// Stands in for the main camera; checks what reaches it.
class Receiver : public engine::Component {
public:
    void onCreate() override {
        registerMethod("PauchesComplete", [](const std::any& a) {
            const auto* text = std::any_cast<std::string>(&a);
            fuzzsupport::check(text && isPurchaseText(*text), "a malformed purchase result reached the game");
            fuzzsupport::check(MobileMethd::parsePurchaseResult(*text).has_value(),
                               "a delivered purchase does not parse");
        });
        registerMethod("shareSuccess", [] {});
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::init();
    engine::GameObject::create(MobileMethd::messageReceiver())->addComponent<Receiver>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t eol = input.find('\n');
    const std::string_view name = input.substr(0, eol);
    const std::string_view argument = eol == std::string_view::npos ? std::string_view() : input.substr(eol + 1);

    if (const auto result = MobileMethd::parsePurchaseResult(argument)) {
        fuzzsupport::check(isPurchaseText(argument),
                           "a purchase result was read from text that is not two integers and an order id");
        const PurchaseParts p = parts(argument);
        const auto number = [](std::string_view s) { return std::stoll(std::string(s)); };
        fuzzsupport::check(result->shopId == number(p.shop) && result->code == number(p.code) &&
                               result->orderId == p.order,
                           "a purchase result does not hold the numbers and the order of its text");
    }
    MobileMethd::receiveHostMessage(name, argument);
    return 0;
}
