/*
 * Fits the design area onto a surface and converts points and rectangles between the two spaces.
 * fit chooses the scale and offsets; the other Letterbox methods read them, and the rectangle
 * conversions build on toPixel.
 */
#include "engine/sdl/letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

PixelRect PixelRect::intersect(const PixelRect& o) const {
    // Rectangles that are apart or merely touch give a zero width or height, not a negative one.
    int left = std::max(x, o.x);
    int top = std::max(y, o.y);
    int right = std::min(x + width, o.x + o.width);
    int bottom = std::min(y + height, o.y + o.height);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

Letterbox Letterbox::fit(int pixelWidth, int pixelHeight, float designWidth, float designHeight) {
    Letterbox box;
    box.pixelWidth = std::max(pixelWidth, 0);
    box.pixelHeight = std::max(pixelHeight, 0);
    box.designWidth = designWidth > 0 ? designWidth : static_cast<float>(Application::kDesignWidth);
    box.designHeight = designHeight > 0 ? designHeight : static_cast<float>(Application::kDesignHeight);
    float sx = static_cast<float>(box.pixelWidth) / box.designWidth;
    float sy = static_cast<float>(box.pixelHeight) / box.designHeight;
    // The smaller ratio lets both axes fit. A 100 by 200 design on 300 by 400 pixels has ratios 3
    // and 2, so scale is 2 and offsetX is (300 - 200) / 2 = 50.
    box.scale = std::min(sx, sy);
    if (box.scale <= 0) {
        // A minimised window: keep the mapping invertible.
        box.scale = 1e-6f;
        return box;
    }
    box.offsetX = std::floor((static_cast<float>(box.pixelWidth) - box.designWidth * box.scale) / 2);
    box.offsetY = std::floor((static_cast<float>(box.pixelHeight) - box.designHeight * box.scale) / 2);
    return box;
}

Vec2 Letterbox::toPixel(Vec2 design) const {
    // With that fit, design (10, 150) becomes pixel (50 + 20, (200 - 150) * 2) = (70, 100).
    return {offsetX + design.x * scale, offsetY + (designHeight - design.y) * scale};
}

Vec2 Letterbox::toDesign(Vec2 pixel) const {
    return {(pixel.x - offsetX) / scale, designHeight - (pixel.y - offsetY) / scale};
}

Rect Letterbox::toPixelRect(const Rect& design) const {
    // The upper-left pixel corner is the design rectangle's top edge, because y flips.
    Vec2 topLeft = toPixel({design.x, design.y + design.height});
    return {topLeft.x, topLeft.y, design.width * scale, design.height * scale};
}

PixelRect Letterbox::toPixelBounds(const Rect& design) const {
    Rect p = toPixelRect(design);
    // A negative width or height swaps the edges, so they are sorted before rounding.
    float left = std::min(p.x, p.x + p.width);
    float right = std::max(p.x, p.x + p.width);
    float top = std::min(p.y, p.y + p.height);
    float bottom = std::max(p.y, p.y + p.height);
    // Edges within a hair of a pixel boundary stay on it, so a design rect
    // that maps to whole pixels does not grow by one.
    auto down = [](float v) { return static_cast<int>(std::floor(v + 1e-3f)); };
    // An edge at 20.0005 stays at 20, while one at 20.2 goes to 21.
    auto up = [](float v) { return static_cast<int>(std::ceil(v - 1e-3f)); };
    int x0 = down(left), y0 = down(top);
    return {x0, y0, up(right) - x0, up(bottom) - y0};
}

PixelRect Letterbox::designArea() const {
    return toPixelBounds({0, 0, designWidth, designHeight}).intersect({0, 0, pixelWidth, pixelHeight});
}

bool Letterbox::insideDesign(Vec2 pixel) const {
    Vec2 d = toDesign(pixel);
    return d.x >= 0 && d.x <= designWidth && d.y >= 0 && d.y <= designHeight;
}

} // namespace engine
