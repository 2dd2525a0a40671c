/*
 * Blends a coverage mask in one colour onto ARGB8888 pixels, in a tinted form and a plain white
 * form whose rounding differs. blendMask takes a row from left to right: eight pixels a step where
 * AVX2 is available, then four with SSE2, then one at a time. Each stage starts at the pixel where
 * the one before stopped. The stages must give identical bytes, or the result would depend on the
 * processor and on where a pixel falls in its row, so a change to the arithmetic in one has to be
 * made in the others.
 */
#include "engine/sdl/mask_blend.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h> // AVX2, used only when the processor has it
#define CATRACKS_MASK_AVX2 1
#endif
#endif

#include "engine/sdl/cpu_features.h"

namespace engine {
namespace {

// The sums of blendTinted for a white source pixel of alpha a: its tinted
// colour is the tint's own (255 * c / 255), its alpha a * tint.a / 255.
std::uint32_t tintedOne(std::uint32_t a, std::uint32_t d, Tint tint) {
    // Each product is divided and rounded down before the sum. The two parts are at most sa and
    // 255 - sa, so a channel cannot pass 255 and carry into its neighbour. With coverage 128,
    // tint.a 255, tint.r 200 and a target red of 50, sa is 128 and red is 100 + 24 = 124.
    const std::uint32_t sa = a * tint.a / 255, rest = 255 - sa;
    const std::uint32_t da = sa + (d >> 24) * rest / 255, dr = tint.r * sa / 255 + ((d >> 16) & 0xFF) * rest / 255,
                        dg = tint.g * sa / 255 + ((d >> 8) & 0xFF) * rest / 255, db = tint.b * sa / 255 + (d & 0xFF) * rest / 255;
    return (da << 24) | (dr << 16) | (dg << 8) | db;
}

// blendPlain's for a white source pixel of alpha a.
std::uint32_t plainOne(std::uint32_t a, std::uint32_t d) {
    // The shift by 8 divides by 256, so the ends need their own cases: alpha 0 would turn a target
    // channel of 200 into 199, and alpha 255 would give 254 instead of 255.
    if (a == 0) return d;
    if (a == 255) return 0xFFFFFFFFu;
    // For alpha 128 over a channel of 200: 127 + (200 * 127 >> 8) = 127 + 99 = 226. The alpha
    // channel goes through the same sum as the colours.
    const std::uint32_t from = 255 * a >> 8, rest = 255 - a;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) out |= (from + ((((d >> shift) & 0xFF) * rest) >> 8)) << shift;
    return out;
}

#if defined(__SSE2__)
// x / 255 rounded down in 16-bit lanes: exact for x up to 255 * 255.
__m128i div255x(__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7); }

// Four pixels' alphas, one a 16-bit lane in the low half, each spread to
// its pixel's four lanes: pixels 0 and 1 in low, 2 and 3 in high.
void spread(__m128i alphas, __m128i& low, __m128i& high) {
    // Alphas a b c d become a a b b c c d d here; doubling the 32-bit pairs then gives a four
    // times and b four times in low.
    const __m128i pairs = _mm_unpacklo_epi16(alphas, alphas);
    low = _mm_unpacklo_epi32(pairs, pairs);
    high = _mm_unpackhi_epi32(pairs, pairs);
}

// Four coverage bytes to 16-bit lanes (low half).
__m128i widen(std::uint32_t four) { return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), _mm_setzero_si128()); }

int tintedRow(const std::uint8_t* cov, std::uint8_t* dst, int width, Tint tint) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i tintAlpha = _mm_set1_epi16(tint.a);
    // The colour's lanes take the tint, the alpha's 255: alpha * 255 / 255 is the alpha.
    const __m128i colour = _mm_setr_epi16(tint.b, tint.g, tint.r, 255, tint.b, tint.g, tint.r, 255);
    const __m128i full = _mm_set1_epi16(255);
    const std::uint32_t solid = 0xFF000000u | (std::uint32_t{tint.r} << 16) | (std::uint32_t{tint.g} << 8) | tint.b;
    // The finished pixel for full coverage at full tint alpha, where the target's share is zero.
    const __m128i solidFour = _mm_set1_epi32(static_cast<int>(solid));
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        std::uint32_t four;
        // The copy reads four bytes at whatever alignment the coverage row has.
        std::memcpy(&four, cov + x, 4);
        if (four == 0) continue; // see-through: the target stays
        auto* at = reinterpret_cast<__m128i*>(dst + 4 * x);
        // A tint alpha below 255 still lets the target through at full coverage, so that case
        // takes the general path.
        if (four == 0xFFFFFFFFu && tint.a == 255) {
            _mm_storeu_si128(at, solidFour); // covered by the colour itself
            continue;
        }
        __m128i low, high;
        // These are tintedOne's sa values, one a pixel. The products reach 255 * 255 = 65025,
        // which fits an unsigned 16-bit lane, and div255x multiplies unsigned.
        spread(div255x(_mm_mullo_epi16(widen(four), tintAlpha)), low, high);
        const __m128i d = _mm_loadu_si128(at);
        // Source and target shares are divided separately, as in tintedOne; adding first and
        // dividing once could come out one higher.
        const __m128i outLow = _mm_add_epi16(div255x(_mm_mullo_epi16(colour, low)),
                                             div255x(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, low))));
        const __m128i outHigh = _mm_add_epi16(div255x(_mm_mullo_epi16(colour, high)),
                                              div255x(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, high))));
        // Narrows the 16-bit lanes back to bytes, with pixels 0 and 1 from outLow and 2 and 3 from
        // outHigh.
        _mm_storeu_si128(at, _mm_packus_epi16(outLow, outHigh));
    }
    return x;
}

int plainRow(const std::uint8_t* cov, std::uint8_t* dst, int width) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i white = _mm_set1_epi32(-1);
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        std::uint32_t four;
        std::memcpy(&four, cov + x, 4);
        if (four == 0) continue;
        auto* at = reinterpret_cast<__m128i*>(dst + 4 * x);
        // No tint alpha to test here: plain means white at full alpha, so full coverage is solid
        // white.
        if (four == 0xFFFFFFFFu) {
            _mm_storeu_si128(at, white);
            continue;
        }
        const __m128i alphas = widen(four);
        __m128i low, high;
        spread(alphas, low, high);
        const __m128i d = _mm_loadu_si128(at);
        // The same shifts by 8 as plainOne. Pixels with alpha 0 or 255 come out one too low here
        // and are put right by the masks below.
        const __m128i outLow = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(full, low), 8),
                                             _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, low)), 8));
        const __m128i outHigh = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(full, high), 8),
                                              _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, high)), 8));
        __m128i out = _mm_packus_epi16(outLow, outHigh);
        // A see-through pixel leaves the target, an opaque one is white.
        const __m128i words = _mm_unpacklo_epi16(alphas, zero);
        // Widened to 32 bits, an alpha covers its whole pixel, so each comparison yields a mask of
        // all ones or all zeros for that pixel.
        const __m128i clear = _mm_cmpeq_epi32(words, zero), opaque = _mm_cmpeq_epi32(words, _mm_set1_epi32(255));
        out = _mm_or_si128(opaque, _mm_andnot_si128(opaque, out));
        out = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, out));
        _mm_storeu_si128(at, out);
    }
    return x;
}
#endif

#if defined(CATRACKS_MASK_AVX2)
// The target attribute lets these functions use AVX2 while the rest of the file is built for the
// baseline processor. They may run only after hasAvx2 has said yes.
__attribute__((target("avx2"))) inline __m256i div255y(__m256i x) {
    return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}

// Eight pixels' alphas (16-bit lanes) spread to their pixels' four lanes, in
// the order unpacking eight target pixels gives: pixels 0, 1, 4, 5 in low
// and 2, 3, 6, 7 in high.
__attribute__((target("avx2"))) inline void spreadEight(__m128i alphas, __m256i& low, __m256i& high) {
    // 256-bit unpacking works inside each 128-bit half, so pixels 0 to 3 go in the lower half and
    // 4 to 7 in the upper. The later pack also works by halves, which restores the pixel order.
    const __m256i pairs = _mm256_set_m128i(_mm_unpackhi_epi16(alphas, alphas), _mm_unpacklo_epi16(alphas, alphas));
    low = _mm256_unpacklo_epi32(pairs, pairs);
    high = _mm256_unpackhi_epi32(pairs, pairs);
}

// tintedRow and plainRow eight pixels a step; how many they did (a multiple of eight).
__attribute__((target("avx2"))) int maskRowAvx2(const std::uint8_t* cov, std::uint8_t* dst, int width, Tint tint,
                                                bool plain) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi16(255);
    const __m128i tintAlpha = _mm_set1_epi16(tint.a);
    const __m256i colour = _mm256_setr_epi16(tint.b, tint.g, tint.r, 255, tint.b, tint.g, tint.r, 255, tint.b, tint.g,
                                             tint.r, 255, tint.b, tint.g, tint.r, 255);
    const std::uint32_t solid = plain ? 0xFFFFFFFFu
                                      : 0xFF000000u | (std::uint32_t{tint.r} << 16) | (std::uint32_t{tint.g} << 8) | tint.b;
    // Full coverage replaces the target outright only if the source is opaque too.
    const bool solidWhenFull = plain || tint.a == 255;
    const __m256i solidEight = _mm256_set1_epi32(static_cast<int>(solid));
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, cov + x, 8);
        if (eight == 0) continue;
        auto* at = reinterpret_cast<__m256i*>(dst + 4 * x);
        if (eight == ~std::uint64_t{0} && solidWhenFull) {
            _mm256_storeu_si256(at, solidEight);
            continue;
        }
        const __m128i alphas = _mm_unpacklo_epi8(_mm_cvtsi64_si128(static_cast<long long>(eight)), _mm_setzero_si128());
        const __m256i d = _mm256_loadu_si256(at);
        const __m256i dLow = _mm256_unpacklo_epi8(d, zero), dHigh = _mm256_unpackhi_epi8(d, zero);
        __m256i low, high, out;
        if (plain) {
            spreadEight(alphas, low, high);
            const __m256i outLow = _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(full, low), 8),
                                                    _mm256_srli_epi16(_mm256_mullo_epi16(dLow, _mm256_sub_epi16(full, low)), 8));
            const __m256i outHigh = _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(full, high), 8),
                                                     _mm256_srli_epi16(_mm256_mullo_epi16(dHigh, _mm256_sub_epi16(full, high)), 8));
            out = _mm256_packus_epi16(outLow, outHigh);
            // One 32-bit lane a pixel, in pixel order, to line up with the packed result.
            const __m256i words = _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(static_cast<long long>(eight)));
            const __m256i clear = _mm256_cmpeq_epi32(words, zero), opaque = _mm256_cmpeq_epi32(words, _mm256_set1_epi32(255));
            out = _mm256_or_si256(opaque, _mm256_andnot_si256(opaque, out));
            out = _mm256_or_si256(_mm256_and_si256(clear, d), _mm256_andnot_si256(clear, out));
        } else {
            // The tint's alpha is applied while there is still one lane a pixel, before the
            // spreading; the formula is div255x's.
            const __m128i sa = _mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(alphas, tintAlpha), _mm_set1_epi16(static_cast<short>(0x8081))), 7);
            spreadEight(sa, low, high);
            const __m256i outLow = _mm256_add_epi16(div255y(_mm256_mullo_epi16(colour, low)),
                                                    div255y(_mm256_mullo_epi16(dLow, _mm256_sub_epi16(full, low))));
            const __m256i outHigh = _mm256_add_epi16(div255y(_mm256_mullo_epi16(colour, high)),
                                                     div255y(_mm256_mullo_epi16(dHigh, _mm256_sub_epi16(full, high))));
            out = _mm256_packus_epi16(outLow, outHigh);
        }
        _mm256_storeu_si256(at, out);
    }
    return x;
}

bool hasAvx2() { return cpu::hasAvx2(); }
#endif

} // namespace

void blendMask(const std::uint8_t* coverage, int coveragePitch, std::uint8_t* dst, int dstPitch, int width, int height,
               Tint tint) {
    const bool plain = tint.plain();
    for (int y = 0; y < height; ++y, coverage += coveragePitch, dst += dstPitch) {
        int x = 0;
#if defined(CATRACKS_MASK_AVX2)
        // Done again for each row, as is the rest of the chain: a row of 15 pixels gives 8 here, 4
        // to the SSE2 step and 3 to the loop below.
        if (hasAvx2()) x = maskRowAvx2(coverage, dst, width, tint, plain);
#endif
#if defined(__SSE2__)
        // The row functions count from the pointers they are given, so their result is added to x.
        x += plain ? plainRow(coverage + x, dst + 4 * x, width - x) : tintedRow(coverage + x, dst + 4 * x, width - x, tint);
#endif
        for (; x < width; ++x) {
            // Both formulas leave the target as it is at zero coverage, so skipping saves the read
            // and write.
            if (coverage[x] == 0) continue;
            std::uint32_t d;
            std::memcpy(&d, dst + 4 * x, 4);
            d = plain ? plainOne(coverage[x], d) : tintedOne(coverage[x], d, tint);
            std::memcpy(dst + 4 * x, &d, 4);
        }
    }
}

} // namespace engine
