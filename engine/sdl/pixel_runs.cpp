#include "engine/sdl/pixel_runs.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h> // AVX2, used only when the processor has it
#define CATRACKS_RUNS_AVX2 1
#endif
#endif

#include <algorithm>
#include <cstring>

#include "engine/sdl/png_codec.h"

namespace engine {
namespace {

#if defined(CATRACKS_RUNS_AVX2)
bool hasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// From byte i on, 32 bytes a step while each is the same as the byte bpp
// after it: where the first step with a change starts.
__attribute__((target("avx2"))) std::size_t alikeAvx2(const std::uint8_t* row, std::size_t i, std::size_t bpp, std::size_t stride) {
    for (; i + bpp + 32 <= stride; i += 32) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + i + bpp));
        if (static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(a, b))) != 0xFFFFFFFFu) break;
    }
    return i;
}

__attribute__((target("avx2"))) void fillAvx2(std::uint32_t* to, std::size_t n, std::uint32_t pixel) {
    const __m256i eight = _mm256_set1_epi32(static_cast<int>(pixel));
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i), eight);
    for (; i < n; ++i) to[i] = pixel;
}
#endif

void fillWords(std::uint32_t* to, std::size_t n, std::uint32_t pixel) {
#if defined(CATRACKS_RUNS_AVX2)
    if (n >= 8 && hasAvx2()) {
        fillAvx2(to, n, pixel);
        return;
    }
#endif
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
    for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), four);
#endif
    for (; i < n; ++i) to[i] = pixel;
}

} // namespace

// Builds the runs from the file's rows as they are read.
class PixelRunsBuilder {
public:
    explicit PixelRunsBuilder(PixelRuns& runs) : m_out(runs) {}

    bool start(int width, int height, int bpp) {
        const auto pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        if (pixels < PixelRuns::kFromPixels) return false;
        m_out.m_width = width;
        m_out.m_height = height;
        m_bpp = static_cast<std::size_t>(bpp);
        m_out.m_rows.reserve(static_cast<std::size_t>(height));
        return true;
    }

    // A row like the one above shares its runs; past the runs allowed for
    // the rows read so far (and one busy row more), the picture is not one
    // to hold so and the read stops.
    bool row(const std::uint8_t* row, const std::uint8_t* above) {
        const std::size_t width = static_cast<std::size_t>(m_out.m_width), stride = width * m_bpp;
        std::vector<PixelRuns::Run>& runs = m_out.m_runs;
        if (above && std::memcmp(row, above, stride) == 0) {
            m_out.m_rows.push_back(m_out.m_rows.back());
            return true;
        }
        m_out.m_rows.push_back(static_cast<std::uint32_t>(runs.size()));
        for (std::size_t x = 0; x < width;) {
            const std::uint8_t* p = row + x * m_bpp;
            const std::uint32_t alpha = m_bpp == 4 ? p[3] : 0xFF;
            if (alpha != 0xFF) return false;
            const std::size_t end = runEnd(row, x, stride);
            runs.push_back({(alpha << 24) | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2],
                            static_cast<std::uint32_t>(end)});
            x = end;
        }
        return runs.size() <= m_out.m_rows.size() * width / PixelRuns::kPixelsPerRun + width;
    }

private:
    // The first pixel after x that differs from the one before it (width
    // when none does): each byte is held against the same byte of the pixel
    // before, 32 or 16 at a time.
    std::size_t runEnd(const std::uint8_t* row, std::size_t x, std::size_t stride) const {
        std::size_t i = x * m_bpp; // byte i + bpp is held against byte i
#if defined(CATRACKS_RUNS_AVX2)
        if (hasAvx2()) i = alikeAvx2(row, i, m_bpp, stride);
#endif
#if defined(__SSE2__)
        for (; i + m_bpp + 16 <= stride; i += 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i + m_bpp));
            const unsigned same = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, b)));
            if (same != 0xFFFF) return (i + static_cast<std::size_t>(__builtin_ctz(~same))) / m_bpp + 1;
        }
#endif
        for (; i + m_bpp < stride; ++i)
            if (row[i] != row[i + m_bpp]) return i / m_bpp + 1;
        return stride / m_bpp;
    }

    PixelRuns& m_out;
    std::size_t m_bpp = 0;
};

std::unique_ptr<PixelRuns> PixelRuns::fromPng(std::span<const std::uint8_t> file) {
    auto runs = std::make_unique<PixelRuns>();
    PixelRunsBuilder builder(*runs);
    const PngDecoded d = readPngRows(
        file, [&](int width, int height, int bpp) { return builder.start(width, height, bpp); },
        [&](const std::uint8_t* row, const std::uint8_t* above) { return builder.row(row, above); });
    if (d.result != PngDecode::Done) return nullptr;
    runs->m_runs.shrink_to_fit();
    return runs;
}

void PixelRuns::fill(int x, int y, int width, int height, std::uint8_t* to, int pitch) const {
    const auto x0 = static_cast<std::uint32_t>(x), x1 = static_cast<std::uint32_t>(x + width);
    for (int line = 0; line < height; ++line, to += pitch) {
        const Run* run = m_runs.data() + m_rows[static_cast<std::size_t>(y + line)];
        while (run->end <= x0) ++run;
        auto* out = reinterpret_cast<std::uint32_t*>(to);
        for (std::uint32_t at = x0; at < x1; ++run) {
            const std::uint32_t end = std::min(run->end, x1);
            fillWords(out, end - at, run->pixel);
            out += end - at;
            at = end;
        }
    }
}

} // namespace engine
