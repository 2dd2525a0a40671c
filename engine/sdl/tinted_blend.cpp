/*
 * Blends rows of 32-bit ARGB pixels over a target with two kinds of arithmetic: the tinted blend
 * divides by 255, the plain one shifts right by 8. blendTinted and blendPlain read a source pixel
 * for each target pixel, while the two Lines functions work out one colour per row and hand it to
 * fillRow or overRow. Within a row the widest vector loop runs first, a narrower one takes up at
 * the x it reached, and a scalar loop finishes the rest. Each path must round exactly like
 * blendOne or blendPlainOne, or the bytes would depend on the processor and on a pixel's place in
 * the row.
 */
#include "engine/sdl/tinted_blend.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h> // AVX2, used only when the processor has it
// Only says that the compiler can build the AVX2 functions. Each of them carries its own target
// attribute, so the rest of the code stays at the build's baseline, and hasAvx2 must be asked at
// run time before calling one.
#define CATRACKS_AVX2 1
#endif
#endif

#include "engine/sdl/cpu_features.h"

namespace engine {
namespace {

// x / 255 rounded down, for x up to 255 * 255.
std::uint32_t div255(std::uint32_t x) { return x / 255; }

// The scalar reference for the tinted blend; the vector versions repeat its steps and roundings in
// the same order. With source alpha 128, tint alpha 128 and a red of 255 under a white tint, sa is
// 16384 / 255 = 64 and sr ends at 64; a target red of 200 adds 200 * 191 / 255 = 149, giving 213.
std::uint32_t blendOne(std::uint32_t s, std::uint32_t d, Tint tint) {
    std::uint32_t sa = div255((s >> 24) * tint.a);
    std::uint32_t sr = div255(((s >> 16) & 0xFF) * tint.r), sg = div255(((s >> 8) & 0xFF) * tint.g),
                  sb = div255((s & 0xFF) * tint.b);
    // The colour is scaled by the alpha that has already been tinted, so this has to come after sa
    // is final.
    sr = div255(sr * sa), sg = div255(sg * sa), sb = div255(sb * sa);
    const std::uint32_t rest = 255 - sa;
    const std::uint32_t da = sa + div255((d >> 24) * rest), dr = sr + div255(((d >> 16) & 0xFF) * rest),
                        dg = sg + div255(((d >> 8) & 0xFF) * rest), db = sb + div255((d & 0xFF) * rest);
    // No masking is needed before packing: a premultiplied channel is at most sa and the target's
    // share at most 255 - sa, so a sum cannot pass 255 and spill into its neighbour.
    return (da << 24) | (dr << 16) | (dg << 8) | db;
}

// The scalar reference for the plain blend. The two early returns are part of the result, not just
// a shortcut: the shift divides by 256, so alpha 255 would turn a source 255 into 254, and alpha 0
// would take one off every nonzero target channel.
std::uint32_t blendPlainOne(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t alpha = s >> 24;
    if (alpha == 0) return d;
    if (alpha == 255) return s;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // The alpha channel blends as if the source held 255 there, so alpha is not multiplied by
        // itself. Alpha 128 over an opaque target gives (255 * 128 >> 8) + (255 * 127 >> 8) = 127
        // + 126 = 253.
        const std::uint32_t from = shift == 24 ? 255 : (s >> shift) & 0xFF;
        out |= (((from * alpha) >> 8) + ((((d >> shift) & 0xFF) * (255 - alpha)) >> 8)) << shift;
    }
    return out;
}

#if defined(__SSE2__)
// Two pixels in 16-bit lanes, neither see-through nor opaque.
__m128i blendPlainTwo(__m128i s, __m128i d, __m128i alphaLane, __m128i full) {
    // Copies lane 3 of each pixel, its alpha, over all four of that pixel's lanes.
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    // Setting the low eight bits forces the alpha lane to 255 and leaves the colours alone, as
    // blendPlainOne's from does.
    const __m128i from = _mm_or_si128(s, alphaLane);
    // The products reach at most 255 * 255 = 65025, which fits an unsigned 16-bit lane; the shift
    // must therefore be the logical one, since an arithmetic shift would take large products for
    // negative numbers.
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(from, alpha), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(full, alpha)), 8));
}

// x / 255 rounded down in 16-bit lanes: exact for x up to 255 * 255.
__m128i div255x(__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7); }

// Two pixels in 16-bit lanes (bytes B, G, R, A each).
__m128i blendTwo(__m128i s, __m128i d, __m128i tint, __m128i alphaLane, __m128i full) {
    // The tint goes on first, so the alpha spread out on the next line is the tinted one, as in
    // blendOne.
    s = div255x(_mm_mullo_epi16(s, tint));
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    // The colour times the alpha; the alpha times 255, which leaves it.
    const __m128i times = _mm_or_si128(_mm_andnot_si128(alphaLane, alpha), alphaLane);
    const __m128i premultiplied = div255x(_mm_mullo_epi16(s, times));
    // As in blendOne, the two parts add up to 255 at most, so the caller's saturating pack does
    // not clip anything.
    return _mm_add_epi16(premultiplied, div255x(_mm_mullo_epi16(d, _mm_sub_epi16(full, alpha))));
}

// A row's target pixels t = over + t * rest / 255 (By255) or / 256, four at a
// time; how many it did.
template <bool By255> int overRowSse2(std::uint8_t* dst, int width, __m128i over, __m128i rest) {
    // over and rest are 16-bit lanes holding two pixels, in the byte order B, G, R, A. The caller
    // gets back a multiple of four and has to finish the remaining pixels itself.
    const __m128i zero = _mm_setzero_si128();
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        __m128i* at = reinterpret_cast<__m128i*>(dst + 4 * x);
        const __m128i d = _mm_loadu_si128(at);
        // Widening the bytes with zeros leaves room for the products: pixels 0 and 1 go to low, 2
        // and 3 to high, and the pack below puts them back in that order.
        __m128i low = _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), rest), high = _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), rest);
        low = By255 ? div255x(low) : _mm_srli_epi16(low, 8);
        high = By255 ? div255x(high) : _mm_srli_epi16(high, 8);
        _mm_storeu_si128(at, _mm_packus_epi16(_mm_add_epi16(low, over), _mm_add_epi16(high, over)));
    }
    return x;
}
#endif

#if defined(CATRACKS_AVX2)
// div255x on sixteen lanes. Like the other functions with this attribute, it may run only where
// AVX2 has been found.
__attribute__((target("avx2"))) inline __m256i div255y(__m256i x) {
    return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}

// blendTwo's very sums on four pixels at a time (two in each 128-bit half).
__attribute__((target("avx2"))) inline __m256i blendFour(__m256i s, __m256i d, __m256i tint, __m256i alphaLane,
                                                         __m256i full) {
    s = div255y(_mm256_mullo_epi16(s, tint));
    const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    const __m256i times = _mm256_or_si256(_mm256_andnot_si256(alphaLane, alpha), alphaLane);
    const __m256i premultiplied = div255y(_mm256_mullo_epi16(s, times));
    return _mm256_add_epi16(premultiplied, div255y(_mm256_mullo_epi16(d, _mm256_sub_epi16(full, alpha))));
}

// blendFour for opaque source pixels, whose tinted alpha is known ahead: its
// multiplier for the colour (and 255 for the alpha) in times, 255 less it in rest.
__attribute__((target("avx2"))) inline __m256i blendFourOpaque(__m256i s, __m256i d, __m256i tint, __m256i times,
                                                               __m256i rest) {
    // Takes opaque source pixels only: 255 * tint.a / 255 is exactly tint.a, so the alpha need not
    // be read back from each pixel. Any other source alpha would be blended with the wrong
    // weights.
    s = div255y(_mm256_mullo_epi16(s, tint));
    return _mm256_add_epi16(div255y(_mm256_mullo_epi16(s, times)), div255y(_mm256_mullo_epi16(d, rest)));
}

// A row's pixels eight at a time; how many it did (a multiple of eight).
__attribute__((target("avx2"))) int blendTintedAvx2(const std::uint8_t* src, std::uint8_t* dst, int width, Tint tint) {
    const __m256i zero = _mm256_setzero_si256();
    // The tint is laid out B, G, R, A because that is how an ARGB word lies in memory on these
    // little-endian processors.
    const __m256i tints = _mm256_setr_epi16(tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r, tint.a, tint.b, tint.g,
                                            tint.r, tint.a, tint.b, tint.g, tint.r, tint.a);
    const __m256i alphaLane = _mm256_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255);
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i alphaBytes = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const bool opaqueTint = tint.a == 255;
    // An opaque source pixel's alpha once tinted is the tint's (a faded panel's).
    const auto opaqueAlpha = static_cast<short>(tint.a);
    // Colour lanes are multiplied by the tinted alpha, alpha lanes by 255, so that dividing by 255
    // afterwards leaves the alpha unchanged.
    const __m256i opaqueTimes = _mm256_setr_epi16(opaqueAlpha, opaqueAlpha, opaqueAlpha, 255, opaqueAlpha, opaqueAlpha,
                                                  opaqueAlpha, 255, opaqueAlpha, opaqueAlpha, opaqueAlpha, 255,
                                                  opaqueAlpha, opaqueAlpha, opaqueAlpha, 255);
    const __m256i opaqueRest = _mm256_set1_epi16(static_cast<short>(255 - opaqueAlpha));
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + 4 * x));
        const __m256i alphas = _mm256_and_si256(s, alphaBytes);
        // A mask of -1 means that all 32 bytes compared equal, so all eight pixels are
        // see-through. Skipping them is exact, because t * 255 / 255 is t again.
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alphas, zero)) == -1) continue;
        __m256i* at = reinterpret_cast<__m256i*>(dst + 4 * x);
        // Eight opaque source pixels take a shorter way; a group of mixed alphas falls through to
        // blendFour, which handles any alpha, 0 and 255 included.
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alphas, alphaBytes)) == -1) {
            if (opaqueTint) {
                // Untouched by the tint's alpha, the target is covered by the
                // tinted source (the sums give exactly that).
                _mm256_storeu_si256(at,
                                    _mm256_packus_epi16(div255y(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), tints)),
                                                        div255y(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), tints))));
                continue;
            }
            // With a faded tint even opaque source pixels let the target show through, so it has
            // to be read here.
            const __m256i d = _mm256_loadu_si256(at);
            const __m256i low = blendFourOpaque(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), tints,
                                                opaqueTimes, opaqueRest);
            const __m256i high = blendFourOpaque(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), tints,
                                                 opaqueTimes, opaqueRest);
            _mm256_storeu_si256(at, _mm256_packus_epi16(low, high));
            continue;
        }
        const __m256i d = _mm256_loadu_si256(at);
        // Unpacking and packing keep to each 128-bit half: the pixels come back in their order.
        const __m256i low = blendFour(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), tints, alphaLane, full);
        const __m256i high = blendFour(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), tints, alphaLane, full);
        _mm256_storeu_si256(at, _mm256_packus_epi16(low, high));
    }
    return x;
}

// overRowSse2 eight pixels at a time.
template <bool By255>
__attribute__((target("avx2"))) int overRowAvx2(std::uint8_t* dst, int width, const std::uint16_t* over, std::uint32_t rest) {
    // over has four entries, B, G, R, A, repeated below for the four pixels that one register
    // holds once widened.
    const __m256i zero = _mm256_setzero_si256();
    const __m256i add = _mm256_setr_epi16(over[0], over[1], over[2], over[3], over[0], over[1], over[2], over[3], over[0],
                                          over[1], over[2], over[3], over[0], over[1], over[2], over[3]);
    const __m256i times = _mm256_set1_epi16(static_cast<short>(rest));
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        __m256i* at = reinterpret_cast<__m256i*>(dst + 4 * x);
        const __m256i d = _mm256_loadu_si256(at);
        __m256i low = _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), times);
        __m256i high = _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), times);
        low = By255 ? div255y(low) : _mm256_srli_epi16(low, 8);
        high = By255 ? div255y(high) : _mm256_srli_epi16(high, 8);
        _mm256_storeu_si256(at, _mm256_packus_epi16(_mm256_add_epi16(low, add), _mm256_add_epi16(high, add)));
    }
    return x;
}

bool hasAvx2() { return cpu::hasAvx2(); }
#endif

// memcpy writes each pixel without asking for an aligned dst.
void fillRow(std::uint8_t* dst, int width, std::uint32_t pixel) {
    for (int x = 0; x < width; ++x) std::memcpy(dst + 4 * x, &pixel, 4);
}

// Every pixel of a row t = over + t * rest / 255 (By255) or / 256, each
// product rounded down; over holds the source's sums, bytes B, G, R, A.
template <bool By255> void overRow(std::uint8_t* dst, int width, const std::uint16_t* over, std::uint32_t rest) {
    int x = 0;
#if defined(CATRACKS_AVX2)
    // Each stage leaves fewer pixels to the next. For a width of 15, AVX2 does 8, SSE2 does 4 and
    // the scalar loop 3.
    if (hasAvx2()) x = overRowAvx2<By255>(dst, width, over, rest);
#endif
#if defined(__SSE2__)
    // The SSE2 loop gets a shifted pointer and the width that is left, and counts from there, so
    // its result is added to x rather than assigned.
    x += overRowSse2<By255>(dst + 4 * x, width - x,
                            _mm_setr_epi16(static_cast<short>(over[0]), static_cast<short>(over[1]), static_cast<short>(over[2]),
                                           static_cast<short>(over[3]), static_cast<short>(over[0]), static_cast<short>(over[1]),
                                           static_cast<short>(over[2]), static_cast<short>(over[3])),
                            _mm_set1_epi16(static_cast<short>(rest)));
#endif
    for (; x < width; ++x) {
        std::uint32_t d;
        std::memcpy(&d, dst + 4 * x, 4);
        std::uint32_t out = 0;
        for (int c = 0; c < 4; ++c) {
            const std::uint32_t times = ((d >> (8 * c)) & 0xFF) * rest;
            // over[c] and the scaled target channel together stay within 255 for the sums both
            // callers pass, so no channel carries into the next.
            out |= (over[c] + (By255 ? div255(times) : times >> 8)) << (8 * c);
        }
        std::memcpy(dst + 4 * x, &out, 4);
    }
}

} // namespace

void blendPlain(const std::uint8_t* src, int srcPitch, std::uint8_t* dst, int dstPitch, int width, int height) {
    for (int y = 0; y < height; ++y, src += srcPitch, dst += dstPitch) {
        int x = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        const __m128i alphaLane = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
        const __m128i full = _mm_set1_epi16(255);
        const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        for (; x + 4 <= width; x += 4) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * x));
            const __m128i alphas = _mm_and_si128(s, alphaBytes);
            // Both masks are kept for the whole group, since a group of mixed pixels needs them
            // again after the blend.
            const __m128i clear = _mm_cmpeq_epi32(alphas, zero), opaque = _mm_cmpeq_epi32(alphas, alphaBytes);
            if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
            __m128i* at = reinterpret_cast<__m128i*>(dst + 4 * x);
            if (_mm_movemask_epi8(opaque) == 0xFFFF) {
                _mm_storeu_si128(at, s);
                continue;
            }
            const __m128i d = _mm_loadu_si128(at);
            // The sums run on all four pixels, though they are right only for alphas 1 to 254; the
            // masks below then put back the exact pixels for alpha 0 and 255, matching
            // blendPlainOne's early returns.
            const __m128i low = blendPlainTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), alphaLane, full);
            const __m128i high = blendPlainTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), alphaLane, full);
            __m128i out = _mm_packus_epi16(low, high);
            // Opaque pixels are the source's, see-through ones the target's.
            out = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, out));
            out = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, out));
            _mm_storeu_si128(at, out);
        }
#endif
        for (; x < width; ++x) {
            std::uint32_t s, d;
            std::memcpy(&s, src + 4 * x, 4);
            std::memcpy(&d, dst + 4 * x, 4);
            d = blendPlainOne(s, d);
            std::memcpy(dst + 4 * x, &d, 4);
        }
    }
}

// Unlike blendPlain, this needs no masks in a mixed group: dividing by 255 keeps alpha 0 and alpha
// 255 exact by itself.
void blendTinted(const std::uint8_t* src, int srcPitch, std::uint8_t* dst, int dstPitch, int width, int height,
                 Tint tint) {
    for (int y = 0; y < height; ++y, src += srcPitch, dst += dstPitch) {
        int x = 0;
#if defined(CATRACKS_AVX2)
        // Returns a multiple of eight, so the SSE2 loop below gets at most one group of four, then
        // the scalar loop up to three pixels. Without AVX2, x stays 0 and SSE2 starts the row.
        if (hasAvx2()) x = blendTintedAvx2(src, dst, width, tint);
#endif
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        const __m128i tints = _mm_setr_epi16(tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r, tint.a);
        const __m128i alphaLane = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
        const __m128i full = _mm_set1_epi16(255);
        const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        const bool opaqueTint = tint.a == 255;
        for (; x + 4 <= width; x += 4) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * x));
            const __m128i alphas = _mm_and_si128(s, alphaBytes);
            // Four see-through pixels leave the target as it is (most of a piece of text).
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, zero)) == 0xFFFF) continue;
            __m128i* at = reinterpret_cast<__m128i*>(dst + 4 * x);
            // The tint must be opaque as well: a faded one leaves part of the target visible, and
            // such groups go through blendTwo.
            if (opaqueTint && _mm_movemask_epi8(_mm_cmpeq_epi32(alphas, alphaBytes)) == 0xFFFF) {
                // Four opaque pixels cover the target with the tinted source.
                _mm_storeu_si128(at, _mm_packus_epi16(div255x(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), tints)),
                                                      div255x(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), tints))));
                continue;
            }
            const __m128i d = _mm_loadu_si128(at);
            const __m128i low = blendTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), tints, alphaLane, full);
            const __m128i high = blendTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), tints, alphaLane, full);
            _mm_storeu_si128(at, _mm_packus_epi16(low, high));
        }
#endif
        for (; x < width; ++x) {
            std::uint32_t s, d;
            std::memcpy(&s, src + 4 * x, 4);
            std::memcpy(&d, dst + 4 * x, 4);
            d = blendOne(s, d, tint);
            std::memcpy(dst + 4 * x, &d, 4);
        }
    }
}

// src is read once per row, even when width is 0, so each row needs one readable pixel. The
// continue statements still advance both pointers, as that happens in the loop header.
void blendTintedLines(const std::uint8_t* src, int srcPitch, std::uint8_t* dst, int dstPitch, int width, int height,
                      Tint tint) {
    for (int y = 0; y < height; ++y, src += srcPitch, dst += dstPitch) {
        std::uint32_t s;
        std::memcpy(&s, src, 4);
        // blendOne's sums of the source, once.
        const std::uint32_t sa = div255((s >> 24) * tint.a);
        if (sa == 0) continue; // t * 255 / 255: the target stays
        // Tint and alpha are divided out one after the other to keep blendOne's rounding. Channel
        // 3 with tint 128 and sa 200 gives 384 / 255 = 1, then 200 / 255 = 0; a single division at
        // the end would give 1.
        const std::uint32_t sr = div255(div255(((s >> 16) & 0xFF) * tint.r) * sa),
                            sg = div255(div255(((s >> 8) & 0xFF) * tint.g) * sa), sb = div255(div255((s & 0xFF) * tint.b) * sa);
        // Reached only when source alpha and tint alpha are both 255, as any smaller product
        // rounds down below 255.
        if (sa == 255) {
            fillRow(dst, width, (sa << 24) | (sr << 16) | (sg << 8) | sb);
            continue;
        }
        // Ordered by byte in memory, blue first, because overRow uses the index both as vector
        // lane and as shift.
        const std::uint16_t over[4] = {static_cast<std::uint16_t>(sb), static_cast<std::uint16_t>(sg),
                                       static_cast<std::uint16_t>(sr), static_cast<std::uint16_t>(sa)};
        overRow<true>(dst, width, over, 255 - sa);
    }
}

void blendPlainLines(const std::uint8_t* src, int srcPitch, std::uint8_t* dst, int dstPitch, int width, int height) {
    for (int y = 0; y < height; ++y, src += srcPitch, dst += dstPitch) {
        std::uint32_t s;
        std::memcpy(&s, src, 4);
        const std::uint32_t alpha = s >> 24;
        if (alpha == 0) continue;
        // Opaque and see-through rows must not reach overRow, whose division by 256 would darken
        // them by one step, as in blendPlainOne.
        if (alpha == 255) {
            fillRow(dst, width, s);
            continue;
        }
        // blendPlainOne's sums of the source (the alpha's own channel taking 255), once.
        const std::uint16_t over[4] = {static_cast<std::uint16_t>(((s & 0xFF) * alpha) >> 8),
                                       static_cast<std::uint16_t>((((s >> 8) & 0xFF) * alpha) >> 8),
                                       static_cast<std::uint16_t>((((s >> 16) & 0xFF) * alpha) >> 8),
                                       static_cast<std::uint16_t>((255 * alpha) >> 8)};
        // rest comes from the real alpha, not from over[3], which is already rounded: for alpha
        // 128, over[3] is 127 and rest is 127 too.
        overRow<false>(dst, width, over, 255 - alpha);
    }
}

} // namespace engine
