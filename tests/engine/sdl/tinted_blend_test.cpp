// The tinted blend against SDL's own software blit of the same pixels: the
// bytes must be the same for every tint, alpha and width.
#include "engine/sdl/tinted_blend.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <memory>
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
// see-through pixels as between a text's glyphs, and runs of opaque ones as
// inside them (every third row, partly).
void fill(Surface& surface, std::mt19937& rng) {
    for (int y = 0; y < surface.s->h; ++y) {
        auto* px = reinterpret_cast<std::uint32_t*>(surface.row(y));
        for (int x = 0; x < surface.s->w; ++x) {
            std::uint32_t v = rng();
            const std::uint32_t kind = (v >> 5) % 4;
            if (kind == 0) v &= 0x00FFFFFFu;
            if (kind == 1 || (y % 3 == 2 && x % 23 < 17)) v |= 0xFF000000u;
            px[x] = x % 11 < 5 && y % 2 ? v & 0x00FFFFFFu : v;
        }
    }
}

// ours takes sdlOut's pixels, then src is blitted by SDL onto sdlOut two
// pixels in, tinted: ours is to be blended the same from its byte 8 on.
void blitBySdl(const Surface& src, const Surface& sdlOut, const Surface& ours, Tint tint) {
    for (int y = 0; y < sdlOut.s->h; ++y) std::memcpy(ours.row(y), sdlOut.row(y), static_cast<std::size_t>(sdlOut.s->pitch));
    SDL_SetSurfaceBlendMode(src.s, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceColorMod(src.s, tint.r, tint.g, tint.b);
    SDL_SetSurfaceAlphaMod(src.s, tint.a);
    SDL_Rect at{2, 0, src.s->w, src.s->h};
    ASSERT_EQ(SDL_BlitSurface(src.s, nullptr, sdlOut.s, &at), 0);
}

// The first row where the two differ, -1 when none does.
int firstDifferentRow(const Surface& a, const Surface& b) {
    for (int y = 0; y < a.s->h; ++y)
        if (std::memcmp(a.row(y), b.row(y), static_cast<std::size_t>(a.s->pitch)) != 0) return y;
    return -1;
}

TEST(TintedBlend, GivesSdlsBytes) {
    const Tint tints[] = {{255, 255, 255, 235}, {90, 50, 20, 255}, {200, 90, 36, 128}, {0, 0, 0, 1},
                          {1, 2, 3, 254},       {255, 0, 128, 255}, {255, 255, 254, 255}, {17, 255, 255, 0}};
    std::mt19937 rng(7);
    for (const Tint& tint : tints) {
        for (int width : {1, 3, 4, 5, 8, 12, 13, 64, 67}) {
            const int height = 9;
            Surface src(width, height), sdlOut(width + 3, height), ours(width + 3, height);
            fill(src, rng);
            fill(sdlOut, rng);
            blitBySdl(src, sdlOut, ours, tint);
            blendTinted(src.row(0), src.s->pitch, ours.row(0) + 8, ours.s->pitch, width, height, tint);
            ASSERT_EQ(firstDifferentRow(ours, sdlOut), -1) << "tint " << int(tint.r) << "," << int(tint.g) << ","
                                                           << int(tint.b) << "," << int(tint.a) << " width " << width;
        }
    }
}

// A plain copy (no tint, full alpha) against SDL's blit: every source alpha
// over every target alpha, then random pixels of each kind.
TEST(PlainBlend, GivesSdlsBytes) {
    std::mt19937 rng(11);
    Surface every(256, 256), everySdl(259, 256), everyOurs(259, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const std::uint32_t noise = rng() & 0x00FFFFFFu;
            reinterpret_cast<std::uint32_t*>(every.row(y))[x] = static_cast<std::uint32_t>(x) << 24 | noise;
        }
    fill(everySdl, rng);
    for (int y = 0; y < 256; ++y) {
        auto* px = reinterpret_cast<std::uint32_t*>(everySdl.row(y));
        for (int x = 0; x < 259; ++x) px[x] = (px[x] & 0x00FFFFFFu) | static_cast<std::uint32_t>(y) << 24;
    }
    std::vector<std::pair<Surface*, Surface*>> cases{{&every, &everySdl}};
    std::vector<std::unique_ptr<Surface>> kept;
    for (int width : {1, 3, 4, 5, 8, 13, 64, 67}) {
        kept.push_back(std::make_unique<Surface>(width, 9));
        kept.push_back(std::make_unique<Surface>(width + 3, 9));
        fill(*kept[kept.size() - 2], rng);
        fill(*kept.back(), rng);
        cases.emplace_back(kept[kept.size() - 2].get(), kept.back().get());
    }
    for (auto [src, sdlOut] : cases) {
        const int width = src->s->w, height = src->s->h;
        Surface ours(width + 3, height);
        for (int y = 0; y < height; ++y) std::memcpy(ours.row(y), sdlOut->row(y), static_cast<std::size_t>(sdlOut->s->pitch));
        SDL_SetSurfaceBlendMode(src->s, SDL_BLENDMODE_BLEND);
        SDL_Rect at{2, 0, width, height};
        ASSERT_EQ(SDL_BlitSurface(src->s, nullptr, sdlOut->s, &at), 0);
        blendPlain(src->row(0), src->s->pitch, ours.row(0) + 8, ours.s->pitch, width, height);
        for (int y = 0; y < height; ++y)
            ASSERT_EQ(std::memcmp(ours.row(y), sdlOut->row(y), static_cast<std::size_t>(sdlOut->s->pitch)), 0)
                << "width " << width << " row " << y;
    }
}

// Sources whose rows are each one colour (a stretched panel's edge), or one
// colour in all (its middle: a source pitch of 0), see-through, opaque and
// soft rows among them, plain and tinted, against SDL's blit of the same
// pixels.
TEST(LineBlend, GivesSdlsBytes) {
    const Tint tints[] = {{255, 255, 255, 255}, {255, 255, 255, 235}, {90, 50, 20, 255}, {200, 90, 36, 128}, {1, 2, 3, 254}};
    std::mt19937 rng(5);
    for (const Tint& tint : tints) {
        for (int width : {1, 3, 4, 7, 8, 12, 13, 64, 67}) {
            for (bool oneForAll : {false, true}) {
                const int height = 12;
                Surface src(width, height), sdlOut(width + 3, height), ours(width + 3, height);
                // One colour for all: soft at even widths, opaque at odd ones.
                const std::uint32_t all = width % 2 ? rng() | 0xFF000000u : rng();
                for (int y = 0; y < height; ++y) {
                    std::uint32_t v = rng();
                    if (y % 4 == 0) v &= 0x00FFFFFFu;
                    if (y % 4 == 1) v |= 0xFF000000u;
                    std::fill_n(reinterpret_cast<std::uint32_t*>(src.row(y)), width, oneForAll ? all : v);
                }
                fill(sdlOut, rng);
                blitBySdl(src, sdlOut, ours, tint);
                const int pitch = oneForAll ? 0 : src.s->pitch;
                if (tint.plain()) blendPlainLines(src.row(0), pitch, ours.row(0) + 8, ours.s->pitch, width, height);
                else blendTintedLines(src.row(0), pitch, ours.row(0) + 8, ours.s->pitch, width, height, tint);
                ASSERT_EQ(firstDifferentRow(ours, sdlOut), -1)
                    << "tint " << int(tint.r) << "," << int(tint.g) << "," << int(tint.b) << "," << int(tint.a)
                    << " width " << width << (oneForAll ? " one colour" : " lines");
            }
        }
    }
}

} // namespace
} // namespace engine
