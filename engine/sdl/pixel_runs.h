#pragma once
// A large opaque picture of few colours (a background, a room) held as runs
// of equal pixels, row by row, a row like the one above it sharing its runs:
// a small part of the room its pixels would take, read from the file with no
// copy of the whole picture, and drawn one pixel to one by filling each run.
// Pixels are ARGB8888 words in the machine's order.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

class PixelRuns {
public:
    struct Run {
        std::uint32_t pixel = 0;
        std::uint32_t end = 0; // the x just past its last pixel
        bool operator==(const Run&) const = default;
    };

    // A picture is held so only when it is at least this many pixels
    // (smaller ones cost little as pixels, and are often drawn stretched)
    // and has at most one run for every kPixelsPerRun of its pixels.
    static constexpr std::size_t kFromPixels = 64u << 10;
    static constexpr std::size_t kPixelsPerRun = 16;

    // The chunk of a PNG file that holds its runs (private, ancillary, unsafe
    // to copy), written by the art generator: the runs are built once, when
    // the art is made, and read at start as they lie.
    static constexpr char kChunkType[5] = "ruNS";

    // The picture of a PNG file's bytes in this form, from the runs it stores
    // when they were made from its pixels, else from its pixels (stored runs
    // that do not hold are warned of, with the file's name); null
    // when it is not one to hold so (too small, a see-through pixel, too many
    // runs) or the file is not one our PNG reader takes (the texture path
    // reads or reports it).
    static std::unique_ptr<PixelRuns> fromPng(std::span<const std::uint8_t> file, std::string_view name = {});
    // The same, the runs the file stores used where they lie in its bytes,
    // which are then taken (file is left empty): no copy of them is made.
    // Runs built from the pixels, or none, leave file as it was.
    static std::unique_ptr<PixelRuns> takeFromPng(std::vector<std::uint8_t>& file, std::string_view name = {});
    // The same from the pixels alone, whatever the file stores.
    static std::unique_ptr<PixelRuns> fromPngPixels(std::span<const std::uint8_t> file);
    // The same file with the runs built from its pixels stored in it; empty
    // when its picture is not one to hold so.
    static std::vector<std::uint8_t> storeInPng(std::span<const std::uint8_t> file);

    int width() const { return m_width; }
    int height() const { return m_height; }
    std::size_t runCount() const { return m_count; }

    // Writes the part of width x height pixels at (x, y) of the picture (all
    // inside it) to rows pitch bytes apart from to on.
    void fill(int x, int y, int width, int height, std::uint8_t* to, int pitch) const;

    // The same picture in the same runs.
    bool operator==(const PixelRuns& o) const;

private:
    friend class PixelRunsBuilder;
    // The stored form: its number, the count of runs, each row's first run,
    // the runs (pixel, end), all 32-bit little-endian words; null unless it
    // is whole and every row's runs end at the width, as fill needs.
    static constexpr std::uint32_t kStoredForm = 1;
    // Whether data (from its form number on) holds runs in the stored form
    // for a picture of width x height that fill can walk.
    static bool storedHolds(std::span<const std::uint8_t> data, int width, int height);
    std::vector<std::uint8_t> stored() const;
    const std::uint8_t* rows() const { return m_bytes.data() + m_rowsAt; }
    const std::uint8_t* runs() const { return m_bytes.data() + m_rowsAt + 4 * static_cast<std::size_t>(m_height); }

    int m_width = 0;
    int m_height = 0;
    std::size_t m_count = 0; // runs
    // The runs in the stored form, from m_rowsAt (each row's first run) on:
    // a file's own bytes, or the form built from its pixels.
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_rowsAt = 0;
};

} // namespace engine
