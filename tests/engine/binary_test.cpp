/*
 * Pins down the byte format that BinaryWriter produces and BinaryReader accepts, and how a reader
 * behaves on bad input. Some tests compare raw bytes; others write values, take the buffer and
 * read it back. The bytes carry no type marks, so reads must follow the order of the writes. A
 * reader reports trouble through failed() and hands back zero or empty values, and the writer's
 * own buffer is checked through growth, patching, copying and moving.
 */
#include "engine/binary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using engine::BinaryReader;
using engine::BinaryWriter;

namespace {

// Each int is cut to its low eight bits, so characters and hex values can stand in one list.
std::vector<std::uint8_t> bytesOf(std::initializer_list<int> values) {
    std::vector<std::uint8_t> v;
    for (int x : values) v.push_back(static_cast<std::uint8_t>(x));
    return v;
}

} // namespace

TEST(Binary, FixedWidthValuesAreLittleEndian) {
    BinaryWriter w;
    w.writeInt32(0x01020304);
    w.writeInt32(-2);
    w.writeByte(0xfe);
    w.writeBool(true);
    w.writeBool(false);
    w.writeFloat(1.0f);
    w.writeDouble(-2.0);
    // Traced by hand: -2 is 0xfffffffe, so fe comes first; 1.0f has the bits 0x3f800000, giving 00
    // 00 80 3f; -2.0 is c0 followed by seven zero bytes, which come out reversed.
    EXPECT_EQ(w.bytes(), bytesOf({0x04, 0x03, 0x02, 0x01, 0xfe, 0xff, 0xff, 0xff, 0xfe, 1, 0, 0x00, 0x00, 0x80, 0x3f,
                                  0, 0, 0, 0, 0, 0, 0, 0xc0}));
}

TEST(Binary, RoundTripKeepsEveryValueExactly) {
    BinaryWriter w;
    // This sum is not exactly 0.3, so a value that went through rounded text would fail the exact
    // comparison below.
    const double d = 0.1 + 0.2;
    const float f = 3.14159274f;
    w.writeInt32(std::numeric_limits<std::int32_t>::min());
    w.writeInt32(std::numeric_limits<std::int32_t>::max());
    w.writeDouble(d);
    // The smallest denormal has just its lowest bit set, so it is lost if that byte is dropped or
    // tiny values are flushed to zero.
    w.writeDouble(std::numeric_limits<double>::denorm_min());
    w.writeFloat(f);
    w.writeString("猫 cat");
    w.writeString("");
    w.writeByte(7);

    auto bytes = w.take();
    BinaryReader r(bytes);
    EXPECT_EQ(r.readInt32(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(r.readInt32(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(r.readDouble(), d);
    EXPECT_EQ(r.readDouble(), std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(r.readFloat(), f);
    EXPECT_EQ(r.readString(), "猫 cat");
    EXPECT_EQ(r.readString(), "");
    EXPECT_EQ(r.readByte(), 7);
    EXPECT_TRUE(r.ok());
    // Being at the end shows that the reads used up exactly the bytes written.
    EXPECT_TRUE(r.atEnd());
}

TEST(Binary, AnyNonZeroByteReadsAsTrue) {
    auto bytes = bytesOf({0, 1, 2, 255});
    BinaryReader r(bytes);
    EXPECT_FALSE(r.readBool());
    EXPECT_TRUE(r.readBool());
    EXPECT_TRUE(r.readBool());
    EXPECT_TRUE(r.readBool());
}

struct LengthCase {
    std::size_t length;
    std::vector<std::uint8_t> prefix;
};

class BinaryStringLength : public ::testing::TestWithParam<LengthCase> {};

// Each prefix byte holds seven bits of the length, and its top bit says that another follows. For
// 300 the low seven bits are 44 (0x2c), which with the top bit make 0xac; the remaining 2 goes
// into 0x02.
TEST_P(BinaryStringLength, PrefixUsesSevenBitGroupsLowestFirst) {
    const auto& c = GetParam();
    BinaryWriter w;
    w.writeString(std::string(c.length, 'x'));
    std::vector<std::uint8_t> head(w.bytes().begin(), w.bytes().begin() + static_cast<long>(c.prefix.size()));
    EXPECT_EQ(head, c.prefix);
    EXPECT_EQ(w.size(), c.prefix.size() + c.length);

    auto bytes = w.take();
    BinaryReader r(bytes);
    EXPECT_EQ(r.readString().size(), c.length);
    EXPECT_TRUE(r.atEnd());
}

// The lengths sit on both sides of each step: 127 and 16383 are the last to fit one and two bytes,
// 128 and 16384 the first to need one more.
INSTANTIATE_TEST_SUITE_P(Boundaries, BinaryStringLength,
                         ::testing::Values(LengthCase{0, {0x00}}, LengthCase{127, {0x7f}},
                                           LengthCase{128, {0x80, 0x01}}, LengthCase{300, {0xac, 0x02}},
                                           LengthCase{16383, {0xff, 0x7f}}, LengthCase{16384, {0x80, 0x80, 0x01}}));

TEST(Binary, ReadingPastTheEndFailsAndStaysFailed) {
    auto bytes = bytesOf({1, 0, 0, 0, 9, 9});
    BinaryReader r(bytes);
    EXPECT_EQ(r.readInt32(), 1);
    EXPECT_EQ(r.readInt32(), 0); // only two bytes left
    EXPECT_TRUE(r.failed());
    EXPECT_EQ(r.readByte(), 0); // a failed reader yields nothing more
    // The two 9s were never read, yet a failed reader counts nothing as left.
    EXPECT_EQ(r.remaining(), 0u);
}

TEST(Binary, MalformedStringLengthsFail) {
    // Longer than the bytes that follow.
    auto shortBytes = bytesOf({5, 'a', 'b'});
    BinaryReader a(shortBytes);
    EXPECT_EQ(a.readString(), "");
    EXPECT_TRUE(a.failed());

    // One byte longer than those that follow: the boundary of the one-group length read inline.
    auto oneShort = bytesOf({3, 'a', 'b'});
    BinaryReader e(oneShort);
    EXPECT_EQ(e.readText(), "");
    EXPECT_TRUE(e.failed());

    // More than five groups.
    auto endless = bytesOf({0x80, 0x80, 0x80, 0x80, 0x80, 0x01});
    BinaryReader b(endless);
    b.readString();
    EXPECT_TRUE(b.failed());

    // A prefix cut off before its last group.
    auto cut = bytesOf({0x80});
    BinaryReader c(cut);
    c.readString();
    EXPECT_TRUE(c.failed());

    // Five groups that overflow 32 bits.
    auto huge = bytesOf({0xff, 0xff, 0xff, 0xff, 0x7f});
    // Four full groups already give 28 bits; the fifth adds seven more, 35 in all.
    BinaryReader d(huge);
    d.readString();
    EXPECT_TRUE(d.failed());
}

TEST(Binary, NanAndInfinityKeepTheirBits) {
    BinaryWriter w;
    w.writeFloat(std::numeric_limits<float>::infinity());
    w.writeDouble(std::numeric_limits<double>::quiet_NaN());
    auto bytes = w.take();
    BinaryReader r(bytes);
    EXPECT_TRUE(std::isinf(r.readFloat()));
    // NaN is not equal to itself, so the test has to ask for the kind of value instead of
    // comparing.
    EXPECT_TRUE(std::isnan(r.readDouble()));
}

// The writer keeps room at the end of its buffer: what it hands out must be
// the bytes written, whether looked at between writes, grown past what was
// reserved, patched, or moved away.
TEST(Binary, WrittenBytesAreExactlyWhatWasWrittenThroughGrowthAndLooks) {
    BinaryWriter w;
    // Each entry below takes five bytes, so the second one already outgrows the six reserved.
    w.reserve(6);
    std::vector<std::uint8_t> expected;
    for (int i = 0; i < 100; ++i) {
        w.writeInt32(i);
        // The counter stays below 100, so it fits in the lowest byte and the other three are zero.
        for (int b = 0; b < 4; ++b) expected.push_back(static_cast<std::uint8_t>(b == 0 ? i : 0));
        w.writeBool(i % 2 == 1);
        expected.push_back(i % 2 == 1 ? 1 : 0);
        if (i % 17 == 0) {
            ASSERT_EQ(w.bytes(), expected) << "after entry " << i; // a look leaves the room usable
        }
    }
    // Offset 5 is where the second entry starts. The patch replaces its integer in place, so the
    // size must not change.
    w.overwriteInt32(5, 0x01020304);
    expected[5] = 4, expected[6] = 3, expected[7] = 2, expected[8] = 1;
    EXPECT_EQ(w.size(), expected.size());
    EXPECT_EQ(w.bytes(), expected);

    BinaryWriter copy = w;
    BinaryWriter moved = std::move(w);
    EXPECT_EQ(w.size(), 0u); // NOLINT(bugprone-use-after-move): a moved-from writer starts empty
    w.writeByte(9);
    EXPECT_EQ(w.take(), bytesOf({9}));
    EXPECT_EQ(copy.bytes(), expected);
    copy.writeByte(1); // a copy's bytes are its own, and it grows from their end
    const std::vector<std::uint8_t> grown = copy.bytes();
    EXPECT_EQ(grown.size(), expected.size() + 1);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), grown.begin()));
    EXPECT_EQ(grown.back(), 1);
    // Writing to the emptied source and to the copy must not have touched these bytes, and take()
    // leaves this writer empty as well.
    EXPECT_EQ(moved.take(), expected);
    EXPECT_EQ(moved.size(), 0u);
}
