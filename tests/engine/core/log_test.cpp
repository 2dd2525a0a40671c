// What reaches the log: printable UTF-8 only, byte for byte in place.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/log.h"

namespace {

// One row: the raw text goes in and the logged text must come out; name only labels the test.
struct LogLine {
    const char* name;
    std::string raw;
    std::string logged;
};
// Found by GoogleTest when it prints a parameter, so failure output shows the row's name and not
// its raw control bytes.
void PrintTo(const LogLine& l, std::ostream* os) { *os << l.name; }

class LogText : public ::testing::TestWithParam<LogLine> {};

// Every refused byte becomes exactly one space, so the length never changes: the two bytes c0 af
// before "etc" turn into two spaces.
TEST_P(LogText, KeepsPrintableUtf8AndBlanksEveryOtherByte) {
    engine::LogCapture log;
    engine::Log::warning(GetParam().raw);
    ASSERT_EQ(log.records().size(), 1u);
    EXPECT_EQ(log.records().front().text, GetParam().logged);
    EXPECT_EQ(engine::Log::printable(GetParam().raw), GetParam().logged);
}

// Some literals are split because a hex escape takes in all hex digits that follow: "\x9b" joined
// to "31m" would be read as one number. The text with a NUL passes its length, or it would end
// after the "a".
INSTANTIATE_TEST_SUITE_P(
    Table, LogText,
    ::testing::Values(
        LogLine{"plain", "date reply 2026,2,9", "date reply 2026,2,9"},
        LogLine{"chinese", "\xe7\x8c\xab\xe5\x92\xaa ok", "\xe7\x8c\xab\xe5\x92\xaa ok"},
        LogLine{"four-byte", "cat \xf0\x9f\x90\x88", "cat \xf0\x9f\x90\x88"},
        LogLine{"no-break space and e acute", "a\xc2\xa0\xc3\xa9", "a\xc2\xa0\xc3\xa9"},
        LogLine{"newline and carriage return", "x\n[error] forged\r", "x [error] forged "},
        LogLine{"escape and delete", "\x1b[2Jgone\x7f", " [2Jgone "},
        LogLine{"nul", std::string("a\0b", 3), "a b"},
        LogLine{"raw 8-bit control introducer", "a\x9b" "31mred", "a 31mred"},
        LogLine{"C1 control as UTF-8", "a\xc2\x9b" "31m\xc2\x85", "a  31m  "},
        LogLine{"latin-1 byte", "caf\xe9", "caf "},
        LogLine{"overlong slash", "\xc0\xaf" "etc", "  etc"},
        LogLine{"overlong three bytes", "\xe0\x80\xaf", "   "},
        LogLine{"surrogate", "\xed\xa0\x80", "   "},
        LogLine{"above U+10FFFF", "\xf4\x90\x80\x80", "    "},
        LogLine{"cut off at the end", "ok \xe7\x8c", "ok   "},
        LogLine{"lead byte before ASCII", "\xe7" "a", " a"},
        LogLine{"stray continuation bytes", "\x80\xbf", "  "}),
    [](const ::testing::TestParamInfo<LogLine>& p) {
        // Test names allow no blanks or hyphens, so "four-byte" becomes "four_byte". Rows must
        // still differ after this.
        std::string n = p.param.name;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

} // namespace
