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
#include "engine/sdl/cpu_features.h"
#include "engine/sdl/png_codec.h"

namespace engine {
namespace {

#if defined(CATRACKS_RUNS_AVX2)
bool hasAvx2() { return cpu::hasAvx2(); }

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

static_assert(sizeof(PixelRuns::Run) == 8, "runs are stored as two words each");

std::uint32_t le32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}

// A stored word where it lies (a file's bytes need not be aligned).
std::uint32_t word(const std::uint8_t* p) {
    if constexpr (std::endian::native == std::endian::little) {
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    } else {
        return le32(p);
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
        m_rows.reserve(static_cast<std::size_t>(height));
        return true;
    }

    // A row like the one above shares its runs; past the runs allowed for
    // the rows read so far (and one busy row more), the picture is not one
    // to hold so and the read stops.
    bool row(const std::uint8_t* row, const std::uint8_t* above) {
        const std::size_t width = static_cast<std::size_t>(m_out.m_width), stride = width * m_bpp;
        if (above && std::memcmp(row, above, stride) == 0) {
            m_rows.push_back(m_rows.back());
            return true;
        }
        m_rows.push_back(static_cast<std::uint32_t>(m_runs.size()));
        for (std::size_t x = 0; x < width;) {
            const std::uint8_t* p = row + x * m_bpp;
            const std::uint32_t alpha = m_bpp == 4 ? p[3] : 0xFF;
            if (alpha != 0xFF) return false;
            const std::size_t end = runEnd(row, x, stride);
            m_runs.push_back({(alpha << 24) | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2],
                              static_cast<std::uint32_t>(end)});
            x = end;
        }
        return m_runs.size() <= m_rows.size() * width / PixelRuns::kPixelsPerRun + width;
    }

    // The runs read, in their stored form.
    void finish();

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
    std::vector<std::uint32_t> m_rows; // each row's first run
    std::vector<PixelRuns::Run> m_runs;
};

std::unique_ptr<PixelRuns> PixelRuns::fromPng(std::span<const std::uint8_t> file, std::string_view name) {
    std::vector<std::uint8_t> bytes(file.begin(), file.end());
    return takeFromPng(bytes, name);
}

std::unique_ptr<PixelRuns> PixelRuns::takeFromPng(std::vector<std::uint8_t>& file, std::string_view name) {
    const PngInfo info = readPngInfo(file, kChunkType);
    if (info.result != PngDecode::Done) return nullptr;
    const auto pixels = static_cast<std::size_t>(info.width) * static_cast<std::size_t>(info.height);
    if (pixels < kFromPixels) return nullptr;
    if (info.cooked == PngCooked::Fresh && storedHolds(info.cookedData, info.width, info.height)) {
        auto runs = std::make_unique<PixelRuns>();
        runs->m_width = info.width;
        runs->m_height = info.height;
        runs->m_count = le32(info.cookedData.data() + 4);
        runs->m_rowsAt = static_cast<std::size_t>(info.cookedData.data() - file.data()) + 8;
        runs->m_bytes = std::move(file);
        file.clear();
        return runs;
    }
    // A developer who edited the art by hand learns why it reads slower.
    if (info.cooked != PngCooked::None)
        Log::warning("pixel runs: " + std::string(name.empty() ? "a picture" : name) + " stores runs that " +
                     (info.cooked == PngCooked::Stale ? "were made from other pixels" : "are damaged") +
                     "; its pixels are read instead");
    return fromPngPixels(file);
}

void PixelRunsBuilder::finish() {
    const std::uint32_t head[2] = {PixelRuns::kStoredForm, static_cast<std::uint32_t>(m_runs.size())};
    std::vector<std::uint8_t>& out = m_out.m_bytes;
    out.clear();
    out.reserve(8 + 4 * m_rows.size() + 8 * m_runs.size());
    putWords(out, head, 2);
    putWords(out, m_rows.data(), m_rows.size());
    putWords(out, m_runs.data(), 2 * m_runs.size());
    m_out.m_rowsAt = 8;
    m_out.m_count = m_runs.size();
}

// The stored form comes from a file: every count is held against the data's
// length and the runs the builder allows, and every row must be a row of runs
// the builder could have made (its runs in order, ending at the width, none
// see-through; a row like the one above sharing its runs), so that fill reads
// nothing outside them.
bool PixelRuns::storedHolds(std::span<const std::uint8_t> data, int width, int height) {
    const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    if (data.size() < 8 || le32(data.data()) != kStoredForm) return false;
    const std::size_t count = le32(data.data() + 4);
    if (count == 0 || count > h * w / kPixelsPerRun + w || data.size() != 8 + 4 * h + 8 * count) return false;
    const std::uint8_t* rows = data.data() + 8;
    const std::uint8_t* runs = rows + 4 * h;
    std::size_t next = 0; // the first run no row has taken yet
    std::uint32_t above = 0;
    for (std::size_t y = 0; y < h; ++y) {
        const std::uint32_t first = word(rows + 4 * y);
        if (y && first == above) continue;
        above = first;
        if (first != next) return false;
        for (std::uint32_t at = 0; at < w; ++next) {
            if (next == count) return false;
            const std::uint32_t pixel = word(runs + 8 * next), end = word(runs + 8 * next + 4);
            if (end <= at || end > w || pixel >> 24 != 0xFF) return false;
            at = end;
        }
    }
    return next == count;
}

std::vector<std::uint8_t> PixelRuns::stored() const {
    const auto from = m_bytes.begin() + static_cast<std::ptrdiff_t>(m_rowsAt - 8);
    return {from, from + static_cast<std::ptrdiff_t>(8 + 4 * static_cast<std::size_t>(m_height) + 8 * m_count)};
}

bool PixelRuns::operator==(const PixelRuns& o) const {
    return m_width == o.m_width && m_height == o.m_height && m_count == o.m_count &&
           std::memcmp(rows(), o.rows(), 4 * static_cast<std::size_t>(m_height) + 8 * m_count) == 0;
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
    builder.finish();
    return runs;
}

void PixelRuns::fill(int x, int y, int width, int height, std::uint8_t* to, int pitch) const {
    const auto x0 = static_cast<std::uint32_t>(x), x1 = static_cast<std::uint32_t>(x + width);
    const std::uint8_t* rowsAt = rows();
    const std::uint8_t* runsAt = runs();
    for (int line = 0; line < height; ++line, to += pitch) {
        const std::uint8_t* run = runsAt + 8 * static_cast<std::size_t>(word(rowsAt + 4 * static_cast<std::size_t>(y + line)));
        while (word(run + 4) <= x0) run += 8;
        auto* out = reinterpret_cast<std::uint32_t*>(to);
        for (std::uint32_t at = x0; at < x1; run += 8) {
            const std::uint32_t end = std::min(word(run + 4), x1);
            fillWords(out, end - at, word(run));
            out += end - at;
            at = end;
        }
    }
}

} // namespace engine
