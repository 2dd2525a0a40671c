#include "data/player/SaveChecksum.h"

#include <zlib.h>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define CATRACKS_CRC_FOLDING 1
#include <immintrin.h>
#endif

namespace {

std::uint32_t zlibCrc(std::uint32_t crc, const std::uint8_t* data, std::size_t size) {
    return static_cast<std::uint32_t>(::crc32_z(crc, data, size));
}

#ifdef CATRACKS_CRC_FOLDING

// Folding, in the reflected bit order: each 64-bit half of a 128-bit lane is
// carried forward over the bytes after it by a carry-less multiply with the
// power of x that spans them, reduced modulo the polynomial, and added to the
// lane it lands on. The constants are those powers for four lanes ahead (the
// main loop) and for one lane ahead (joining the four at the end).
constexpr long long kFour1 = 0x154442bd4, kFour2 = 0x1c6e41596;
constexpr long long kOne1 = 0x1751997d0, kOne2 = 0x0ccaa009e;

__attribute__((target("pclmul,sse2"))) __m128i fold(__m128i r, __m128i k, __m128i next) {
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(r, k, 0x00), _mm_clmulepi64_si128(r, k, 0x11)), next);
}

__attribute__((target("pclmul,sse2"))) __m128i load(const std::uint8_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// size >= 64. The remainder the folds leave is congruent to the bytes folded,
// so zlib's CRC of its sixteen bytes and the rest is that of the whole.
__attribute__((target("pclmul,sse2"))) std::uint32_t foldedCrc(const std::uint8_t* p, std::size_t size) {
    // zlib starts its register at all ones: that is the first four bytes inverted.
    __m128i x0 = _mm_xor_si128(load(p), _mm_cvtsi32_si128(-1));
    __m128i x1 = load(p + 16), x2 = load(p + 32), x3 = load(p + 48);
    p += 64;
    size -= 64;
    const __m128i four = _mm_set_epi64x(kFour2, kFour1);
    for (; size >= 64; p += 64, size -= 64) {
        x0 = fold(x0, four, load(p));
        x1 = fold(x1, four, load(p + 16));
        x2 = fold(x2, four, load(p + 32));
        x3 = fold(x3, four, load(p + 48));
    }
    const __m128i one = _mm_set_epi64x(kOne2, kOne1);
    __m128i x = fold(fold(fold(x0, one, x1), one, x2), one, x3);
    alignas(16) std::uint8_t rest[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(rest), x);
    // A register of zero over these bytes: zlib's start value for that is all ones.
    return zlibCrc(zlibCrc(0xffffffffu, rest, sizeof rest), p, size);
}

bool canFold() {
    static const bool can = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse2");
    return can;
}

#endif

} // namespace

std::uint32_t SaveChecksum::crc32(const std::uint8_t* data, std::size_t size) {
#ifdef CATRACKS_CRC_FOLDING
    if (size >= 64 && canFold()) return foldedCrc(data, size);
#endif
    return zlibCrc(zlibCrc(0, nullptr, 0), data, size);
}
