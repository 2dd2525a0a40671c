/*
 * Tests the daily sign-in dialog: which days are marked, what a claim pays, and how the claim ties
 * in with the tutorial. The fixture replaces the reward tables, and onDay sets the group, day and
 * taken flag before the dialog opens. A claim changes static player data and sends broadcasts, so
 * the checks read the widgets, the diamonds and the recorded events. Closing the dialog is a
 * separate step, since some broadcasts go out only then.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "data/config/ItemData.h"
#include "data/player/DailyReset.h"
#include "shop/RewardView.h"
#include "tests/shop/CatShopFixture.h"

namespace {

using namespace catshoptest;
using zorv::Global;

// Group g day d gives bundle 200 + 10 g + d: 10 g + d + 1 diamonds.
class DailySign : public CatShopTest {
protected:
    // The tables are replaced after the base set-up has run. Only groups 0 and 1 exist, with days
    // 0 to 6, so another group number serves as a missing row. Amounts differ for each group and
    // day, so a wrong slot shows up in the diamonds paid.
    void SetUp() override {
        CatShopTest::SetUp();
        GameData::m_dailySignData = {};
        for (int g = 0; g < 2; ++g) {
            ConfigTable<int, zorv::Common::DailySign> days;
            for (int d = 0; d < 7; ++d) {
                zorv::Common::DailySign s;
                s.groupIdx = g;
                s.day = d;
                s.m_icon = d % 2 ? "ui/common/life" : "ui/common/battle_jewl_1";
                s.m_rewardId = bundleOf(g, d);
                days.insert(d, s);
                GameData::m_itemData.insert(s.m_rewardId, playertest::makeBundle(s.m_rewardId, {ITEM_DIAMOND}, {0},
                                                                                 {10 * g + d + 1}));
            }
            GameData::m_dailySignData.insert(g, std::move(days));
        }
    }
    static int bundleOf(int g, int d) { return 200 + 10 * g + d; }
    static engine::GameObject* day(DailySignView* view, int d) { return node(view, "root/rewardPawn")->child(d); }
    // A missing marker node also reads as unmarked. The node test at the end of these cases checks
    // that the marker exists on each day.
    static bool marked(DailySignView* view, int d) {
        engine::GameObject* m = day(view, d)->find("hasget");
        return m && m->activeInHierarchy();
    }
    // Must run before openSign, because the dialog is expected to show this state as soon as it
    // opens.
    static void onDay(int group, int d, bool taken) {
        PlayerData::setDailySignNum(group);
        PlayerData::setCurDailySignDay(d);
        PlayerData::setIsGetDailySignRew(taken);
    }
    // Tutorial steps are bits in one value, so this adds a step and leaves the others as they
    // were.
    static void complete(zorv::Common::teach_Idx step) { PlayerData::m_teachStepVal |= 1 << step; }
    static bool saveWritten() { return std::filesystem::exists(Global::mWritePath + "gamedata.assets"); }
};

TEST_F(DailySign, DaysBeforeTodayAreMarkedAndTheClaimMarksToday) {
    onDay(1, 3, false);
    DailySignView* view = openSign();
    for (int d = 0; d < 7; ++d) {
        // Today is day 3, so days 0 to 2 are marked and today stays clear until the claim. Group 1
        // shows the amounts 11 to 17.
        EXPECT_EQ(marked(view, d), d < 3) << "day " << d;
        EXPECT_EQ(text(view, "root/rewardPawn/day" + std::to_string(d) + "/num"), std::to_string(10 + d + 1));
    }
    EXPECT_TRUE(shown(view, "root/getRewardBtn"));
    EXPECT_FALSE(shown(view, "root/hasRewBtn"));
    const auto diamonds = PlayerData::Diamond();
    tap(view, "root/getRewardBtn");
    frame();
    EXPECT_TRUE(marked(view, 3));
    EXPECT_FALSE(marked(view, 4));
    EXPECT_FALSE(shown(view, "root/getRewardBtn"));
    EXPECT_TRUE(shown(view, "root/hasRewBtn"));
    EXPECT_TRUE(PlayerData::isGetDailySignRew());
    // Today's slot of the current group: bundle 213, 14 diamonds, shown by the popup.
    EXPECT_EQ(PlayerData::Diamond(), diamonds + 14);
    EXPECT_TRUE(openNow(zorv::ui_view_rewardView));
}

// A day shows its bundle's amount as the table writes it: 3000 stays "3000".
TEST_F(DailySign, ADaysAmountIsShownInFull) {
    // Bundle 214 plus 1000 gives 1214, an id outside the fixture's range, so no other day's bundle
    // is overwritten. Day 4 of group 1 is then pointed at it.
    GameData::m_itemData.insert(bundleOf(1, 4) + 1000, playertest::makeBundle(bundleOf(1, 4) + 1000, {ITEM_COIN}, {0}, {3000}));
    GameData::m_dailySignData.find(1)->find(4)->m_rewardId = bundleOf(1, 4) + 1000;
    onDay(1, 0, false);
    DailySignView* view = openSign();
    EXPECT_EQ(text(view, "root/rewardPawn/day4/num"), "3000");
}

TEST_F(DailySign, TheRewardIsTakenOnceADayUntilTheDailyReset) {
    onDay(0, 2, false);
    // Gives the reset a last claim date to compare with, so that moving the server time on by one
    // day counts as a new day.
    PlayerData::m_lastGetDailySignTime = m_clock->now();
    DailySignView* view = openSign();
    const auto diamonds = PlayerData::Diamond();
    tap(view, "root/getRewardBtn");
    // Calls the claim directly, since the button is hidden by now. The taken flag has to block it,
    // and the total stays at 3 more for day 2 of group 0.
    view->getReward(); // a second claim through a stale button
    EXPECT_EQ(PlayerData::Diamond(), diamonds + 3);
    zorv::UI::UIManager::DestoryView(view);
    wait(0.5f);
    DailySignView* again = openSign();
    EXPECT_FALSE(shown(again, "root/getRewardBtn"));
    // The reopened dialog is a new view, so the refusal must come from the player data and not
    // from a field of the first view.
    again->getReward();
    EXPECT_EQ(PlayerData::Diamond(), diamonds + 3);
    zorv::UI::UIManager::DestoryView(again);
    wait(0.5f);

    // The next day's reset moves the day on and opens the claim again.
    Global::m_serverTime = m_clock->now().addDays(1);
    DailyReset::DailyRewardDateInit();
    EXPECT_EQ(PlayerData::CurDailySignDay(), 3);
    DailySignView* tomorrow = openSign();
    EXPECT_TRUE(marked(tomorrow, 2));
    EXPECT_FALSE(marked(tomorrow, 3));
    tap(tomorrow, "root/getRewardBtn");
    // Day 3 of group 0 pays 4 on top of the earlier 3, so the two claims add 7 in all.
    EXPECT_EQ(PlayerData::Diamond(), diamonds + 3 + 4);
}

TEST_F(DailySign, AMissingTableRowClaimsNothing) {
    onDay(5, 0, false); // no such group
    DailySignView* view = openSign();
    EXPECT_FALSE(day(view, 0)->activeSelf());
    const auto diamonds = PlayerData::Diamond();
    tap(view, "root/getRewardBtn");
    // The taken flag must stay false when nothing was paid, or the player would lose the day's
    // reward to a gap in the table.
    EXPECT_FALSE(PlayerData::isGetDailySignRew());
    EXPECT_EQ(PlayerData::Diamond(), diamonds);
}

TEST_F(DailySign, TheSignInStepGuidesTheClaimThenHandsOverToTheAdvertStep) {
    Global::m_curTech = step_dailySign;
    // Without this step the check for a written save file further down could not pass.
    complete(step_catCompound); // saving starts with the first merge
    onDay(0, 0, false);
    DailySignView* view = openSign();
    ASSERT_TRUE(view->mTeachPanel);
    auto* guide = view->mTeachPanel->getComponent<zorv::UI::GuidView>();
    ASSERT_NE(guide, nullptr);
    // The guide has to point at the claim button itself, as that tap is what completes the step.
    EXPECT_EQ(guide->mTarget.get(), node(view, "root/getRewardBtn"));
    wait(0.6f);
    tap(view, "root/getRewardBtn");
    EXPECT_EQ(Global::m_curTech, step_watchAd);
    EXPECT_FALSE(view->mTeachPanel);
    EXPECT_TRUE(PlayerData::isTeachCompleted(step_dailySign));
    EXPECT_TRUE(saveWritten());
    // Inside the tutorial the claim must not call the flying bonus, in contrast to the claim
    // outside it tested below. The next tutorial step is announced only when the dialog closes.
    EXPECT_EQ(bus->count("refresh_fish"), 0u);
    tap(view, "root/closeBtn");
    EXPECT_EQ(lastInt("excute_teach", "teachId"), 5);
}

TEST_F(DailySign, TheSignInStepWithTodayAlreadyTakenCompletesWithoutAGuide) {
    Global::m_curTech = step_dailySign;
    // With today already taken there is no claim to guide. The step must still be marked complete,
    // or the tutorial would wait for a tap that cannot come. The current step is not moved on
    // here.
    onDay(0, 1, true);
    DailySignView* view = openSign();
    EXPECT_FALSE(view->mTeachPanel);
    EXPECT_TRUE(PlayerData::isTeachCompleted(step_dailySign));
    EXPECT_EQ(Global::m_curTech, step_dailySign);
}

// Pairs the state of the achievement step with whether the hand is expected. The hand appears only
// once that step is done.
struct HandCase {
    const char* name;
    bool achieveStepDone;
    bool hand;
};

class DailySignHand : public DailySign, public ::testing::WithParamInterface<HandCase> {};

TEST_P(DailySignHand, AClaimOutsideTheTutorialCallsTheFlyingBonusAndPointsAtAutoMergeOnClose) {
    if (GetParam().achieveStepDone) complete(step_achieveReward);
    Global::m_currentGame = zorv::Game_Mode_Compound;
    onDay(0, 4, false);
    // The recorder is created before the dialog opens, so a hand sent too early, on opening or on
    // the claim, would be counted.
    zorv::BroadcastRecorder hands({"hand_guide"});
    DailySignView* view = openSign();
    tap(view, "root/getRewardBtn");
    EXPECT_EQ(bus->count("refresh_fish"), 1u);
    EXPECT_EQ(hands.count("hand_guide"), 0u);
    tap(view, "root/closeBtn");
    wait(0.6f);
    // An assertion rather than an expectation, because the payload below is read only if the event
    // was really sent.
    ASSERT_EQ(hands.count("hand_guide"), GetParam().hand ? 1u : 0u);
    if (GetParam().hand) {
        const auto* e = hands.last("hand_guide");
        ASSERT_TRUE(e && e->payload);
        EXPECT_EQ(e->payload->getValue<int>("mode", -1), static_cast<int>(zorv::Game_Mode_Compound));
        EXPECT_EQ(e->payload->getValue<std::string>("objName", ""), "btn_autoComp");
    }
    // Outside the tutorial, closing must not start a tutorial step, whether or not the hand is
    // shown.
    EXPECT_EQ(bus->count("excute_teach"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Hands, DailySignHand,
                         ::testing::Values(HandCase{"AchieveStepDone", true, true},
                                           HandCase{"AchieveStepOpen", false, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(DailySign, TheDialogHasEveryNodeTheCodeUses) {
    DailySignView* view = openSign();
    for (const char* path : {"root", "root/closeBtn", "root/getRewardBtn", "root/hasRewBtn", "root/tip",
                             "root/rewardPawn", "rewardRoot"})
        EXPECT_NE(node(view, path), nullptr) << path;
    // The days are reached by child index, so the container must hold exactly seven children.
    EXPECT_EQ(node(view, "root/rewardPawn")->childCount(), 7u);
    for (int d = 0; d < 7; ++d)
        for (const char* path : {"icon", "num", "hasget"}) EXPECT_NE(day(view, d)->find(path), nullptr) << d << path;
    ASSERT_NE(node(view, "rewardRoot")->child(0)->find("sureBtn"), nullptr);
}

} // namespace
