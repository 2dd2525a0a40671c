#pragma once
// The visible part of a partly filled image (progress bars, cooldown clocks)
// as triangles. Worked out in the image's own 0..1 square and then stretched
// onto the rectangle, so a fill amount means the same share on any shape.
#include <vector>

#include "engine/math.h"
#include "engine/ui/fill_method.h"

namespace engine {

// Where the fill starts, by method:
//   Horizontal: 0 left, 1 right          Vertical: 0 bottom, 1 top
//   Radial90:   0 lower-left, 1 upper-left, 2 upper-right, 3 lower-right (the pivot corner)
//   Radial180:  0 bottom, 1 left, 2 top, 3 right (the edge whose middle is the pivot)
//   Radial360:  0 bottom, 1 right, 2 top, 3 left (the direction the sweep starts at)
struct ImageFill {
    FillMethod method = FillMethod::Horizontal;
    int origin = 0;
    float amount = 1;      // 0..1
    bool clockwise = true; // radial methods only
};

struct FillVertex {
    Vec2 position; // design space
    Vec2 uv;       // 0..1, v up
};

// Three vertices per triangle; empty when nothing shows.
std::vector<FillVertex> fillTriangles(const Rect& rect, const ImageFill& fill);

} // namespace engine
