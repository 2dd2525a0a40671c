#pragma once
// Maps the portrait design space onto a drawing surface of any pixel size:
// uniform scale, centred, with bars on the spare sides. Design space has its
// origin at the lower left and y up (like engine::Rect); pixels start at the
// upper left with y down. A value type, recomputed when the surface resizes.
#include "engine/application.h"
#include "engine/math.h"

namespace engine {

// A rectangle in surface pixels, upper-left origin.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool empty() const { return width <= 0 || height <= 0; }
    constexpr bool operator==(const PixelRect&) const = default;
    PixelRect intersect(const PixelRect& o) const;
};

struct PixelSize {
    int width = 0, height = 0;
    constexpr bool operator==(const PixelSize&) const = default;
};

struct Letterbox {
    int pixelWidth = Application::kDesignWidth;
    int pixelHeight = Application::kDesignHeight;
    float designWidth = Application::kDesignWidth;
    float designHeight = Application::kDesignHeight;
    float scale = 1;
    // Upper-left pixel of the design area; whole pixels so its edges are sharp.
    float offsetX = 0;
    float offsetY = 0;

    static Letterbox fit(PixelSize size) { return fit(size.width, size.height); }
    static Letterbox fit(int pixelWidth, int pixelHeight,
                         float designWidth = Application::kDesignWidth,
                         float designHeight = Application::kDesignHeight);

    Vec2 toPixel(Vec2 design) const;
    Vec2 toDesign(Vec2 pixel) const;
    // Design rectangle (lower-left corner) to pixels; fractional edges.
    Rect toPixelRect(const Rect& design) const;
    // The same rectangle with its edges rounded outwards to whole pixels.
    PixelRect toPixelBounds(const Rect& design) const;
    // Where the design area lies on the surface.
    PixelRect designArea() const;
    bool insideDesign(Vec2 pixel) const;
};

} // namespace engine
