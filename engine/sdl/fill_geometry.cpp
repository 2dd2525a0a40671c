/*
 * Builds the triangles by cutting the unit square with half-planes. fillTriangles picks the cut:
 * one straight line for the linear methods, or for the radial ones a pivot and starting angle from
 * radialStart, then a run of cones no wider than 90 degrees. emitFan turns each convex piece into
 * triangles on the target rectangle. No state is kept between calls.
 */
#include "engine/sdl/fill_geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using Polygon = std::vector<Vec2>;

// Positive when b lies anticlockwise of a, zero when they are parallel; cone() relies on this
// sign.
float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Keeps the part of a convex polygon where side(p) >= 0 (Sutherland-Hodgman).
template <typename Side>
Polygon clip(const Polygon& in, Side side) {
    Polygon out;
    if (in.empty()) return out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        Vec2 a = in[i];
        Vec2 b = in[(i + 1) % in.size()];
        float sa = side(a), sb = side(b);
        if (sa >= 0) out.push_back(a);
        if ((sa >= 0) != (sb >= 0)) {
            // The two ends lie on different sides, so sa - sb is not zero: sa = 0.3 and sb = -0.7
            // cut the edge at t = 0.3.
            float t = sa / (sa - sb);
            out.push_back(a + (b - a) * t);
        }
    }
    return out;
}

Polygon unitSquare() { return {{0, 0}, {1, 0}, {1, 1}, {0, 1}}; }

Vec2 direction(float degrees) {
    float r = degrees * kDegToRad;
    return {std::cos(r), std::sin(r)};
}

// The unit square seen from centre between two angles (counter-clockwise from
// lo to hi, at most 90 degrees apart so the cone is convex).
Polygon cone(Vec2 centre, float lo, float hi) {
    Vec2 dl = direction(lo), dh = direction(hi);
    Polygon p = clip(unitSquare(), [&](Vec2 q) { return cross(dl, q - centre); });
    return clip(p, [&](Vec2 q) { return -cross(dh, q - centre); });
}

// Pivot and starting angle of a radial fill, for a clockwise sweep.
void radialStart(FillMethod method, int origin, bool clockwise, Vec2& centre, float& start) {
    // The origin indexes the tables below, so it is wrapped into 0..3: 5 becomes 1, and -1 becomes
    // 3 thanks to the + 4, as % keeps a negative sign.
    origin = ((origin % 4) + 4) % 4;
    if (method == FillMethod::Radial360) {
        static constexpr float kStart[4] = {-90, 0, 90, 180};
        centre = {0.5f, 0.5f};
        start = kStart[origin];
        return;
    }
    // Radial90 pivots on a corner, Radial180 on an edge middle; the sweep
    // starts on the side of the inward direction that keeps it inside.
    float inward = 0, half = 0;
    if (method == FillMethod::Radial90) {
        static constexpr Vec2 kCorner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static constexpr float kInward[4] = {45, -45, -135, 135};
        centre = kCorner[origin];
        inward = kInward[origin];
        half = 45;
    } else {
        static constexpr Vec2 kEdge[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static constexpr float kInward[4] = {90, 0, -90, 180};
        centre = kEdge[origin];
        inward = kInward[origin];
        half = 90;
    }
    // Radial90 with origin 0 faces inward at 45: clockwise it starts at 90, along the left edge,
    // and sweeps down to 0; anticlockwise it runs from 0 up to 90.
    start = clockwise ? inward + half : inward - half;
}

void emitFan(const Polygon& poly, const Rect& rect, std::vector<FillVertex>& out) {
    // The point in the square doubles as the uv, so a partial fill crops the picture instead of
    // squeezing it.
    auto vertex = [&](Vec2 q) { return FillVertex{{rect.x + q.x * rect.width, rect.y + q.y * rect.height}, q}; };
    for (std::size_t i = 1; i + 1 < poly.size(); ++i) {
        out.push_back(vertex(poly[0]));
        out.push_back(vertex(poly[i]));
        out.push_back(vertex(poly[i + 1]));
    }
}

} // namespace

std::vector<FillVertex> fillTriangles(const Rect& rect, const ImageFill& fill) {
    std::vector<FillVertex> out;
    // NaN and infinity count as 0; clamp alone would let NaN through.
    float amount = std::clamp(std::isfinite(fill.amount) ? fill.amount : 0.0f, 0.0f, 1.0f);
    if (amount <= 0) return out;
    if (amount >= 1) {
        emitFan(unitSquare(), rect, out);
        return out;
    }
    switch (fill.method) {
    case FillMethod::Horizontal: {
        bool fromLeft = fill.origin != 1;
        emitFan(clip(unitSquare(), [&](Vec2 q) { return fromLeft ? amount - q.x : q.x - (1 - amount); }), rect, out);
        return out;
    }
    case FillMethod::Vertical: {
        bool fromBottom = fill.origin != 1;
        emitFan(clip(unitSquare(), [&](Vec2 q) { return fromBottom ? amount - q.y : q.y - (1 - amount); }), rect, out);
        return out;
    }
    case FillMethod::Radial90:
    case FillMethod::Radial180:
    case FillMethod::Radial360: {
        float range = fill.method == FillMethod::Radial90 ? 90.0f : fill.method == FillMethod::Radial180 ? 180.0f : 360.0f;
        Vec2 centre;
        float start = 0;
        radialStart(fill.method, fill.origin, fill.clockwise, centre, start);
        float sweep = amount * range;
        float lo = fill.clockwise ? start - sweep : start;
        float hi = fill.clockwise ? start : start + sweep;
        // A clockwise Radial360 from origin 0 at amount 0.3 sweeps 108 degrees, giving slices from
        // -198 to -108 and from -108 to -90. The 1e-4 skips a sliver that rounding could leave at
        // the end.
        for (float a = lo; a < hi - 1e-4f; a += 90.0f) emitFan(cone(centre, a, std::min(a + 90.0f, hi)), rect, out);
        return out;
    }
    }
    return out;
}

} // namespace engine
