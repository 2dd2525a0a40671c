#include "engine/sdl/png_codec.h"

#include <isa-l/igzip_lib.h>
#include <libdeflate.h>
#include <zlib.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h> // SSE4.1 and AVX2, used only when the processor has them
#endif
#endif

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "engine/sdl/cpu_features.h"

namespace engine {
namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
// zlib's fastest level packs a game screen nearly as small as its default.
constexpr int kLevel = 1;

std::uint32_t be32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    const std::uint8_t b[4] = {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                               static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
    out.insert(out.end(), b, b + 4);
}

// Appends a chunk whose data is already at the end of out, after its length
// and type (written here in front of it).
void closeChunk(std::vector<std::uint8_t>& out, std::size_t typeAt) {
    const std::size_t length = out.size() - typeAt - 4;
    for (int i = 0; i < 4; ++i) out[typeAt - 4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (24 - 8 * i));
    put32(out, libdeflate_crc32(0, out.data() + typeAt, length + 4));
}

std::size_t openChunk(std::vector<std::uint8_t>& out, const char* type) {
    put32(out, 0);
    const std::size_t at = out.size();
    out.insert(out.end(), type, type + 4);
    return at;
}

std::uint8_t paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

#if defined(__SSE2__)
// Four-byte pixels a pixel at a time in SSE2 lanes, as libpng does: the
// filters chain from the pixel to the left, so no wider step is possible.
__m128i load4(const std::uint8_t* p) {
    int v;
    std::memcpy(&v, p, 4);
    return _mm_cvtsi32_si128(v);
}

void store4(std::uint8_t* p, __m128i v) {
    const int x = _mm_cvtsi128_si32(v);
    std::memcpy(p, &x, 4);
}

__m128i abs16(__m128i x) {
    const __m128i negative = _mm_srai_epi16(x, 15);
    return _mm_sub_epi16(_mm_xor_si128(x, negative), negative);
}

__m128i choose(__m128i condition, __m128i then, __m128i otherwise) {
    return _mm_or_si128(_mm_and_si128(condition, then), _mm_andnot_si128(condition, otherwise));
}

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define CATRACKS_SSE41 1
// Paeth with SSE4.1 (the processor is asked first): the parts that do not
// depend on the pixel to the left (b - c and its size) are taken ahead of
// it, so each pixel waits on only eight steps of the one before.
__attribute__((target("sse4.1"))) void paeth4Sse41(std::uint8_t* row, const std::uint8_t* prev, std::size_t n) {
    const __m128i low = _mm_set1_epi16(0xFF);
    __m128i a = _mm_setzero_si128(), c = _mm_setzero_si128(); // 16-bit lanes
    for (std::size_t i = 0; i < n; i += 4) {
        const __m128i b = _mm_cvtepu8_epi16(load4(prev + i));
        const __m128i bc = _mm_sub_epi16(b, c);
        const __m128i pa = _mm_abs_epi16(bc);
        const __m128i ac = _mm_sub_epi16(a, c);
        const __m128i pb = _mm_abs_epi16(ac), pc = _mm_abs_epi16(_mm_add_epi16(ac, bc));
        const __m128i bOrC = _mm_blendv_epi8(b, c, _mm_cmpgt_epi16(pb, pc));
        const __m128i predicted = _mm_blendv_epi8(a, bOrC, _mm_cmpgt_epi16(pa, _mm_min_epi16(pb, pc)));
        a = _mm_and_si128(_mm_add_epi16(_mm_cvtepu8_epi16(load4(row + i)), predicted), low);
        store4(row + i, _mm_packus_epi16(a, a));
        c = b;
    }
}

// Bytes R, G, B, A to ARGB8888 words (bytes B, G, R, A here), four pixels a
// step; the alphas of every pixel, ANDed.
__attribute__((target("sse4.1"))) std::uint32_t argbFromRgbaSse41(const std::uint8_t* s, std::uint8_t* o, std::size_t pixels) {
    const __m128i order = _mm_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
    __m128i alphas = _mm_set1_epi32(-1);
    for (std::size_t i = 0; i + 4 <= pixels; i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * i));
        alphas = _mm_and_si128(alphas, v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 4 * i), _mm_shuffle_epi8(v, order));
    }
    alphas = _mm_and_si128(alphas, _mm_srli_si128(alphas, 8));
    alphas = _mm_and_si128(alphas, _mm_srli_si128(alphas, 4));
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(alphas)) >> 24;
}

// Bytes R, G, B to 32-bit pixels at full alpha in either order, four pixels
// a step (16 bytes read for 12 used: the caller keeps that inside the row).
__attribute__((target("sse4.1"))) void expandRgbSse41(const std::uint8_t* s, std::uint8_t* o, std::size_t pixels, bool argb) {
    const __m128i order = argb ? _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1)
                               : _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (std::size_t i = 0; i < pixels; i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 3 * i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 4 * i), _mm_or_si128(_mm_shuffle_epi8(v, order), alpha));
    }
}

// The same eight pixels a step with AVX2: each 128-bit half takes twelve
// bytes (32 read for 24 used past the start: the caller keeps that inside
// the row).
__attribute__((target("avx2"))) void expandRgbAvx2(const std::uint8_t* s, std::uint8_t* o, std::size_t pixels, bool argb) {
    const __m256i order = argb ? _mm256_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1, 2, 1, 0, -1, 5, 4, 3, -1,
                                                  8, 7, 6, -1, 11, 10, 9, -1)
                               : _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1, 0, 1, 2, -1, 3, 4, 5, -1,
                                                  6, 7, 8, -1, 9, 10, 11, -1);
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    for (std::size_t i = 0; i < pixels; i += 8) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 3 * i));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 3 * i + 12));
        const __m256i v = _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(o + 4 * i), _mm256_or_si256(_mm256_shuffle_epi8(v, order), alpha));
    }
}

// The filter from the row above, 32 bytes a step; how many it did.
__attribute__((target("avx2"))) std::size_t unfilterUpAvx2(std::uint8_t* row, const std::uint8_t* prev, std::size_t n) {
    std::size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        const __m256i sum = _mm256_add_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + i)),
                                            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(prev + i)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + i), sum);
    }
    return i;
}

bool hasAvx2() { return cpu::hasAvx2(); }

bool hasSse41() { return cpu::hasSse41(); }
#endif

bool unfilter4(std::uint8_t kind, std::uint8_t* row, const std::uint8_t* prev, std::size_t n) {
    const __m128i zero = _mm_setzero_si128();
#if defined(CATRACKS_SSE41)
    if (kind == 4 && hasSse41()) {
        paeth4Sse41(row, prev, n);
        return true;
    }
#endif
    switch (kind) {
    case 1: {
        __m128i a = zero;
        for (std::size_t i = 0; i < n; i += 4) {
            a = _mm_add_epi8(a, load4(row + i));
            store4(row + i, a);
        }
        return true;
    }
    case 3: {
        __m128i a = zero;
        for (std::size_t i = 0; i < n; i += 4) {
            const __m128i b = load4(prev + i);
            // (a + b) / 2 rounded down: the rounded-up mean less the lost half.
            __m128i mean = _mm_avg_epu8(a, b);
            mean = _mm_sub_epi8(mean, _mm_and_si128(_mm_xor_si128(a, b), _mm_set1_epi8(1)));
            a = _mm_add_epi8(mean, load4(row + i));
            store4(row + i, a);
        }
        return true;
    }
    case 4: {
        __m128i a = zero, c = zero; // 16-bit lanes
        for (std::size_t i = 0; i < n; i += 4) {
            const __m128i b = _mm_unpacklo_epi8(load4(prev + i), zero);
            const __m128i pa0 = _mm_sub_epi16(b, c), pb0 = _mm_sub_epi16(a, c);
            const __m128i pa = abs16(pa0), pb = abs16(pb0), pc = abs16(_mm_add_epi16(pa0, pb0));
            const __m128i least = _mm_min_epi16(pc, _mm_min_epi16(pa, pb));
            const __m128i nearest = choose(_mm_cmpeq_epi16(least, pa), a, choose(_mm_cmpeq_epi16(least, pb), b, c));
            const __m128i d = _mm_add_epi8(load4(row + i), _mm_packus_epi16(nearest, nearest));
            store4(row + i, d);
            c = b;
            a = _mm_unpacklo_epi8(d, zero);
        }
        return true;
    }
    default: return false;
    }
}
#endif

#if defined(__SSE2__)
// The left filter of three-byte pixels, four pixels a step: each pixel adds
// the one before it, so a step sums its pixels as a running total (two
// shifted adds) on top of the last pixel of the step before.
std::size_t unfilterSub3(std::uint8_t* row, std::size_t n) {
    const __m128i twelve = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0);
    const __m128i three = _mm_setr_epi8(-1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    __m128i last = _mm_setzero_si128(); // the pixel to the left, in bytes 0 to 2
    std::size_t i = 0;
    for (; i + 16 <= n; i += 12) {
        __m128i v = _mm_add_epi8(_mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i)), twelve), last);
        v = _mm_add_epi8(v, _mm_slli_si128(v, 3));
        v = _mm_add_epi8(v, _mm_slli_si128(v, 6));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(row + i), v);
        store4(row + i + 8, _mm_srli_si128(v, 8));
        last = _mm_and_si128(_mm_srli_si128(v, 9), three);
    }
    return i;
}
#endif

// Undoes one row's filter in place; prev is the row above, already undone
// (zeros for the first row). bpp: bytes per pixel.
bool unfilter(std::uint8_t kind, std::uint8_t* row, const std::uint8_t* prev, std::size_t n, std::size_t bpp) {
    switch (kind) {
    case 0: return true;
    case 2: {
        std::size_t i = 0;
#if defined(CATRACKS_SSE41)
        if (hasAvx2()) i = unfilterUpAvx2(row, prev, n);
#endif
#if defined(__SSE2__)
        for (; i + 16 <= n; i += 16) {
            const __m128i sum = _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i)),
                                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(prev + i)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), sum);
        }
#endif
        for (; i < n; ++i) row[i] = static_cast<std::uint8_t>(row[i] + prev[i]);
        return true;
    }
    default: break;
    }
#if defined(__SSE2__)
    if (bpp == 4) return unfilter4(kind, row, prev, n);
#endif
    switch (kind) {
    case 1: {
        std::size_t i = bpp;
#if defined(__SSE2__)
        if (bpp == 3) i = std::max(unfilterSub3(row, n), bpp);
#endif
        for (; i < n; ++i) row[i] = static_cast<std::uint8_t>(row[i] + row[i - bpp]);
        return true;
    }
    case 3:
        for (std::size_t i = 0; i < n; ++i) {
            const int left = i >= bpp ? row[i - bpp] : 0;
            row[i] = static_cast<std::uint8_t>(row[i] + ((left + prev[i]) >> 1));
        }
        return true;
    case 4:
        for (std::size_t i = 0; i < n; ++i) {
            const int left = i >= bpp ? row[i - bpp] : 0;
            const int corner = i >= bpp ? prev[i - bpp] : 0;
            row[i] = static_cast<std::uint8_t>(row[i] + paeth(left, prev[i], corner));
        }
        return true;
    default: return false;
    }
}

// Where the packed rows start in a target read in place: far enough in that
// writing a row's pixels never reaches a row not yet unpacked.
std::size_t packedOffset(std::size_t height, std::size_t rowBytes, std::size_t pitch) {
    return pitch > rowBytes ? (height - 1) * (pitch - rowBytes) : 0;
}

// The pixels, and the packed rows from their offset on.
std::size_t inPlaceBytes(std::size_t width, std::size_t height, std::size_t rowBytes, std::size_t pitch) {
    return std::max((height - 1) * pitch + width * 4, packedOffset(height, rowBytes, pitch) + rowBytes * height);
}

} // namespace

std::size_t packedBytes(int width, int height, int bpp, int pitch) {
    if (width <= 0 || height <= 0 || pitch < width * 4 || bpp <= 0) return 0;
    const std::size_t w = static_cast<std::size_t>(width);
    return inPlaceBytes(w, static_cast<std::size_t>(height), w * static_cast<std::size_t>(bpp) + 1,
                        static_cast<std::size_t>(pitch));
}

namespace {

// What a file's chunks hold: its size and form, and its image data (in one
// piece: gathered when the file has it in several chunks).
struct PngLayout {
    PngDecode result = PngDecode::NotHandled;
    std::uint32_t width = 0, height = 0;
    std::size_t bpp = 0;
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::vector<std::uint8_t> gathered;
    // The first chunk of the type asked for, when its CRC holds.
    PngCooked cooked = PngCooked::None;
    std::span<const std::uint8_t> cookedData;
};

std::uint32_t le32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}

bool madeFrom(const std::uint8_t* type) {
    return std::memcmp(type, "IHDR", 4) == 0 || std::memcmp(type, "IDAT", 4) == 0;
}

// Whether a cooked chunk's data lists the CRCs of the file's header and
// image data chunks, in order (the chunks are known whole); the data after
// the list when it does.
PngCooked checkCooked(std::span<const std::uint8_t> file, std::span<const std::uint8_t>& data) {
    if (data.size() < 4) return PngCooked::Damaged;
    const std::size_t count = le32(data.data());
    if (count > (data.size() - 4) / 4) return PngCooked::Damaged;
    std::size_t seen = 0;
    for (const std::uint8_t* p = file.data() + 8; std::memcmp(p + 4, "IEND", 4) != 0; p += 12 + be32(p)) {
        if (!madeFrom(p + 4)) continue;
        if (seen == count || le32(data.data() + 4 + 4 * seen) != be32(p + 8 + be32(p))) return PngCooked::Stale;
        ++seen;
    }
    if (seen != count) return PngCooked::Stale;
    data = data.subspan(4 + 4 * count);
    return PngCooked::Fresh;
}

// Done when the file is one read here, its critical chunks whole: an
// ancillary chunk whose CRC fails is left out, as other readers do, and the
// picture read without it. The image data of several chunks is gathered into
// one run of bytes only when it is to be read (gather): else data and size
// are its first chunk's.
PngLayout readLayout(std::span<const std::uint8_t> file, const char* cookedType = nullptr, bool gather = true) {
    PngLayout l;
    if (file.size() < 8 + 25 || std::memcmp(file.data(), kSignature, 8) != 0) return l;
    const std::uint8_t* p = file.data() + 8;
    const std::uint8_t* end = file.data() + file.size();
    if (be32(p) != 13 || std::memcmp(p + 4, "IHDR", 4) != 0) return l;
    const std::uint32_t w = be32(p + 8), h = be32(p + 12);
    const std::uint8_t depth = p[16], colour = p[17], interlace = p[20];
    if (depth != 8 || (colour != 6 && colour != 2) || p[18] != 0 || p[19] != 0 || interlace != 0) return l;
    if (w == 0 || h == 0 || w > (1u << 14) || h > (1u << 14)) return l;
    l.width = w;
    l.height = h;
    l.bpp = colour == 6 ? 4 : 3;

    // The image data, gathered from its chunks (one, in the game's files).
    l.result = PngDecode::Damaged;
    int idats = 0;
    std::size_t total = 0; // the image data's bytes
    bool gathering = false;
    bool ended = false;
    while (p + 12 <= end) {
        const std::uint32_t length = be32(p);
        if (length > static_cast<std::size_t>(end - p) - 12) return l;
        const std::uint8_t* type = p + 4;
        const std::uint8_t* data = p + 8;
        if (std::memcmp(type, "tRNS", 4) == 0 || std::memcmp(type, "PLTE", 4) == 0) {
            l.result = PngDecode::NotHandled; // a colour key or palette: SDL_image's
            return l;
        }
        const bool ancillary = (type[0] & 0x20) != 0;
        const bool cooked = cookedType && l.cooked == PngCooked::None && std::memcmp(type, cookedType, 4) == 0;
        if (libdeflate_crc32(0, type, length + 4) != be32(data + length)) {
            if (!ancillary) return l;
            if (cooked) l.cooked = PngCooked::Damaged;
        } else if (cooked) {
            l.cooked = PngCooked::Fresh; // so far: what it was made from is checked below
            l.cookedData = {data, length};
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            total += length;
            if (idats++ == 0) {
                l.data = data;
                l.size = length;
            } else {
                // The stream's header is read below from the first chunk, whole or gathered.
                if (idats == 2) gathering = gather || l.size < 2;
                if (gathering && idats == 2) l.gathered.assign(l.data, l.data + l.size);
                if (gathering) l.gathered.insert(l.gathered.end(), data, data + length);
            }
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
            break;
        }
        p = data + length + 4;
    }
    if (!ended || idats == 0) return l;
    if (l.cooked == PngCooked::Fresh) l.cooked = checkCooked(file, l.cookedData);
    if (l.cooked != PngCooked::Fresh) l.cookedData = {};
    if (gathering) {
        l.data = l.gathered.data();
        l.size = l.gathered.size();
    }
    // The zlib stream's own header is checked, its Adler-32 of the inflated
    // bytes is not: each chunk's CRC already holds for the bytes as stored,
    // and the sum would cost a pass over every pixel once more. The stream
    // must leave room for it after the deflated data, though.
    const std::uint8_t* z = l.data;
    if (total < 2 + 4 || (z[0] & 0x0F) != 8 || (z[0] >> 4) > 7 || (z[1] & 0x20) || ((z[0] << 8) | z[1]) % 31 != 0) return l;
    l.result = PngDecode::Done;
    return l;
}

} // namespace

PngDecoded decodePng(std::span<const std::uint8_t> file, PixelOrder order,
                     const std::function<PngTarget(int width, int height)>& target) {
    PngDecoded d;
    PngLayout layout = readLayout(file);
    d.result = layout.result;
    if (layout.result != PngDecode::Done) return d;
    d.result = PngDecode::Damaged;
    const std::uint32_t w = layout.width, h = layout.height;
    const std::size_t bpp = layout.bpp;
    const std::size_t stride = w * bpp;
    const std::uint8_t* only = layout.data;
    const std::size_t onlySize = layout.size;

    const std::size_t rowBytes = stride + 1;
    const PngTarget out = target(static_cast<int>(w), static_cast<int>(h));
    if (!out.pixels || out.pitch < static_cast<int>(w) * 4) return d;
    const std::size_t pitch = static_cast<std::size_t>(out.pitch);
    const std::size_t offset = packedOffset(h, rowBytes, pitch);
    const bool inPlace = out.capacity >= inPlaceBytes(w, h, rowBytes, pitch);
    std::unique_ptr<std::uint8_t[]> own(inPlace ? nullptr : new std::uint8_t[rowBytes * h]);
    std::uint8_t* const raw = inPlace ? out.pixels + offset : own.get();
    std::size_t got = 0;
    std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> inflater(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    std::size_t used = 0;
    if (!inflater ||
        libdeflate_deflate_decompress_ex(inflater.get(), only + 2, onlySize - 2, raw, rowBytes * h, &used, &got) !=
            LIBDEFLATE_SUCCESS ||
        got != rowBytes * h || onlySize - 2 - used < 4)
        return d;
    layout.gathered = {};

    // Read in place, a row's pixels may land on its own packed bytes: each
    // row is undone into a row of its own first, which the next row reads as
    // the row above.
    std::vector<std::uint8_t> rows(inPlace ? 2 * stride : 0);
    std::uint8_t* above = rows.data();
    std::uint8_t* undone = rows.data() + (inPlace ? stride : 0);
    const std::vector<std::uint8_t> zeros(stride, 0); // above the first row
    std::uint32_t alpha = 0xFF;
    for (std::uint32_t y = 0; y < h; ++y) {
        std::uint8_t* row = raw + y * rowBytes;
        const std::uint8_t* prev = !y ? zeros.data() : inPlace ? above : row - rowBytes + 1;
        if (!unfilter(row[0], row + 1, prev, stride, bpp)) return d;
        const std::uint8_t* s = row + 1;
        if (inPlace) {
            std::memcpy(undone, row + 1, stride);
            std::swap(above, undone);
            s = above;
        }
        std::uint8_t* o = out.pixels + y * pitch;
        if (bpp == 3) {
            std::uint32_t x = 0;
#if defined(CATRACKS_SSE41)
            if (hasAvx2() && w >= 10) {
                x = static_cast<std::uint32_t>((stride - 28) / 24 * 8 + 8);
                expandRgbAvx2(s, o, x, order == PixelOrder::Argb);
                s += 3 * static_cast<std::size_t>(x);
                o += 4 * static_cast<std::size_t>(x);
            }
            if (hasSse41() && 3 * static_cast<std::size_t>(x) + 16 <= stride) {
                const auto more = static_cast<std::uint32_t>((stride - 3 * static_cast<std::size_t>(x) - 16) / 12 * 4 + 4);
                expandRgbSse41(s, o, more, order == PixelOrder::Argb);
                x += more;
                s += 3 * static_cast<std::size_t>(more);
                o += 4 * static_cast<std::size_t>(more);
            }
#endif
            for (; x < w; ++x, s += 3, o += 4) {
                if (order == PixelOrder::Rgba) {
                    o[0] = s[0], o[1] = s[1], o[2] = s[2], o[3] = 0xFF;
                } else {
                    const std::uint32_t argb = 0xFF000000u | (std::uint32_t{s[0]} << 16) | (std::uint32_t{s[1]} << 8) | s[2];
                    std::memcpy(o, &argb, 4);
                }
            }
            continue;
        }
        if (order == PixelOrder::Rgba) std::memcpy(o, s, stride);
        std::uint32_t x = 0;
#if defined(CATRACKS_SSE41)
        if (order == PixelOrder::Argb && hasSse41()) {
            x = w & ~3u;
            alpha &= argbFromRgbaSse41(s, o, x);
            s += 4 * static_cast<std::size_t>(x);
        }
#endif
#if defined(__SSE2__)
        // Four pixels at a time: bytes R, G, B, A are a little-endian word
        // 0xAABBGGRR, and ARGB8888 is that word with R and B swapped.
        __m128i alphas = _mm_set1_epi32(-1);
        const __m128i middle = _mm_set1_epi32(static_cast<int>(0xFF00FF00u)), low = _mm_set1_epi32(0xFF);
        for (; x + 4 <= w; x += 4, s += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
            alphas = _mm_and_si128(alphas, v);
            if (order == PixelOrder::Rgba) continue;
            const __m128i swapped = _mm_or_si128(_mm_and_si128(v, middle),
                                                 _mm_or_si128(_mm_slli_epi32(_mm_and_si128(v, low), 16),
                                                              _mm_and_si128(_mm_srli_epi32(v, 16), low)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 4 * x), swapped);
        }
        alphas = _mm_and_si128(alphas, _mm_srli_si128(alphas, 8));
        alphas = _mm_and_si128(alphas, _mm_srli_si128(alphas, 4));
        alpha &= static_cast<std::uint32_t>(_mm_cvtsi128_si32(alphas)) >> 24;
#endif
        for (; x < w; ++x, s += 4) {
            alpha &= s[3];
            if (order == PixelOrder::Rgba) continue;
            const std::uint32_t argb =
                (std::uint32_t{s[3]} << 24) | (std::uint32_t{s[0]} << 16) | (std::uint32_t{s[1]} << 8) | s[2];
            std::memcpy(o + 4 * x, &argb, 4);
        }
    }
    const bool opaque = alpha == 0xFF;
    d.result = PngDecode::Done;
    d.width = static_cast<int>(w);
    d.height = static_cast<int>(h);
    d.opaque = opaque;
    return d;
}

PngDecoded readPngRows(std::span<const std::uint8_t> file, const std::function<bool(int width, int height, int bpp)>& start,
                       const std::function<bool(const std::uint8_t* row, const std::uint8_t* above)>& row) {
    PngDecoded d;
    const PngLayout layout = readLayout(file);
    d.result = layout.result;
    if (layout.result != PngDecode::Done) return d;
    const std::uint32_t w = layout.width, h = layout.height;
    const std::size_t bpp = layout.bpp, stride = w * bpp, rowBytes = stride + 1;
    d.width = static_cast<int>(w);
    d.height = static_cast<int>(h);
    d.result = PngDecode::Stopped;
    if (!start(d.width, d.height, static_cast<int>(bpp))) return d;
    d.result = PngDecode::Damaged;
    if (layout.size - 2 > UINT32_MAX) return d;
    // ISA-L's inflate goes on from where it stopped, keeping the window
    // itself: the rows are inflated a piece at a time into the same room.
    std::unique_ptr<inflate_state> state(new inflate_state);
    isal_inflate_init(state.get());
    state->crc_flag = ISAL_DEFLATE; // the zlib header was checked, the Adler-32 is not (as above)
    state->next_in = const_cast<std::uint8_t*>(layout.data + 2);
    state->avail_in = static_cast<std::uint32_t>(layout.size - 2);
    constexpr std::size_t kPieceBytes = 64u << 10;
    const std::size_t pieceBytes = std::max<std::size_t>(1, kPieceBytes / rowBytes) * rowBytes;
    std::unique_ptr<std::uint8_t[]> piece(new std::uint8_t[pieceBytes]);
    std::vector<std::uint8_t> above(stride, 0); // the row above a piece's first (none above the first row)
    std::size_t have = 0;
    for (std::uint32_t y = 0; y < h;) {
        state->next_out = piece.get() + have;
        state->avail_out = static_cast<std::uint32_t>(pieceBytes - have);
        if (isal_inflate(state.get()) != ISAL_DECOMP_OK) return d;
        const std::size_t before = have;
        have = pieceBytes - state->avail_out;
        if (have == before) return d; // the stream ends short of the picture
        std::size_t at = 0;
        const std::uint8_t* prev = above.data();
        for (; at + rowBytes <= have && y < h; at += rowBytes, ++y) {
            std::uint8_t* r = piece.get() + at;
            if (!unfilter(r[0], r + 1, prev, stride, bpp)) return d;
            if (!row(r + 1, y ? prev : nullptr)) {
                d.result = PngDecode::Stopped;
                return d;
            }
            prev = r + 1;
        }
        if (at == 0) continue;
        std::memcpy(above.data(), prev, stride);
        std::memmove(piece.get(), piece.get() + at, have - at);
        have -= at;
    }
    // Nothing past the last row, and room left for the Adler-32.
    if (have) return d;
    if (state->block_state != ISAL_BLOCK_FINISH) {
        std::uint8_t more = 0;
        state->next_out = &more;
        state->avail_out = 1;
        if (isal_inflate(state.get()) != ISAL_DECOMP_OK || state->avail_out == 0 || state->block_state != ISAL_BLOCK_FINISH)
            return d;
    }
    // What is left of the input: bytes not read, and whole bytes read ahead.
    if (state->avail_in + static_cast<std::uint32_t>(state->read_in_length) / 8 < 4) return d;
    d.result = PngDecode::Done;
    d.opaque = bpp == 3;
    return d;
}

PngInfo readPngInfo(std::span<const std::uint8_t> file, const char* cookedType) {
    const PngLayout layout = readLayout(file, cookedType, false);
    PngInfo info;
    info.result = layout.result;
    if (layout.result != PngDecode::Done) return info;
    info.width = static_cast<int>(layout.width);
    info.height = static_cast<int>(layout.height);
    info.bpp = static_cast<int>(layout.bpp);
    info.cooked = layout.cooked;
    info.cookedData = layout.cookedData;
    return info;
}

std::vector<std::uint8_t> withCookedChunk(std::span<const std::uint8_t> file, const char* cookedType,
                                          std::span<const std::uint8_t> data) {
    if (readLayout(file, nullptr, false).result != PngDecode::Done) return {};
    std::vector<std::uint8_t> out(file.begin(), file.begin() + 8);
    std::vector<std::uint32_t> from;
    const std::uint8_t* p = file.data() + 8;
    for (; std::memcmp(p + 4, "IEND", 4) != 0; p += 12 + be32(p)) {
        if (std::memcmp(p + 4, cookedType, 4) == 0) continue;
        if (madeFrom(p + 4)) from.push_back(be32(p + 8 + be32(p)));
        out.insert(out.end(), p, p + 12 + be32(p));
    }
    if (data.size() + 4 + 4 * from.size() > 0x7FFFFFFFu) return {}; // a chunk's length is 31 bits
    const std::size_t at = openChunk(out, cookedType);
    const auto putLe = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    putLe(static_cast<std::uint32_t>(from.size()));
    for (const std::uint32_t crc : from) putLe(crc);
    out.insert(out.end(), data.begin(), data.end());
    closeChunk(out, at);
    out.insert(out.end(), p, p + 12); // IEND
    return out;
}

std::vector<std::uint8_t> encodePngRgba(const std::uint8_t* rgba, int width, int height) {
    return encodePngPixels(rgba, width, height, width * 4, PixelOrder::Rgba);
}

// The IDAT's rows deflated one at a time, as they come; unfiltered (deflate
// finds a screen's runs of one colour as they are, twice as fast as behind a
// filter and about as small), at the fastest level (a screenshot is written
// once and read rarely). Every file is made by these same calls, so a file
// written a band at a time is the bytes of one written at once.
struct PngRowEncoder::Deflater {
    z_stream z{};
    bool open = false;
    bool rgb = false;
    std::size_t width = 0, height = 0, rows = 0;
    std::vector<std::uint8_t> row; // one row as the file holds it, its filter byte first
    std::vector<std::uint8_t> out;
    std::size_t written = 0;
    std::size_t idat = 0; // where the IDAT chunk's type lies in out
    int status = Z_OK;

    Deflater(std::size_t w, std::size_t h, bool asRgb) : rgb(asRgb), width(w), height(h) {
        out.insert(out.end(), kSignature, kSignature + 8);
        std::size_t at = openChunk(out, "IHDR");
        put32(out, static_cast<std::uint32_t>(w));
        put32(out, static_cast<std::uint32_t>(h));
        // 8 bits, RGB or RGBA, deflate, adaptive filters, not interlaced.
        const std::uint8_t header[5] = {8, static_cast<std::uint8_t>(rgb ? 2 : 6), 0, 0, 0};
        out.insert(out.end(), header, header + 5);
        closeChunk(out, at);
        idat = openChunk(out, "IDAT");
        open = deflateInit(&z, kLevel) == Z_OK;
        if (!open) status = Z_STREAM_ERROR;
        row.resize(w * (rgb ? 3 : 4) + 1);
        written = out.size();
        out.resize(written + w * h / 4 + 1024);
    }
    ~Deflater() {
        if (open) deflateEnd(&z);
    }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    // row holds the next row (after its filter byte, 0).
    void deflateRow() {
        if (status != Z_OK || rows >= height) return;
        row[0] = 0;
        z.next_in = row.data();
        z.avail_in = static_cast<uInt>(row.size());
        const int flush = ++rows == height ? Z_FINISH : Z_NO_FLUSH;
        do {
            if (out.size() - written < 64 * 1024) out.resize(out.size() + out.size() / 2 + 64 * 1024);
            z.next_out = out.data() + written;
            z.avail_out = static_cast<uInt>(out.size() - written);
            status = deflate(&z, flush);
            written = out.size() - z.avail_out;
        } while (status == Z_OK && (z.avail_in > 0 || (flush == Z_FINISH && status != Z_STREAM_END)));
    }
    std::vector<std::uint8_t> finish() {
        if (status != Z_STREAM_END) return {};
        out.resize(written);
        closeChunk(out, idat);
        closeChunk(out, openChunk(out, "IEND"));
        return std::move(out);
    }
};

PngRowEncoder::PngRowEncoder(int width, int height, PixelOrder order) : m_order(order) {
    if (width <= 0 || height <= 0) return;
    // Written with alpha, as a drawn screen nearly always has some below full
    // (blending rounds it down): a file whose every pixel turns out opaque
    // is rewritten without it at the end.
    m_deflater = std::make_unique<Deflater>(static_cast<std::size_t>(width), static_cast<std::size_t>(height), false);
}

PngRowEncoder::~PngRowEncoder() = default;

bool PngRowEncoder::addRows(const std::uint8_t* pixels, int pitch, int count) {
    if (!m_deflater || !pixels || count < 0 || pitch < static_cast<int>(m_deflater->width) * 4) return false;
    Deflater& d = *m_deflater;
    if (d.rows + static_cast<std::size_t>(count) > d.height) return false;
    const bool little = std::endian::native == std::endian::little;
    const bool argb = m_order == PixelOrder::Argb;
    for (int y = 0; y < count; ++y) {
        const std::uint8_t* src = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        std::uint8_t* o = d.row.data() + 1;
        if (!argb)
            std::memcpy(o, src, d.width * 4);
        else if (little)
            for (std::size_t x = 0; x < d.width; ++x, o += 4, src += 4)
                o[0] = src[2], o[1] = src[1], o[2] = src[0], o[3] = src[3];
        else
            for (std::size_t x = 0; x < d.width; ++x, o += 4, src += 4)
                o[0] = src[1], o[1] = src[2], o[2] = src[3], o[3] = src[0];
        for (std::size_t i = 4; i <= d.width * 4; i += 4) m_alpha &= d.row[i];
        d.deflateRow();
    }
    return d.status == Z_OK || d.status == Z_STREAM_END;
}

std::vector<std::uint8_t> PngRowEncoder::finish() {
    if (!m_deflater) return {};
    std::vector<std::uint8_t> file = m_deflater->finish();
    if (file.empty() || m_alpha != 0xFF) return file;
    // Every pixel opaque: the same rows without alpha, read back from the
    // rows deflated with it.
    const std::size_t width = m_deflater->width, height = m_deflater->height;
    const std::size_t at = m_deflater->idat;
    const std::uint8_t* data = file.data() + at + 4;
    const std::size_t length = be32(file.data() + at - 4);
    Deflater rgb(width, height, true);
    std::vector<std::uint8_t> rgba(width * 4 + 1);
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return {};
    z.next_in = const_cast<std::uint8_t*>(data);
    z.avail_in = static_cast<uInt>(length);
    int status = Z_OK;
    for (std::size_t y = 0; y < height && (status == Z_OK || status == Z_STREAM_END); ++y) {
        z.next_out = rgba.data();
        z.avail_out = static_cast<uInt>(rgba.size());
        while (z.avail_out > 0 && status == Z_OK) status = inflate(&z, Z_NO_FLUSH);
        if (z.avail_out > 0) break;
        for (std::size_t x = 0; x < width; ++x) std::memcpy(rgb.row.data() + 1 + 3 * x, rgba.data() + 1 + 4 * x, 3);
        rgb.deflateRow();
    }
    inflateEnd(&z);
    return rgb.rows == height ? rgb.finish() : std::vector<std::uint8_t>{};
}

std::vector<std::uint8_t> encodePngPixels(const std::uint8_t* pixels, int width, int height, int pitch,
                                          PixelOrder order) {
    if (!pixels || width <= 0 || height <= 0 || pitch < width * 4) return {};
    const std::size_t w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    const auto rowAt = [&](std::size_t y) { return pixels + y * static_cast<std::size_t>(pitch); };
    // Where R, G, B and A lie in a pixel's four bytes: ARGB8888 words are in
    // the machine's order.
    const bool little = std::endian::native == std::endian::little;
    const bool argb = order == PixelOrder::Argb;
    const std::size_t R = !argb ? 0 : little ? 2 : 1, G = !argb ? 1 : little ? 1 : 2, B = !argb ? 2 : little ? 0 : 3,
                      A = !argb || little ? 3 : 0;
    std::uint8_t alpha = 0xFF;
    for (std::size_t y = 0; y < h; ++y) {
        const std::uint8_t* src = rowAt(y);
        for (std::size_t i = A; i < w * 4; i += 4) alpha &= src[i];
    }
    // A screen has no see-through pixel: three bytes a pixel, a quarter less to pack.
    const bool rgb = alpha == 0xFF;
    // A row at a time, so a screenshot needs no second copy of the screen.
    PngRowEncoder::Deflater d(w, h, rgb);
    for (std::size_t y = 0; y < h && d.status == Z_OK; ++y) {
        const std::uint8_t* src = rowAt(y);
        std::uint8_t* o = d.row.data() + 1;
        if (rgb && !argb) {
            for (std::size_t x = 0; x < w; ++x, o += 3, src += 4) o[0] = src[0], o[1] = src[1], o[2] = src[2];
        } else if (rgb && little) {
            for (std::size_t x = 0; x < w; ++x, o += 3, src += 4) o[0] = src[2], o[1] = src[1], o[2] = src[0];
        } else if (rgb) {
            for (std::size_t x = 0; x < w; ++x, o += 3, src += 4) o[0] = src[R], o[1] = src[G], o[2] = src[B];
        } else if (!argb) {
            std::memcpy(o, src, w * 4);
        } else {
            for (std::size_t x = 0; x < w; ++x, o += 4, src += 4) o[0] = src[R], o[1] = src[G], o[2] = src[B], o[3] = src[A];
        }
        d.deflateRow();
    }
    return d.finish();
}

} // namespace engine
