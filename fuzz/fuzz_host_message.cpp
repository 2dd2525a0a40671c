// The native host's messages on any text: the message name up to the first
// line break, its argument after it. Only "PauchesComplete" with exactly two
// decimal integers joined by one comma, and "shareSuccess", may reach the
// receiver object; everything else is dropped without a crash.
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

bool isPurchaseText(std::string_view s) {
    const std::size_t comma = s.find(',');
    return comma != std::string_view::npos && isDecimal(s.substr(0, comma)) && isDecimal(s.substr(comma + 1));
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
        fuzzsupport::check(isPurchaseText(argument), "a purchase result was read from text that is not two integers");
        const std::size_t comma = argument.find(',');
        const auto number = [](std::string_view s) { return std::stoll(std::string(s)); };
        fuzzsupport::check(result->shopId == number(argument.substr(0, comma)) &&
                               result->code == number(argument.substr(comma + 1)),
                           "a purchase result does not hold the numbers of its text");
    }
    MobileMethd::receiveHostMessage(name, argument);
    return 0;
}
