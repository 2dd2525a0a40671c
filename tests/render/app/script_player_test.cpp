// Playing input scripts into the world: taps by position and by node path,
// drags, typing, screenshots at the right moments, and steps that cannot run.
#include "app/script_player.h"

#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "tests/render/widget_world.h"

namespace test {
namespace {

using engine::GameObject;

// Plays short scripts against a small world with one button and watches the effects: clicks
// counted by a listener, touches, typed text, and the names of the screenshots asked for. The
// player does not step the world itself. The caller asks beforeFrame(), steps the driver, then
// asks shotsAfter() with the new frame count, and run() wraps that cycle. What is left when the
// frames run out comes from drain().
class ScriptPlayerTest : public WidgetWorldTest {
protected:
    void SetUp() override {
        WidgetWorldTest::SetUp();
        engine::GameObject* panel = widgetAt("panel", {360, 640}, {720, 1280});
        // The button is 100 by 60 around (160, 940), so it spans x 110 to 210 and y 910 to 970. A
        // tap at (150, 950) hits it and one at (600, 100) misses.
        m_button = widgetAt("btn_start", {160, 940}, {100, 60}, panel);
        m_button->addComponent<engine::Image>();
        m_button->addComponent<engine::Button>()->onClick().addListener([this] { ++m_clicks; });
    }
    const char* canvasName() const override { return "Canvas(Clone)"; }

    app::ScriptPlayer player(const std::string& text) {
        std::string error;
        auto script = app::parseInputScript(text, error);
        // EXPECT, not ASSERT, because a helper that returns a value cannot use ASSERT. A script
        // that fails to parse is replaced by an empty one below.
        EXPECT_TRUE(script) << error;
        return app::ScriptPlayer(script ? std::move(*script) : app::InputScript{});
    }
    // Runs the player for a number of frames; the screenshots asked for, by frame.
    std::vector<std::string> run(app::ScriptPlayer& p, int frames) {
        std::vector<std::string> shots;
        for (int i = 0; i < frames; ++i) {
            // These names carry the frame count from before the step, those from shotsAfter the
            // count after it.
            for (auto& s : p.beforeFrame()) shots.push_back(std::to_string(engine::Time::frameCount()) + ":" + s);
            driver.step();
            for (auto& s : p.shotsAfter(engine::Time::frameCount()))
                shots.push_back(std::to_string(engine::Time::frameCount()) + ":" + s);
        }
        return shots;
    }

    GameObject* m_button = nullptr;
    int m_clicks = 0;
};

TEST_F(ScriptPlayerTest, NodePathsStartAtARootWithOrWithoutItsCloneMark) {
    EXPECT_EQ(app::findNodeByPath("Canvas/panel/btn_start"), m_button);
    EXPECT_EQ(app::findNodeByPath("Canvas(Clone)/panel/btn_start"), m_button);
    EXPECT_EQ(app::findNodeByPath("panel/btn_start"), m_button); // under some root
    EXPECT_EQ(app::findNodeByPath("btn_start"), m_button);       // a single name, anywhere
    // A path cannot skip a level: panel stands between the canvas and the button.
    EXPECT_EQ(app::findNodeByPath("Canvas/btn_start"), nullptr);
    EXPECT_EQ(app::findNodeByPath(""), nullptr);
    engine::Vec2 p = app::screenPointOf(*m_button);
    EXPECT_NEAR(p.x, 160, 0.01);
    EXPECT_NEAR(p.y, 940, 0.01);
}

TEST_F(ScriptPlayerTest, TapByNodeClicksAndTakesTwoFrames) {
    auto p = player("tap-node Canvas/panel/btn_start\n");
    run(p, 1);
    EXPECT_EQ(m_clicks, 0); // down
    EXPECT_FALSE(p.finished());
    run(p, 1);
    EXPECT_EQ(m_clicks, 1); // up: the click
    EXPECT_TRUE(p.finished());
}

TEST_F(ScriptPlayerTest, TapByPositionIsInDesignSpace) {
    auto p = player("wait 3\ntap 150 950\ntap 600 100\n");
    run(p, 3);
    EXPECT_EQ(m_clicks, 0);
    // Two taps of two frames each, which uses up the script exactly.
    run(p, 4);
    EXPECT_EQ(m_clicks, 1);
    EXPECT_TRUE(p.finished());
}

TEST_F(ScriptPlayerTest, DragMovesTheFingerEvenlyAndLiftsItAtTheEnd) {
    auto p = player("drag 100 100 200 300 4\n");
    std::vector<engine::Vec2> seen;
    // Steps by hand instead of through run(), since the touch has to be read after each frame.
    for (int i = 0; i < 6; ++i) {
        p.beforeFrame();
        driver.step();
        if (engine::Input::touchCount() > 0) seen.push_back(engine::Input::getTouch(0).position);
    }
    ASSERT_EQ(seen.size(), 6u); // down, four moves, up (the last frame shows the end)
    EXPECT_EQ(seen[0], (engine::Vec2{100, 100}));
    // Four moves cover (100, 200), so each adds (25, 50) and the second one lands on (150, 200).
    EXPECT_EQ(seen[2], (engine::Vec2{150, 200}));
    EXPECT_EQ(seen[5], (engine::Vec2{200, 300}));
    EXPECT_EQ(engine::Input::getTouch(0).phase, engine::TouchPhase::Ended);
    EXPECT_TRUE(p.finished());
}

TEST_F(ScriptPlayerTest, TypedTextArrivesInOneFrame) {
    auto p = player("type hello 猫\n");
    p.beforeFrame();
    driver.step();
    EXPECT_EQ(engine::Input::inputString(), "hello 猫");
}

TEST_F(ScriptPlayerTest, ShotsComeBeforeTheNextFrameOrAfterTheirFrame) {
    auto p = player("shot 0 zero.png\nwait 2\nshot now.png\nshot 3 three.png\nwait 2\nshot end.png\n");
    EXPECT_EQ(p.shotsAfter(0), std::vector<std::string>{"zero.png"});
    std::vector<std::string> shots = run(p, 4);
    // The wait covers frames 1 and 2, so now.png is taken before the third step, at count 2.
    // three.png waits for count 3. The second wait fills frames 3 and 4, which leaves end.png for
    // drain().
    EXPECT_EQ(shots, (std::vector<std::string>{"2:now.png", "3:three.png"}));
    EXPECT_FALSE(p.finished());
    EXPECT_EQ(p.drain(), std::vector<std::string>{"end.png"});
    EXPECT_TRUE(p.finished());
}

TEST_F(ScriptPlayerTest, MissingOrInactiveNodeStopsTheScriptNamingTheLine) {
    auto p = player("wait 1\ntap-node Canvas/panel/btn_gone\ntap 150 950\n");
    run(p, 2);
    EXPECT_TRUE(p.failed());
    EXPECT_EQ(p.error(), "line 2: no node 'Canvas/panel/btn_gone' in the scene");
    run(p, 3);
    EXPECT_EQ(m_clicks, 0); // nothing after the failed step runs

    // An inactive node is still found by its path, so the message differs from that of a missing
    // one.
    m_button->setActive(false);
    auto q = player("tap-node btn_start\n");
    run(q, 1);
    EXPECT_EQ(q.error(), "line 1: node 'btn_start' is not active");
}

} // namespace
} // namespace test
