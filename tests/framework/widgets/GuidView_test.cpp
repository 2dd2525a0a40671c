// The tutorial overlay "Prefab/teachPanel" as screens use it: the hole
// shrinks onto the target, and only then do taps reach it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/GuidView.h"
#include "framework/widgets/GuideHighlightMask.h"
#include "tests/framework/ui/screen_fixture.h"
#include "tests/support/UiBuilders.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using zorv::UI::GuidView;
using zorvUI::GuideHighlightMask;

namespace {

class Guide : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        engine::Resources::setRoot(assetsDir()); // the shipped template and its pictures
        eventSystem();
        canvas = GameObject::create("Canvas");
        canvas->addComponent<engine::Canvas>();
        canvasRect = engine::RectTransform::of(*canvas);
        target = button("btn_target", {100, 200}, {160, 80}, targetClicks);
        button("btn_other", {-200, -300}, {160, 80}, otherClicks);
        panel = engine::Resources::instantiate("Prefab/teachPanel", canvas);
        ASSERT_NE(panel, nullptr);
        guide = panel->getComponent<GuidView>();
        mask = panel->getComponent<GuideHighlightMask>();
        ASSERT_NE(guide, nullptr);
        ASSERT_NE(mask, nullptr);
    }
    GameObject* button(const char* name, Vec2 pos, Vec2 size, int& clicks) {
        return &testsupport::countingButton(canvas, name, pos, clicks, size)->gameObject();
    }
    static void expectNear(Vec3 got, Vec3 want) {
        EXPECT_NEAR(got.x, want.x, 1e-4f);
        EXPECT_NEAR(got.y, want.y, 1e-4f);
        EXPECT_NEAR(got.z, want.z, 1e-4f);
    }
    void tapTarget() { tap({460, 840}); }
    void tapOther() { tap({160, 340}); }
    float ringAlpha() const { return guide->mArrow->find("circle")->getComponent<engine::Image>()->color().a; }
    Vec3 clipScale() const { return guide->mClip->transform().localScale(); }

    GameObject* canvas = nullptr;
    engine::RectTransform* canvasRect = nullptr;
    GameObject* target = nullptr;
    GameObject* panel = nullptr;
    GuidView* guide = nullptr;
    GuideHighlightMask* mask = nullptr;
    int targetClicks = 0, otherClicks = 0;
};

TEST_F(Guide, TheTemplateHoldsWhatTheGuideLooksUp) {
    EXPECT_EQ(panel->name(), "teachPanel(Clone)");
    ASSERT_TRUE(guide->mArrow);
    EXPECT_EQ(guide->mArrow->name(), "arrow");
    ASSERT_NE(guide->mArrow->find("circle"), nullptr);
    EXPECT_NE(guide->mArrow->find("circle")->getComponent<engine::Image>(), nullptr);
    ASSERT_TRUE(guide->mClip);
    EXPECT_EQ(guide->mClip->gameObject().name(), "clip");
    ASSERT_TRUE(guide->mTxtPanel);
    ASSERT_TRUE(guide->mDescrib);
    EXPECT_EQ(guide->mMaskPanel.get(), mask);
    EXPECT_FLOAT_EQ(guide->delatTime, 0.5f);
    EXPECT_EQ(mask->color(), (engine::Color{0, 0, 0, 0.74f}));
    EXPECT_EQ(mask->rectTransform().size(), (Vec2{720, 1280})); // covers the screen's canvas
    EXPECT_FLOAT_EQ(ringAlpha(), 0);
    EXPECT_FLOAT_EQ(guide->mTxtPanel->transform().localScale().y, 0); // closed until a text is set
    // Nothing of the overlay but the mask takes a touch.
    for (auto* g : panel->getComponentsInChildren<engine::Graphic>(true)) {
        if (g == mask) continue;
        EXPECT_FALSE(g->raycastTarget()) << g->gameObject().name();
    }
}

// A button drawn and pointed at works at once; the rest of the screen takes
// touches outside the hole never, while the guide shows.
TEST_F(Guide, TheTargetTakesTapsFromTheStartAndNothingElseDoes) {
    guide->setTargetObject(target, canvasRect, false);
    expectNear(clipScale(), {48, 24, 30});
    tapTarget();
    tapOther();
    EXPECT_EQ(targetClicks, 1); // shrinking: only the target
    EXPECT_EQ(otherClicks, 0);
    seconds(1.0f);
    EXPECT_FALSE(guide->mUpdateclip);
    expectNear(clipScale(), {1.6f, 0.8f, 1});
    tapTarget();
    tapOther();
    EXPECT_EQ(targetClicks, 2);
    EXPECT_EQ(otherClicks, 0); // outside the hole
    seconds(0.5f);
    EXPECT_FLOAT_EQ(ringAlpha(), 1);
    expectNear(guide->mArrow->transform().localPosition(), {100, 200, 0});
}

TEST_F(Guide, TheMaskIsRebuiltEveryFrameWhileTheHoleShrinks) {
    guide->setTargetObject(target, canvasRect, false);
    auto changesOverAFrame = [&] {
        mask->mesh(); // what the renderer does each frame
        const auto before = mask->version();
        driver.step();
        return mask->version() != before;
    };
    seconds(0.6f);
    EXPECT_TRUE(changesOverAFrame());
    seconds(0.5f);
    mask->mesh();
    EXPECT_FALSE(changesOverAFrame());
}

TEST_F(Guide, AMovingTargetRegistersOnlyTheHoleUntilUpdateClip) {
    guide->setTargetObject(target, canvasRect, true);
    guide->setMaskColor(engine::Color::clear());
    EXPECT_EQ(mask->mrectclip.get(), guide->mClip.get());
    EXPECT_EQ(clipScale(), Vec3::one());
    // Nothing drawn while it waits: no arrow at the screen's centre, no lit box off the target.
    EXPECT_FALSE(guide->mArrow->activeSelf());
    EXPECT_TRUE(mask->hidden());
    seconds(1.5f);
    tapOther();
    EXPECT_EQ(otherClicks, 0); // invisible, and still blocking
    guide->setMaskColor({0, 0, 0, 0.74f});
    guide->updateClip();
    expectNear(clipScale(), {24, 12, 15});
    // Shown from the first frame where the target is.
    EXPECT_TRUE(guide->mArrow->activeSelf());
    EXPECT_FALSE(mask->hidden());
    EXPECT_NEAR(guide->mArrow->transform().localPosition().x, 100, 1e-3);
    EXPECT_NEAR(guide->mArrow->transform().localPosition().y, 200, 1e-3);
    seconds(1.05f);
    tapTarget();
    tapOther();
    EXPECT_EQ(targetClicks, 1);
    EXPECT_EQ(otherClicks, 0);
}

TEST_F(Guide, ATargetThatIsStillTweeningCountsAsMoving) {
    engine::Tween::localMoveX(target->transform(), 100, 1);
    guide->setTargetObject(target, canvasRect, false);
    EXPECT_EQ(clipScale(), Vec3::one());
    EXPECT_FALSE(guide->mUpdateclip);
    EXPECT_TRUE(mask->disTouch);
}

// A screen may animate the very button it guides; whether its tween ends
// or loops for ever, the guide places itself and the tap goes through.
TEST_F(Guide, ATweeningTargetIsWaitedForAndThenTakesTheTap) {
    struct Case {
        const char* name;
        int loops;
    };
    for (const Case& c : {Case{"a tween that ends", 1}, Case{"an endless one", -1}}) {
        SCOPED_TRACE(c.name);
        targetClicks = 0;
        target->transform().setLocalRotationZ(0);
        engine::Tween::localRotateZ(target->transform(), 10, 0.3f).setLoops(c.loops, engine::LoopType::Yoyo);
        guide->setTargetObject(target, canvasRect, false);
        seconds(GuidView::kMaxWait + 1.1f);
        EXPECT_FALSE(mask->disTouch);
        tapTarget();
        EXPECT_EQ(targetClicks, 1);
        engine::Tween::killTweensOf(target->transform());
    }
}

TEST_F(Guide, TheHoleAndTheArrowFollowATargetThatMoves) {
    guide->setTargetObject(target, canvasRect, false);
    seconds(1.1f);
    engine::RectTransform::of(*target)->setAnchoredPosition({-100, 0}); // now at screen (260, 640)
    seconds(0.1f);
    expectNear(guide->mArrow->transform().localPosition(), {-100, 0, 0});
    tap({260, 640});
    EXPECT_EQ(targetClicks, 1);
    tapTarget(); // where it was
    EXPECT_EQ(targetClicks, 1);
    // A size change is fitted too.
    engine::RectTransform::of(*target)->setSizeDelta({320, 80});
    seconds(0.1f);
    tap({260 + 150, 640});
    EXPECT_EQ(targetClicks, 2);
}

// The arrow points down at the target from above and stops short of its
// centre, where a button's label is; near the top edge of the screen it points
// up from below instead, so that it stays on the screen.
TEST_F(Guide, TheArrowStaysOnScreenAndOffTheTargetsCentre) {
    struct Case {
        float y;        // the target's centre, from the canvas's centre
        bool fromAbove; // the arrow above the target, pointing down
    };
    for (const Case c : {Case{200, true}, Case{-600, true}, Case{560, false}}) {
        SCOPED_TRACE("target at " + std::to_string(c.y));
        engine::RectTransform::of(*target)->setAnchoredPosition({100, c.y});
        guide->setTargetObject(target, canvasRect, false);
        seconds(1.1f);
        const auto corners = engine::RectTransform::of(*guide->mArrow)->worldCorners();
        float lo = corners[0].y, hi = corners[0].y;
        for (const Vec3& p : corners) lo = std::min(lo, p.y), hi = std::max(hi, p.y);
        const float centre = 640 + c.y; // on screen
        if (c.fromAbove) {
            EXPECT_GE(lo, centre + 20);
        } else {
            EXPECT_LE(hi, centre - 20);
        }
        EXPECT_GE(lo, 0);
        EXPECT_LE(hi, 1280);
    }
}

// The arrow's box on screen, however it is turned.
engine::Rect arrowOnScreen(const GuidView& g) {
    const auto c = engine::RectTransform::of(*g.mArrow)->worldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec3& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

enum class Side { Above, Below, Right, Left };

// The arrow stands on that side of a target centred at c, its tip 24 short
// of c, the template's picture (64 by 128) drawn `length` long.
void expectArrowOn(const GuidView& g, Side side, Vec2 c, float length = 128) {
    const engine::Rect a = arrowOnScreen(g);
    const bool upright = side == Side::Above || side == Side::Below;
    EXPECT_NEAR(upright ? a.height : a.width, length, 0.5f);
    EXPECT_NEAR(upright ? a.width : a.height, length / 2, 0.5f);
    switch (side) {
    case Side::Above: EXPECT_NEAR(a.y, c.y + 24, 0.5f); break;
    case Side::Below: EXPECT_NEAR(a.y + a.height, c.y - 24, 0.5f); break;
    case Side::Right: EXPECT_NEAR(a.x, c.x + 24, 0.5f); break;
    case Side::Left: EXPECT_NEAR(a.x + a.width, c.x - 24, 0.5f); break;
    }
    EXPECT_NEAR(upright ? a.x + a.width / 2 : a.y + a.height / 2, upright ? c.x : c.y, 0.5f);
}

// A short label whose words lie at the tip of the arrow on one side of the
// target (centred at screen 460, 840), however short the arrow is drawn.
GameObject* label(GameObject* parent, const std::string& side) {
    const Vec2 at = side == "above" ? Vec2{100, 240}
                    : side == "below" ? Vec2{100, 160}
                    : side == "right" ? Vec2{137, 200}
                                      : Vec2{63, 200};
    GameObject* o = testsupport::offsetWidget(parent, side.c_str(), at, {200, 40});
    auto* t = o->addComponent<engine::Text>();
    t->setFontSize(26);
    t->setAlignment(engine::TextAnchor::MiddleCenter);
    t->setText("50");
    return o;
}

// The arrow keeps off the words on the screen: above the target where that
// is clear, else below, else on its right, else on its left; where every
// side covers words it points down from above, as it did. Words near it on
// a side leave a shorter arrow there; words that are not drawn (clipped away
// by a list's viewport) or lie under the shade the target's panel stands on
// are no obstacle; words that show now and then where they are told of are.
TEST_F(Guide, TheArrowTakesTheFirstSideThatCoversNoWords) {
    struct Case {
        const char* name;
        std::vector<std::string> labels; // at the arrow's tip on these sides
        Side side;
        float length = 128;
    };
    const std::vector<Case> cases{
        {"words above", {"above"}, Side::Below},
        {"above and below", {"above", "below"}, Side::Right},
        {"all but the left", {"above", "below", "right"}, Side::Left},
        {"every side", {"above", "below", "right", "left"}, Side::Above},
        {"words above clipped away", {"clipped"}, Side::Above},
        {"words a little higher", {"higher"}, Side::Above, 88},
        {"words above under the shade the target's panel stands on", {"shaded"}, Side::Above},
        {"words above under a shade over the target too", {"faded"}, Side::Below}, // the opening fade from black
        {"words that show above now and then", {"passing"}, Side::Below},         // a payout's amount, between two
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* words = testsupport::stretchedWidget(canvas, "words");
        for (const std::string& side : c.labels) {
            if (side == "clipped") {
                GameObject* viewport = testsupport::offsetWidget(words, "viewport", {100, 0}, {400, 300});
                viewport->addComponent<engine::RectMask2D>();
                label(viewport, "above")->transform().setLocalPosition({0, 240, 0});
            } else if (side == "shaded" || side == "faded") {
                label(words, "above");
                testsupport::stretchedWidget(words, "shade")->addComponent<engine::Image>()->setColor({0, 0, 0, 0.7f});
                if (side == "shaded") words->setAsFirstSibling(); // drawn before the target
            } else if (side == "passing") {
                GameObject* amount = label(words, "above");
                amount->setActive(false);
                GuidView::passingWords = [amount] {
                    const auto corners = engine::RectTransform::of(*amount)->worldCorners();
                    return std::vector<GuidView::PassingWords>{{{corners.begin(), corners.end()}, nullptr}};
                };
            } else if (side == "higher") {
                label(words, "above")->transform().setLocalPosition({100, 330, 0}); // 90 above the tip
            } else {
                label(words, side);
            }
        }
        guide->setTargetObject(target, canvasRect, false);
        seconds(1.1f);
        expectArrowOn(*guide, c.side, {460, 840}, c.length);
        GuidView::passingWords = nullptr;
        GameObject::destroy(words);
        driver.step();
    }
}

// While its target moves the arrow stays on its side as long as that is
// clear, and moves off words that come under it; at rest it takes the first
// clear side again.
TEST_F(Guide, AMovingTargetKeepsItsArrowsSideUntilItRests) {
    GameObject* above = label(canvas, "above");
    guide->setTargetObject(target, canvasRect, false);
    seconds(1.1f);
    expectArrowOn(*guide, Side::Below, {460, 840});
    above->setActive(false);
    for (int y = 2; y <= 10; y += 2) {
        engine::RectTransform::of(*target)->setAnchoredPosition({100, 200.0f + y});
        driver.step();
        expectArrowOn(*guide, Side::Below, {460, 840.0f + y}); // no swing at each step of a slide
    }
    seconds(0.3f);
    expectArrowOn(*guide, Side::Above, {460, 850});
    above->setActive(true);
    engine::RectTransform::of(*target)->setAnchoredPosition({100, 200});
    driver.step();
    expectArrowOn(*guide, Side::Below, {460, 840});
}

// A target that is hidden or destroyed under the guide leaves nothing dimmed
// and nothing blocked; a hidden one that shows again is guided again.
TEST_F(Guide, AHiddenTargetTakesTheGuideAwayUntilItShowsAgain) {
    guide->setTargetObject(target, canvasRect, false);
    seconds(1.1f);
    target->setActive(false);
    seconds(0.1f);
    EXPECT_FALSE(mask->enabled());
    EXPECT_FALSE(guide->mArrow->activeSelf());
    EXPECT_FALSE(GuidView::isGuiding(*target));
    tapOther();
    EXPECT_EQ(otherClicks, 1);
    target->setActive(true);
    seconds(0.1f);
    EXPECT_TRUE(mask->enabled());
    EXPECT_TRUE(GuidView::isGuiding(*target));
    EXPECT_TRUE(GuidView::isGuiding(*canvas)) << "the canvas holds the target";
    EXPECT_FALSE(GuidView::isGuiding(*canvas->find("btn_other")));
    seconds(1.1f);
    tapOther();
    tapTarget();
    EXPECT_EQ(otherClicks, 1);
    EXPECT_EQ(targetClicks, 1);
    GameObject::destroy(target);
    seconds(0.1f);
    tapOther();
    EXPECT_EQ(otherClicks, 2);
}

TEST_F(Guide, AHiddenTargetIsNeverWaitedFor) {
    target->setActive(false);
    guide->setTargetObject(target, canvasRect, true);
    EXPECT_FALSE(mask->disTouch);
    tapOther();
    EXPECT_EQ(otherClicks, 1);
}

// A dialog's panel: the canvas is on the dialog's root, the child named
// "Canvas" is a plain rectangle, and the panel lies under a frame that is off
// centre and scales in. The hole and the arrow still land on the button.
TEST_F(Guide, InADialogTheHoleAndTheArrowLandOnTheButton) {
    GameObject* dialog = GameObject::create("Dialog");
    dialog->addComponent<engine::Canvas>();
    GameObject* plain = testsupport::stretchedWidget(dialog, "Canvas");
    auto* plainRect = engine::RectTransform::of(*plain);
    GameObject* bg = testsupport::offsetWidget(plain, "bg", {0, 100}, {600, 800});
    int clicks = 0;
    // At screen (460, 540).
    GameObject* ok = &testsupport::countingButton(bg, "btn_upgrade", {100, -200}, clicks, {200, 80})->gameObject();
    GameObject* p = engine::Resources::instantiate("Prefab/teachPanel", bg);
    auto* g = p->getComponent<GuidView>();
    bg->transform().setLocalScale({0.2f, 0.2f, 1});
    engine::Tween::scale(bg->transform(), Vec3::one(), 0.8f); // longer than the 0.51 s the dialogs wait
    g->setTargetObject(ok, plainRect, true);
    g->setMaskColor(engine::Color::clear());
    seconds(0.51f);
    g->setMaskColor({0, 0, 0, 0.74f});
    g->updateClip();
    seconds(1.2f);
    EXPECT_EQ(g->m_Canvas.get(), dialog->getComponent<engine::Canvas>());
    const Vec3 arrow = g->mArrow->transform().position();
    EXPECT_NEAR(arrow.x, 460, 0.5f);
    EXPECT_NEAR(arrow.y, 540, 0.5f);
    const auto corners = g->mClip->worldCorners();
    EXPECT_NEAR(corners[0].x, 360, 0.5f);
    EXPECT_NEAR(corners[2].y, 580, 0.5f);
    tap({460, 540});
    EXPECT_EQ(clicks, 1);
    // The dimming covers the whole screen, not only the frame it was put under.
    const auto m = g->mMaskPanel->rectTransform().worldCorners();
    EXPECT_NEAR(m[0].x, 0, 0.5f);
    EXPECT_NEAR(m[0].y, 0, 0.5f);
    EXPECT_NEAR(m[2].x, 720, 0.5f);
    EXPECT_NEAR(m[2].y, 1280, 0.5f);
    EXPECT_TRUE(g->mMaskPanel->hitTest({20, 20}, nullptr)); // outside the frame, outside the hole
}

TEST_F(Guide, UpdateClipBeforeAnyTargetDoesNothing) {
    guide->updateClip();
    EXPECT_EQ(clipScale(), Vec3::one());
    EXPECT_FALSE(guide->mUpdateclip);
    tapOther();
    EXPECT_EQ(otherClicks, 1); // no hole yet: the mask blocks nothing
}

TEST_F(Guide, RestartingTheShrinkKeepsTouchesBlockedUntilTheNewEnd) {
    guide->setTargetObject(target, canvasRect, false);
    seconds(0.8f);
    guide->updateClip(); // ends 1 s from now
    seconds(0.3f);       // past the end of the first shrink
    tapOther();
    EXPECT_EQ(otherClicks, 0);
    EXPECT_TRUE(mask->disTouch);
    tapTarget();
    EXPECT_EQ(targetClicks, 1); // the target works all along
    seconds(0.7f);
    EXPECT_FALSE(mask->disTouch);
}

// Over a screen with another open on top the player cannot reach the
// target: the guide is not drawn until that screen has closed.
TEST_F(Guide, AGuideUnderAnotherScreenShowsOnlyOnceThatScreenCloses) {
    constexpr int kMain = 2, kPop = 1001;
    engine::Resources::setRoot(dataDir());
    manager({{kMain, "Prefab/ui/MainScreen"}, {kPop, "Prefab/ui/PopDialog"}});
    zorv::UI::BaseUI* main = zorv::UI::UIManager::loadView(kMain);
    ASSERT_NE(main, nullptr);
    driver.step();
    engine::Resources::setRoot(assetsDir());
    GameObject* own = engine::Resources::instantiate("Prefab/teachPanel", &main->gameObject());
    auto* g = own->getComponent<GuidView>();
    g->setTargetObject(target, canvasRect, false);
    driver.step();
    EXPECT_TRUE(g->mArrow->activeSelf());
    engine::Resources::setRoot(dataDir());
    zorv::UI::BaseUI* levelUp = zorv::UI::UIManager::LoadDialg(kPop);
    ASSERT_NE(levelUp, nullptr);
    driver.step();
    EXPECT_FALSE(g->mArrow->activeSelf());
    EXPECT_TRUE(g->mMaskPanel->hidden());
    zorv::UI::UIManager::DestoryView(levelUp);
    seconds(1.0f);
    EXPECT_TRUE(g->mArrow->activeSelf());
    EXPECT_FALSE(g->mMaskPanel->hidden());
}

TEST_F(Guide, ANullTargetLeavesNoHoleAndBlocksNothing) {
    guide->setTargetObject(target, canvasRect, false);
    guide->setTargetObject(nullptr, canvasRect, false);
    EXPECT_FALSE(mask->mrectclip);
    EXPECT_FALSE(mask->disTouch);
    seconds(1.1f); // the old shrink must not come back
    EXPECT_FALSE(mask->mrectclip);
    tapOther();
    tapTarget();
    EXPECT_EQ(otherClicks, 1);
    EXPECT_EQ(targetClicks, 1);
}

TEST_F(Guide, TheTextPanelOpensAfterTheHoleHasSettled) {
    guide->setTargetObject(target, canvasRect, false);
    guide->setDescrib("Tap the shop", 0.2f);
    EXPECT_EQ(guide->mDescrib->text(), "Tap the shop");
    seconds(1.1f); // opens 0.5 + 0.5 + 0.2 s from now
    EXPECT_FLOAT_EQ(guide->mTxtPanel->transform().localScale().y, 0);
    seconds(0.45f);
    EXPECT_FLOAT_EQ(guide->mTxtPanel->transform().localScale().y, 1);
    guide->setTextPanelPos({0, -100});
    EXPECT_EQ(guide->mTxtPanel->transform().localPosition(), (Vec3{0, -100, 0}));
}

} // namespace
