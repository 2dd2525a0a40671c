// The screen transitions at their entry pose, after the entry and after the exit.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "tests/framework/ui/screen_fixture.h"

using engine::GameObject;
using engine::Vec3;
using zorv::UI::BaseUI;
using zorv::UI::screenTweenType;
using zorv::UI::UIManager;

namespace {

// The ids under which the fixture registers its two prefabs.
constexpr int kMain = 2, kPop = 1001;
// The screen is 720 x 1280, so half its width is 360 and two thirds of its height about 853.33.
constexpr float kHalfW = 360, kTwoThirdsH = 1280.0f * 2 / 3;

// The animated node ("bg", at rest at (0, 0) with scale 1) and its halves
// ("left" at x -150, "right" at x 150).
struct Pose {
    Vec3 node;
    // The x scale stands for the whole scale; the other axes are not compared.
    float scale;
    float left, right;
};

// One kind of transition with the poses expected after the first frame, once the entry has ended,
// and at the moment the exit reports its end.
struct Transition {
    const char* name;
    screenTweenType type;
    Pose entry, opened, closed;
};

class TransitionTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        manager({{kMain, "Prefab/ui/MainScreen"}, {kPop, "Prefab/ui/PopDialog"}});
    }
    // Needs a screen with Canvas/bg and its two halves: the lookups are not checked, so another
    // prefab would crash here.
    static Pose pose(BaseUI* screen) {
        GameObject* bg = screen->gameObject().find("Canvas/bg");
        return {bg->transform().localPosition(), bg->transform().localScale().x,
                bg->find("left")->transform().localPosition().x, bg->find("right")->transform().localPosition().x};
    }
    static void expectPose(const Pose& got, const Pose& want, const char* when) {
        // Adds the pose's name to each failure below, since the same checks run for three poses.
        SCOPED_TRACE(when);
        EXPECT_NEAR(got.node.x, want.node.x, 0.01f);
        EXPECT_NEAR(got.node.y, want.node.y, 0.01f);
        EXPECT_NEAR(got.scale, want.scale, 1e-4f);
        EXPECT_NEAR(got.left, want.left, 0.01f);
        EXPECT_NEAR(got.right, want.right, 0.01f);
    }
};

// The parameter is added in a subclass so that the target tests can share the fixture without one.
class ScreenTransition : public TransitionTest, public ::testing::WithParamInterface<Transition> {};

TEST_P(ScreenTransition, ReachesItsPoses) {
    const Transition& t = GetParam();
    BaseUI* dialog = UIManager::LoadDialg(kPop);
    // Setting the type after opening is early enough, because the entry starts on the next frame.
    dialog->m_tweenType = t.type; // set by the template in the game
    driver.step();
    expectPose(pose(dialog), t.entry, "entry pose");
    seconds(0.7f);
    expectPose(pose(dialog), t.opened, "opened");
    bool closed = false;
    Pose atClose{};
    dialog->showExitAnimation([&] {
        closed = true;
        // Taken inside the callback, so it is the pose at the very end of the exit and not that of
        // some later frame.
        atClose = pose(dialog);
    });
    // Without a tween the callback runs inside showExitAnimation, so no time is driven. The others
    // are checked at 0.4 s and 0.6 s, on both sides of the 0.5 s exit.
    if (t.type != zorv::UI::screenTweenType_none) {
        seconds(0.4f);
        EXPECT_FALSE(closed) << "the exit takes 0.5 s";
        seconds(0.2f);
    }
    ASSERT_TRUE(closed);
    expectPose(atClose, t.closed, "closed");
}

const Pose kRest{{0, 0, 0}, 1, -150, 150};

// For the first four kinds the closed pose equals the entry pose. In the _X kinds the node stays
// half a screen aside and the halves move: for lTor_X both go to -150 + 360 = 210, for rTol_X to
// -150 - 360 = -510. On closing both return to -150, so the right half does not get back to its
// own 150.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ScreenTransition,
    ::testing::Values(
        Transition{"upTodown", zorv::UI::screenTweenType_upTodown, {{0, kTwoThirdsH, 0}, 1, -150, 150}, kRest,
                   {{0, kTwoThirdsH, 0}, 1, -150, 150}},
        Transition{"sale", zorv::UI::screenTweenType_sale, {{0, 0, 0}, 0, -150, 150}, kRest,
                   {{0, 0, 0}, 0, -150, 150}},
        Transition{"lTor", zorv::UI::screenTweenType_lTor, {{-kHalfW, 0, 0}, 1, -150, 150}, kRest,
                   {{-kHalfW, 0, 0}, 1, -150, 150}},
        Transition{"rTol", zorv::UI::screenTweenType_rTol, {{kHalfW, 0, 0}, 1, -150, 150}, kRest,
                   {{kHalfW, 0, 0}, 1, -150, 150}},
        // The halves both go to child 0's x moved by half the screen width.
        Transition{"lTor_X", zorv::UI::screenTweenType_lTor_X, {{-kHalfW, 0, 0}, 1, -150, 150},
                   {{-kHalfW, 0, 0}, 1, -150 + kHalfW, -150 + kHalfW},
                   {{-kHalfW, 0, 0}, 1, -150, -150}},
        Transition{"rTol_X", zorv::UI::screenTweenType_rTol_X, {{kHalfW, 0, 0}, 1, -150, 150},
                   {{kHalfW, 0, 0}, 1, -150 - kHalfW, -150 - kHalfW},
                   {{kHalfW, 0, 0}, 1, -150, -150}},
        Transition{"none", zorv::UI::screenTweenType_none, kRest, kRest, kRest}),
    [](const ::testing::TestParamInfo<Transition>& p) { return std::string(p.param.name); });

class TargetTransition : public TransitionTest {};

TEST_F(TargetTransition, GrowsFromTheMainScreensObjectAndShrinksBackThere) {
    // The main screen must be open first, as the dialog looks up the object to grow from on it.
    UIManager::loadView(kMain);
    BaseUI* dialog = UIManager::LoadDialg(kPop);
    dialog->m_tweenType = zorv::UI::screenTweenType_target;
    driver.step();
    // btn_shop sits at (-200, 480) from the canvas centre: "top" at y 500, the button 20 below.
    const Vec3 start{-200, 480, 0};
    expectPose(pose(dialog), {start, 0.25f, -150, 150}, "entry pose");
    // The start point is kept on the dialog; the exit below ends at the same place, but at scale
    // 0.1, not the 0.25 of the entry.
    EXPECT_EQ(dialog->m_startPos, start);
    seconds(0.7f);
    expectPose(pose(dialog), kRest, "opened");
    bool closed = false;
    Pose atClose{};
    dialog->showExitAnimation([&] {
        closed = true;
        atClose = pose(dialog);
    });
    // The checks at 0.2 s and 0.4 s lie on both sides of the 0.3 s exit.
    seconds(0.2f);
    EXPECT_FALSE(closed) << "the exit takes 0.3 s";
    seconds(0.2f);
    ASSERT_TRUE(closed);
    expectPose(atClose, {start, 0.1f, -150, 150}, "closed");
}

TEST_F(TargetTransition, WithoutTheNamedObjectItGrowsInPlaceAndClosesAtOnce) {
    engine::LogCapture log;
    BaseUI* dialog = UIManager::LoadDialg(kPop); // no main screen is open
    dialog->m_tweenType = zorv::UI::screenTweenType_target;
    driver.step();
    EXPECT_TRUE(log.contains("no main screen 'GameUI(Clone)'"));
    expectPose(pose(dialog), {{0, 0, 0}, 0.25f, -150, 150}, "entry pose");
    seconds(0.7f);
    expectPose(pose(dialog), kRest, "opened");
    engine::Handle<BaseUI> gone(dialog);
    UIManager::DestoryView(dialog);
    // No time is driven after the close: with no object to shrink to, the exit animation is
    // skipped.
    EXPECT_FALSE(gone);
}

TEST_F(TargetTransition, AMissingChildOrModeIsLoggedToo) {
    UIManager::loadView(kMain);
    BaseUI* dialog = UIManager::LoadDialg(kPop);
    dialog->m_tweenType = zorv::UI::screenTweenType_target;
    // The list is indexed by game mode, so a single name serves mode 0 alone. The dialog opened
    // after the switch to mode 1 finds no entry, even though btn_shop exists on the main screen.
    dialog->m_objNameArr = {"btn_gone"};
    engine::LogCapture log;
    driver.step();
    EXPECT_TRUE(log.contains("no 'btn_gone' on GameUI(Clone)"));
    zorv::Global::m_currentGame = zorv::Game_Mode_Decoration; // nothing named for it now
    BaseUI* other = UIManager::LoadDialg(kPop);
    other->m_tweenType = zorv::UI::screenTweenType_target;
    other->m_objNameArr = {"btn_shop"};
    driver.step();
    EXPECT_TRUE(log.contains("no object is named for game mode 1"));
}

} // namespace
