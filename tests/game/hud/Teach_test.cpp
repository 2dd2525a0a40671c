// The tutorial steps the main screen runs: the start-up check, each step's
// guide and the completions that happen on this screen.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "data/config/GameData.h"
#include "data/config/GameLoader.h"
#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "dialogs/WaringView.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "framework/bus/DataBundle.h"
#include "framework/platform/AdsScript.h"
#include "framework/widgets/GuidView.h"
#include "framework/widgets/GuideHighlightMask.h"
#include "game/board/CatCompoundManager.h"
#include "game/board/CatInRackLogic.h"
#include "game/flow/GameManager.h"
#include "tests/game/hud/HudFixture.h"

namespace hudtest {
namespace {

using namespace zorv::Common;
using zorv::Global;
using zorv::UI::GuidView;

// Opens the main screen over prepared player data, drives it by broadcasts, board presses and
// button callbacks, and reads back the current step, the guide and the story scenes. Finished
// steps are bits in a shared player mask. The start-up check depends on that mask, the best cat
// and the board, so a test sets them before it opens the screen. Later steps begin by broadcast
// and show in Global::m_curTech and the teach panel, while stories appear as views in the UI
// manager. The story table, message table and current step are static, so they are reset between
// tests.
class Teach : public HudTest {
protected:
    // The base fixture is set up first. The story table is then emptied and parsed from the game's
    // own data, so a table that fails to parse stops the test here and not later as a missing
    // scene.
    void SetUp() override {
        HudTest::SetUp();
        GameData::m_cinemaData = {};
        ASSERT_TRUE(GameLoader::ParserCinemaData(GameData::m_cinemaData));
        // Each of these two keys gets itself as its text, which gives the tests an entry to find
        // without loading a language table.
        for (const char* key : {"key_double_coin", "key_double_coin_tips"}) GameData::m_msgDynDatas.insert(key, key);
        zorv::AdsScript::reset();
    }
    // Statics outlive the fixture object. A step left in m_curTech would look like a running step
    // to the next test, so it goes back to step_none before the base fixture is taken down.
    void TearDown() override {
        GameData::m_cinemaData = {};
        GameData::m_msgDynDatas.clear();
        Global::m_curTech = step_none;
        Global::needClear = false;
        HudTest::TearDown();
    }

    // Replaces the whole mask, so a step missing from the list becomes undone even if it was
    // completed before. Step n sets bit n: steps 0 and 1 give 1 | 2 = 3. Call it before the screen
    // opens, because the start-up check chooses by these bits.
    static void steps(const std::vector<teach_Idx>& done) {
        PlayerData::m_teachStepVal = 0;
        for (teach_Idx s : done) PlayerData::m_teachStepVal |= 1 << s;
    }
    // Puts cat 0 in the slot with its cage still shut. Zero is a real cat id, so the slot counts
    // as taken and a press on it opens the cage.
    static void closedCage(int row, int column) {
        cell(row, column).m_catId = 0;
        cell(row, column).m_Opened = false;
    }
    // Fills the two rows of three with opened cats: i = 4 lands in row 4 / 3 = 1, column 4 % 3 =
    // 1. With no free slot the cage step cannot start, which keeps the start-up check quiet for
    // players who have done steps 0 and 1.
    static void fillBoard() {
        for (int i = 0; i < 6; ++i) {
            cell(i / 3, i % 3).m_catId = 0;
            cell(i / 3, i % 3).m_Opened = true;
        }
    }
    // Starts a step the way other parts of the game ask for it, by broadcast. The screen has to be
    // open to hear it. It is handled inside the call, so callers check m_curTech on the next line
    // without running a frame.
    static void excute(int step) {
        zorv::DataBundle* db = zorv::DataBundle::getDefaultBundle();
        db->setValue("teachId", step);
        zorv::BroadcastCenter::BoradCast(GameData::BROADCAST_EXCUTETEACH, db);
    }
    // Runs the button's handler directly, without input or hit testing, so a mask over the button
    // does not matter here. The assertion leaves only this helper: after a null node the calling
    // test carries on, marked as failed.
    static void click(engine::GameObject* o) {
        ASSERT_NE(o, nullptr);
        o->getComponent<engine::Button>()->onClick().invoke();
    }
    // The panel is an engine handle that reads as false once its object is destroyed, so a removed
    // guide gives nullptr and not a stale pointer. Tests that dereference the result directly rely
    // on a guide being up.
    static GuidView* guide(GameUI& ui) {
        const engine::Handle<engine::GameObject>& panel = ui.teach().mTeachPanel;
        return panel ? panel->getComponent<GuidView>() : nullptr;
    }
    // The name of the node the guide points at, "" without a guide.
    static std::string guideTarget(GameUI& ui) {
        GuidView* g = guide(ui);
        // A guide without a target also gives an empty name, so an expected "" does not by itself
        // prove that there is no panel.
        return g && g->mTarget ? g->mTarget->name() : "";
    }
    // The story groups the open scenes play, oldest first.
    static std::vector<int> stories() {
        std::vector<int> out;
        // Scenes stay in the manager's list after their end callback has run, since the callback
        // alone does not close them. That is why ending story 9 gives {9, 11} and not {11}. Views
        // opened without parameters are passed over.
        for (zorv::UI::BaseUI* v : zorv::UI::UIManager::instance->views())
            if ((v->m_uiType == zorv::ui_view_CinemaView || v->m_uiType == zorv::ui_view_InsetView) && v->ParamSession())
                out.push_back(v->ParamSession()->GetIntValue("idx", -1));
        return out;
    }
    // Plays the end (or the skip) of the newest scene of group idx as the scene would.
    static void endStory(int idx, bool skip = false) {
        const auto& views = zorv::UI::UIManager::instance->views();
        // Walks from the newest view back, so if a group has been opened twice the later scene is
        // the one that ends.
        for (auto it = views.rbegin(); it != views.rend(); ++it) {
            auto param = (*it)->ParamSession();
            if (!param || param->GetIntValue("idx", -1) != idx) continue;
            // The two callbacks are treated differently when absent: an empty end callback is
            // passed over, while calling an empty skip callback throws std::bad_function_call and
            // fails the test.
            if (skip) param->GetObjectValue("skipcallback", std::function<void()>{})();
            else if (auto end = param->GetObjectValue("endcallback", std::function<void(int)>{})) end(idx);
            // The callback may open the next scene and so change the list being walked. Leaving at
            // once means the iterators are not used again.
            return;
        }
        ADD_FAILURE() << "no scene of group " << idx;
    }
};

// ---- the start-up check -------------------------------------------------

struct StartCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    std::vector<teach_Idx> done;
    int highestCat;
    // Takes away the free slot that the cage step needs.
    bool fullBoard;
    bool paused;
    // Groups expected to be open after start-up, oldest first; empty when no story plays.
    std::vector<int> stories;
    int curTech;
    // Node name under the guide, or "" when no guide is expected.
    const char* target;
};

class StartUpCheck : public Teach, public ::testing::WithParamInterface<StartCase> {};

// Mask, best cat and board are written before the view loads, because the choice is made during
// the screen's start. Two frames then let the game manager and the screen start before anything is
// read.
TEST_P(StartUpCheck, PicksTheNextSceneOrStep) {
    const StartCase& c = GetParam();
    steps(c.done);
    PlayerDataBase::setCurOpenedCatId(c.highestCat);
    if (c.fullBoard) fillBoard();
    // The game manager builds the merge mode and sets the loop running in
    // the first frame, before the screen's start.
    engine::GameObject::create("GameManager")->addComponent<GameManager>();
    zorv::UI::UIManager::loadView(zorv::ui_view_GameUI, nullptr);
    frame();
    frame();
    auto* ui = engine::GameObject::findGlobal("GameUI(Clone)")->getComponent<GameUI>();
    ASSERT_NE(ui, nullptr);
    // Compares two booleans, so a case that expects no pause accepts whatever state is not the
    // paused one.
    EXPECT_EQ(GameManager::s_Instance()->m_curState == zorv::GameState_pause, c.paused);
    EXPECT_EQ(stories(), c.stories);
    EXPECT_EQ(Global::m_curTech, c.curTech);
    EXPECT_EQ(guideTarget(*ui), c.target);
}

// The finished steps grow from case to case, so each new one exposes the next choice. Pairs pin
// the cat limits: with the cage step done, cat 4 plays group 2 and cat 3 plays nothing; with the
// cage upgrade done, cat 5 plays group 3 and cat 4 nothing. Groups 9 and 2 pause the game, while 3
// and 12 let it run. A story leaves m_curTech at step_none.
INSTANTIATE_TEST_SUITE_P(
    Players, StartUpCheck,
    ::testing::Values(
        StartCase{"NewPlayer", {}, 0, false, true, {9}, step_none, ""},
        StartCase{"CageStepNext", {step_catRack, step_catCompound}, 1, false, false, {}, step_catCage, "teach0"},
        StartCase{"CageStepWaitsForAnEmptySlot", {step_catRack, step_catCompound}, 1, true, false, {}, step_none, ""},
        StartCase{"ShopStoryForACatAboveThree", {step_catRack, step_catCompound, step_catCage}, 4, false, true, {2},
                  step_none, ""},
        StartCase{"NothingBelowCatFour", {step_catRack, step_catCompound, step_catCage}, 3, false, false, {},
                  step_none, ""},
        StartCase{"WatchAdNext", {step_catRack, step_catCompound, step_catCage, step_catShop}, 4, false, false, {},
                  step_watchAd, "btn_ads"},
        StartCase{"AchievementsNext", {step_catRack, step_catCompound, step_catCage, step_catShop, step_watchAd}, 4,
                  false, false, {}, step_achieveReward, "teach1"},
        StartCase{"CageUpgradeNext",
                  {step_catRack, step_catCompound, step_catCage, step_catShop, step_watchAd, step_achieveReward}, 4,
                  false, false, {}, step_cage_upgrade, "btn_up"},
        StartCase{"CapsuleStoryAboveCatFour",
                  {step_catRack, step_catCompound, step_catCage, step_catShop, step_watchAd, step_achieveReward,
                   step_cage_upgrade},
                  5, false, false, {3}, step_none, ""},
        StartCase{"NoCapsuleStoryAtCatFour",
                  {step_catRack, step_catCompound, step_catCage, step_catShop, step_watchAd, step_achieveReward,
                   step_cage_upgrade},
                  4, false, false, {}, step_none, ""},
        StartCase{"HouseStoriesAboveCatFive",
                  {step_catRack, step_catCompound, step_catCage, step_catShop, step_watchAd, step_achieveReward,
                   step_cage_upgrade, step_rewardPool},
                  6, false, false, {12}, step_none, ""}),
    [](const ::testing::TestParamInfo<StartCase>& i) { return std::string(i.param.name); });

// Cat 20 is above the cat limits in the table of cases, so the silence here comes from the
// finished steps and not from a cat that is too low. The state is compared with running itself,
// which is stricter than not being paused.
TEST_F(Teach, AFinishedPlayerGetsNoSceneNoStepAndNoPause) {
    completeAllSteps();
    PlayerDataBase::setCurOpenedCatId(20);
    engine::GameObject::create("GameManager")->addComponent<GameManager>();
    zorv::UI::UIManager::loadView(zorv::ui_view_GameUI, nullptr);
    frame();
    frame();
    EXPECT_EQ(GameManager::s_Instance()->m_curState, zorv::GameState_runing);
    EXPECT_EQ(stories(), std::vector<int>{});
    EXPECT_EQ(Global::m_curTech, step_none);
}

// Each scene's end callback opens the next one. The scenes ended by hand remain in the list, so it
// grows and shows the order.
TEST_F(Teach, ANewPlayersStoriesChainNineElevenOne) {
    open();
    ASSERT_EQ(stories(), std::vector<int>{9});
    endStory(9);
    EXPECT_EQ(stories(), (std::vector<int>{9, 11}));
    endStory(11);
    EXPECT_EQ(stories(), (std::vector<int>{9, 11, 1}));
}

// The skip callback leads past group 11, which the ordinary end of group 9 would open.
TEST_F(Teach, SkippingStoryNineGoesStraightToStoryOne) {
    open();
    endStory(9, true);
    EXPECT_EQ(stories(), (std::vector<int>{9, 1}));
}

// The eight finished steps and cat 6 are the same start as the HouseStoriesAboveCatFive case, so
// group 12 is already open when the first end is played.
TEST_F(Teach, TheHouseStoriesChainTwelveThirteenFour) {
    steps({step_catRack, step_catCompound, step_catCage, step_catShop, step_watchAd, step_achieveReward,
           step_cage_upgrade, step_rewardPool});
    PlayerDataBase::setCurOpenedCatId(6);
    open();
    endStory(12);
    endStory(13);
    EXPECT_EQ(stories(), (std::vector<int>{12, 13, 4}));
}

// ---- steps 0 to 2, from the first cage to the cage button -----------------

TEST_F(Teach, TheFirstCagesTheFirstMergeAndTheCageButton) {
    // Both cages must be on the board before the screen opens. The first step needs two cats,
    // because the step after it merges them.
    closedCage(0, 0);
    closedCage(0, 1);
    GameUI& ui = open();
    excute(step_catRack); // the end of story group 1
    ASSERT_EQ(Global::m_curTech, step_catRack);
    ASSERT_TRUE(ui.teach().m_teachImg);
    // The guide does not point at the cage itself but at an image on the canvas, which the step
    // moves over the cage.
    EXPECT_EQ(guide(ui)->mTarget.get(), ui.teach().m_teachImg.get());
    EXPECT_FALSE(guide(ui)->mTxtPanel->activeSelf());
    // Works out the canvas position of a stage's select node afresh on each call, in the same
    // space as the image's local position, so the two can be compared for either column.
    auto over = [&](int column) {
        engine::GameObject* select = board().stageAt(0, column)->find("select");
        return GameUI::canvasPointOf(*ui.gameObject().getComponent<engine::RectTransform>(), *select);
    };
    EXPECT_NEAR(ui.teach().m_teachImg->transform().localPosition().x, over(0).x, 0.5f);
    EXPECT_NEAR(ui.teach().m_teachImg->transform().localPosition().y, over(0).y, 0.5f);

    // Opening the first cage moves the guide to the second.
    press(0, 0);
    release(0, 0);
    frame();
    ASSERT_TRUE(cell(0, 0).m_Opened);
    EXPECT_EQ(Global::m_curTech, step_catRack);
    // One opened cage is half of the step. Its bit is set only after the second one opens.
    EXPECT_FALSE(PlayerData::isTeachCompleted(step_catRack));
    EXPECT_NEAR(ui.teach().m_teachImg->transform().localPosition().x, over(1).x, 0.5f);
    // Shows that the two cages lie more than 50 units apart. Without it, the check before this one
    // could pass with an image that had not moved.
    EXPECT_GT(over(1).x, over(0).x + 50);

    // Opening the second starts the merge guide: a clear mask over the board
    // and the arrow sliding from the first cat to the second.
    press(0, 1);
    release(0, 1);
    frame();
    EXPECT_TRUE(PlayerData::isTeachCompleted(step_catRack));
    EXPECT_EQ(Global::m_curTech, step_catCompound);
    ASSERT_NE(guide(ui), nullptr);
    EXPECT_EQ(guide(ui)->mMaskPanel->color().a, 0.f);
    // Other guides have darkened after 36 frames, so a mask still clear after 40 is one that stays
    // clear, not one that is waiting.
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_EQ(guide(ui)->mMaskPanel->color().a, 0.f) << "the merge guide never darkens";
    EXPECT_TRUE(engine::Tween::isTweening(*guide(ui)->mArrow));
    // The arrow runs between two cats, so both opened cages must have produced one.
    ASSERT_EQ(ui.getAllCatLogic().size(), 2u);

    // Picking a cat up removes the guide at once.
    press(0, 0);
    frame();
    EXPECT_FALSE(ui.teach().mTeachPanel);
    EXPECT_FALSE(Global::needClear);
    release(0, 0);
    frame();
    // A second pick-up, with no guide left to remove, leaves nothing behind
    // for the next step's guide.
    press(0, 1);
    frame();
    release(0, 1);
    frame();

    // The new-cat dialog completes step 1 and hands over to the cage button.
    PlayerData::completeTeach(step_catCompound);
    zorv::DataBundle* db = zorv::DataBundle::getDefaultBundle();
    db->setValue("nextTeach", static_cast<int>(step_catCage));
    zorv::BroadcastCenter::BoradCast(GameData::BROADCAST_REFRESHGAMEUI, db);
    frame();
    frame();
    EXPECT_TRUE(at(ui, "Title")->activeSelf());
    EXPECT_TRUE(at(ui, "bottom")->activeSelf());
    EXPECT_EQ(Global::m_curTech, step_catCage);
    EXPECT_EQ(guideTarget(ui), "teach0");
    EXPECT_FALSE(guide(ui)->mMaskPanel->raycastTarget()) << "taps reach the cage button";
    EXPECT_EQ(guide(ui)->mMaskPanel->color().a, 0.f);
    // The shop button stays hidden during the cage step and appears when the step completes, as
    // the last checks of this test show.
    EXPECT_FALSE(at(ui, "bottom/btn_shop")->activeSelf());

    // The next item placed on the board completes it and plays story 5 (the
    // scenes ended by hand above are closed first, as they close themselves).
    for (zorv::UI::BaseUI* v : zorv::UI::UIManager::instance->views())
        if (v->m_uiType != zorv::ui_view_GameUI) zorv::UI::UIManager::DestoryView(v);
    // Gives the closed scenes time to go, since an open view holds story 5 back.
    for (int i = 0; i < 60; ++i) frame();
    // Calls the board's own success callback in place of waiting for a cage to fill. The step
    // completes inside the call, so the checks follow without a frame.
    m_manager->mRandomCageProductSuccess();
    EXPECT_TRUE(PlayerData::isTeachCompleted(step_catCage));
    EXPECT_EQ(Global::m_curTech, step_none);
    EXPECT_FALSE(ui.teach().mTeachPanel);
    EXPECT_EQ(stories().back(), 5);
    EXPECT_TRUE(at(ui, "bottom/btn_shop")->activeSelf());
    EXPECT_TRUE(at(ui, "bottom/btn_changegame")->activeSelf());
}

// A restart during the cage step: the step starts again at start-up with
// "Welcome back" over it; the cage that completes it plays story 5 only once
// that dialog has closed.
TEST_F(Teach, AfterARestartInTheCageStepStoryFiveWaitsForWelcomeBack) {
    // Steps 0 and 1 done and a free slot on the board make the start-up check choose the cage step
    // again, as after a restart.
    PlayerData::completeTeach(step_catRack);
    PlayerData::completeTeach(step_catCompound);
    GameUI& ui = open();
    frame();
    ASSERT_EQ(Global::m_curTech, step_catCage);
    // The dialog reads its content from these parameters: 600 seconds away, 100 gold and no love.
    // The two amounts are stored as doubles.
    auto p = std::make_shared<zorv::UI::uiParam>();
    p->PutIntValue("seconds", 600);
    p->PutObjectValue("addgold", 100.0);
    p->PutObjectValue("addlove", 0.0);
    zorv::UI::BaseUI* welcome = zorv::UI::UIManager::LoadDialg(zorv::ui_view_dialog_offlineGold, p);
    ASSERT_NE(welcome, nullptr);
    frame();
    // Completion and story come apart here: the step's bit is set although the dialog is open, and
    // only the story waits.
    m_manager->mRandomCageProductSuccess();
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_TRUE(PlayerData::isTeachCompleted(step_catCage));
    EXPECT_TRUE(stories().empty()) << "story 5 and Welcome back at once";
    // The player closes "Welcome back", then the day's sign-in that it opens.
    zorv::UI::UIManager::DestoryView(welcome);
    // Closing the first dialog opens the sign-in, so the wait must look at whatever is open at the
    // time and not just at the dialog that was up when the step completed.
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_TRUE(stories().empty()) << "story 5 over the sign-in";
    for (zorv::UI::BaseUI* v : zorv::UI::UIManager::instance->views())
        if (v->m_uiType != zorv::ui_view_GameUI) zorv::UI::UIManager::DestoryView(v);
    for (int i = 0; i < 60; ++i) frame();
    // Checked fatally because back() on an empty vector is undefined.
    ASSERT_FALSE(stories().empty());
    EXPECT_EQ(stories().back(), 5);
    EXPECT_FALSE(ui.teach().mTeachPanel);
}

// The same broadcast that leads from the merge to the cage button is sent while m_curTech is
// step_none, and the next step it names is ignored.
TEST_F(Teach, AFlushOutsideTheMergeStepStartsNothing) {
    completeAllSteps();
    GameUI& ui = open();
    zorv::DataBundle* db = zorv::DataBundle::getDefaultBundle();
    db->setValue("nextTeach", static_cast<int>(step_catCage));
    zorv::BroadcastCenter::BoradCast(GameData::BROADCAST_REFRESHGAMEUI, db);
    EXPECT_EQ(Global::m_curTech, step_none);
    EXPECT_FALSE(ui.teach().mTeachPanel);
}

// ---- the guided buttons -------------------------------------------------

struct ButtonStep {
    // Used as the end of the test's name, so it must be unique and free of spaces.
    const char* name;
    teach_Idx step;
    // A path from the screen's root, while target is the bare node name: "bottom/btn_shop" and
    // "btn_shop" are the same node.
    const char* button; // shown by the step
    const char* target;
    // The screen method behind the button, called through a member pointer so that one test body
    // serves all the buttons.
    void (GameUI::*tap)();
};

class GuidedButtons : public Teach, public ::testing::WithParamInterface<ButtonStep> {};

// Only steps 0 and 1 are done, so the cage step would be next, but the full board holds it back.
// The guide checked here therefore comes from the broadcast alone.
TEST_P(GuidedButtons, ShowTheirButtonPointAtItAndTheTapRemovesTheGuide) {
    const ButtonStep& c = GetParam();
    steps({step_catRack, step_catCompound});
    fillBoard(); // no start-up step
    GameUI& ui = open();
    // The button must start hidden, or the later check that the step shows it would prove nothing.
    ASSERT_FALSE(at(ui, c.button)->activeSelf());
    excute(c.step);
    EXPECT_EQ(Global::m_curTech, c.step);
    EXPECT_TRUE(at(ui, c.button)->activeSelf());
    EXPECT_EQ(guideTarget(ui), c.target);
    EXPECT_EQ(ui.teach().mTeachPanel->transform().localScale().x, 1.f);
    // The mask starts clear and darkens half a second later.
    EXPECT_EQ(guide(ui)->mMaskPanel->color().a, 0.f);
    // Covers the half-second delay with a few frames to spare for the colour change.
    for (int i = 0; i < 36; ++i) frame();
    EXPECT_NEAR(guide(ui)->mMaskPanel->color().a, 0.74f, 1e-5);
    // A copy of the handle follows the panel object itself, so the check after the tap tells that
    // the object is gone and not merely that the screen has dropped its reference.
    const engine::Handle<engine::GameObject> panel = ui.teach().mTeachPanel;
    (ui.*c.tap)();
    EXPECT_FALSE(panel);
}

// The screen keeps its attention animations running: a guided button holds
// still under its hole, and a finger on it, whenever it comes, goes through.
TEST_P(GuidedButtons, TakeATapWhereTheyAreDrawnWhileTheScreenAnimates) {
    const ButtonStep& c = GetParam();
    steps({step_catRack, step_catCompound});
    fillBoard();
    // Taps in this test go through real input, which needs an event system to carry them to the
    // button. The other tests call the handlers directly.
    engine::GameObject::create("EventSystem")->addComponent<engine::EventSystem>();
    GameUI& ui = open();
    // The step has to begin in the middle of the animations, so that it must stop one already
    // turning the button and not just prevent the next.
    for (int i = 0; i < 60 * 4; ++i) frame(); // the attention animations are under way
    excute(c.step);
    engine::GameObject* button = at(ui, c.button);
    const engine::Handle<engine::GameObject> panel = ui.teach().mTeachPanel;
    // The long run outlasts the animation's pauses. The rotation is compared with exactly 0, since
    // a small tilt already means that the button is being animated.
    for (int i = 0; i < 60 * 8; ++i) {
        frame();
        ASSERT_EQ(button->transform().localRotationZ(), 0) << "the guided button was animated";
    }
    const auto corners = engine::RectTransform::of(*button)->worldCorners();
    // Corners 0 and 2 are opposite, so their average is the centre: (100, 40) and (180, 100) give
    // (140, 70).
    const engine::Vec2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    // Press and release fall in separate frames, so the event system sees the button go down and
    // then up, which makes a click.
    engine::Input::pressMouse(0, centre);
    frame();
    engine::Input::releaseMouse(0, centre);
    frame();
    EXPECT_FALSE(panel) << "the tap did not reach the guided button";
}

// The player opens the step's dialog and closes it without doing the step:
// the guide comes back to the button, so the step can still be done.
TEST_P(GuidedButtons, ComeBackWhenTheirDialogClosesWithTheStepUndone) {
    const ButtonStep& c = GetParam();
    // The switch and the video step complete on the tap itself, so there is no dialog to close
    // with the step undone.
    if (c.step == step_switchPage || c.step == step_watchAd) GTEST_SKIP() << "no dialog ends this step";
    steps({step_catRack, step_catCompound});
    fillBoard();
    GameUI& ui = open();
    excute(c.step);
    if (c.step == step_achieveReward) ui.openSetPanel();
    (ui.*c.tap)();
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_FALSE(ui.teach().mTeachPanel);
    // The newest view is the last in the list. If it is still the main screen, the tap opened
    // nothing and the test stops before it would destroy the screen.
    zorv::UI::BaseUI* dialog = zorv::UI::UIManager::instance->views().back();
    ASSERT_NE(dialog, &ui) << "no dialog opened";
    // Closing the view directly leaves the step's bit unset, as when the player backs out, so the
    // step must stay current and bring its guide back.
    zorv::UI::UIManager::DestoryView(dialog);
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(Global::m_curTech, c.step);
    EXPECT_EQ(guideTarget(ui), c.target);
}

// Each row runs through the three tests of this suite, 15 runs in all, of which SwitchPage and
// WatchAd skip the dialog test.
INSTANTIATE_TEST_SUITE_P(
    Steps, GuidedButtons,
    ::testing::Values(ButtonStep{"CatShop", step_catShop, "bottom/btn_shop", "btn_shop", &GameUI::keyCatShop},
                      ButtonStep{"SwitchPage", step_switchPage, "bottom/btn_changegame", "btn_changegame",
                                 &GameUI::keyChangeGame},
                      ButtonStep{"RewardPool", step_rewardPool, "bottom/btn_chou", "btn_chou", &GameUI::keyRewardPool},
                      ButtonStep{"CageUpgrade", step_cage_upgrade, "bottom/btn_up", "btn_up", &GameUI::keyCageUprade},
                      ButtonStep{"WatchAd", step_watchAd, "bottom/btn_ads", "btn_ads", &GameUI::keyAdsDouble}),
    [](const ::testing::TestParamInfo<ButtonStep>& i) { return std::string(i.param.name); });

// The step completes inside the tap handler, before the decoration view is needed. The last
// requested view shows that the tap still does its ordinary work.
TEST_F(Teach, TheSwitchTapCompletesItsStep) {
    steps({step_catRack, step_catCompound, step_catCage});
    GameUI& ui = open();
    excute(step_switchPage);
    ui.keyChangeGame();
    EXPECT_TRUE(PlayerData::isTeachCompleted(step_switchPage));
    EXPECT_EQ(requestedSinceOpen().back(), zorv::ui_view_decorationMain);
}

// With the first four steps done the start-up check itself chooses the video step, so no broadcast
// is needed. The same button is tapped twice: the first tap completes the step and grants a
// doubled rate for 30 seconds, the second finds the step done and opens the offer.
TEST_F(Teach, TheVideoStepGrantsAShortBoostAndLeadsToTheAchievements) {
    steps({step_catRack, step_catCompound, step_catCage, step_catShop});
    GameUI& ui = open();
    ASSERT_EQ(guideTarget(ui), "btn_ads");
    click(at(ui, "bottom/btn_ads"));
    EXPECT_TRUE(PlayerData::isTeachCompleted(step_watchAd));
    EXPECT_EQ(PlayerData::CatProductTimes(), 2);
    EXPECT_FLOAT_EQ(PlayerData::m_remainTime, 30.f);
    EXPECT_EQ(openViews(), std::vector<int>{zorv::ui_view_GameUI}) << "no offer, no video";
    // Step 6 starts at once: the feature buttons appear and the guide points at the settings button.
    EXPECT_EQ(Global::m_curTech, step_achieveReward);
    EXPECT_EQ(guideTarget(ui), "teach1");
    for (const char* b : {"btn_wheel1", "btn_ads_diamond", "btn_Diamondshop", "btn_autoComp", "bottom/btn_openset"})
        EXPECT_TRUE(at(ui, b)->activeSelf()) << b;
    // A later tap opens the offer.
    click(at(ui, "bottom/btn_ads"));
    EXPECT_EQ(openViews().back(), zorv::ui_view_watchAd_tips);
}

// One step with two guides in turn. It stays current while the guide moves from the settings
// button to the achievements button inside the pop-up.
TEST_F(Teach, OpeningTheSettingsDuringTheAchievementStepPointsAtTheAchievements) {
    steps({step_catRack, step_catCompound, step_catCage, step_catShop, step_watchAd});
    GameUI& ui = open();
    ASSERT_EQ(guideTarget(ui), "teach1");
    click(at(ui, "bottom/btn_openset"));
    // Straight after the click the old target must still stand. The 40 frames that follow let the
    // pop-up finish opening before the guide moves to a button inside it.
    EXPECT_EQ(guideTarget(ui), "teach1") << "the guide moves once the pop-up is open";
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_EQ(guideTarget(ui), "btn_achive");
    EXPECT_EQ(Global::m_curTech, step_achieveReward);
    ui.keyAchivement();
    EXPECT_FALSE(ui.teach().mTeachPanel);
    EXPECT_EQ(requestedSinceOpen().back(), zorv::ui_view_Achieve);
}

struct Ignored {
    const char* name;
    int teachId; // -2: no "teachId" in the payload
};

// Steps that this screen receives by broadcast but does not run.
class IgnoredSteps : public Teach, public ::testing::WithParamInterface<Ignored> {};

// With every step finished the start-up check starts nothing, so a guide seen here could come only
// from the broadcast.
TEST_P(IgnoredSteps, StartNothingHere) {
    completeAllSteps();
    GameUI& ui = open();
    zorv::DataBundle* db = zorv::DataBundle::getDefaultBundle();
    // The value -2 is not sent. It leaves the key out, which tests the screen's handling of a
    // broadcast without a step number.
    if (GetParam().teachId != -2) db->setValue("teachId", GetParam().teachId);
    zorv::BroadcastCenter::BoradCast(GameData::BROADCAST_EXCUTETEACH, db);
    EXPECT_EQ(Global::m_curTech, step_none);
    EXPECT_FALSE(ui.teach().mTeachPanel);
}

INSTANTIATE_TEST_SUITE_P(OtherScreens, IgnoredSteps,
                         ::testing::Values(Ignored{"DailySign", step_dailySign}, Ignored{"PutCat", step_putCat},
                                           Ignored{"BuyFurniture", step_buyFurniture}, Ignored{"Twelve", 12},
                                           Ignored{"Thirteen", 13}, Ignored{"NoPayloadKey", -2}),
                         [](const ::testing::TestParamInfo<Ignored>& i) { return std::string(i.param.name); });

TEST_F(Teach, ANewStepReplacesAGuideStillShown) {
    completeAllSteps();
    GameUI& ui = open();
    excute(step_catShop);
    // Keeps hold of the first panel, because the screen's own handle will refer to the second
    // guide once the next step starts.
    engine::Handle<engine::GameObject> first = ui.teach().mTeachPanel;
    excute(step_cage_upgrade);
    // Lets the replaced panel's destruction take effect before its handle is checked.
    frame();
    EXPECT_FALSE(first) << "one guide at a time";
    EXPECT_EQ(guideTarget(ui), "btn_up");
}

} // namespace
} // namespace hudtest
