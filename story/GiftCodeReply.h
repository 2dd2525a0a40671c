#pragma once
// The gift-code service's answer, read without any game state so that it can
// be tested and fuzzed on any text. The service answers a prize number (3, 4
// or 5) for a valid code; everything else, a text marked "error" included, is
// a refusal.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class GiftCodeReply {
public:
    GiftCodeReply() = delete;

    // The diamonds an answer grants: 3 -> 30, 4 -> 100, 5 -> 500; none for
    // anything else. Blanks around the number are allowed (a trailing line
    // break); an optional sign, then digits only, no overflow.
    static std::optional<int> diamondsFor(std::string_view reply);

    // The reply as it may go to the debug log: one line of at most
    // kMaxLogChars bytes without control characters, every copy of the code
    // (as typed and percent-encoded) masked. A reply that would still show
    // the code is withheld whole.
    static constexpr std::size_t kMaxLogChars = 80;
    static std::string logText(std::string_view reply, std::string_view code);
};
