/*
 * Checks UTF-8 decoding against a table of byte strings, and appending by a round trip through the
 * decoder.
 */
#include "engine/sdl/utf8.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct DecodeCase {
    std::string bytes;
    std::u32string codePoints;
};

class Utf8Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decode, ReadsCodePoints) { EXPECT_EQ(utf8::decode(GetParam().bytes), GetParam().codePoints); }

// The literal "a\xFF" "b" is split because a hex escape takes every hex digit after it, and b is
// one.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8Decode,
    ::testing::Values(DecodeCase{"Cat 7", U"Cat 7"}, DecodeCase{"\xE7\x8C\xAB\xE5\x92\xAA", U"\u732B\u54AA"},
                      DecodeCase{"\xF0\x9F\x90\xB1", U"\U0001F431"}, DecodeCase{"caf\xC3\xA9", U"caf\u00E9"},
                      // Broken input: each bad byte is one replacement, the rest survives.
                      DecodeCase{"a\xFF" "b", U"a\uFFFDb"}, DecodeCase{"\xE7\x8C", U"\uFFFD\uFFFD"},
                      DecodeCase{"\xC0\xAF", U"\uFFFD\uFFFD"},         // overlong '/'
                      DecodeCase{"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"} // a surrogate
                      ));

// The four characters take 1, 2, 3 and 4 bytes, so every encoded length is covered.
TEST(Utf8, AppendRoundTrips) {
    std::u32string all = U"A\u00E9\u732B\U0001F431";
    std::string bytes;
    for (char32_t c : all) utf8::append(bytes, c);
    EXPECT_EQ(utf8::decode(bytes), all);
    std::string bad;
    // A lone surrogate has no UTF-8 form, so U+FFFD is written instead.
    utf8::append(bad, 0xD800);
    EXPECT_EQ(bad, "\xEF\xBF\xBD");
}

} // namespace
} // namespace engine
