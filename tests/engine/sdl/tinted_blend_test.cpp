// The tinted blend against SDL's own software blit of the same pixels: the
// bytes must be the same for every tint, alpha and width.
#include "engine/sdl/tinted_blend.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <random>
#include <vector>

namespace engine {
namespace {

struct Surface {
    explicit Surface(int w, int h) : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {}
    ~Surface() { SDL_FreeSurface(s); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    std::uint8_t* row(int y) const { return static_cast<std::uint8_t*>(s->pixels) + y * s->pitch; }
    SDL_Surface* s;
};

// Source pixels of every kind: see-through, opaque, soft edges; runs of
// see-through pixels as between a text's glyphs.
void fill(Surface& surface, std::mt19937& rng) {
    for (int y = 0; y < surface.s->h; ++y) {
        auto* px = reinterpret_cast<std::uint32_t*>(surface.row(y));
        for (int x = 0; x < surface.s->w; ++x) {
            std::uint32_t v = rng();
            const std::uint32_t kind = (v >> 5) % 4;
            if (kind == 0) v &= 0x00FFFFFFu;
            if (kind == 1) v |= 0xFF000000u;
            px[x] = x % 11 < 5 && y % 2 ? v & 0x00FFFFFFu : v;
        }
    }
}

TEST(TintedBlend, GivesSdlsBytes) {
    const Tint tints[] = {{255, 255, 255, 235}, {90, 50, 20, 255}, {200, 90, 36, 128}, {0, 0, 0, 1},
                          {1, 2, 3, 254},       {255, 0, 128, 255}, {255, 255, 254, 255}, {17, 255, 255, 0}};
    std::mt19937 rng(7);
    for (const Tint& tint : tints) {
        for (int width : {1, 3, 4, 5, 8, 13, 64, 67}) {
            const int height = 9;
            Surface src(width, height), sdlOut(width + 3, height), ours(width + 3, height);
            fill(src, rng);
            fill(sdlOut, rng);
            for (int y = 0; y < height; ++y) std::memcpy(ours.row(y), sdlOut.row(y), static_cast<std::size_t>(sdlOut.s->pitch));
            SDL_SetSurfaceBlendMode(src.s, SDL_BLENDMODE_BLEND);
            SDL_SetSurfaceColorMod(src.s, tint.r, tint.g, tint.b);
            SDL_SetSurfaceAlphaMod(src.s, tint.a);
            SDL_Rect at{2, 0, width, height};
            ASSERT_EQ(SDL_BlitSurface(src.s, nullptr, sdlOut.s, &at), 0);
            blendTinted(src.row(0), src.s->pitch, ours.row(0) + 8, ours.s->pitch, width, height, tint);
            for (int y = 0; y < height; ++y)
                ASSERT_EQ(std::memcmp(ours.row(y), sdlOut.row(y), static_cast<std::size_t>(sdlOut.s->pitch)), 0)
                    << "tint " << int(tint.r) << "," << int(tint.g) << "," << int(tint.b) << "," << int(tint.a)
                    << " width " << width << " row " << y;
        }
    }
}

} // namespace
} // namespace engine
