#include "engine/sdl/letterbox.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct FitCase {
    int width, height;
    float scale, offsetX, offsetY;
};

class LetterboxFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFit, ScalesUniformlyAndCentres) {
    const FitCase& c = GetParam();
    Letterbox box = Letterbox::fit(c.width, c.height);
    EXPECT_FLOAT_EQ(box.scale, c.scale);
    EXPECT_FLOAT_EQ(box.offsetX, c.offsetX);
    EXPECT_FLOAT_EQ(box.offsetY, c.offsetY);

    // Design corners land on the design area's corners; y flips.
    Vec2 lowerLeft = box.toPixel({0, 0});
    Vec2 upperRight = box.toPixel({720, 1280});
    EXPECT_FLOAT_EQ(lowerLeft.x, c.offsetX);
    EXPECT_FLOAT_EQ(lowerLeft.y, c.offsetY + 1280 * c.scale);
    EXPECT_FLOAT_EQ(upperRight.x, c.offsetX + 720 * c.scale);
    EXPECT_FLOAT_EQ(upperRight.y, c.offsetY);

    // Window pixel back to the design point, and the other way round.
    for (Vec2 p : {Vec2{0, 0}, Vec2{360, 640}, Vec2{700, 20}, Vec2{13.5f, 1279}}) {
        Vec2 back = box.toDesign(box.toPixel(p));
        EXPECT_NEAR(back.x, p.x, 1e-3) << p.x << "," << p.y;
        EXPECT_NEAR(back.y, p.y, 1e-3) << p.x << "," << p.y;
    }
    PixelRect area = box.designArea();
    EXPECT_EQ(area.x, static_cast<int>(c.offsetX));
    EXPECT_EQ(area.y, static_cast<int>(c.offsetY));
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, LetterboxFit,
                         ::testing::Values(FitCase{720, 1280, 1, 0, 0},       // the design size
                                           FitCase{360, 640, 0.5f, 0, 0},     // half size
                                           FitCase{1440, 1280, 1, 360, 0},    // wide: bars left and right
                                           FitCase{1921, 1080, 0.84375f, 656, 0},
                                           FitCase{720, 1600, 1, 0, 160},     // tall: bars above and below
                                           FitCase{540, 1280, 0.75f, 0, 160}, // narrow and tall
                                           FitCase{1000, 1000, 0.78125f, 218, 0}));

TEST(Letterbox, BarsAreOutsideTheDesign) {
    Letterbox wide = Letterbox::fit(1440, 1280);
    EXPECT_FALSE(wide.insideDesign({100, 640}));
    EXPECT_TRUE(wide.insideDesign({720, 640}));
    EXPECT_FALSE(wide.insideDesign({1400, 640}));
    Vec2 inBar = wide.toDesign({100, 640});
    EXPECT_LT(inBar.x, 0); // still mapped, so a drag off the edge keeps moving

    Letterbox tall = Letterbox::fit(720, 1600);
    EXPECT_FALSE(tall.insideDesign({360, 100}));
    EXPECT_TRUE(tall.insideDesign({360, 800}));
    EXPECT_NEAR(tall.toDesign({360, 160}).y, 1280, 1e-3); // the top of the design area
}

TEST(Letterbox, RectsMapWithTheirLowerLeftCorner) {
    Letterbox box = Letterbox::fit(720, 1280);
    PixelRect r = box.toPixelBounds({10, 1100, 100, 100});
    EXPECT_EQ(r, (PixelRect{10, 80, 100, 100}));
    Letterbox half = Letterbox::fit(360, 640);
    EXPECT_EQ(half.toPixelBounds({10, 1100, 100, 100}), (PixelRect{5, 40, 50, 50}));
    // Fractional edges round outwards.
    EXPECT_EQ(half.toPixelBounds({1, 1, 1, 1}), (PixelRect{0, 639, 1, 1}));
}

TEST(Letterbox, MinimisedWindowStaysInvertible) {
    Letterbox box = Letterbox::fit(0, 0);
    EXPECT_GT(box.scale, 0);
    Vec2 d = box.toDesign({0, 0});
    EXPECT_TRUE(std::isfinite(d.x) && std::isfinite(d.y));
    EXPECT_TRUE(box.designArea().empty());
}

} // namespace
} // namespace engine
