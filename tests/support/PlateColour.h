#pragma once
// The colour a text is read against: the images drawn before it (tree order)
// whose rectangle holds the centre of its lines, each its tint times the mean
// of its picture's middle, laid over the ones below by their alpha.
#include <optional>
#include <vector>

#include "engine/gameobject.h"
#include "engine/resources.h"
#include "engine/sdl/rgba_image.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/support/ScreenRects.h"

namespace testsupport {

// Tint times the mean of the picture's middle half (a sliced plate's face, not its rim).
inline engine::Color meanColour(const engine::Image& img) {
    engine::Color tint = img.color();
    const auto s = img.sprite();
    if (!s) return tint;
    const std::optional<engine::RgbaImage> png = engine::loadPng(s->file);
    if (!png || png->empty()) return tint;
    double r = 0, g = 0, b = 0, a = 0;
    int n = 0;
    for (int y = png->height / 4; y < png->height * 3 / 4; ++y)
        for (int x = png->width / 4; x < png->width * 3 / 4; ++x) {
            const engine::Rgba p = png->at(x, y);
            const double pa = p.a / 255.0;
            r += p.r / 255.0 * pa;
            g += p.g / 255.0 * pa;
            b += p.b / 255.0 * pa;
            a += pa;
            ++n;
        }
    if (n == 0 || a <= 0) return {tint.r, tint.g, tint.b, 0};
    return {float(r / a) * tint.r, float(g / a) * tint.g, float(b / a) * tint.b, float(a / n) * tint.a};
}

inline engine::Color colourBehind(const engine::Text& text) {
    const Box lines = linesBoxOf(text);
    const float cx = (lines.x0 + lines.x1) / 2, cy = (lines.y0 + lines.y1) / 2;
    const engine::GameObject* root = &text.gameObject();
    while (root->parent()) root = root->parent();
    std::vector<const engine::Image*> under;
    root->visit(false, [&](const engine::GameObject& o) {
        if (&o == &text.gameObject()) return false;
        const auto* img = o.getComponent<engine::Image>();
        if (img && img->enabled()) {
            const Box b = boxOf(o);
            if (cx >= b.x0 && cx <= b.x1 && cy >= b.y0 && cy <= b.y1) under.push_back(img);
        }
        return true;
    });
    engine::Color c{1, 1, 1, 1};
    for (const engine::Image* img : under) {
        const engine::Color m = meanColour(*img);
        c = {c.r * (1 - m.a) + m.r * m.a, c.g * (1 - m.a) + m.g * m.a, c.b * (1 - m.a) + m.b * m.a, 1};
    }
    return c;
}

} // namespace testsupport
