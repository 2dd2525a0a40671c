/*
 * Checks the triangles that fillTriangles makes for a partly filled image. Each case in the table
 * is judged by the total area, by one point that must be covered and one that must not, and by uv
 * matching position. Separate tests take amounts outside 0 to 1 and a wide rectangle. The y axis
 * points up, so a small y is the bottom.
 */
#include "engine/sdl/fill_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Adds half the absolute cross product of each triangle, so winding doesn't matter and an empty
// list gives 0. Overlapping triangles count twice, which lets the area check notice them.
float area(const std::vector<FillVertex>& tris) {
    float sum = 0;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        Vec2 a = tris[i].position, b = tris[i + 1].position, c = tris[i + 2].position;
        sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return sum;
}

// A point is inside a triangle when it isn't strictly on different sides of two edges. This works
// for either winding, and a point on an edge counts as covered.
bool covers(const std::vector<FillVertex>& tris, Vec2 p) {
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        Vec2 a = tris[i].position, b = tris[i + 1].position, c = tris[i + 2].position;
        auto side = [](Vec2 u, Vec2 v, Vec2 w) { return (v.x - u.x) * (w.y - u.y) - (w.x - u.x) * (v.y - u.y); };
        float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
        bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

struct FillCase {
    const char* name;
    ImageFill fill;
    Vec2 inside;  // 0..1 of the square
    Vec2 outside;
};

class FillShape : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillShape, ShowsTheAmountFromTheOrigin) {
    const FillCase& c = GetParam();
    const Rect rect{100, 200, 40, 40};
    auto tris = fillTriangles(rect, c.fill);
    // Turns a share of the square into a position: {0.1, 0.5} becomes (104, 220).
    auto at = [&](Vec2 q) { return Vec2{rect.x + q.x * rect.width, rect.y + q.y * rect.height}; };
    // Every case sweeps a multiple of 45 degrees, where the shown share equals the amount.
    EXPECT_NEAR(area(tris), c.fill.amount * rect.width * rect.height, 1.0f);
    EXPECT_TRUE(covers(tris, at(c.inside)));
    EXPECT_FALSE(covers(tris, at(c.outside)));
    // The uv must be the vertex's own share of the rectangle, so the picture is cut off and not
    // squeezed: at x 112 uv.x has to be 0.3.
    for (const FillVertex& v : tris) {
        EXPECT_NEAR(v.position.x, rect.x + v.uv.x * rect.width, 1e-3);
        EXPECT_NEAR(v.position.y, rect.y + v.uv.y * rect.height, 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Methods, FillShape,
    ::testing::Values(
        FillCase{"HorizontalLeft", {FillMethod::Horizontal, 0, 0.3f, true}, {0.1f, 0.5f}, {0.5f, 0.5f}},
        FillCase{"HorizontalRight", {FillMethod::Horizontal, 1, 0.3f, true}, {0.9f, 0.5f}, {0.5f, 0.5f}},
        FillCase{"VerticalBottom", {FillMethod::Vertical, 0, 0.5f, true}, {0.5f, 0.2f}, {0.5f, 0.8f}},
        FillCase{"VerticalTop", {FillMethod::Vertical, 1, 0.25f, true}, {0.5f, 0.9f}, {0.5f, 0.6f}},
        // The clock face: from twelve o'clock, a quarter clockwise is the upper right.
        FillCase{"Radial360TopClockwise", {FillMethod::Radial360, 2, 0.25f, true}, {0.75f, 0.75f}, {0.25f, 0.75f}},
        FillCase{"Radial360TopCounter", {FillMethod::Radial360, 2, 0.25f, false}, {0.25f, 0.75f}, {0.75f, 0.75f}},
        FillCase{"Radial360BottomHalf", {FillMethod::Radial360, 0, 0.5f, true}, {0.2f, 0.5f}, {0.8f, 0.5f}},
        FillCase{"Radial360ThreeQuarters", {FillMethod::Radial360, 2, 0.75f, true}, {0.2f, 0.2f}, {0.2f, 0.8f}},
        FillCase{"Radial180Bottom", {FillMethod::Radial180, 0, 0.5f, true}, {0.2f, 0.8f}, {0.8f, 0.8f}},
        FillCase{"Radial90LowerLeft", {FillMethod::Radial90, 0, 0.5f, true}, {0.2f, 0.8f}, {0.8f, 0.2f}},
        FillCase{"Radial90LowerLeftCounter", {FillMethod::Radial90, 0, 0.5f, false}, {0.8f, 0.2f}, {0.2f, 0.8f}},
        FillCase{"Radial90UpperRight", {FillMethod::Radial90, 2, 0.5f, true}, {0.8f, 0.2f}, {0.2f, 0.8f}}),
    [](const ::testing::TestParamInfo<FillCase>& p) { return std::string(p.param.name); });

TEST(FillGeometry, EndsAndBadAmounts) {
    Rect rect{0, 0, 10, 20};
    EXPECT_TRUE(fillTriangles(rect, {FillMethod::Radial360, 0, 0, true}).empty());
    EXPECT_TRUE(fillTriangles(rect, {FillMethod::Horizontal, 0, -1, true}).empty());
    // NaN fails every ordered comparison, so a plain test for amounts at or below zero would let
    // it through.
    EXPECT_TRUE(fillTriangles(rect, {FillMethod::Radial90, 0, std::nanf(""), true}).empty());
    EXPECT_NEAR(area(fillTriangles(rect, {FillMethod::Radial360, 1, 1, true})), 200, 1e-3);
    // An amount of 7 acts as 1 and gives the full 10 * 20 = 200.
    EXPECT_NEAR(area(fillTriangles(rect, {FillMethod::Radial180, 3, 7, false})), 200, 1e-3);
    // An out-of-range origin wraps instead of reading past a table.
    EXPECT_NEAR(area(fillTriangles(rect, {FillMethod::Radial90, 9, 0.5f, true})), 100, 0.5f);
}

TEST(FillGeometry, NonSquareRectsSweepInTheirOwnSquare) {
    // Worked out in the 0..1 square: an eighth of a turn reaches the corner
    // of a wide bar just as it does on a square.
    Rect wide{0, 0, 300, 30};
    auto tris = fillTriangles(wide, {FillMethod::Radial360, 0, 0.125f, false});
    // The sweep ends on the line from the centre to the lower right corner. At x 200, two thirds
    // across, that line is a third of the way up, at y 10, so y 5 is covered and y 12 isn't.
    EXPECT_TRUE(covers(tris, {200, 5}));
    EXPECT_FALSE(covers(tris, {200, 12}));
    for (float amount : {0.125f, 0.375f, 0.5f, 0.875f})
        EXPECT_NEAR(area(fillTriangles(wide, {FillMethod::Radial360, 2, amount, true})), amount * 9000, 20) << amount;
}

} // namespace
} // namespace engine
