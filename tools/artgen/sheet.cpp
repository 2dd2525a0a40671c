/*
 * Lays pictures out in a grid of square cells, left to right and then down, and saves the result
 * as one PNG. The whole sheet is first filled with an opaque checkerboard, then each picture is
 * shrunk, centred in its cell and blended over it. Cells left over in the last row keep the bare
 * pattern.
 */
#include "tools/artgen/sheet.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/canvas.h"

namespace artgen {

std::string writeSheet(const std::vector<Picture>& pictures, int cell, const std::string& file) {
    if (pictures.empty()) return "nothing to put on the sheet";
    int columns = std::max(1, std::min(static_cast<int>(pictures.size()), 8));
    // Rounds up, so 19 pictures in 8 columns take 3 rows.
    int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
    int W = columns * cell, H = rows * cell;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(W * H) * 4);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            // A checkerboard shows where pictures are see-through.
            std::uint8_t v = ((x / 12 + y / 12) % 2) ? 205 : 225;
            std::uint8_t* px = &out[static_cast<std::size_t>(y * W + x) * 4];
            px[0] = px[1] = px[2] = v;
            px[3] = 255;
        }
    }
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Picture& p = pictures[i];
        int cx = static_cast<int>(i) % columns * cell, cy = static_cast<int>(i) / columns * cell;
        // Fits the longer side into the cell less 4 pixels and never enlarges. A 256x128 picture
        // in a cell of 132 gets k 0.5, becomes 128x64 and sits 2 from the left and 34 from the
        // top. The cell must be larger than 4, since k is a divisor below.
        float k = std::min(1.0f, static_cast<float>(cell - 4) / static_cast<float>(std::max(p.width, p.height)));
        int w = std::max(1, static_cast<int>(static_cast<float>(p.width) * k)), h = std::max(1, static_cast<int>(static_cast<float>(p.height) * k));
        int ox = cx + (cell - w) / 2, oy = cy + (cell - h) / 2;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Takes the nearest source pixel without averaging; the clamp stops float rounding
                // from stepping past the last column.
                int sx = std::min(p.width - 1, static_cast<int>(static_cast<float>(x) / k));
                int sy = std::min(p.height - 1, static_cast<int>(static_cast<float>(y) / k));
                const std::uint8_t* s = &p.rgba[static_cast<std::size_t>(sy * p.width + sx) * 4];
                std::uint8_t* d = &out[static_cast<std::size_t>((oy + y) * W + ox + x) * 4];
                float a = s[3] / 255.0f;
                // Only colour is blended; the sheet's own alpha stays 255.
                for (int j = 0; j < 3; ++j) d[j] = static_cast<std::uint8_t>(std::lround(s[j] * a + d[j] * (1 - a)));
            }
        }
    }
    return savePng(out, W, H, file);
}

} // namespace artgen
