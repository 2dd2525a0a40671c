// The scene renderer on canvases: where widgets land, what covers what,
// clipping, fading, slicing and filling, checked by pixels of a headless frame.
#include "engine/sdl/scene_renderer.h"

#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "tests/render/render_fixture.h"

namespace test {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

class SceneRendererTest : public RenderTest {};

TEST_F(SceneRendererTest, RedImageLandsWhereItsRectIs) {
    GameObject* c = canvas("Canvas");
    box(c, "red", {200, 1000}, {200, 100}, Color(1, 0, 0));
    frame();
    EXPECT_TRUE(near(at(200, 1000), kRed));
    EXPECT_TRUE(near(at(102, 952), kRed));  // just inside the lower-left corner
    EXPECT_TRUE(near(at(297, 1047), kRed)); // just inside the upper-right corner
    EXPECT_TRUE(near(at(95, 1000), kBlack));
    EXPECT_TRUE(near(at(200, 1055), kBlack));
    EXPECT_TRUE(near(at(360, 640), kBlack));
}

TEST_F(SceneRendererTest, HigherSortOrderCanvasDrawsOnTopWhateverItsAge) {
    GameObject* top = canvas("top", 5);
    box(top, "green", {360, 640}, {200, 200}, Color(0, 1, 0));
    GameObject* below = canvas("below", 1); // created later, sorted lower
    box(below, "red", {400, 640}, {200, 200}, Color(1, 0, 0));
    frame();
    EXPECT_TRUE(near(at(380, 640), kGreen));
    EXPECT_TRUE(near(at(480, 640), kRed)); // the part the green one leaves
}

TEST_F(SceneRendererTest, LaterSiblingsAndChildrenDrawOverEarlierOnes) {
    GameObject* c = canvas("Canvas");
    engine::Image* first = box(c, "first", {300, 600}, {200, 200}, Color(1, 0, 0));
    box(c, "second", {400, 600}, {200, 200}, Color(0, 0, 1));
    frame();
    EXPECT_TRUE(near(at(350, 600), kBlue));
    first->gameObject().setAsLastSibling();
    frame();
    EXPECT_TRUE(near(at(350, 600), kRed));
}

TEST_F(SceneRendererTest, RectMaskClipsItsChildren) {
    GameObject* c = canvas("Canvas");
    GameObject* view = widget(c, "view", {0, 0}, {100, 100});
    view->addComponent<engine::RectMask2D>();
    GameObject* wide = widget(view, "wide", {0, 0}, {400, 60});
    wide->addComponent<engine::Image>()->setColor(Color(1, 0, 0));
    frame();
    EXPECT_TRUE(near(at(360, 640), kRed));
    EXPECT_TRUE(near(at(405, 640), kRed));
    EXPECT_TRUE(near(at(420, 640), kBlack)); // inside the child, outside the mask
    EXPECT_TRUE(near(at(250, 640), kBlack));
}

TEST_F(SceneRendererTest, MaskWithHiddenGraphicStillClips) {
    GameObject* c = canvas("Canvas");
    GameObject* view = widget(c, "view", {0, 0}, {100, 100});
    view->addComponent<engine::Image>()->setColor(Color(0, 1, 0));
    view->addComponent<engine::Mask>()->setShowMaskGraphic(false);
    GameObject* wide = widget(view, "wide", {0, 0}, {400, 20});
    wide->addComponent<engine::Image>()->setColor(Color(1, 0, 0));
    frame();
    EXPECT_TRUE(near(at(360, 640), kRed));
    EXPECT_TRUE(near(at(360, 680), kBlack)); // the mask's own green is not drawn
    EXPECT_TRUE(near(at(430, 640), kBlack));
}

TEST_F(SceneRendererTest, CanvasGroupAlphaMultipliesDownTheTree) {
    GameObject* c = canvas("Canvas");
    GameObject* group = widget(c, "group", {0, 0}, {720, 1280});
    group->addComponent<engine::CanvasGroup>()->setAlpha(0.5f);
    engine::Image* white = box(group, "white", {360, 640}, {100, 100}, Color(1, 1, 1, 0.5f));
    frame();
    EXPECT_TRUE(near(at(360, 640), engine::Rgba{64, 64, 64, 255}, 8)) << int(at(360, 640).r);
    white->setAlpha(1);
    group->getComponent<engine::CanvasGroup>()->setAlpha(0);
    frame();
    EXPECT_TRUE(near(at(360, 640), kBlack));
}

TEST_F(SceneRendererTest, TintMultipliesTheColour) {
    GameObject* c = canvas("Canvas");
    engine::Image* image = box(c, "image", {360, 640}, {100, 100}, Color(1, 1, 1));
    image->setTint(Color(1, 0, 0));
    frame();
    EXPECT_TRUE(near(at(360, 640), kRed));
}

TEST_F(SceneRendererTest, SlicedImageKeepsItsCornersAndStretchesTheMiddle) {
    Scratch dir;
    // 30x30: 10-pixel red corners, green edges, a blue middle.
    std::string file = dir.png("frame.png", 30, 30, [](int x, int y) {
        bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
        if (edgeX && edgeY) return kRed;
        if (edgeX || edgeY) return kGreen;
        return kBlue;
    });
    GameObject* c = canvas("Canvas");
    engine::Image* image = box(c, "framed", {360, 640}, {300, 200}, Color(1, 1, 1));
    image->setSprite(sprite(file, 30, 30, {10, 10, 10, 10}));
    image->setType(engine::ImageType::Sliced);
    frame();
    EXPECT_TRUE(near(at(215, 545), kRed, 40));  // lower-left corner: still 10 wide
    EXPECT_TRUE(near(at(505, 735), kRed, 40));  // upper-right corner
    EXPECT_TRUE(near(at(360, 545), kGreen, 40)); // bottom edge, stretched
    EXPECT_TRUE(near(at(215, 640), kGreen, 40)); // left edge
    EXPECT_TRUE(near(at(360, 640), kBlue, 40));  // the middle
    EXPECT_TRUE(near(at(235, 565), kBlue, 40));  // 25 in: past the corners already
}

TEST_F(SceneRendererTest, MirroredPartsOfPicturesAreMirrored) {
    Scratch dir;
    // Four upright bands, left to right: red, green, blue, white.
    std::string bands = dir.png("bands.png", 40, 10, [](int x, int) {
        return x < 10 ? kRed : x < 20 ? kGreen : x < 30 ? kBlue : kWhite;
    });
    GameObject* c = canvas("Canvas");
    engine::Image* image = box(c, "half", {360, 640}, {400, 100}, Color(1, 1, 1));
    image->setSprite(sprite(bands, 40, 10));
    image->setType(engine::ImageType::Filled);
    image->setFillMethod(engine::FillMethod::Horizontal);
    image->setFillAmount(0.5f); // red and green, on the left
    frame();
    EXPECT_TRUE(near(at(180, 640), kRed, 40));
    EXPECT_TRUE(near(at(340, 640), kGreen, 40));
    EXPECT_TRUE(near(at(400, 640), kBlack));
    image->transform().setLocalScale({-1, 1, 1}); // a mirror: now on the right, red outermost
    frame();
    EXPECT_TRUE(near(at(380, 640), kGreen, 40));
    EXPECT_TRUE(near(at(540, 640), kRed, 40));
    EXPECT_TRUE(near(at(320, 640), kBlack));
}

struct FillCase {
    const char* name;
    engine::ImageType type;
    engine::FillMethod method;
    int origin;
    float amount;
    Vec2 shown;  // a design point that the fill covers; x < 0: none
    Vec2 hidden; // and one it leaves
};

class FilledImageTest : public SceneRendererTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FilledImageTest, ShowsItsShare) {
    Scratch dir;
    std::string white = dir.png("white.png", 8, 8, [](int, int) { return kWhite; });
    GameObject* c = canvas("Canvas");
    engine::Image* image = box(c, "bar", {360, 640}, {400, 200}, Color(1, 1, 1));
    image->setSprite(sprite(white, 8, 8));
    image->setType(GetParam().type);
    image->setFillMethod(GetParam().method);
    image->setFillOrigin(GetParam().origin);
    image->setFillAmount(GetParam().amount);
    frame();
    if (GetParam().shown.x >= 0) {
        EXPECT_TRUE(near(at(GetParam().shown.x, GetParam().shown.y), kWhite)) << GetParam().name;
    }
    EXPECT_TRUE(near(at(GetParam().hidden.x, GetParam().hidden.y), kBlack)) << GetParam().name;
}

// The bar spans x 160..560 and y 540..740.
INSTANTIATE_TEST_SUITE_P(
    Fills, FilledImageTest,
    ::testing::Values(
        FillCase{"leftQuarter", engine::ImageType::Filled, engine::FillMethod::Horizontal, 0, 0.25f, {200, 640}, {300, 640}},
        FillCase{"rightHalf", engine::ImageType::Filled, engine::FillMethod::Horizontal, 1, 0.5f, {500, 640}, {300, 640}},
        FillCase{"bottomThird", engine::ImageType::Filled, engine::FillMethod::Vertical, 0, 0.3f, {360, 560}, {360, 700}},
        // Radial from the top, clockwise, a quarter: the upper right is shown, the upper left not.
        FillCase{"pieQuarter", engine::ImageType::Filled, engine::FillMethod::Radial360, 2, 0.25f, {460, 700}, {260, 700}},
        FillCase{"empty", engine::ImageType::Filled, engine::FillMethod::Horizontal, 0, 0, {-1, 0}, {165, 545}},
        FillCase{"simpleIgnoresAmount", engine::ImageType::Simple, engine::FillMethod::Horizontal, 0, 0, {550, 730}, {150, 640}}),
    [](const ::testing::TestParamInfo<FillCase>& p) { return std::string(p.param.name); });

TEST_F(SceneRendererTest, ScaledAndTurnedWidgetsFollowTheirTransform) {
    GameObject* c = canvas("Canvas");
    engine::Image* image = box(c, "bar", {360, 640}, {200, 20}, Color(1, 0, 0));
    image->transform().setLocalRotationZ(90); // now 20 wide and 200 high
    frame();
    EXPECT_TRUE(near(at(360, 720), kRed));
    EXPECT_TRUE(near(at(440, 640), kBlack));
    image->transform().setLocalRotationZ(0);
    image->transform().setLocalScale({2, 2, 1});
    frame();
    EXPECT_TRUE(near(at(550, 640), kRed)); // 400 wide now
    EXPECT_TRUE(near(at(360, 665), kBlack));
}

TEST_F(SceneRendererTest, InactiveAndDisabledWidgetsAreNotDrawn) {
    GameObject* c = canvas("Canvas");
    engine::Image* off = box(c, "off", {200, 640}, {100, 100}, Color(1, 0, 0));
    off->setEnabled(false);
    engine::Image* hidden = box(c, "hidden", {500, 640}, {100, 100}, Color(1, 0, 0));
    hidden->gameObject().setActive(false);
    frame();
    EXPECT_TRUE(near(at(200, 640), kBlack));
    EXPECT_TRUE(near(at(500, 640), kBlack));
}

// The screen is filled anew each frame, even one that draws nothing on it.
TEST_F(SceneRendererTest, AFrameThatDrawsNothingShowsOnlyItsBackground) {
    GameObject* c = canvas("Canvas");
    engine::Image* red = box(c, "red", {360, 640}, {720, 1280}, Color(1, 0, 0));
    frame();
    EXPECT_TRUE(near(at(360, 640), kRed));
    red->gameObject().setActive(false);
    frame();
    EXPECT_TRUE(near(at(360, 640), kBlack));
}

TEST_F(SceneRendererTest, DesignSpaceIsLetterboxedOntoAnyTarget) {
    makeTarget(1440, 1280); // twice as wide: bars left and right
    GameObject* c = canvas("Canvas");
    box(c, "full", {360, 640}, {720, 1280}, Color(0, 0, 1));
    driver.step();
    engine::RgbaImage shot = m_renderer->capture();
    ASSERT_EQ(shot.width, 1440);
    EXPECT_TRUE(near(shot.at(20, 640), kBlack));   // the left bar
    EXPECT_TRUE(near(shot.at(720, 640), kBlue));   // the design area, centred
    EXPECT_TRUE(near(shot.at(1420, 640), kBlack)); // the right bar
    EXPECT_TRUE(near(shot.at(362, 640), kBlue));
    EXPECT_TRUE(near(shot.at(357, 640), kBlack));
}

} // namespace
} // namespace test
