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
#include <vector>

namespace engine {

class PixelRuns {
public:
    struct Run {
        std::uint32_t pixel = 0;
        std::uint32_t end = 0; // the x just past its last pixel
    };

    // A picture is held so only when it is at least this many pixels
    // (smaller ones cost little as pixels, and are often drawn stretched)
    // and has at most one run for every kPixelsPerRun of its pixels.
    static constexpr std::size_t kFromPixels = 64u << 10;
    static constexpr std::size_t kPixelsPerRun = 16;

    // The picture of a PNG file's bytes in this form; null when it is not one
    // to hold so (too small, a see-through pixel, too many runs) or the file
    // is not one our PNG reader takes (the texture path reads or reports it).
    static std::unique_ptr<PixelRuns> fromPng(std::span<const std::uint8_t> file);

    int width() const { return m_width; }
    int height() const { return m_height; }
    std::size_t runCount() const { return m_runs.size(); }

    // Writes the part of width x height pixels at (x, y) of the picture (all
    // inside it) to rows pitch bytes apart from to on.
    void fill(int x, int y, int width, int height, std::uint8_t* to, int pitch) const;

private:
    friend class PixelRunsBuilder;
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t> m_rows; // each row's first run
    std::vector<Run> m_runs;           // a row's runs end at its width
};

} // namespace engine
