/*
 * Checks how opening a gift turns it into a random cat and what follows. The highest opened cat
 * fixes a window of eligible cat ids, a random index picks one of them, and the timed opening
 * animation ends by writing that cat into the board slot, after which a watched video may raise it
 * by one. Tests script the draws, advance time with wait() and control the simulated ad service,
 * then compare the slot, the experience and the open views. The cat table and player data are
 * static and shared, so each scenario sets the values it depends on before opening the dialog.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/ui/text.h"
#include "framework/bus/BroadcastRecorder.h"
#include "framework/widgets/CustomText.h"
#include "tests/shop/GiftBoxFixture.h"

namespace shoptest {
namespace {

using zorv::SimulatedAdService;

// --- The level window -------------------------------------------------------

struct Window {
    // The highest opened cat, from which both bounds are worked out.
    int c;
    // Added to c they give the first and last cat id: for c = 14, 14 - 8 = 6 and 14 - 5 = 9. With
    // a low c the lower offset is whatever makes the window start at id 1, so cat 0 is not given.
    int lowest, highest; // offsets
    int first, last;     // cat ids; first > last: no cat
};

// Supplies a complete cat table, ids 0 to 34, so that the computed bounds alone decide what a
// window contains. 34 is also the largest c tested.
class LevelWindow : public ::testing::TestWithParam<Window> {
protected:
    void SetUp() override {
        BaseData::m_catDatas = {};
        for (int id = 0; id < 35; ++id) {
            CatData cat;
            cat.m_id = id;
            BaseData::m_catDatas.insert(id, cat);
        }
    }
    // The table is static and would otherwise carry these bare cats over into later tests.
    void TearDown() override { BaseData::m_catDatas = {}; }
};

// Checks the two offsets first and then the cats they select, so a failure shows whether the
// arithmetic or the table lookup is off.
TEST_P(LevelWindow, HoldsTheCatsBetweenItsBounds) {
    const Window w = GetParam();
    EXPECT_EQ(RewardBoxView::LOWEST_LEVEL(w.c), w.lowest);
    EXPECT_EQ(RewardBoxView::HIGHEST_LEVEL(w.c), w.highest);
    std::vector<int> ids;
    for (const CatData& cat : RewardBoxView::levelWindow(w.c)) ids.push_back(cat.m_id);
    std::vector<int> expected;
    // Runs zero times when first > last, which makes the expected window empty, as for c = 5 with
    // bounds 1 and 0.
    for (int id = w.first; id <= w.last; ++id) expected.push_back(id);
    EXPECT_EQ(ids, expected);
    // Even raised by one level, a gift stays below the highest cat.
    if (!ids.empty()) {
        // The 1 is the single level a video can add. For c = 34 the window ends at 25, and 26 is
        // still below 34.
        EXPECT_LT(ids.back() + 1, w.c);
    }
}

// The values sit on the edges where the offsets change. At 15, 20 and 30 both offsets drop by one
// just as c rises by one, so the window stands still: 14 and 15 both give 6 to 9, 29 and 30 both
// give 18 to 21. Up to c = 5 the window is empty, and 6 is the first value with a cat.
INSTANTIATE_TEST_SUITE_P(
    GiftBox, LevelWindow,
    ::testing::Values(Window{0, 1, -5, 1, 0}, Window{5, -4, -5, 1, 0}, Window{6, -5, -5, 1, 1},
                      Window{7, -6, -5, 1, 2}, Window{9, -8, -5, 1, 4}, Window{10, -8, -5, 2, 5},
                      Window{14, -8, -5, 6, 9}, Window{15, -9, -6, 6, 9}, Window{19, -9, -6, 10, 13},
                      Window{20, -10, -7, 10, 13}, Window{25, -11, -8, 14, 17}, Window{29, -11, -8, 18, 21},
                      Window{30, -12, -9, 18, 21}, Window{34, -12, -9, 22, 25}),
    [](const ::testing::TestParamInfo<Window>& p) { return "Highest" + std::to_string(p.param.c); });

// A window whose rows are missing from the table skips them rather than inventing cats.
TEST_F(LevelWindow, SkipsIdsTheCatTableLacks) {
    // Drops the rows from SetUp. The window for 7 covers ids 1 and 2, so with row 2 alone in the
    // table one cat must come back.
    BaseData::m_catDatas = {};
    CatData cat;
    cat.m_id = 2;
    BaseData::m_catDatas.insert(2, cat);
    ASSERT_EQ(RewardBoxView::levelWindow(7).size(), 1u);
    EXPECT_EQ(RewardBoxView::levelWindow(7)[0].m_id, 2);
}

// --- Drawing and revealing ----------------------------------------------------

struct Draw {
    int c;
    int index;    // the random draw
    int windowN;  // cats in the window
    int expected; // cat id
};

// GiftBoxTest is already a gtest fixture, so the parameter comes in through WithParamInterface
// instead of TestWithParam, which would add a second Test base.
class GiftDraw : public GiftBoxTest, public ::testing::WithParamInterface<Draw> {};

TEST_P(GiftDraw, TurnsTheGiftIntoTheDrawnCatWithItsExperience) {
    const Draw d = GetParam();
    giftAt(4, d.c);
    PlayerData::setExp(0);
    // Scripts the random source before the dialog opens, because the index is drawn during
    // opening: targetIndex is already checked below before any animation has run.
    draws = {d.index};
    RewardBoxView* v = open(4);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(drewOver(d.windowN)) << "the draw is uniform over the whole window";
    EXPECT_EQ(v->rollDataList.size(), static_cast<std::size_t>(d.windowN));
    EXPECT_EQ(v->targetIndex, d.index);
    untilButtons();
    const PlayerCatRack& s = slot(4);
    EXPECT_FALSE(s.m_isGift);
    EXPECT_TRUE(s.m_Opened);
    EXPECT_EQ(s.m_catId, d.expected);
    EXPECT_EQ(v->m_finalCatId, d.expected);
    // Starting from 0, exactly 10 shows that the reveal pays its experience once.
    EXPECT_DOUBLE_EQ(PlayerData::Exp(), 10);
    // The drawn cat lies below c, so receiving it must not move the highest opened cat.
    EXPECT_EQ(PlayerDataBase::CurOpenedCatId(), d.c);
    EXPECT_EQ(v->m_name->text(), "Cat " + std::to_string(d.expected));
    EXPECT_EQ(v->m_icon->skeletonData()->name(), "cat_" + std::to_string(d.expected));
}

// The expected id is the window's first id plus the index: for c = 30 the window is 18 to 21, so
// index 3 gives 21. For c = 6 a single cat is left and index 0 is the one possible draw.
INSTANTIATE_TEST_SUITE_P(GiftBox, GiftDraw,
                         ::testing::Values(Draw{7, 0, 2, 1}, Draw{7, 1, 2, 2}, Draw{6, 0, 1, 1}, Draw{14, 3, 4, 9},
                                           Draw{15, 0, 4, 6}, Draw{30, 3, 4, 21}),
                         [](const ::testing::TestParamInfo<Draw>& p) {
                             // gtest needs unique test names, and 7 appears twice, so the draw
                             // index is part of the name.
                             return "Highest" + std::to_string(p.param.c) + "Draw" + std::to_string(p.param.index);
                         });

// Closed box, opening, reveal, buttons: each step only after the one before.
TEST_F(GiftBoxTest, OpensInItsPhasesAndShowsTheButtonsLast) {
    // The window for 7 is cats 1 and 2, so index 1 makes cat 2 the one expected in the slot later.
    giftAt(0, 7);
    draws = {1};
    RewardBoxView* v = open(0);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(shown(v->m_animPanel));
    EXPECT_FALSE(shown(v->m_openPanel));
    // The waits add up: at 1.0 s the box is closed, at 1.4 s it is open, at 2.4 s the cat is in
    // the slot and at 3.6 s the buttons work. Changing an animation's length means adjusting these
    // steps.
    wait(1.0f); // the box still plays
    EXPECT_TRUE(slot(0).m_isGift);
    EXPECT_FALSE(shown(v->m_openPanel));
    wait(0.4f); // the box has opened: the burst plays, nothing is given yet
    EXPECT_FALSE(shown(v->m_animPanel));
    EXPECT_TRUE(shown(v->m_openPanel));
    // The buttons are hidden while the box opens.
    EXPECT_FALSE(shown(v->m_backBtn));
    EXPECT_FALSE(shown(v->m_upgradeBtn));
    EXPECT_TRUE(slot(0).m_isGift);
    EXPECT_FLOAT_EQ(v->m_icon->alpha(), 0);
    wait(1.0f); // the burst is over: the slot holds the cat, which rises and fades in
    EXPECT_TRUE(v->isRevealed());
    EXPECT_EQ(slot(0).m_catId, 2);
    EXPECT_FALSE(shown(v->m_backBtn));
    EXPECT_GT(v->m_icon->alpha(), 0);
    wait(1.2f);
    EXPECT_FLOAT_EQ(v->m_icon->alpha(), 1);
    EXPECT_TRUE(usable(v->m_backBtn));
    EXPECT_TRUE(usable(v->m_upgradeBtn));
    EXPECT_EQ(v->m_tips->text(), "Watch a video to raise this cat one level");
}

// Whatever is drawn and even after the upgrade, no gift makes a new highest cat.
class GiftCeiling : public GiftBoxTest, public ::testing::WithParamInterface<int> {};

// Takes the worst case, the top cat of the window raised once more. Windows end at c - 5 or lower,
// so the result is at most c - 4: for c = 7, cat 2 becomes 3, exactly the limit.
TEST_P(GiftCeiling, NeverYieldsANewHighestCatAlsoAfterTheUpgrade) {
    const int c = GetParam();
    giftAt(3, c);
    draws = {static_cast<int>(RewardBoxView::levelWindow(c).size()) - 1}; // the top of the window
    RewardBoxView* v = open(3);
    ASSERT_NE(v, nullptr);
    untilButtons();
    click(v->m_upgradeBtn);
    ads->finishVideo();
    frame();
    EXPECT_EQ(slot(3).m_catId, RewardBoxView::levelWindow(c).back().m_id + 1);
    EXPECT_LE(slot(3).m_catId, c - 4);
    EXPECT_EQ(PlayerDataBase::CurOpenedCatId(), c);
    for (int id : openViews()) EXPECT_NE(id, zorv::ui_view_NewCateView);
}

// 7 and 10 reach the limit of c - 4 exactly. 19 and 34 have lower offsets and stay further below,
// at 14 and 26.
INSTANTIATE_TEST_SUITE_P(GiftBox, GiftCeiling, ::testing::Values(7, 10, 19, 34));

TEST_F(GiftBoxTest, ALevelUpOpensTheNoticeOverTheDialogAndGrowsTheBoard) {
    zorv::BroadcastRecorder bus{BaseData::BROADCAST_Flush_CatRack};
    giftAt(0, 7);
    // 35 + 10 = 45 passes the 40 needed, so the reveal itself causes the level-up.
    PlayerData::setExp(35); // 40 leave level 0; the gift's cat gives 10
    const int level = PlayerData::Level();
    RewardBoxView* v = open(0);
    ASSERT_NE(v, nullptr);
    untilButtons();
    EXPECT_EQ(PlayerData::Level(), level + 1);
    // The order matters: the last entry is the view on top, so the dialog stays open beneath the
    // notice.
    EXPECT_EQ(openViews(), (std::vector<int>{zorv::ui_view_dialog_rewardBox, zorv::ui_view_AddLevel}));
    // The dialog has not been closed here, so this one redraw belongs to the level-up and not to
    // closing.
    EXPECT_EQ(bus.count(BaseData::BROADCAST_Flush_CatRack), 1u);
}

// --- The video upgrade -----------------------------------------------------------

struct Upgrade {
    // Becomes the test's name suffix, so it must be unique and made of letters and digits.
    const char* name;
    bool available;
    SimulatedAdService::Outcome outcome;
    bool raised;
    bool messageBox;
    bool callbackLeft; // a video closed early never reports: the next request drops it
};

// Runs one upgrade attempt for each way a video request can end, always from the same revealed
// cat.
class GiftUpgrade : public GiftBoxTest, public ::testing::WithParamInterface<Upgrade> {};

TEST_P(GiftUpgrade, RaisesTheCatOnlyForAWatchedVideo) {
    const Upgrade u = GetParam();
    // Slot 2, highest cat 10, draw index 1: the window is 2 to 5, so the gift holds cat 3.
    RewardBoxView* v = revealed(2, 10, 1); // cat 3
    ASSERT_NE(v, nullptr);
    // Read after the reveal, which has already paid its own 10, so the later comparison sees the
    // upgrade's experience alone.
    const double exp = PlayerData::Exp();
    ads->setAvailable(u.available);
    ads->m_outcome = u.outcome;
    click(v->m_upgradeBtn);
    // With no video available nothing is shown, so there is also none to finish.
    EXPECT_EQ(ads->showCount(), u.available ? 1 : 0);
    if (u.available) ads->finishVideo();
    wait(0.2f);

    ASSERT_EQ(view(), v);
    const int cat = u.raised ? 4 : 3;
    EXPECT_EQ(v->m_finalCatId, cat);
    EXPECT_EQ(slot(2).m_catId, cat);
    EXPECT_EQ(v->m_name->text(), "Cat " + std::to_string(cat));
    EXPECT_EQ(v->m_icon->skeletonData()->name(), "cat_" + std::to_string(cat));
    EXPECT_EQ(v->m_tips->text(), u.raised ? "Upgraded for you!" : "Watch a video to raise this cat one level");
    EXPECT_EQ(shown(v->m_upgradeBtn), !u.raised);
    EXPECT_DOUBLE_EQ(PlayerData::Exp(), exp + (u.raised ? 10 : 0));
    EXPECT_EQ(analytics("ads_levelup"), u.raised ? 1 : 0);
    const std::vector<int> views = openViews();
    EXPECT_EQ(views.back(), u.messageBox ? zorv::ui_view_waringVoiew : zorv::ui_view_dialog_rewardBox);
    EXPECT_EQ(static_cast<bool>(zorv::AdsScript::mVideoCallback), u.callbackLeft);
}

// The ad service may report the closing before the reward. WatchedClosedFirst makes sure that this
// order still raises the cat and does not count as closed early.
INSTANTIATE_TEST_SUITE_P(
    GiftBox, GiftUpgrade,
    ::testing::Values(Upgrade{"Unavailable", false, SimulatedAdService::Outcome::RewardedThenClosed, false, true, false},
                      Upgrade{"ShowFailed", true, SimulatedAdService::Outcome::ShowFailed, false, true, false},
                      Upgrade{"ClosedEarly", true, SimulatedAdService::Outcome::ClosedWithoutReward, false, false,
                              true},
                      Upgrade{"Watched", true, SimulatedAdService::Outcome::RewardedThenClosed, true, false, false},
                      Upgrade{"WatchedClosedFirst", true, SimulatedAdService::Outcome::ClosedThenRewarded, true,
                              false, false}),
    [](const ::testing::TestParamInfo<Upgrade>& p) { return std::string(p.param.name); });

// While another video still plays no video can be requested: the tap only clicks.
TEST_F(GiftBoxTest, AnUpgradeWhileAnotherVideoPlaysLeavesTheDialogUnchanged) {
    RewardBoxView* v = revealed(2, 10, 1); // cat 3
    ASSERT_NE(v, nullptr);
    int others = 0;
    // Stands for another screen waiting for its own video. If the tap below also joined this
    // callback, the other screen's reward would raise cat 3 as well.
    zorv::AdsScript::mVideoCallback += [&others](bool, const std::string&) { ++others; };
    zorv::AdsScript::RequestVideo("");
    ASSERT_TRUE(ads->isShowingVideo());
    click(v->m_upgradeBtn);
    EXPECT_EQ(ads->showCount(), 1);
    ads->finishVideo();
    wait(0.2f);
    EXPECT_EQ(others, 1) << "the other screen's video pays its own screen";
    EXPECT_EQ(slot(2).m_catId, 3);
    EXPECT_TRUE(shown(v->m_upgradeBtn));
    EXPECT_EQ(openViews().back(), zorv::ui_view_dialog_rewardBox);
}

// One upgrade per gift; one that levels the player up opens the notice too.
TEST_F(GiftBoxTest, UpgradesOnceAndAnUpgradeLevelUpOpensTheNotice) {
    RewardBoxView* v = revealed(1, 8, 0); // cat 1
    ASSERT_NE(v, nullptr);
    // Set after the reveal, so that the upgrade's 10 points, not the reveal's, cross the 40 needed
    // for the next level.
    PlayerData::setExp(35);
    click(v->m_upgradeBtn);
    ads->finishVideo();
    frame();
    EXPECT_EQ(slot(1).m_catId, 2);
    EXPECT_EQ(openViews().back(), zorv::ui_view_AddLevel);
    // A second success (a stray callback) raises nothing further.
    v->onAdsCallback(true, "simads");
    EXPECT_EQ(slot(1).m_catId, 2);
    // Counting the event as well shows that the repeated success is ignored as a whole, not just
    // for the slot.
    EXPECT_EQ(analytics("ads_levelup"), 1);
}

// The dialog closed while the video still played: the late result changes nothing.
TEST_F(GiftBoxTest, AVideoEndingAfterTheDialogClosedChangesNothing) {
    giftAt(1, 8);
    RewardBoxView* v = open(1);
    untilButtons();
    click(v->m_upgradeBtn);
    // Closes while the video is still running. The wait that follows outlasts the shrinking, so
    // the view is gone when the result arrives.
    v->keyBack();
    wait(1.0f);
    ASSERT_EQ(view(), nullptr);
    ads->finishVideo();
    frame();
    EXPECT_EQ(slot(1).m_catId, 1);
    // No callback may remain registered that could reach the destroyed dialog.
    EXPECT_FALSE(zorv::AdsScript::mVideoCallback);
}

// --- Closing ------------------------------------------------------------------

TEST_F(GiftBoxTest, CloseRedrawsTheBoardRunsTheAutomaticMergeAndShrinks) {
    build();
    // Created after the board is built, so redraws during building are not counted.
    zorv::BroadcastRecorder bus{BaseData::BROADCAST_Flush_CatRack};
    giftAt(0, 7);
    draws = {0}; // cat 1
    // Together with the gift's cat this makes three cats 1: one pair merges into a cat 2 and one
    // cat 1 is left over.
    for (int id : {1, 2}) {
        slot(id).m_catId = 1;
        slot(id).m_Opened = true;
    }
    // Time left on the booster is what turns the automatic merge on. The next test sets 0 and
    // expects no merge.
    PlayerData::m_autoCompundTime = 60;
    RewardBoxView* v = open(0);
    ASSERT_NE(v, nullptr);
    untilButtons();
    click(v->m_backBtn);
    // Checked with no wait after the tap: redraw and merge happen at once, before the shrinking
    // has run.
    EXPECT_EQ(bus.count(BaseData::BROADCAST_Flush_CatRack), 1u);
    int twos = 0, ones = 0;
    // Counts over the three slots, because which of them keeps the merged cat is not fixed here.
    for (int id : {0, 1, 2}) {
        twos += slot(id).m_catId == 2;
        ones += slot(id).m_catId == 1;
    }
    EXPECT_EQ(twos, 1) << "two of the three cats 1 merged";
    EXPECT_EQ(ones, 1);
    v->keyBack(); // a second tap while it shrinks does nothing more
    EXPECT_EQ(bus.count(BaseData::BROADCAST_Flush_CatRack), 1u);
    wait(0.45f); // in-back: it swells a little first, then shrinks
    ASSERT_EQ(view(), v);
    EXPECT_LT(v->m_openPanel->transform().localScale().x, 0.6f);
    wait(0.3f);
    EXPECT_EQ(view(), nullptr);
    EXPECT_EQ(openViews(), std::vector<int>{});
}

// The gift for 7 gives cat 1 or 2 and cannot pair with the cats 4, so these two would change only
// through the automatic merge.
TEST_F(GiftBoxTest, WithoutTheBoosterCloseMergesNothing) {
    build();
    giftAt(0, 7);
    for (int id : {1, 2}) {
        slot(id).m_catId = 4;
        slot(id).m_Opened = true;
    }
    PlayerData::m_autoCompundTime = 0;
    RewardBoxView* v = open(0);
    untilButtons();
    click(v->m_backBtn);
    EXPECT_EQ(slot(1).m_catId, 4);
    EXPECT_EQ(slot(2).m_catId, 4);
}

// --- Gifts that cannot be opened ------------------------------------------------

struct BadOpen {
    const char* name;
    int highest;
    int giftSlot; // -1: none
    bool withParam;
    int rackId;
};

// Each case leaves the dialog without a gift it can open, through a wrong slot, a missing
// parameter or an empty window.
class GiftRefused : public GiftBoxTest, public ::testing::WithParamInterface<BadOpen> {};

TEST_P(GiftRefused, LogsClosesAndChangesNothing) {
    const BadOpen b = GetParam();
    PlayerDataBase::setCurOpenedCatId(b.highest);
    if (b.giftSlot >= 0) giftAt(b.giftSlot, b.highest);
    slot(0).m_catId = 3;
    slot(0).m_Opened = true;
    // Slot 0 has just been filled with cat 3, so a gift meant for that slot has to be laid down
    // again.
    if (b.giftSlot == 0) giftAt(0, b.highest);
    // Copies the values out of the racks, which are held by pointer and change in place. Comparing
    // the pointers would not notice a changed slot.
    struct Content {
        int cat;
        bool gift, opened;
        bool operator==(const Content&) const = default;
    };
    std::vector<Content> before;
    for (const auto& s : PlayerData::m_playerCatRacks) before.push_back({s->m_catId, s->m_isGift, s->m_Opened});
    const double exp = PlayerData::Exp();

    engine::LogCapture log;
    auto param = std::make_shared<zorv::UI::uiParam>();
    param->PutIntValue("rackId", b.rackId);
    // Without a parameter the dialog falls back to slot 0, which holds cat 3, and must refuse even
    // though slot 5 has a real gift.
    zorv::UI::UIManager::LoadDialg(zorv::ui_view_dialog_rewardBox, b.withParam ? param : nullptr);
    // Longer than the whole opening of about 3.6 s, so a cat given late by a sequence that started
    // anyway would show up below.
    wait(4.0f);

    EXPECT_TRUE(log.contains("nothing changes"));
    EXPECT_EQ(view(), nullptr);
    EXPECT_EQ(openViews(), std::vector<int>{});
    std::vector<Content> after;
    for (const auto& s : PlayerData::m_playerCatRacks) after.push_back({s->m_catId, s->m_isGift, s->m_Opened});
    EXPECT_EQ(after, before);
    EXPECT_DOUBLE_EQ(PlayerData::Exp(), exp);
}

// The first five cases fail on the slot. The last two have a real gift in slot 0, but for 5 and 0
// the window runs from 1 to 0 and holds no cat to draw.
INSTANTIATE_TEST_SUITE_P(GiftBox, GiftRefused,
                         ::testing::Values(BadOpen{"NoSuchSlot", 9, 5, true, 999},
                                           BadOpen{"NegativeSlot", 9, 5, true, -1},
                                           BadOpen{"SlotHoldsACat", 9, 5, true, 0},
                                           BadOpen{"EmptySlot", 9, 5, true, 4},
                                           BadOpen{"NoParameterMeansSlot0", 9, 5, false, 5},
                                           BadOpen{"HighestCat5", 5, 0, true, 0},
                                           BadOpen{"HighestCat0", 0, 0, true, 0}),
                         [](const ::testing::TestParamInfo<BadOpen>& p) { return std::string(p.param.name); });

// --- The template ---------------------------------------------------------------

TEST_F(GiftBoxTest, TheTemplateHoldsEveryNodeTheDialogUses) {
    giftAt(0, 7);
    RewardBoxView* v = open(0);
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->m_bg);
    EXPECT_EQ(v->m_bg->name(), "bg");
    for (const engine::Handle<engine::GameObject>* node :
         {&v->m_animPanel, &v->m_spBox, &v->m_openPanel, &v->m_backBtn, &v->m_upgradeBtn, &v->m_boxEft})
        EXPECT_TRUE(*node);
    EXPECT_TRUE(v->m_icon);
    EXPECT_TRUE(v->m_name);
    EXPECT_TRUE(v->m_tips);
    EXPECT_NE(v->m_backBtn->getComponent<engine::Button>(), nullptr);
    EXPECT_NE(v->m_upgradeBtn->getComponent<engine::Button>(), nullptr);
    struct Anim {
        engine::GameObject* node;
        const char* name;
    };
    // Follows each node from its skeleton to the named animation and on to its frame sprites. The
    // ASSERTs stop before a null is dereferenced, and the name in the message tells which of the
    // two failed.
    for (Anim a : {Anim{v->m_spBox.get(), "animation"}, Anim{v->m_boxEft.get(), "box"}}) {
        auto* sk = a.node->getComponent<engine::SkeletonGraphic>();
        ASSERT_NE(sk, nullptr) << a.name;
        ASSERT_NE(sk->skeletonData(), nullptr) << a.name;
        const engine::AnimationData* anim = sk->skeletonData()->findAnimation(a.name);
        ASSERT_NE(anim, nullptr) << a.name;
        EXPECT_GT(anim->duration, 0) << a.name;
        for (const std::string& f : anim->frames) EXPECT_NE(engine::Resources::loadSprite(f), nullptr) << f;
    }
}

} // namespace
} // namespace shoptest
