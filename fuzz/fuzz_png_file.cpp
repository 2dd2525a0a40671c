// A picture's file on any bytes, as they come and with every chunk's CRC made
// to hold (so that a change reaches what the chunks hold, the stored runs
// among them): our PNG reader decodes it whole and a row at a time, and reads
// it as runs, stored in the file or built from its pixels. Whatever runs it
// gives fill every row, whole and from its middle, without reading outside
// them (the sanitizers watch); runs built from the pixels fill what the whole
// decode gives.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include <zlib.h>

#include "engine/sdl/pixel_runs.h"
#include "engine/sdl/png_codec.h"
#include "fuzz/FuzzSupport.h"

namespace {

using engine::PixelRuns;

// Larger pictures are refused before their room is asked (a fuzzed header
// may say 16384 x 16384).
constexpr std::size_t kMostPixels = std::size_t{1} << 22;

std::uint32_t be32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

std::vector<std::uint8_t> withCrcsThatHold(std::span<const std::uint8_t> file) {
    std::vector<std::uint8_t> out(file.begin(), file.end());
    for (std::size_t at = 8; at + 12 <= out.size();) {
        const std::size_t length = be32(&out[at]);
        if (length > out.size() - at - 12) break;
        const auto crc = static_cast<std::uint32_t>(crc32(0, &out[at + 4], static_cast<uInt>(length + 4)));
        for (int i = 0; i < 4; ++i) out[at + 8 + length + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
        at += 12 + length;
    }
    return out;
}

// Every row of the runs, whole and from a third of the width on; each whole
// row held against the decode's when given.
void fillRows(const PixelRuns& runs, const std::vector<std::uint8_t>* decoded) {
    const auto w = static_cast<std::size_t>(runs.width());
    std::vector<std::uint8_t> row(w * 4);
    for (int y = 0; y < runs.height(); ++y) {
        runs.fill(0, y, runs.width(), 1, row.data(), runs.width() * 4);
        if (decoded)
            fuzzsupport::check(std::memcmp(row.data(), decoded->data() + static_cast<std::size_t>(y) * w * 4, w * 4) == 0,
                               "runs built from the pixels fill what the decode gives");
        const int from = runs.width() / 3;
        runs.fill(from, y, runs.width() - from, 1, row.data(), runs.width() * 4);
    }
}

void readEveryWay(std::span<const std::uint8_t> file) {
    std::vector<std::uint8_t> pixels;
    const engine::PngDecoded whole = engine::decodePng(file, engine::PixelOrder::Argb, [&](int w, int h) -> engine::PngTarget {
        const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
        if (n > kMostPixels) return {};
        pixels.assign(n * 4, 0);
        return {pixels.data(), w * 4, pixels.size()};
    });
    engine::readPngRows(
        file, [](int w, int h, int) { return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) <= kMostPixels; },
        [](const std::uint8_t*, const std::uint8_t*) { return true; });
    const engine::PngInfo info = engine::readPngInfo(file, PixelRuns::kChunkType);
    if (info.result != engine::PngDecode::Done || static_cast<std::size_t>(info.width) * static_cast<std::size_t>(info.height) > kMostPixels)
        return;
    if (const std::unique_ptr<PixelRuns> runs = PixelRuns::fromPng(file)) fillRows(*runs, nullptr);
    if (const std::unique_ptr<PixelRuns> built = PixelRuns::fromPngPixels(file))
        fillRows(*built, whole.result == engine::PngDecode::Done ? &pixels : nullptr);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    readEveryWay(file);
    const std::vector<std::uint8_t> fixed = withCrcsThatHold(file);
    if (!std::equal(fixed.begin(), fixed.end(), file.begin())) readEveryWay(fixed);
    return 0;
}
