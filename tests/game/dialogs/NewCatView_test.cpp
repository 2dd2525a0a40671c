/*
 * Exercises the new-cat dialog from opening to closing: what it shows, the daily share reward, the
 * tutorial guide on its exit button, and the story scenes that closing can start. The tests put
 * state into PlayerData, PlayerDataBase and Global::m_curTech first, then open the dialog and tap
 * a button. Results are read from the player data, the bus recorder, the cinema list that
 * DialogTest fills, and the save file. The desktop share tests add a simulated social network,
 * whose answers need the services to be pumped along with the frames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/player/PlayerData.h"
#include "data/player/PlayerPrefs.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/widgets/GuidView.h"
#include "game/dialogs/NewCatView.h"
#include "framework/platform/FaceBookUtils.h"
#include "framework/platform/PlatformServices.h"
#include "framework/platform/ScreenCapture.h"
#include "framework/platform/SimulatedSocialNetwork.h"
#include "game/flow/GameManager.h"
#include "game/flow/MianCamera.h"
#include "game/hud/SharePanel.h"
#include "tests/game/dialogs/DialogFixture.h"

namespace dialogtest {
namespace {

using zorv::Common::teach_Idx;

class NewCat : public DialogTest {
protected:
    // The cat travels through PlayerDataBase and not through a view parameter, so the id must be
    // set before the dialog is loaded.
    NewCatView* open(int catId) {
        PlayerDataBase::setCurOpenedCatId(catId);
        return openDialog<NewCatView>(zorv::ui_view_NewCateView);
    }
    // Sets bit s of the step mask for a step s and leaves the other bits alone. Steps therefore
    // pile up over calls; a test that needs a clean start has to zero m_teachStepVal itself.
    static void complete(std::initializer_list<teach_Idx> steps) {
        for (teach_Idx s : steps) PlayerData::m_teachStepVal |= 1 << s;
    }
    // Fills unlocked empty slots with opened cats until `empty` are left.
    static void leaveEmpty(int empty) {
        // The count of empty slots is read again on each turn, so filling stops as soon as it
        // reaches `empty`. The loop can only lower the count: with 3 free slots, asking for 5
        // changes nothing.
        for (int i = 0; i < PlayerDataBase::getCatRackCount() && PlayerDataBase::getEmptyCatRackNum() > empty; ++i)
            if (slot(i).isEmpty()) placeCat(i, 0);
    }
    // One frame passes before the manager is handed out, so tests can pause it or read its state
    // at once. The scene object owns the component; the caller gets a mere reference.
    GameManager& runningGame() {
        auto* gm = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        frame();
        return *gm;
    }
    static bool closed() { return engine::GameObject::findGlobal("NewCatView(Clone)") == nullptr; }
    // Tells only that the file exists, not when it was written, so a test must know it was absent
    // beforehand.
    static bool saveWritten() { return std::filesystem::exists(zorv::Global::mWritePath + "gamedata.assets"); }
};

TEST_F(NewCat, ShowsTheHighestCatWithItsNameSkeletonAndPlate) {
    NewCatView* view = open(3);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(text(view, "name_bg/txt_catname"), "Cat number 3");
    auto* skeleton = node(view, "obj/m_cat")->getComponent<engine::SkeletonGraphic>();
    ASSERT_TRUE(skeleton->valid());
    EXPECT_EQ(skeleton->skeletonData()->name(), "cat_3");
    ASSERT_TRUE(skeleton->state().current(0));
    EXPECT_EQ(skeleton->state().current(0)->animationName(), "standby");
    EXPECT_TRUE(skeleton->state().current(0)->loop());
    // The plate fits the name plus 50, never wider than the card minus 20.
    auto* name = node(view, "name_bg/txt_catname")->getComponent<engine::Text>();
    auto* card = node(view, "cat_bg")->getComponent<engine::Image>();
    const float plate = node(view, "name_bg")->getComponent<engine::RectTransform>()->sizeDelta().x;
    EXPECT_FLOAT_EQ(plate, std::min(name->preferredWidth() + 50, card->preferredWidth() - 20));
    // The diamond effect on the share button stays hidden when the dialog has just opened.
    EXPECT_FALSE(shown(view, "btn_share/eft_diamond"));
    EXPECT_EQ(hostCalls("tdEvent"), std::vector<std::string>{"cat_level|level,3"});
}

// Eighty wide letters push the name past the card, so the cap decides. As an example, on a card
// 500 wide a name of 300 gives a plate of 350, while a name of 460 would give 510 and is held at
// 480.
TEST_F(NewCat, ALongNameStopsAtTheCardWidth) {
    BaseData::m_catDatas.find(2)->m_name = std::string(80, 'W');
    NewCatView* view = open(2);
    auto* card = node(view, "cat_bg")->getComponent<engine::Image>();
    EXPECT_FLOAT_EQ(node(view, "name_bg")->getComponent<engine::RectTransform>()->sizeDelta().x,
                    card->preferredWidth() - 20);
}

TEST_F(NewCat, ACatMissingFromTheTableOpensWithoutNameAndLogs) {
    engine::LogCapture log;
    NewCatView* view = open(30);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(log.contains("no cat 30"));
    EXPECT_EQ(text(view, "name_bg/txt_catname"), "");
    tap(view, "btn_exit");
    wait(0.2f);
    EXPECT_TRUE(closed());
}

TEST_F(NewCat, TheShareRewardPaysOncePerDay) {
    NewCatView* view = open(2);
    PlayerData::setDiamond(5);
    zorv::BroadcastCenter::BoradCast("share_success");
    // The reward is 10 diamonds: 5 become 15. The flag is checked in memory and in the prefs, as
    // both must be set once the reward is paid.
    EXPECT_EQ(PlayerData::Diamond(), 15);
    EXPECT_TRUE(PlayerData::m_shareRewardCompound);
    EXPECT_EQ(engine::Prefs::getInt(PlayerPrefs::kShareRewardCompound, 0), 1);
    zorv::BroadcastCenter::BoradCast("share_success");
    EXPECT_EQ(PlayerData::Diamond(), 15) << "a second share the same day pays nothing";
    tap(view, "btn_exit");
    wait(0.2f);

    // A new dialog the same day: the flag still holds.
    open(3);
    zorv::BroadcastCenter::BoradCast("share_success");
    EXPECT_EQ(PlayerData::Diamond(), 15);
}

TEST_F(NewCat, TheShareButtonAloneGrantsNothing) {
    NewCatView* view = open(2);
    tap(view, "btn_share");
    wait(0.2f);
    EXPECT_EQ(PlayerData::Diamond(), 0) << "only the host's share message pays";
    EXPECT_FALSE(PlayerData::m_shareRewardCompound);
    EXPECT_FALSE(closed());
}

// The share as the desktop build plays it: the simulated social network and
// host answer as a phone's would, a moment later, and the button shows how
// the share stands until then.
class NewCatDesktopShare : public NewCat {
protected:
    // The service is set before the FaceBookUtils instance is reset, so an instance made from then
    // on finds the simulated network. The tests' timings rest on the 1.2 second answer delay: half
    // a second after a tap the answer is still out, and after one and a half it has come.
    void SetUp() override {
        NewCat::SetUp();
        zorv::Global::m_initRes = true; // the camera's one-time start-up is not under test
        engine::GameObject::findGlobal("Main Camera")->addComponent<MianCamera>();
        social = std::make_shared<zorv::SimulatedSocialNetwork>();
        social->m_answerDelay = 1.2f;
        social->m_hostConfirmsShares = true;
        zorv::FaceBookUtils::setService(social);
        zorv::FaceBookUtils::resetInstance();
        zorv::ScreenCapture::setCapturer([] { return std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'}; });
    }
    // These are globals that outlive the test, so each is put back before the base tear-down;
    // otherwise later tests would run with this network, capturer or start-up flag.
    void TearDown() override {
        zorv::ScreenCapture::setCapturer(nullptr);
        zorv::FaceBookUtils::resetInstance();
        zorv::FaceBookUtils::setService(nullptr);
        zorv::Global::m_initRes = false;
        NewCat::TearDown();
    }
    // Frames with the outside services running, as the game's frame hook runs them.
    static void play(float seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.5 seconds make 30 turns. The pump gets a
        // sixtieth of a second per turn, so the 1.2 second delay takes about 72 turns.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            zorv::PlatformServices::pump(1.0f / 60);
            frame();
        }
    }
    static std::string panelKey(NewCatView* view) {
        // The share panel hangs under the dialog's first child, not under "bg", so node() cannot
        // reach it. A panel already queued for destruction counts as gone, though it can still be
        // found.
        engine::GameObject* canvas = view->gameObject().child(0);
        engine::GameObject* panel = canvas ? canvas->find(SharePanel::kName) : nullptr;
        auto* p = panel && !panel->destroyQueued() ? panel->getComponent<SharePanel>() : nullptr;
        return p ? p->shownKey() : "<no panel>";
    }
    std::shared_ptr<zorv::SimulatedSocialNetwork> social;
};

// Follows the two taps a first share takes. The first tap signs in: the panel reads signing in at
// 0.5 seconds, signed in at 3, and is gone at 5, with the diamonds still at 5. The second posts:
// unpaid at 0.5 seconds, paid at 1.5, past the 1.2 second delay.
TEST_F(NewCatDesktopShare, TheShareButtonEarnsTheDailyRewardAndShowsHowTheShareStands) {
    NewCatView* view = open(2);
    PlayerData::setDiamond(5);
    tap(view, "btn_share"); // not signed in yet: this tap signs in
    play(0.5f);
    EXPECT_EQ(panelKey(view), "key_share_signing_in");
    play(2.5f);
    EXPECT_EQ(panelKey(view), "key_share_signed_in");
    EXPECT_EQ(PlayerData::Diamond(), 5) << "nothing was posted";
    play(2.0f);
    EXPECT_EQ(panelKey(view), "<no panel>");

    tap(view, "btn_share");
    play(0.5f);
    EXPECT_EQ(panelKey(view), "key_share_sharing");
    EXPECT_EQ(PlayerData::Diamond(), 5);
    play(1.0f);
    EXPECT_EQ(PlayerData::Diamond(), 15);
    EXPECT_EQ(panelKey(view), "key_share_done");
    EXPECT_EQ(social->posts().size(), 1u);

    tap(view, "btn_share"); // the same day: shared, not paid
    play(2.0f);
    EXPECT_EQ(social->posts().size(), 2u);
    EXPECT_EQ(PlayerData::Diamond(), 15);
}

// A dialog that stayed subscribed after closing would still pay for this message.
TEST_F(NewCat, AClosedDialogNoLongerHearsShares) {
    NewCatView* view = open(2);
    tap(view, "btn_exit");
    wait(0.2f);
    ASSERT_TRUE(closed());
    zorv::BroadcastCenter::BoradCast("share_success");
    EXPECT_EQ(PlayerData::Diamond(), 0);
    EXPECT_FALSE(PlayerData::m_shareRewardCompound);
}

TEST_F(NewCat, ClosingAfterTheFirstMergeCompletesStepOneAndResumesTheGame) {
    GameManager& gm = runningGame();
    // Paused first, so that the running state checked after the close can only come from the
    // close.
    gm.pauseGame();
    complete({zorv::Common::step_catRack});
    zorv::Global::m_curTech = zorv::Common::step_catCompound;
    NewCatView* view = open(1);
    // openDialog has already run one frame, so about 0.42 seconds have passed at the first check
    // and about 0.62 at the second, on either side of the half second.
    wait(0.4f);
    EXPECT_FALSE(view->mTeachPanel) << "the guide waits half a second";
    wait(0.2f);
    ASSERT_TRUE(view->mTeachPanel);
    auto* guide = view->mTeachPanel->getComponent<zorv::UI::GuidView>();
    EXPECT_EQ(guide->mTarget.get(), view->gameObject().find("Canvas/Panel/bg/btn_exit"));
    // Confirms there is no save yet, which lets the check after the tap prove that closing wrote
    // it.
    EXPECT_FALSE(saveWritten());

    tap(view, "btn_exit");
    EXPECT_TRUE(PlayerData::isTeachCompleted(zorv::Common::step_catCompound));
    EXPECT_EQ(bus->count("Flush_GameUI"), 1u);
    EXPECT_EQ(lastInt("Flush_GameUI", "nextTeach"), zorv::Common::step_catCage);
    // Finishing the first merge announces the next step through Flush_GameUI alone; the messages
    // of the other ways to close must stay silent.
    EXPECT_EQ(bus->count("excute_teach"), 0u);
    EXPECT_EQ(bus->count("refresh_fish"), 0u);
    EXPECT_EQ(gm.m_curState, zorv::GameState_runing);
    EXPECT_TRUE(saveWritten());
    wait(0.2f);
    EXPECT_TRUE(closed());
}

// A quick player closes the dialog before its guide has come (it comes after
// half a second): the first merge is still done, the game runs and is saved.
TEST_F(NewCat, ClosingTheFirstMergesDialogAtAnyMomentCompletesStepOne) {
    // The first three times fall before the guide's half second and the last one after it. Zero
    // still includes the frame that openDialog runs.
    for (float after : {0.0f, 0.1f, 0.45f, 0.6f}) {
        SCOPED_TRACE(after);
        // complete() only adds bits, so without this the merge step finished in one round would
        // already be set in the next.
        PlayerData::m_teachStepVal = 0;
        complete({zorv::Common::step_catRack});
        GameManager& gm = runningGame();
        gm.pauseGame();
        bus->clear();
        zorv::Global::m_curTech = zorv::Common::step_catCompound;
        NewCatView* view = open(1);
        if (after > 0) wait(after);
        tap(view, "btn_exit");
        EXPECT_TRUE(PlayerData::isTeachCompleted(zorv::Common::step_catCompound));
        EXPECT_EQ(lastInt("Flush_GameUI", "nextTeach"), zorv::Common::step_catCage);
        EXPECT_EQ(gm.m_curState, zorv::GameState_runing);
        EXPECT_TRUE(saveWritten());
        // Longer than the guide's half second, so a guide still pending from the closed dialog
        // would have appeared by the check below.
        wait(0.6f);
        EXPECT_TRUE(closed());
        EXPECT_EQ(engine::GameObject::findGlobal("teachPanel(Clone)"), nullptr) << "a late guide came after all";
        // Without removing the save, the next round's saveWritten() would pass on the old file.
        // The manager goes too, so that each round runs with its own.
        std::filesystem::remove(zorv::Global::mWritePath + "gamedata.assets");
        engine::GameObject::destroy(&gm.gameObject());
    }
}

TEST_F(NewCat, ATapDuringTheExitCountsOnce) {
    zorv::Global::m_curTech = zorv::Common::step_catCompound;
    NewCatView* view = open(1);
    wait(0.6f);
    ASSERT_TRUE(view->mTeachPanel);
    // Invokes the click directly, because tap() would skip a button that is disabled or inactive
    // and so hide a second click.
    auto* exit = node(view, "btn_exit")->getComponent<engine::Button>();
    exit->onClick().invoke();
    exit->onClick().invoke(); // the same frame: the object is detached, not yet freed
    EXPECT_EQ(bus->count("Flush_GameUI"), 1u);
}

// The dialog opens in one step and closes in another. The guide comes because of the step at
// opening, but the close acts on the step current at the tap: it sends excute_teach with id 1 and
// leaves the merge step undone.
TEST_F(NewCat, ClosingWhileTheCageStepRunsSendsStepOne) {
    zorv::Global::m_curTech = zorv::Common::step_catRack;
    NewCatView* view = open(1);
    wait(0.6f);
    ASSERT_TRUE(view->mTeachPanel);
    zorv::Global::m_curTech = zorv::Common::step_catCage;
    tap(view, "btn_exit");
    EXPECT_EQ(lastInt("excute_teach", "teachId"), 1);
    EXPECT_EQ(bus->count("Flush_GameUI"), 0u);
    EXPECT_FALSE(PlayerData::isTeachCompleted(zorv::Common::step_catCompound));
}

// The step must be set before opening. Each round waits out the close, so the next dialog does not
// meet the previous one.
TEST_F(NewCat, NoGuideOutsideTheFirstSteps) {
    for (teach_Idx step : {zorv::Common::step_none, zorv::Common::step_catCage, zorv::Common::step_cage_upgrade}) {
        zorv::Global::m_curTech = step;
        NewCatView* view = open(1);
        wait(0.6f);
        EXPECT_FALSE(view->mTeachPanel) << "step " << step;
        tap(view, "btn_exit");
        wait(0.2f);
    }
}

// The same close is played twice and only the step mask differs: with the shop step alone no
// refresh_fish goes out, and adding the reward pool step brings exactly one.
TEST_F(NewCat, OutsideTheTutorialTheFlyingBonusComesOnceTheCapsuleStepIsDone) {
    complete({zorv::Common::step_catShop});
    NewCatView* view = open(2);
    tap(view, "btn_exit");
    EXPECT_EQ(bus->count("refresh_fish"), 0u);
    wait(0.2f);
    complete({zorv::Common::step_rewardPool});
    view = open(2);
    tap(view, "btn_exit");
    EXPECT_EQ(bus->count("refresh_fish"), 1u);
    // -99 is the default lastInt() falls back to when an event has no payload.
    EXPECT_EQ(lastInt("refresh_fish", "type"), -99) << "sent without payload";
}

// One row of the story rules: the steps done, the new cat and the free slots go in; the scenes
// played and whether the game ends up paused come out.
struct StoryCase {
    const char* name;
    std::vector<teach_Idx> done;
    int catId;
    int emptySlots;
    std::vector<int> groups; // story groups played, in order
    bool paused;
};

class NewCatStory : public NewCat, public ::testing::WithParamInterface<StoryCase> {};

TEST_P(NewCatStory, TheNewLevelStartsItsStory) {
    const StoryCase& c = GetParam();
    GameManager& gm = runningGame();
    for (teach_Idx s : c.done) PlayerData::m_teachStepVal |= 1 << s;
    leaveEmpty(c.emptySlots);
    // Guards the set-up: leaveEmpty() cannot free slots, so a row asking for more than the board
    // has must stop here and not test the wrong case.
    ASSERT_EQ(PlayerDataBase::getEmptyCatRackNum(), c.emptySlots);
    NewCatView* view = open(c.catId);
    tap(view, "btn_exit");
    EXPECT_EQ(cinemas, c.groups);
    EXPECT_EQ(gm.m_curState, c.paused ? zorv::GameState_pause : zorv::GameState_runing);
    wait(0.2f);
    EXPECT_TRUE(closed());
}

// The merge that brings a new cat can also bring Level up, opened under the
// new-cat dialog: the story waits for it to close.
TEST_F(NewCat, TheStoryOfANewCatWaitsForLevelUpToClose) {
    runningGame();
    // Cat 4 with two free slots is the row below that plays story 2 at once, so the open Level up
    // dialog is what holds it back here.
    leaveEmpty(2);
    zorv::UI::BaseUI* levelUp = zorv::UI::UIManager::LoadDialg(zorv::ui_view_AddLevel);
    ASSERT_NE(levelUp, nullptr);
    frame();
    NewCatView* view = open(4);
    tap(view, "btn_exit");
    wait(1.0f);
    EXPECT_TRUE(cinemas.empty()) << "story 2 over Level up";
    zorv::UI::UIManager::DestoryView(levelUp);
    wait(1.0f);
    EXPECT_EQ(cinemas, (std::vector<int>{2}));
}

using S = teach_Idx;
// Neighbouring rows differ in what decides. Cat 4 plays story 2 with two free slots but nothing
// with one, and is the one row that leaves the game paused. Cat 5 plays story 3 even on a full
// board. Cat 6 chains 12, 13 and 4 while the furniture step is open; with that step done too, cat
// 7 plays nothing.
INSTANTIATE_TEST_SUITE_P(
    Rules, NewCatStory,
    ::testing::Values(
        StoryCase{"FourthCatBeforeTheShop", {}, 4, 2, {2}, true},
        StoryCase{"FourthCatWithOneFreeSlot", {}, 4, 1, {}, false},
        StoryCase{"ThirdCat", {}, 3, 5, {}, false},
        StoryCase{"FifthCatAfterTheShop", {S::step_catShop}, 5, 3, {3}, false},
        StoryCase{"FifthCatBoardFullStillGetsTheCapsules", {}, 5, 0, {3}, false},
        StoryCase{"SixthCatChainsThreeScenes", {S::step_catShop, S::step_rewardPool}, 6, 2, {12, 13, 4}, false},
        StoryCase{"EverythingDone", {S::step_catShop, S::step_rewardPool, S::step_buyFurniture}, 7, 2, {}, false}),
    [](const ::testing::TestParamInfo<StoryCase>& p) { return std::string(p.param.name); });

} // namespace
} // namespace dialogtest
