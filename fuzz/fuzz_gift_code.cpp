// The gift-code service's reply on any text, with the code the player typed:
// the first line is the code, the rest the reply. A reply grants 30, 100 or
// 500 diamonds or nothing; a reply marked "error" grants nothing; its log
// line is one short printable line that never shows the code.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/http.h"
#include "fuzz/FuzzSupport.h"
#include "story/GiftCodeReply.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t nl = input.find('\n');
    const std::string_view code = nl == std::string_view::npos ? std::string_view{} : input.substr(0, nl);
    const std::string_view reply = nl == std::string_view::npos ? input : input.substr(nl + 1);

    const auto diamonds = GiftCodeReply::diamondsFor(reply);
    if (diamonds) {
        fuzzsupport::check(*diamonds == 30 || *diamonds == 100 || *diamonds == 500, "a reply grants an odd amount");
        fuzzsupport::check(reply.find("error") == std::string_view::npos, "a reply marked error grants diamonds");
        for (char c : reply)
            fuzzsupport::check((c >= '0' && c <= '9') || c == '+' || c == '-' || c == ' ' || (c >= '\t' && c <= '\r'),
                               "a reply that is not a number grants diamonds");
    }

    const std::string line = GiftCodeReply::logText(reply, code);
    fuzzsupport::check(line.size() <= GiftCodeReply::kMaxLogChars, "the log line is too long");
    for (char c : line)
        fuzzsupport::check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f, "the log line holds a control byte");
    if (!code.empty()) {
        fuzzsupport::check(line.find(code) == std::string::npos, "the log line shows the code");
        fuzzsupport::check(line.find(engine::Http::encodeQueryComponent(code)) == std::string::npos,
                           "the log line shows the code as sent");
    }
    return 0;
}
