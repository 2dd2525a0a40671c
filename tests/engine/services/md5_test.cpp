/*
 * Checks the MD5 digest against known results and its formatting as hex text, and uses the
 * separate probe program to show that libcrypto is loaded only when a digest is first needed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/md5.h"
#include "tests/engine/library_probe.h"

using engine::Md5;

namespace {

struct Vector {
    std::string input;
    std::string upperHex;
};

class Md5Vectors : public ::testing::TestWithParam<Vector> {};

// The empty input is among the rows, so a length of zero must give a digest and not an error.
TEST_P(Md5Vectors, KnownDigests) {
    const auto& v = GetParam();
    EXPECT_EQ(Md5::hex(Md5::digest(v.input.data(), v.input.size())), v.upperHex);
}

// The reference vectors of the algorithm's definition.
INSTANTIATE_TEST_SUITE_P(Reference, Md5Vectors,
                         ::testing::Values(Vector{"", "D41D8CD98F00B204E9800998ECF8427E"},
                                           Vector{"a", "0CC175B9C0F1B6A831C399E269772661"},
                                           Vector{"abc", "900150983CD24FB0D6963F7D28E17F72"},
                                           Vector{"message digest", "F96B697D7CB7938D525A2F31AAF161D0"}));

TEST(Md5, LibcryptoIsLoadedWithTheFirstDigestNotAtStart) {
    EXPECT_EQ(engine::test::runProbe(std::string(CATRACKS_ENGINE_PROBE) + " md5"),
              "at start: none\ndigest: 900150983CD24FB0D6963F7D28E17F72\nafter: libcrypto\n");
}

TEST(Md5, HexFormatsEachByteAsTwoDigits) {
    // 0x00 and 0x0F show that leading zeros are kept; 0xA0 and 0xFF show the letter case, upper by
    // default and lower when the flag is false.
    const std::uint8_t bytes[] = {0x00, 0x0F, 0xA0, 0xFF};
    EXPECT_EQ(Md5::hex(bytes, 4), "000FA0FF");
    EXPECT_EQ(Md5::hex(bytes, 4, false), "000fa0ff");
}

} // namespace
