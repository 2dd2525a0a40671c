// A coverage mask blended in a colour against the white picture of the same
// coverage through the blends SDL's own bytes are checked against: the same
// bytes for every tint (plain white too), coverage and width.
#include "engine/sdl/mask_blend.h"
#include "engine/sdl/cpu_features.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace engine {
namespace {

#if defined(__x86_64__) || defined(__i386__)
// The blits' choice of path, read from the C library, says what the
// compiler's own check of the processor says.
TEST(CpuFeatures, AgreeWithTheProcessorsOwnAnswer) {
    EXPECT_EQ(cpu::hasAvx2(), __builtin_cpu_supports("avx2") != 0);
    EXPECT_EQ(cpu::hasSse41(), __builtin_cpu_supports("sse4.1") != 0);
}
#endif

TEST(MaskBlend, GivesTheWhitePicturesBytes) {
    const Tint tints[] = {{255, 255, 255, 255}, {255, 255, 255, 235}, {90, 50, 20, 255}, {200, 90, 36, 128},
                          {0, 0, 0, 1},         {1, 2, 3, 254},       {255, 0, 128, 255}, {255, 255, 254, 255}};
    std::mt19937 rng(11);
    for (const Tint& tint : tints) {
        for (int width : {1, 3, 4, 5, 8, 12, 13, 64, 67}) {
            const int height = 9, pitch = width + 5, dstPitch = (width + 3) * 4;
            // Coverage of every kind: see-through and opaque runs, as between
            // and inside glyphs, and soft edges.
            std::vector<std::uint8_t> mask(static_cast<std::size_t>(pitch) * height);
            std::vector<std::uint32_t> white(static_cast<std::size_t>(width) * height);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const std::uint32_t v = rng();
                    std::uint8_t a = static_cast<std::uint8_t>(v);
                    if ((x / 8 + y) % 3 == 0) a = 0;
                    else if ((x / 8 + y) % 3 == 1 && (y % 4 != 0 || v % 5 != 0)) a = 255;
                    mask[static_cast<std::size_t>(y * pitch + x)] = a;
                    white[static_cast<std::size_t>(y * width + x)] = (std::uint32_t{a} << 24) | 0x00FFFFFFu;
                }
            std::vector<std::uint8_t> expected(static_cast<std::size_t>(dstPitch) * height);
            for (auto& b : expected) b = static_cast<std::uint8_t>(rng());
            std::vector<std::uint8_t> ours = expected;
            const auto* from = reinterpret_cast<const std::uint8_t*>(white.data());
            if (tint.plain()) blendPlain(from, width * 4, expected.data() + 8, dstPitch, width, height);
            else blendTinted(from, width * 4, expected.data() + 8, dstPitch, width, height, tint);
            blendMask(mask.data(), pitch, ours.data() + 8, dstPitch, width, height, tint);
            for (int y = 0; y < height; ++y)
                ASSERT_EQ(std::memcmp(ours.data() + y * dstPitch, expected.data() + y * dstPitch,
                                      static_cast<std::size_t>(dstPitch)),
                          0)
                    << "tint " << int(tint.r) << "," << int(tint.g) << "," << int(tint.b) << "," << int(tint.a)
                    << " width " << width << " row " << y;
        }
    }
}

} // namespace
} // namespace engine
