// The shipped widgets demo: it loads cleanly, holds every widget kind, its
// sections do not overlap, its texts fit their boxes, and it reacts to taps.
#include <set>

#include "app/script_player.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "tests/render/render_fixture.h"

namespace test {
namespace {

using engine::GameObject;
using engine::Rect;

// Loads the demo scene from the game's assets into a fresh world before each test, then checks it
// from several sides: log records, drawn pixels, widget counts, section rectangles, text sizes and
// reactions to input. SetUp keeps the canvas and the number of logged problems for the tests to
// use. Tests that read pixels must call frame() first, because at() and countUnlike() look at the
// last captured picture. Taps and typing go in through engine::Input and take effect as the driver
// steps.
class WidgetsDemoTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Has to follow the base SetUp, which points the resources at the test data.
        engine::Resources::setRoot(CATRACKS_ASSETS);
        // Created before the load so that it hears the load and the first two frames. It ends with
        // SetUp, so the findings are copied into members.
        engine::LogCapture log;
        ASSERT_TRUE(engine::Engine::loadSceneNow("widgets_demo"));
        driver.step(2);
        m_problems = log.count(engine::LogLevel::Warning) + log.count(engine::LogLevel::Error);
        // Keeps the text of the first warning or error, to show when the count is not zero.
        for (const auto& r : log.records())
            if (r.level >= engine::LogLevel::Warning) m_firstProblem = m_firstProblem.empty() ? r.text : m_firstProblem;
        m_canvas = app::findNodeByPath("Canvas");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use m_canvas
        // without a check.
        ASSERT_NE(m_canvas, nullptr);
    }

    template <class T>
    std::size_t count() const {
        return m_canvas->getComponentsInChildren<T>(true).size();
    }
    static Rect screenRect(const GameObject& o) {
        // Corners 0 and 2 are opposite ends of a diagonal, which is enough for an upright
        // rectangle. A rotated node would not be measured correctly.
        auto c = o.getComponent<engine::RectTransform>()->worldCorners();
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
    // The comparisons are strict, so sections that merely touch do not overlap: with a ending at x
    // 100 and b starting at x 100, 100 < 100 is false.
    static bool overlap(const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
    // Tapping a node as the input script would, and letting the tap land.
    void tap(const std::string& path) {
        GameObject* o = app::findNodeByPath(path);
        // Leaves only this helper; the calling test goes on after the failure.
        ASSERT_NE(o, nullptr) << path;
        engine::Vec2 p = app::screenPointOf(*o);
        // Press and release are both queued before the world moves, and the two steps below let
        // them play out.
        engine::Input::pressFinger(0, p);
        engine::Input::releaseFinger(0, p);
        driver.step(2);
    }

    std::size_t m_problems = 0;
    std::string m_firstProblem;
    GameObject* m_canvas = nullptr;
};

TEST_F(WidgetsDemoTest, LoadsWithoutAWarningAndDrawsEverySection) {
    EXPECT_EQ(m_problems, 0u) << m_firstProblem;
    // Fills the picture and the draw list that the checks below read.
    frame();
    EXPECT_GT(countUnlike({0, 0, 720, 1280}, kBlack), 720 * 1280 * 9 / 10); // nothing left undrawn
    EXPECT_GT(countUnlike({100, 1210, 520, 50}, engine::Rgba{0x5a, 0x4a, 0x66, 255}), 500); // the title's ink
    EXPECT_GT(m_renderer->lastDrawList().count(engine::DrawKind::TextLine), 25u);
}

TEST_F(WidgetsDemoTest, HoldsEveryWidgetKind) {
    EXPECT_GE(count<engine::Text>(), 20u);
    // Collects the distinct image types, so it does not matter which image shows which.
    std::set<engine::ImageType> types;
    for (auto* i : m_canvas->getComponentsInChildren<engine::Image>(true)) types.insert(i->type());
    EXPECT_TRUE(types.count(engine::ImageType::Simple));
    EXPECT_TRUE(types.count(engine::ImageType::Sliced));
    EXPECT_TRUE(types.count(engine::ImageType::Filled));
    EXPECT_GE(count<engine::Button>(), 3u);
    EXPECT_EQ(count<engine::Toggle>(), 1u);
    EXPECT_EQ(count<engine::Slider>(), 1u);
    EXPECT_EQ(count<engine::ScrollRect>(), 1u);
    EXPECT_EQ(count<engine::InputField>(), 1u);
    EXPECT_GE(count<engine::HorizontalLayoutGroup>(), 1u);
    EXPECT_GE(count<engine::VerticalLayoutGroup>(), 2u);
    EXPECT_EQ(count<engine::GridLayoutGroup>(), 1u);
    EXPECT_GE(count<engine::RectMask2D>(), 1u);
    EXPECT_GE(count<engine::CanvasGroup>(), 1u);
    EXPECT_EQ(count<engine::SkeletonGraphic>(), 1u);
    EXPECT_EQ(count<engine::ParticleSystem>(), 1u);
    bool chinese = false, english = false;
    for (auto* t : m_canvas->getComponentsInChildren<engine::Text>(true)) {
        chinese = chinese || t->text().find("\xE7\x8C\xAB") != std::string::npos; // 猫
        english = english || t->text().find("cats") != std::string::npos;
    }
    EXPECT_TRUE(chinese);
    EXPECT_TRUE(english);
}

TEST_F(WidgetsDemoTest, SectionsSitOnTheScreenWithoutOverlapping) {
    std::vector<std::pair<std::string, Rect>> sections;
    // Takes the canvas's direct children as the sections; what lies inside them is not compared.
    for (std::size_t i = 0; i < m_canvas->childCount(); ++i) {
        const GameObject* s = m_canvas->child(i);
        sections.emplace_back(s->name(), screenRect(*s));
    }
    // Keeps the loops below from passing on an empty or nearly empty canvas.
    ASSERT_GE(sections.size(), 9u);
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const Rect& r = sections[i].second;
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= 720 && r.y + r.height <= 1280) << sections[i].first;
        // Starting at i + 1 tries each pair once and never a section against itself.
        for (std::size_t j = i + 1; j < sections.size(); ++j)
            EXPECT_FALSE(overlap(r, sections[j].second)) << sections[i].first << " and " << sections[j].first;
    }
}

TEST_F(WidgetsDemoTest, EveryTextFitsItsBox) {
    for (auto* t : m_canvas->getComponentsInChildren<engine::Text>(true)) {
        if (t->text().empty()) continue;
        engine::Vec2 size = t->rectTransform().size();
        std::string where = t->gameObject().pathFromRoot() + " '" + t->text() + "'";
        // One unit of slack allows for rounding in the measured sizes.
        EXPECT_LE(t->preferredHeight(), size.y + 1) << where;
        // Text that may overflow sideways is also held to its box by its preferred width. Wrapped
        // text could prefer more than the box offers, so for it the laid-out lines below decide.
        if (t->horizontalOverflow() == engine::HorizontalWrapMode::Overflow) {
            EXPECT_LE(t->preferredWidth(), size.x + 1) << where;
        }
        for (const auto& line : t->layoutLines()) EXPECT_LE(line.width, size.x + 1) << where;
    }
}

TEST_F(WidgetsDemoTest, TapsReachTheControls) {
    auto* toggle = app::findNodeByPath("Canvas/controls/toggle")->getComponent<engine::Toggle>();
    // The toggle must start on, or finding it off after the tap would prove nothing.
    ASSERT_TRUE(toggle->isOn());
    tap("Canvas/controls/toggle");
    EXPECT_FALSE(toggle->isOn());
    frame();
    // The check's node still gives the place to look at after the toggle has gone off.
    engine::Vec2 check = app::screenPointOf(*app::findNodeByPath("Canvas/controls/toggle/box/check"));
    engine::Rgba seen = at(check.x, check.y);
    // The box without its check (perhaps tinted as the pointer left it), no green.
    EXPECT_TRUE(near(seen, engine::Rgba{0xe3, 0xdc, 0xea, 255}, 24)) << int(seen.r) << "," << int(seen.g) << "," << int(seen.b);

    // The field is tapped before the text is typed, and one step then delivers the text. No
    // picture is needed, so the driver steps without frame().
    tap("Canvas/input/field");
    engine::Input::typeText("Mimi");
    driver.step();
    EXPECT_EQ(app::findNodeByPath("Canvas/input/field")->getComponent<engine::InputField>()->text(), "Mimi");
}

} // namespace
} // namespace test
