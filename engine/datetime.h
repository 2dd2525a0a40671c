#pragma once
// A local calendar date and time with microsecond resolution, counted from
// 0001-01-01 00:00:00 (the minimum date, which stands for "never").
// Differences are in seconds as doubles, the unit the game settles time in.
#include <cstddef>
#include <cstdint>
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
    std::int64_t m_micros = 0;
};

} // namespace engine
