// The tutorial's guide mask as the player sees it: four dimming bands that
// meet around the hole without a seam, headless and in a window alike. The
// hole sits at fractional pixels, as it does over the board.
#include <SDL.h>

#include <cmath>
#include <cstdlib>

#include "engine/sdl/event_pump.h"
#include "engine/sdl/window.h"
#include "engine/sdl/window_loop.h"
#include "framework/widgets/GuideHighlightMask.h"
#include "tests/render/render_fixture.h"

namespace test {
namespace {

struct HoleCase {
    const char* name;
    engine::Vec2 centre, size; // design space
};

const HoleCase kHoles[] = {
    {"OverTheBoard", {359.6f, 484.7f}, {171.3f, 150.4f}},
    {"NearTheRightEdge", {650.25f, 1027.5f}, {99.5f, 60.25f}},
    {"Whole", {360, 640}, {200, 200}},
};

class GuideMaskDrawing : public RenderTest {
protected:
    // A white screen dimmed by the mask except in the hole.
    void build(const HoleCase& hole) {
        engine::GameObject* root = canvas("Canvas");
        box(root, "white", {360, 640}, {720, 1280}, engine::Color(1, 1, 1));
        auto* mask = testsupport::stretchedWidget(root, "mask")->addComponent<zorvUI::GuideHighlightMask>();
        mask->setColor({0, 0, 0, 0.74f});
        engine::GameObject* h = testsupport::centredWidget(root, "hole", hole.centre, hole.size);
        driver.step(); // the mask finds "Canvas"
        mask->setClip(engine::RectTransform::of(*h), false);
        m_hole = hole;
    }
    // Whether a pixel of an image of width w (design scaled to it) lies on or
    // beside the hole's edge, where smoothing may differ.
    bool besideTheEdge(int x, int y, int w) const {
        const float s = static_cast<float>(w) / engine::Application::kDesignWidth;
        const float left = (m_hole.centre.x - m_hole.size.x / 2) * s, right = (m_hole.centre.x + m_hole.size.x / 2) * s;
        const float top = (engine::Application::kDesignHeight - m_hole.centre.y - m_hole.size.y / 2) * s;
        const float bottom = (engine::Application::kDesignHeight - m_hole.centre.y + m_hole.size.y / 2) * s;
        const auto near1 = [](float a, float edge) { return std::fabs(a + 0.5f - edge) < 1.5f; };
        const bool inRows = y + 0.5f > top - 1.5f && y + 0.5f < bottom + 1.5f;
        const bool inCols = x + 0.5f > left - 1.5f && x + 0.5f < right + 1.5f;
        return (inRows && (near1(x, left) || near1(x, right))) || (inCols && (near1(y, top) || near1(y, bottom)));
    }
    bool inTheHole(int x, int y, int w) const {
        const float s = static_cast<float>(w) / engine::Application::kDesignWidth;
        const float px = x + 0.5f, py = engine::Application::kDesignHeight * s - (y + 0.5f);
        return std::fabs(px / s - m_hole.centre.x) < m_hole.size.x / 2 &&
               std::fabs(py / s - m_hole.centre.y) < m_hole.size.y / 2;
    }

    HoleCase m_hole;
};

class GuideMaskHeadless : public GuideMaskDrawing, public ::testing::WithParamInterface<HoleCase> {};

TEST_P(GuideMaskHeadless, EveryPixelOutsideTheHoleIsDimmed) {
    build(GetParam());
    engine::RgbaImage shot = frame();
    const engine::Rgba dimmed{66, 66, 66, 255}; // white under black at 0.74
    int undimmed = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            if (besideTheEdge(x, y, shot.width)) continue;
            const engine::Rgba want = inTheHole(x, y, shot.width) ? kWhite : dimmed;
            if (near(shot.at(x, y), want, 16)) continue;
            if (undimmed++ == 0) firstX = x, firstY = y;
        }
    EXPECT_EQ(undimmed, 0) << "first at (" << firstX << ", " << firstY << ") from the top left";
}

INSTANTIATE_TEST_SUITE_P(Holes, GuideMaskHeadless, ::testing::ValuesIn(kHoles),
                         [](const auto& p) { return std::string(p.param.name); });

// Under a display (tools/xvfb-run-tests.sh): the window's own renderer, not the
// software one, draws the same pixels as headless.
class WindowGuideMask : public GuideMaskDrawing, public ::testing::WithParamInterface<HoleCase> {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
        GuideMaskDrawing::SetUp();
    }
};

TEST_P(WindowGuideMask, DrawsWhatTheHeadlessRendererDraws) {
    build(GetParam());
    makeTarget(360, 640);
    engine::RgbaImage headless = frame();
    engine::WindowOptions options;
    options.width = 360;
    options.height = 640;
    auto window = engine::WindowTarget::open(options);
    ASSERT_TRUE(window);
    engine::RgbaImage windowed;
    {
        engine::SceneRenderer renderer(*window);
        engine::EventPump pump(*window);
        engine::WindowLoop loop(renderer.painter(), pump, [&renderer](engine::Painter&) { renderer.draw(); });
        ASSERT_TRUE(loop.step());
        windowed = renderer.capture();
    }
    window.reset();
    ASSERT_EQ(windowed.width, headless.width);
    ASSERT_EQ(windowed.height, headless.height);
    int differ = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < headless.height; ++y)
        for (int x = 0; x < headless.width; ++x) {
            if (besideTheEdge(x, y, headless.width) || near(headless.at(x, y), windowed.at(x, y), 16)) continue;
            if (differ++ == 0) firstX = x, firstY = y;
        }
    EXPECT_EQ(differ, 0) << "first at (" << firstX << ", " << firstY << ") from the top left";
}

INSTANTIATE_TEST_SUITE_P(WindowHoles, WindowGuideMask, ::testing::ValuesIn(kHoles),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace test
