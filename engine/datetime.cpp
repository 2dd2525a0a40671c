#include "engine/datetime.h"

#include <array>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/binary.h"

namespace engine {
namespace {

constexpr std::int64_t kMicrosPerSecond = 1000000;
constexpr std::int64_t kMicrosPerDay = 86400 * kMicrosPerSecond;

// Days from 0001-01-01 for a proleptic Gregorian date (Howard Hinnant's algorithm,
// shifted so day 0 is 0001-01-01).
constexpr std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + 719162;
}

struct Civil {
    std::int64_t y;
    unsigned m, d;
};

Civil civilFromDays(std::int64_t z) {
    z += 719468 - 719162;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), m, d};
}

// The same for a day of the four-digit years (0 to 3652058), in fewer and
// unsigned steps: Neri and Schneider's Euclidean affine functions, on a
// calendar that starts in March (checked against civilFromDays for every day).
Civil civilOfDay(std::uint32_t days) {
    const std::uint32_t n1 = 4 * (days + 306) + 3; // 4 x (days from 0000-03-01) + 3
    const std::uint32_t century = n1 / 146097;
    const std::uint64_t p2 = std::uint64_t{2939745} * (n1 % 146097 | 3);
    const auto yearOfCentury = static_cast<std::uint32_t>(p2 >> 32);
    const std::uint32_t dayOfYear = static_cast<std::uint32_t>(p2) / 2939745 / 4; // from March 1
    const std::uint32_t n3 = 2141 * dayOfYear + 197913;
    const std::uint32_t m = n3 >> 16, d = (n3 & 0xffff) / 2141;
    const bool january = dayOfYear >= 306; // January or February, of the next year
    return {100 * century + yearOfCentury + january, january ? m - 12 : m, d + 1};
}

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

} // namespace

bool DateTime::isValidDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int len = lengths[month - 1] + (month == 2 && isLeap(year) ? 1 : 0);
    return day <= len;
}

DateTime DateTime::fromCivil(int year, int month, int day, int hour, int minute, int second, int microsecond) {
    std::int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    std::int64_t secs = static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second;
    return fromMicros(days * kMicrosPerDay + secs * kMicrosPerSecond + microsecond);
}

int DateTime::year() const { return static_cast<int>(civilFromDays(floorDiv(m_micros, kMicrosPerDay)).y); }
int DateTime::month() const { return static_cast<int>(civilFromDays(floorDiv(m_micros, kMicrosPerDay)).m); }
int DateTime::day() const { return static_cast<int>(civilFromDays(floorDiv(m_micros, kMicrosPerDay)).d); }

int DateTime::hour() const {
    std::int64_t inDay = m_micros - floorDiv(m_micros, kMicrosPerDay) * kMicrosPerDay;
    return static_cast<int>(inDay / (3600 * kMicrosPerSecond));
}
int DateTime::minute() const {
    std::int64_t inDay = m_micros - floorDiv(m_micros, kMicrosPerDay) * kMicrosPerDay;
    return static_cast<int>((inDay / (60 * kMicrosPerSecond)) % 60);
}
int DateTime::second() const {
    std::int64_t inDay = m_micros - floorDiv(m_micros, kMicrosPerDay) * kMicrosPerDay;
    return static_cast<int>((inDay / kMicrosPerSecond) % 60);
}

int DateTime::dayOfWeek() const {
    // 0001-01-01 was a Monday.
    std::int64_t days = floorDiv(m_micros, kMicrosPerDay);
    return static_cast<int>(((days + 1) % 7 + 7) % 7);
}

int DateTime::dayOfYear() const {
    std::int64_t days = floorDiv(m_micros, kMicrosPerDay);
    return static_cast<int>(days - daysFromCivil(year(), 1, 1)) + 1;
}

DateTime DateTime::date() const { return fromMicros(floorDiv(m_micros, kMicrosPerDay) * kMicrosPerDay); }

DateTime DateTime::addSeconds(double seconds) const {
    return fromMicros(m_micros + static_cast<std::int64_t>(std::llround(seconds * 1e6)));
}

std::string DateTime::toText() const {
    char buf[kTextCapacity];
    return std::string(writeText(buf));
}

std::string_view DateTime::writeText(char (&out)[kTextCapacity]) const {
    static_assert(kTextLength <= kTextCapacity);
    writeTextAt(out);
    return std::string_view(out, kTextLength);
}

void DateTime::writeTextAt(char* out) const { DateTextWriter().write(*this, out); }

bool DateTextWriter::keepDay(std::uint64_t days) {
    // Days from 10000-01-01 on have five-digit years.
    static constexpr auto kPastLastYear = static_cast<std::uint64_t>(daysFromCivil(10000, 1, 1));
    if (days >= kPastLastYear) return false;
    const Civil c = civilOfDay(static_cast<std::uint32_t>(days));
    const auto y = static_cast<unsigned>(c.y);
    // "yyyy-MM-" from the century, the year in it and the month; "-dd " from the day.
    m_dayHead = digitsAt<0x0000010000010001u>(y / 100 | std::uint64_t{y % 100} << 16 | std::uint64_t{c.m} << 40) |
                0x2d00002d00000000u;
    m_dayTail = static_cast<std::uint32_t>(digitsAt<0x100u>(std::uint64_t{c.d} << 8)) | 0x2000002du;
    m_dayStart = days * kMicrosPerDay;
    return true;
}

std::optional<DateTime> DateTime::parse(std::string_view text) {
    DateTime d;
    if (!parse(text, d)) return std::nullopt;
    return d;
}

bool DateTime::parse(std::string_view text, DateTime& out) {
    if (text.size() != kTextLength) return false;
    DateTextReader reader;
    return reader.parse(text.data(), out);
}

bool DateTextReader::parseDay(const char* p, DateTime& out) {
    // Exactly "yyyy-MM-dd HH:mm:ss": every separator and digit checked, and
    // the seven pairs of digits turned into numbers, all at once.
    unsigned century = 0, year = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
#if defined(__SSE2__)
    // Bytes 0 to 15 and 3 to 18, each between the least and the most its
    // place holds ("0" and "9", or its separator twice).
    const auto load = [](const char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
    const __m128i head = load(p), tail = load(p + 3);
    const __m128i outside =
        _mm_or_si128(_mm_or_si128(_mm_subs_epu8(load("0000-00-00 00:00"), head), _mm_subs_epu8(head, load("9999-99-99 99:99"))),
                     _mm_or_si128(_mm_subs_epu8(load("0-00-00 00:00:00"), tail), _mm_subs_epu8(tail, load("9-99-99 99:99:99"))));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(outside, _mm_setzero_si128())) != 0xffff) return false;
    // Each 16-bit lane: ten times its first digit plus its second. The pairs
    // of the head start at even bytes (yy, yy, dd, mm), those of the tail at
    // odd ones, so that they too fill whole lanes there (MM, HH, ss).
    const auto pairs = [](__m128i x) {
        const __m128i digits = _mm_sub_epi8(x, _mm_set1_epi8('0'));
        return _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(digits, _mm_set1_epi16(0xff)), _mm_set1_epi16(10)),
                             _mm_srli_epi16(digits, 8));
    };
    const __m128i ph = pairs(head), pt = pairs(tail);
    century = static_cast<unsigned>(_mm_extract_epi16(ph, 0));
    year = static_cast<unsigned>(_mm_extract_epi16(ph, 1));
    d = static_cast<unsigned>(_mm_extract_epi16(ph, 4));
    mi = static_cast<unsigned>(_mm_extract_epi16(ph, 7));
    mo = static_cast<unsigned>(_mm_extract_epi16(pt, 1));
    h = static_cast<unsigned>(_mm_extract_epi16(pt, 4));
    s = static_cast<unsigned>(_mm_extract_epi16(pt, 7));
#else
    // Three words: "yyyy-MM-", "dd HH:mm" and "HH:mm:ss". Each digit xor
    // '0' is 0 to 9 and each separator xor itself is 0; then the pairs of
    // digits are added up in each word at once.
    const auto word = [p](std::size_t at) {
        std::uint64_t w;
        std::memcpy(&w, p + at, sizeof w);
        return binary_detail::toLittle(w);
    };
    const std::uint64_t a = word(0) ^ 0x2d30302d30303030u;  // "0000-00-"
    const std::uint64_t b = word(8) ^ 0x30303a3030203030u;  // "00 00:00"
    const std::uint64_t c = word(11) ^ 0x30303a30303a3030u; // "00:00:00"
    // The top bit of a byte set where it is above 9 (no carry leaves a byte).
    const auto above9 = [](std::uint64_t x) { return (((x & 0x7f7f7f7f7f7f7f7fu) + 0x7676767676767676u) | x) & 0x8080808080808080u; };
    if ((above9(a) | above9(b) | above9(c) | (a & 0xff0000ff00000000u) | (b & 0x0000ff0000ff0000u) |
         (c & 0x0000ff0000ff0000u)) != 0)
        return false;
    // Byte i: ten times digit i plus digit i + 1, at most 99.
    const auto pairs = [](std::uint64_t x) { return x * 10 + (x >> 8); };
    const std::uint64_t pa = pairs(a), pb = pairs(b), pc = pairs(c);
    const auto at = [](std::uint64_t x, int byte) { return static_cast<unsigned>(x >> (8 * byte) & 0xff); };
    century = at(pa, 0);
    year = at(pa, 2);
    mo = at(pa, 5);
    d = at(pb, 0);
    h = at(pb, 3);
    mi = at(pb, 6);
    s = at(pc, 6);
#endif
    if (h > 23 || mi > 59 || s > 59) return false;
    const int y = static_cast<int>(century * 100 + year);
    if (!DateTime::isValidDate(y, static_cast<int>(mo), static_cast<int>(d))) return false;
    std::memcpy(&m_dayHead, p, sizeof m_dayHead);
    std::memcpy(&m_dayTail, p + 7, sizeof m_dayTail);
    m_days = daysFromCivil(y, mo, d);
    out.m_micros = m_days * kMicrosPerDay + static_cast<std::int64_t>(h * 3600 + mi * 60 + s) * kMicrosPerSecond;
    return true;
}

} // namespace engine
