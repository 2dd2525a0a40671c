/*
 * Turns raw values into what screens show: clock texts, timestamps, shortened decimals, item icons
 * and names, and rich-text colour tags. The two time texts share one split into hours, minutes and
 * seconds, the day check rests on the timestamp conversion, and the numeric decimal cut parses the
 * result of the textual one. Item lookups read the GameData tables, so a row missing there gives
 * an empty text and a log entry. The highest cat level comes through playerHooks, which may still
 * be unset.
 */
#include "data/config/Global.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "data/config/GameData.h"
#include "engine/log.h"

namespace zorv {
namespace {

using Common::GameData;

struct HourMinuteSecond {
    long long h = 0, m = 0, s = 0;
};

// Hours, minutes and seconds as the game counts them, in single precision.
// A negative or undefined span counts as zero, so a countdown that overshoots
// by a frame shows 00:00:00 rather than a negative clock.
HourMinuteSecond split(float t) {
    // The negated test also catches NaN, for which every comparison is false; t <= 0 would let it
    // through to the integer casts.
    if (!(t > 0)) return {};
    if (t > 3.6e15f) t = 3.6e15f; // keeps the hours inside a 64-bit integer
    const float h = std::floor(t / 3600.0f);
    // Each unit takes off the larger ones already found: for 3725, h is 1, 62.08 - 60 gives m = 2,
    // and 3725 - 120 - 3600 leaves s = 5.
    const float m = std::floor(t / 60.0f - h * 60.0f);
    const float s = std::floor(t - m * 60.0f - h * 3600.0f);
    return {static_cast<long long>(h), static_cast<long long>(m), static_cast<long long>(s)};
}

std::string twoDigits(long long v) {
    char buf[32];
    // Two is a minimum width, so 100 hours print as "100".
    std::snprintf(buf, sizeof buf, "%02lld", v);
    return buf;
}

std::string shortestDouble(double d) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, d);
    // to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(buf, res.ptr);
}

// Floor division, so days before 1970 split the same way as later ones.
long long floorMod(long long a, long long b) {
    long long r = a % b;
    return r < 0 ? r + b : r;
}

} // namespace

std::string Global::GetTime(float seconds) {
    HourMinuteSecond t = split(seconds);
    return twoDigits(t.h) + ":" + twoDigits(t.m) + ":" + twoDigits(t.s);
}

std::string Global::GetTime1(float seconds) {
    HourMinuteSecond t = split(seconds);
    // Smaller units are dropped, not rounded: 125 seconds show as 2 with the minute word. A zero
    // span falls through to "0" with the second word.
    if (t.h > 0) return std::to_string(t.h) + GameData::getMsgByKey("key_hour");
    if (t.m > 0) return std::to_string(t.m) + GameData::getMsgByKey("key_minute");
    return std::to_string(t.s) + GameData::getMsgByKey("key_second");
}

std::int64_t Global::GetTimeStamp(const engine::DateTime& date) {
    static const std::int64_t epoch = engine::DateTime::fromCivil(1970, 1, 1).micros();
    const std::int64_t micros = date.micros() - epoch;
    std::int64_t q = micros / 1000000;
    std::int64_t r = micros % 1000000;
    // Division truncates toward zero, so before 1970 the remainder is negative. Borrowing one
    // second makes it 0..999999: -1500000 becomes q = -2, r = 500000, and the tie stays at the
    // even -2.
    if (r < 0) {
        r += 1000000;
        --q;
    }
    // Nearest whole second, ties to even.
    if (r > 500000 || (r == 500000 && (q & 1) != 0)) ++q;
    return q;
}

bool Global::isSameDay(const engine::DateTime& t1, const engine::DateTime& t2) {
    const long long a = GetTimeStamp(t1);
    // Adds the gap between the dates to the seconds already passed in t1's day. With t1 at
    // 23:59:50 (86390) and t2 15 seconds later, the sum 86405 reaches the next day.
    return floorMod(a, 86400) + (GetTimeStamp(t2) - a) < 86400;
}

std::string Global::CutDecimalWithS(double d, int n) {
    if (n < 0) n = 0;
    std::string text = shortestDouble(d);
    const std::size_t p = text.find('.');
    // Cuts the shortest text instead of rounding, so 2.999 with n = 2 gives "2.99". Exponent
    // notation can't be cut this way and goes to the fixed format below.
    if (p != std::string::npos && text.size() >= p + static_cast<std::size_t>(n) + 1 &&
        text.find('e') == std::string::npos) {
        return n == 0 ? text.substr(0, p) : text.substr(0, p + static_cast<std::size_t>(n) + 1);
    }
    char buf[400];
    // Reached when there are too few decimals, no point, or an exponent; fixed format pads with
    // zeros, so 1.5 with n = 3 gives "1.500". If the buffer is too small, the uncut text is
    // returned.
    auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed, n);
    if (res.ec != std::errc()) return text;
    return std::string(buf, res.ptr);
}

double Global::CutDecimalWithD(double d, int n) {
    const std::string text = CutDecimalWithS(d, n);
    double value = 0;
    // from_chars leaves value untouched when the text is no number, so the result is then 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string Global::getItemIconPath(Common::ItemType type, int id) {
    using namespace Common;
    switch (type) {
    case ITEM_COIN:
    case ITEM_CHUNK: return "ui/common/battle_gold_1";
    case ITEM_DIAMOND: return "ui/common/battle_jewl_1";
    case ITEM_RACK_STAGE: return "ui/common/stage_icon";
    case ITEM_LOVE: return "ui/common/life";
    case ITEM_SHIPING:
        // A negative id returns empty without logging; only an id of 0 or more without a row
        // breaks out to the error below.
        if (id < 0) return {};
        if (const auto* o = GameData::m_ornamentData.find(id)) return o->m_icon;
        break;
    case ITEM_DAOJU:
        if (id < 0) return {};
        if (const auto* p = GameData::m_props.find(id)) return p->m_icon;
        break;
    case ITEM_SKIN:
        if (id < 0) return {};
        // Skin rows hold an icon name relative to the big decoration folder, while the other rows'
        // icons are returned as stored.
        if (const auto* s = GameData::m_decorationSkinDatas.find(id)) return DECORATION_BIG_PATH + s->m_icon;
        break;
    default: return {};
    }
    engine::Log::error("getItemIconPath: no row " + std::to_string(id) + " for item type " + std::to_string(type));
    return {};
}

std::string Global::getItemName(Common::ItemType type, int id) {
    using namespace Common;
    switch (type) {
    case ITEM_COIN: return GameData::getMsgByKey("key_coin");
    case ITEM_DIAMOND: return GameData::getMsgByKey("key_diamond");
    case ITEM_LOVE: return GameData::getMsgByKey("key_love");
    case ITEM_CHUNK: return GameData::getMsgByKey("key_chunk");
    case ITEM_SHIPING:
        if (id < 0) return {};
        if (const auto* o = GameData::m_ornamentData.find(id)) return o->m_name;
        break;
    case ITEM_SKIN:
        if (id < 0) return {};
        if (const auto* s = GameData::m_decorationSkinDatas.find(id)) return s->m_name;
        break;
    // Kinds not listed, ITEM_DAOJU and ITEM_RACK_STAGE among them, have no name here and return
    // empty without logging.
    default: return {};
    }
    engine::Log::error("getItemName: no row " + std::to_string(id) + " for item type " + std::to_string(type));
    return {};
}

int Global::butCatIdMaxFor(int highestCatId) { return highestCatId == 4 ? m_buyCatIdxMax - 1 : m_buyCatIdxMax; }

// Without the hook the highest cat counts as 0, which gives the full m_buyCatIdxMax.
int Global::ButCatIdMax() { return butCatIdMaxFor(playerHooks.curOpenedCatId ? playerHooks.curOpenedCatId() : 0); }

std::optional<std::string> Global::TravelDesStrReplace(std::string_view text) {
    static constexpr std::string_view open = "#color=";
    static constexpr std::string_view close = "#/color#";
    std::string s(text);
    for (std::size_t i = s.find(open); i != std::string::npos; i = s.find(open, i)) {
        // The marker, six colour digits and the closing character.
        if (s.size() - i < open.size() + 7) return std::nullopt;
        // Copied out before the replace overwrites them. "#color=ff0000#" becomes
        // "<color=#ff0000>", in which the opening marker no longer occurs, so searching again from
        // i moves on.
        std::string digits = s.substr(i + open.size(), 6);
        s.replace(i, open.size() + 7, "<color=#" + digits + ">");
    }
    for (std::size_t i = s.find(close); i != std::string::npos; i = s.find(close, i)) s.replace(i, close.size(), "</color>");
    return s;
}

} // namespace zorv
