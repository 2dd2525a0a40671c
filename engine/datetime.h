#pragma once
// A local calendar date and time with microsecond resolution, counted from
// 0001-01-01 00:00:00 (the minimum date, which stands for "never").
// Differences are in seconds as doubles, the unit the game settles time in.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DateTime {
public:
    constexpr DateTime() = default;
    static DateTime fromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int microsecond = 0);
    static constexpr DateTime minValue() { return DateTime(); }
    static DateTime fromMicros(std::int64_t micros) {
        DateTime d;
        d.m_micros = micros;
        return d;
    }
    // Whether the fields name a real calendar date (month 1..12, day within the month).
    static bool isValidDate(int year, int month, int day);

    std::int64_t micros() const { return m_micros; }
    int year() const;
    int month() const; // 1..12
    int day() const;   // 1..31
    int hour() const;
    int minute() const;
    int second() const;
    int dayOfWeek() const; // 0 Sunday .. 6 Saturday
    int dayOfYear() const; // 1..366
    DateTime date() const; // midnight of the same day

    DateTime addSeconds(double seconds) const;
    DateTime addDays(int days) const { return addSeconds(days * 86400.0); }
    // this - other, in seconds.
    double secondsSince(const DateTime& other) const {
        return static_cast<double>(m_micros - other.m_micros) / 1e6;
    }

    // "yyyy-MM-dd HH:mm:ss", whole seconds: the culture-independent text the
    // save file and the preference store keep. parse() reads it back exactly;
    // a moment before 0001 or after 9999 is written as the first or the last
    // moment that reads back.
    std::string toText() const;
    // The same text into out without allocating (a save writes hundreds).
    static constexpr std::size_t kTextCapacity = 32;
    std::string_view writeText(char (&out)[kTextCapacity]) const;
    // Every moment's text has this length.
    static constexpr std::size_t kTextLength = 19;
    // The text's kTextLength chars at out, straight where a writer keeps them.
    void writeTextAt(char* out) const;
    static std::optional<DateTime> parse(std::string_view text);
    // The same into out (left as it was when the text does not parse): a
    // save reads dozens of dates, and an optional built in memory and read
    // back as two registers stalls on each.
    static bool parse(std::string_view text, DateTime& out);

    auto operator<=>(const DateTime&) const = default;

private:
    friend class DateTextReader;
    friend class DateTextWriter;
    std::int64_t m_micros = 0;
};

// Writes the texts of many dates in a row, as a save holds them, keeping the
// text of the day of the last one written: a save's dates fall on a few days,
// and a date on that day has only its time to put together, as one word. One
// writer per file written, so that nothing is kept from one save to the next.
class DateTextWriter {
public:
    // The kTextLength chars of d's text at out, as DateTime::writeTextAt writes them.
    void write(const DateTime& d, char* out) {
        // Outside the four-digit years the text would not read back: the nearest
        // moment that does is written, so a saved date never makes the save unreadable.
        if (d.m_micros < 0) {
            std::memcpy(out, "0001-01-01 00:00:00", DateTime::kTextLength);
            return;
        }
        // From here the moment is not negative: unsigned sums, no rounding to mend.
        const auto micros = static_cast<std::uint64_t>(d.m_micros);
        std::uint64_t inDay = micros - m_dayStart;
        if (inDay >= kMicrosPerDay) {
            if (!keepDay(micros / kMicrosPerDay)) {
                std::memcpy(out, "9999-12-31 23:59:59", DateTime::kTextLength);
                return;
            }
            inDay = micros - m_dayStart;
        }
        putChars(out, m_dayHead);
        putChars(out + 7, m_dayTail);
        putChars(out + 11, timeText(static_cast<std::uint32_t>(inDay / 1000000)));
    }

private:
    static constexpr std::uint64_t kMicrosPerDay = std::uint64_t{86400} * 1000000;

    // The chars of a text's part, held with its first char in the lowest byte.
    template <class Chars>
    static void putChars(char* at, Chars chars) {
        if constexpr (std::endian::native == std::endian::big) {
            if constexpr (sizeof chars == 8) chars = __builtin_bswap64(chars);
            else chars = __builtin_bswap32(chars);
        }
        std::memcpy(at, &chars, sizeof chars);
    }
    // Values below 100, each at a byte of kLanes (which holds 1 there) with
    // the byte after it free, turned into the chars of their two digits
    // there, all at once: v * 103 >> 10 is v / 10 below 179, and no product
    // reaches the next value.
    template <std::uint64_t kLanes>
    static std::uint64_t digitsAt(std::uint64_t values) {
        const std::uint64_t tens = (values * 103 >> 10) & (kLanes * 0xf);
        return tens | (values - tens * 10) << 8 | kLanes * 0x3030;
    }
    // "HH:mm:ss" of the seconds since midnight.
    static std::uint64_t timeText(std::uint32_t secs) {
        const std::uint32_t h = secs / 3600, inHour = secs - h * 3600;
        const std::uint32_t mi = inHour / 60, s = inHour - mi * 60;
        return digitsAt<0x0001000001000001u>(h | std::uint64_t{mi} << 24 | std::uint64_t{s} << 48) | 0x00003a00003a0000u;
    }
    // The text of another day (or the first): false past the four-digit years.
    bool keepDay(std::uint64_t days);

    std::uint64_t m_dayHead = 0; // "yyyy-MM-" of the kept day
    std::uint32_t m_dayTail = 0; // "-dd " of it
    // Its first moment; none yet: no moment that is not negative is within a day after it.
    std::uint64_t m_dayStart = std::uint64_t{1} << 63;
};

// Reads the texts of many dates in a row, as a save holds them, keeping the
// day of the last one read: a save's dates fall on a few days, and a text on
// that day has only its time left to check and count. One reader per file
// read, so that nothing is kept from one read to the next.
class DateTextReader {
public:
    // The kTextLength chars at text, parsed into out as DateTime::parse
    // does; out is left as it was when they are no date.
    bool parse(const char* text, DateTime& out) {
        std::uint64_t head;
        std::uint32_t tail;
        std::memcpy(&head, text, sizeof head);
        std::memcpy(&tail, text + 7, sizeof tail); // "-dd ", up to the time
        if (m_days < 0 || head != m_dayHead || tail != m_dayTail) return parseDay(text, out);
        std::uint64_t time;
        std::memcpy(&time, text + 11, sizeof time);
        std::int64_t seconds;
        if (!secondsOfTime(time, seconds)) return false;
        out.m_micros = m_days * kMicrosPerDay + seconds * 1000000;
        return true;
    }

private:
    static constexpr std::int64_t kMicrosPerDay = std::int64_t{86400} * 1000000;

    // "HH:mm:ss" as it lies in memory: every digit and both colons checked,
    // and the seconds since midnight it names.
    static bool secondsOfTime(std::uint64_t time, std::int64_t& seconds) {
        if constexpr (std::endian::native == std::endian::big) time = __builtin_bswap64(time);
        // Each digit xor '0' is 0 to 9, each colon xor itself 0.
        const std::uint64_t x = time ^ 0x30303a30303a3030u;
        // The top bit of a byte set where it is above 9 (no carry leaves a byte).
        const std::uint64_t above9 = (((x & 0x7f7f7f7f7f7f7f7fu) + 0x7676767676767676u) | x) & 0x8080808080808080u;
        if ((above9 | (x & 0x0000ff0000ff0000u)) != 0) return false;
        // Byte i: ten times digit i plus digit i + 1 (at most 99, no carry).
        const std::uint64_t pairs = x * 10 + (x >> 8);
        const auto h = static_cast<unsigned>(pairs & 0xff), mi = static_cast<unsigned>(pairs >> 24 & 0xff),
                   s = static_cast<unsigned>(pairs >> 48 & 0xff);
        if (h > 23 || mi > 59 || s > 59) return false;
        seconds = static_cast<std::int64_t>(h * 3600 + mi * 60 + s);
        return true;
    }
    // A text on another day (or the first): all of it checked, its day counted and kept.
    bool parseDay(const char* text, DateTime& out);

    std::uint64_t m_dayHead = 0; // the first 8 chars of the kept day's text
    std::uint32_t m_dayTail = 0; // chars 7 to 10
    std::int64_t m_days = -1;    // its days from 0001-01-01; none yet
};

} // namespace engine
