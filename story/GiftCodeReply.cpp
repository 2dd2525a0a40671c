/*
 * Reads the gift-code service's raw answer in two independent ways, as a diamond amount and as a
 * line for the debug log. Neither function keeps state between calls.
 */
#include "story/GiftCodeReply.h"

#include <charconv>

#include "engine/http.h"
#include "engine/log.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

void maskAll(std::string& text, std::string_view secret) {
    static constexpr std::string_view kMask = "<code>";
    if (secret.empty()) return;
    std::size_t at = 0;
    // The search resumes behind the inserted mask, so a secret such as "c", which also occurs in
    // the mask, cannot loop forever.
    while ((at = text.find(secret, at)) != std::string::npos) {
        text.replace(at, secret.size(), kMask);
        at += kMask.size();
    }
}

} // namespace

std::optional<int> GiftCodeReply::diamondsFor(std::string_view reply) {
    if (reply.find("error") != std::string_view::npos) return std::nullopt;
    std::string_view number = trim(reply);
    // from_chars takes a minus but no plus, so a leading plus is dropped here: "+3" reads as 3.
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    if (number.empty()) return std::nullopt;
    long long value = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec != std::errc() || end != number.data() + number.size()) return std::nullopt;
    switch (value) {
    case 3: return 30;
    case 4: return 100;
    case 5: return 500;
    default: return std::nullopt;
    }
}

std::string GiftCodeReply::logText(std::string_view reply, std::string_view code) {
    std::string text(reply);
    maskAll(text, code);
    const std::string encoded = engine::Http::encodeQueryComponent(code);
    if (encoded != code) maskAll(text, encoded);
    // Control bytes would let a reply forge log lines of its own.
    text = engine::Log::printable(text);
    // A longer text keeps its first 77 bytes, and the dots bring it to 80.
    if (text.size() > kMaxLogChars) text = text.substr(0, kMaxLogChars - 3) + "...";
    auto shows = [&](const std::string& line) {
        return !code.empty() && (line.find(code) != std::string::npos || line.find(encoded) != std::string::npos);
    };
    // A code like "code" shows up in the mask itself, so the whole reply is withheld; one like
    // "held" also occurs in that notice, which leaves an empty string.
    if (!shows(text)) return text;
    const std::string withheld = "<withheld>";
    return shows(withheld) ? std::string() : withheld;
}

