/*
 * Compares SaveChecksum::crc32 with a slow bit-by-bit version written out here. A known check
 * value pins the CRC variant, a sweep over lengths and start offsets compares the two on the same
 * bytes, and single flipped bits must change the sum.
 */
#include "data/player/SaveChecksum.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

namespace {

// The CRC-32 one bit at a time, as its definition reads.
std::uint32_t bitwiseCrc(const std::uint8_t* data, std::size_t size) {
    // Starting from all ones and inverting at the end makes empty input give ~0xffffffff = 0, the
    // value expected for size 0 below.
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // The mask 0u - (crc & 1u) is all ones when the bit shifted out is 1 and zero otherwise,
        // so the polynomial is applied only for a 1 bit.
        for (int b = 0; b < 8; ++b) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

TEST(SaveChecksum, IsTheCrc32OfZipAndPng) {
    const std::string_view check = "123456789";
    EXPECT_EQ(SaveChecksum::crc32(reinterpret_cast<const std::uint8_t*>(check.data()), check.size()), 0xcbf43926u);
    EXPECT_EQ(SaveChecksum::crc32(nullptr, 0), 0u);
}

// Every length up to 300 and some beyond, at
// every alignment, with random bytes and with all ones.
TEST(SaveChecksum, EveryLengthAndAlignmentGivesTheDefinedValue) {
    std::mt19937 dice(20260305);
    // The extra 16 leave at least 1200 bytes behind each offset from 0 to 15.
    std::vector<std::uint8_t> bytes(16 + 1200);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(dice());
    std::vector<std::uint8_t> ones(bytes.size(), 0xff);
    for (const auto* buffer : {&bytes, &ones})
        for (std::size_t offset = 0; offset < 16; ++offset)
            for (std::size_t size = 0; size + offset <= buffer->size(); size += size < 300 ? 1 : 37) {
                const std::uint8_t* p = buffer->data() + offset;
                ASSERT_EQ(SaveChecksum::crc32(p, size), bitwiseCrc(p, size)) << "size " << size << " at " << offset;
            }
}

TEST(SaveChecksum, ASaveSizedBufferWithOneBitChangedSumsDifferently) {
    std::vector<std::uint8_t> bytes(10000);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    const std::uint32_t whole = SaveChecksum::crc32(bytes.data(), bytes.size());
    EXPECT_EQ(whole, bitwiseCrc(bytes.data(), bytes.size()));
    for (std::size_t at : {std::size_t{0}, std::size_t{63}, std::size_t{64}, std::size_t{5000}, bytes.size() - 1}) {
        bytes[at] ^= 0x10;
        EXPECT_NE(SaveChecksum::crc32(bytes.data(), bytes.size()), whole) << at;
        // Flipping the same bit again restores the buffer, so each pass differs from the original
        // in one bit.
        bytes[at] ^= 0x10;
    }
}

} // namespace
