#pragma once
// Where widgets of an overlay screen lie, as the eye sees them: a node's
// rectangle in world units (the corners' bounding box), the part of a text's
// rectangle its lines cover, overlaps and containment with a pixel of slack,
// and the contrast of two colours (WCAG 2 relative luminance).
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/gameobject.h"
#include "engine/math.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace testsupport {

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
};

inline std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "[" << b.x0 << "," << b.y0 << " .. " << b.x1 << "," << b.y1 << "]";
}

inline Box boxOf(const engine::GameObject& o) {
    const auto* rt = o.getComponent<engine::RectTransform>();
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    if (!rt) return {};
    for (engine::Vec3 c : rt->worldCorners()) {
        b.x0 = std::min(b.x0, c.x);
        b.y0 = std::min(b.y0, c.y);
        b.x1 = std::max(b.x1, c.x);
        b.y1 = std::max(b.y1, c.y);
    }
    return b;
}

// The part of a text's box its drawn lines cover, by its alignment.
inline Box linesBoxOf(const engine::Text& t) {
    const Box box = boxOf(t.gameObject());
    const float sx = box.width() / std::max(t.rectTransform().rect().width, 1e-3f);
    const float sy = box.height() / std::max(t.rectTransform().rect().height, 1e-3f);
    float w = 0, h = 0;
    for (const engine::TextLine& l : t.layoutLines()) {
        w = std::max(w, l.width);
        h += l.height;
    }
    w *= sx;
    h *= sy;
    const int anchor = static_cast<int>(t.alignment());
    const int column = anchor % 3, row = anchor / 3;
    const float x0 = column == 0 ? box.x0 : column == 1 ? (box.x0 + box.x1 - w) / 2 : box.x1 - w;
    const float top = row == 0 ? box.y1 : row == 1 ? (box.y0 + box.y1 + h) / 2 : box.y0 + h;
    return {x0, top - h, x0 + w, top};
}

// Overlap area of two boxes, each first shrunk by slack on every side.
inline float overlap(const Box& a, const Box& b, float slack = 1) {
    const float w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0) - 2 * slack;
    const float h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0) - 2 * slack;
    return w > 0 && h > 0 ? w * h : 0;
}

inline bool inside(const Box& inner, const Box& outer, float slack = 1) {
    return inner.x0 >= outer.x0 - slack && inner.y0 >= outer.y0 - slack && inner.x1 <= outer.x1 + slack &&
           inner.y1 <= outer.y1 + slack;
}

inline float luminance(engine::Color c) {
    auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

inline float contrast(engine::Color a, engine::Color b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

} // namespace testsupport
