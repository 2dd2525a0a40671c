/*
 * Drives the achievements dialog through its real widgets and checks row order, row contents,
 * claims, the tutorial step and odd table data. A test first adds rows to the config table and the
 * matching player records, then opens the view, because the order is worked out on opening. It
 * then presses a row's button or calls claim with a row index, and reads the result from the
 * player data, the recorded host calls and broadcasts, and the row itself. Row indexes are
 * positions in the sorted list, not achievement ids.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/config/Global.h"
#include "engine/ui/slider.h"
#include "framework/widgets/GuidView.h"
#include "framework/widgets/ScrollList.h"
#include "game/hud/effectManager.h"
#include "story/AchieveView.h"
#include "tests/story/AchieveFixture.h"
#include "tests/support/NodeList.h"

namespace achievetest {
namespace {

class Achievements : public AchieveTest {
protected:
    // An achievement with tiers of the given targets and bundles, progress cur,
    // and its first `claimed` tiers already claimed.
    static void add(int id, std::vector<double> targets, std::vector<int> rewards, double cur, int claimed,
                    std::string des = "Collect # cats", int page = 0) {
        achieveDate a;
        a.m_id = id;
        a.m_name = "Goal " + std::to_string(id);
        a.m_des = std::move(des);
        a.m_showPage = page;
        // Icons, targets, rewards and claimed flags are parallel lists with the tier as index. The
        // rewards come from the caller unchecked, so a test can make them shorter than the
        // targets.
        for (std::size_t t = 0; t < targets.size(); ++t) a.icon.push_back("ui/common/achieve/ach_" + std::to_string(t));
        a.m_tarVal = targets;
        a.m_rew = rewards;
        GameData::m_achieveData.insert(id, a);
        achievement rec;
        rec.id = id;
        rec.m_curVal = cur;
        rec.m_isGet.assign(targets.size(), false);
        // claimed must not exceed the number of targets, as the index is not checked.
        for (int t = 0; t < claimed; ++t) rec.m_isGet[static_cast<std::size_t>(t)] = true;
        PlayerData::m_achieveMent[id] = rec;
    }
    // Opened and past its scale-in, so the list sits where the player sees it.
    AchieveView* open() {
        AchieveView* view = openDialog<AchieveView>(zorv::ui_view_Achieve);
        wait(0.6f);
        return view;
    }
    static std::vector<int> order(AchieveView* view) {
        std::vector<int> ids;
        for (const achieveDate& a : view->m_achieve) ids.push_back(a.m_id);
        return ids;
    }
    static engine::GameObject* cell(AchieveView* view, int i) { return view->m_listView->getCellAtIdx(i); }
};

// The current tier is the first unclaimed one. Ids 2, 5 and 9 have 25 of the second target 20, so
// they can be claimed; 3 and 7 have both tiers claimed; the others stand at 1 of 20. Within each
// group the higher id comes first, which gives 9 5 2, then 8 6 4 1 0, then 7 3.
TEST_F(Achievements, ClaimableComeFirstThenRunningThenFinishedEachInReverseTableOrder) {
    for (int id = 0; id < 10; ++id) {
        const bool claimable = id == 2 || id == 5 || id == 9;
        const bool finished = id == 3 || id == 7;
        add(id, {10, 20}, {900, 901}, claimable ? 25 : (finished ? 50 : 1), finished ? 2 : 1);
    }
    add(10, {10}, {900}, 99, 0, "other page", 1); // another page never shows
    AchieveView* view = open();
    EXPECT_EQ(order(view), (std::vector<int>{9, 5, 2, 8, 6, 4, 1, 0, 7, 3}));
    // Ten rows, not eleven: id 10 could be claimed and would come first if its page did not keep
    // it out.
    EXPECT_EQ(view->m_achieveTmp.size(), 10u);
    EXPECT_EQ(textOf(cell(view, 0), "name"), "Goal 9");
    // Row 0 is id 9, ready to claim; row 3 is id 8, the first running one.
    EXPECT_TRUE(shownAt(cell(view, 0), "get"));
    EXPECT_TRUE(shownAt(cell(view, 3), "noget"));
}

// One table row, the player's state on it and what its cell must then show. Exactly one of get,
// noget and finished is true in each case.
struct CellCase {
    const char* name;
    std::vector<double> targets;
    std::vector<int> rewards;
    double cur;
    int claimed;
    bool get, noget, finished;
    const char* des;
    const char* progress;
    const char* amount;
    float slider;
};

class AchievementCell : public Achievements, public ::testing::WithParamInterface<CellCase> {};

TEST_P(AchievementCell, ShowsTheCurrentTier) {
    const CellCase& c = GetParam();
    add(1, c.targets, c.rewards, c.cur, c.claimed);
    AchieveView* view = open();
    engine::GameObject* row = cell(view, 0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(shownAt(row, "get"), c.get);
    EXPECT_EQ(shownAt(row, "noget"), c.noget);
    EXPECT_EQ(shownAt(row, "hasFinsh"), c.finished);
    EXPECT_EQ(textOf(row, "des"), c.des);
    EXPECT_EQ(textOf(row, "slider/num"), c.progress);
    EXPECT_EQ(textOf(row, "get/num"), c.amount);
    EXPECT_EQ(textOf(row, "noget/num"), c.amount);
    // The slider holds a float fraction, so it is compared with a tolerance.
    EXPECT_NEAR(row->find("slider/Slider")->getComponent<engine::Slider>()->value(), c.slider, 1e-4);
}

// SecondTier has one tier claimed, so its target is 5000 and 2500 of it fills 0.5. AllClaimed has
// no tier left and keeps showing the last one; 9000 of 5000 would be 1.8, and the slider stops at
// 1. The progress text shortens 2500 to 2.5k but leaves 1000 as it is, while the description
// writes its target in full.
INSTANTIATE_TEST_SUITE_P(
    Achievements, AchievementCell,
    ::testing::Values(
        CellCase{"Running", {1000, 5000}, {900, 901}, 250, 0, false, true, false, "Collect 1000 cats", "250/1000", "500", 0.25f},
        CellCase{"Reached", {1000, 5000}, {900, 901}, 1000, 0, true, false, false, "Collect 1000 cats", "1000/1000", "500", 1},
        CellCase{"SecondTier", {1000, 5000}, {900, 901}, 2500, 1, false, true, false, "Collect 5000 cats", "2.5k/5k", "20", 0.5f},
        CellCase{"AllClaimed", {1000, 5000}, {900, 901}, 9000, 2, false, false, true, "Collect 5000 cats", "9k/5k", "20", 1}),
    [](const ::testing::TestParamInfo<CellCase>& p) { return std::string(p.param.name); });

// No fixture is needed, as describe is static and works on its arguments alone. The target is
// written without an exponent even at 1e12, a fraction such as 2.5 is kept, and a text without a
// hash comes back unchanged.
TEST(AchieveDescribe, ReplacesEveryHashWithTheTarget) {
    struct Case {
        const char* des;
        double target;
        const char* out;
    };
    for (Case c : {Case{"Collect # cats", 1000, "Collect 1000 cats"}, Case{"No target here", 1000, "No target here"},
                   Case{"# of #", 5, "5 of 5"}, Case{"Earn #", 2.5, "Earn 2.5"}, Case{"#", 1e12, "1000000000000"},
                   Case{"", 7, ""}})
        EXPECT_EQ(AchieveView::describe(c.des, c.target), c.out) << c.des;
}

TEST_F(Achievements, ClaimingDiamondsFliesThemAndMovesToTheNextTierInPlace) {
    add(1, {10, 100}, {901, 900}, 50, 0);
    add(2, {10}, {900}, 20, 0);
    AchieveView* view = open();
    // Both rows can be claimed, so reverse table order puts id 2 first and id 1 is row 1 below.
    ASSERT_EQ(order(view), (std::vector<int>{2, 1}));
    const int diamonds = PlayerData::Diamond();
    click(cell(view, 1), "get");
    EXPECT_EQ(PlayerData::Diamond(), diamonds + 20);
    EXPECT_EQ(popup(), nullptr) << "a diamond claim shows no popup";
    EXPECT_TRUE(PlayerData::m_achieveMent[1].m_isGet[0]);
    EXPECT_FALSE(PlayerData::m_achieveMent[1].m_isGet[1]);
    // The row stays where it was, now on its running second tier.
    EXPECT_EQ(order(view), (std::vector<int>{2, 1}));
    EXPECT_TRUE(shownAt(cell(view, 1), "noget"));
    EXPECT_FALSE(shownAt(cell(view, 1), "get"));
    // Progress carries over from tier to tier: the 50 that passed the first target now counts
    // towards 100.
    EXPECT_EQ(textOf(cell(view, 1), "slider/num"), "50/100");
    EXPECT_EQ(hostCalls("tdEvent"), std::vector<std::string>{"achieve|achiveId,1"});
    EXPECT_EQ(redDot->count("Flush_achieveRedDot"), 1u);
    // The burst flies from the button to the diamond target under "content".
    effectManager* burst = nullptr;
    // The burst is looked up by its component among the direct children of the root.
    for (std::size_t i = 0; i < view->m_root->childCount(); ++i)
        if (auto* e = view->m_root->child(i)->getComponent<effectManager>()) burst = e;
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->m_type, effect_diamonds);
    EXPECT_EQ(burst->m_tar.get(), view->m_root->find("eftTarDia"));
}

// The first call claims tier one, whose target 10 is passed by 50. The second call then meets tier
// two with its target 100 and pays nothing, so the gold rises by 500 once and one event and one
// broadcast go out.
TEST_F(Achievements, AClaimPaysOnceHoweverOftenItIsCalled) {
    add(1, {10, 100}, {900, 901}, 50, 0);
    AchieveView* view = open();
    auto* get = cell(view, 0)->find("get")->getComponent<engine::Button>();
    const double gold = PlayerData::Gold();
    // Invoked directly, not through click, which would hold the press back once the button is
    // hidden.
    get->onClick().invoke(); // a stale button still wired
    view->claim(0);          // and a direct second call
    view->claim(5);          // a row that does not exist
    view->claim(-1);
    EXPECT_EQ(PlayerData::Gold(), gold + 500);
    EXPECT_EQ(hostCalls("tdEvent").size(), 1u);
    EXPECT_EQ(redDot->count("Flush_achieveRedDot"), 1u);
}

TEST_F(Achievements, ABoosterRewardOpensThePopup) {
    add(1, {10}, {902}, 10, 0);
    AchieveView* view = open();
    click(cell(view, 0), "get");
    frame();
    EXPECT_NE(popup(), nullptr);
    // Bundle 902 holds one item with rewId 0, so the count of prop 0 goes from none to one.
    EXPECT_EQ(PlayerData::getPropNum(0), 1);
}

// Id 1 starts first because it can be claimed while id 2 runs at 3 of 10. The claim redraws the
// row without sorting again; only a new opening moves the finished id 1 behind id 2.
TEST_F(Achievements, ClaimingTheLastTierFinishesTheRowButKeepsItsPlaceUntilReopened) {
    add(1, {10}, {900}, 10, 0);
    add(2, {10}, {900}, 3, 0);
    AchieveView* view = open();
    click(cell(view, 0), "get");
    EXPECT_TRUE(shownAt(cell(view, 0), "hasFinsh"));
    EXPECT_FALSE(shownAt(cell(view, 0), "get"));
    EXPECT_FALSE(shownAt(cell(view, 0), "noget"));
    EXPECT_EQ(order(view), (std::vector<int>{1, 2}));
    zorv::UI::UIManager::DestoryView(view);
    // The closed view needs time to go before the next one opens.
    wait(1);
    EXPECT_EQ(order(open()), (std::vector<int>{2, 1}));
}

TEST_F(Achievements, TheTutorialGuidesTheFirstClaimAndItsClaimStartsTheStory) {
    PlayerData::m_teachStepVal |= 1 << step_catCompound;
    add(1, {10}, {900}, 10, 0);
    // The step is made current before the dialog opens, and the claim below must both complete it
    // and set the current step back to none.
    zorv::Global::m_curTech = step_achieveReward;
    AchieveView* view = open();
    ASSERT_TRUE(view->mTeachPanel);
    EXPECT_EQ(view->mTeachPanel->parent(), view->m_root.get());
    wait(0.6f);
    click(cell(view, 0), "get");
    EXPECT_FALSE(view->mTeachPanel);
    EXPECT_TRUE(PlayerData::isTeachCompleted(step_achieveReward));
    EXPECT_EQ(zorv::Global::m_curTech, step_none);
    EXPECT_EQ(cinemas, std::vector<int>{6});
}

TEST_F(Achievements, MissingRecordsAndShortRowsShowAsRunningAndPayNothing) {
    achieveDate bare;
    bare.m_id = 4;
    bare.m_name = "No record";
    // With a target of 0 any progress would do, so the missing player record is what keeps this
    // row from paying.
    bare.m_tarVal = {0};
    bare.m_rew = {900};
    GameData::m_achieveData.insert(4, bare);
    // 30 passes the second target 20, but the reward list ends at index 0, so there is nothing to
    // pay out.
    add(5, {10, 20}, {900}, 30, 1); // its second tier has no bundle
    AchieveView* view = open();
    const double gold = PlayerData::Gold();
    // Rows 0 and 1 together cover both achievements, whichever comes first.
    view->claim(0);
    view->claim(1);
    EXPECT_EQ(PlayerData::Gold(), gold);
    EXPECT_TRUE(shownAt(cell(view, 0), "noget"));
}

TEST_F(Achievements, TheDialogsNodesResolve) {
    AchieveView* view = open();
    ASSERT_TRUE(view->m_background && view->m_root && view->m_listView);
    // The paths are the names the view and these tests look up, so a renamed node in the layout
    // shows here by name.
    testsupport::expectNodes(view->m_background.get(), {"closeBtn", "tip", "title"}, "the background");
    testsupport::expectNodes(view->m_root.get(), {"scrollView", "eftTarDia", "eftTarMoney"}, "the root");
    testsupport::expectTemplateNodes({view->m_listView->mCellItem,
                                      {"name", "des", "icon", "slider/num", "slider/Slider", "get/num", "get/icon",
                                       "noget/num", "noget/Image", "hasFinsh"}});
    click(view->m_background.get(), "closeBtn");
    wait(1);
    EXPECT_EQ(engine::GameObject::findGlobal("AchieveView(Clone)"), nullptr);
}

} // namespace
} // namespace achievetest
