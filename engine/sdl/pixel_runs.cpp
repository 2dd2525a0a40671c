#include "engine/sdl/pixel_runs.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h> // AVX2, used only when the processor has it
#define CATRACKS_RUNS_AVX2 1
#endif
#endif

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "engine/log.h"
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

std::unique_ptr<PixelRuns> PixelRuns::fromPng(std::span<const std::uint8_t> file, std::string_view name) {
    const PngInfo info = readPngInfo(file, kChunkType);
    if (info.result != PngDecode::Done) return nullptr;
    const auto pixels = static_cast<std::size_t>(info.width) * static_cast<std::size_t>(info.height);
    if (pixels < kFromPixels) return nullptr;
    if (info.cooked == PngCooked::Fresh)
        if (std::unique_ptr<PixelRuns> runs = fromStored(info.cookedData, info.width, info.height)) return runs;
    // A developer who edited the art by hand learns why it reads slower.
    if (info.cooked != PngCooked::None)
        Log::warning("pixel runs: " + std::string(name.empty() ? "a picture" : name) + " stores runs that " +
                     (info.cooked == PngCooked::Stale ? "were made from other pixels" : "are damaged") +
                     "; its pixels are read instead");
    return fromPngPixels(file);
}

namespace {

static_assert(sizeof(PixelRuns::Run) == 8, "runs are stored as two words each");

std::uint32_t le32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}

// n 32-bit little-endian words to the machine's order.
void readWords(const std::uint8_t* from, void* to, std::size_t n) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(to, from, 4 * n);
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t v = le32(from + 4 * i);
            std::memcpy(static_cast<std::uint8_t*>(to) + 4 * i, &v, 4);
        }
    }
}

void putWords(std::vector<std::uint8_t>& out, const void* from, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t v;
        std::memcpy(&v, static_cast<const std::uint8_t*>(from) + 4 * i, 4);
        for (int b = 0; b < 4; ++b) out.push_back(static_cast<std::uint8_t>(v >> (8 * b)));
    }
}

} // namespace

// The stored form comes from a file: every count is held against the data's
// length and the runs the builder allows, and every row must be a row of runs
// the builder could have made (its runs in order, ending at the width, none
// see-through; a row like the one above sharing its runs), so that fill reads
// nothing outside them.
std::unique_ptr<PixelRuns> PixelRuns::fromStored(std::span<const std::uint8_t> data, int width, int height) {
    const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    if (data.size() < 8 || le32(data.data()) != kStoredForm) return nullptr;
    const std::size_t count = le32(data.data() + 4);
    if (count == 0 || count > h * w / kPixelsPerRun + w || data.size() != 8 + 4 * h + 8 * count) return nullptr;
    auto runs = std::make_unique<PixelRuns>();
    runs->m_width = width;
    runs->m_height = height;
    runs->m_rows.resize(h);
    runs->m_runs.resize(count);
    readWords(data.data() + 8, runs->m_rows.data(), h);
    readWords(data.data() + 8 + 4 * h, runs->m_runs.data(), 2 * count);
    std::size_t next = 0; // the first run no row has taken yet
    for (std::size_t y = 0; y < h; ++y) {
        const std::uint32_t first = runs->m_rows[y];
        if (y && first == runs->m_rows[y - 1]) continue;
        if (first != next) return nullptr;
        for (std::uint32_t at = 0; at < w; ++next) {
            if (next == count) return nullptr;
            const Run& run = runs->m_runs[next];
            if (run.end <= at || run.end > w || run.pixel >> 24 != 0xFF) return nullptr;
            at = run.end;
        }
    }
    if (next != count) return nullptr;
    return runs;
}

std::vector<std::uint8_t> PixelRuns::stored() const {
    std::vector<std::uint8_t> out;
    out.reserve(8 + 4 * m_rows.size() + 8 * m_runs.size());
    const std::uint32_t head[2] = {kStoredForm, static_cast<std::uint32_t>(m_runs.size())};
    putWords(out, head, 2);
    putWords(out, m_rows.data(), m_rows.size());
    putWords(out, m_runs.data(), 2 * m_runs.size());
    return out;
}

std::vector<std::uint8_t> PixelRuns::storeInPng(std::span<const std::uint8_t> file) {
    const std::unique_ptr<PixelRuns> runs = fromPngPixels(file);
    if (!runs) return {};
    return withCookedChunk(file, kChunkType, runs->stored());
}

std::unique_ptr<PixelRuns> PixelRuns::fromPngPixels(std::span<const std::uint8_t> file) {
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
