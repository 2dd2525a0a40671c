// Claiming an achievement tier without the list: only a reached, unclaimed
// tier pays, once; and the list shows a refused claim as a toast.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "story/AchieveView.h"
#include "story/StoryActions.h"
#include "tests/story/AchieveFixture.h"
#include "tests/support/RefusalToasts.h"

namespace achievetest {
namespace {

// The gains are differences from the balance before the claim. When there is no record, progress
// and claimed are not used.
struct ClaimCase {
    const char* name;
    std::vector<double> targets; // tier 0 pays 500 gold (bundle 900), tier 1 20 diamonds (901)
    double progress;
    int claimed; // tiers claimed before
    bool record; // the player has a record of it
    Refusal reason;
    double goldGained;
    int diamondsGained;
};

class AchievementClaim : public AchieveTest, public ::testing::WithParamInterface<ClaimCase> {};

// The achievement is handed straight to the check and then to the claim, and both must give the
// same reason. Balances are read before either call, so a check that paid by itself would show up
// in the sums.
TEST_P(AchievementClaim, PaysAReachedTierOnceAndNothingElse) {
    const ClaimCase& c = GetParam();
    achieveDate a;
    a.m_id = 7;
    a.m_tarVal = c.targets;
    a.m_rew = {900, 901};
    a.m_rew.resize(c.targets.size());
    if (c.record) {
        achievement rec;
        rec.id = a.m_id;
        rec.m_curVal = c.progress;
        rec.m_isGet.assign(c.targets.size(), false);
        // Claimed tiers are filled from the front: 1 of 2 gives {true, false}. The next tier to
        // pay is thus the one at index claimed.
        for (int t = 0; t < c.claimed; ++t) rec.m_isGet[static_cast<std::size_t>(t)] = true;
        PlayerData::m_achieveMent[a.m_id] = rec;
    }
    const double gold = PlayerData::Gold();
    const int diamonds = PlayerData::Diamond();
    // Guarded because reading with [] could add the very record that the NoRecord case needs to be
    // absent.
    const zorv::Common::TierFlags before = c.record ? PlayerData::m_achieveMent[a.m_id].m_isGet : zorv::Common::TierFlags{};
    EXPECT_EQ(storyactions::canClaimAchievement(a).reason, c.reason);
    const ActionResult r = storyactions::claimAchievement(a, false);
    EXPECT_EQ(r.reason, c.reason) << refusalName(r.reason);
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), gold + c.goldGained);
    EXPECT_EQ(PlayerData::Diamond(), diamonds + c.diamondsGained);
    // A paid claim announces the red dot exactly once, a refused one not at all.
    EXPECT_EQ(redDot->count("Flush_achieveRedDot"), r.ok ? 1u : 0u);
    if (c.record) {
        zorv::Common::TierFlags after = before;
        // Only the flag of the paid tier may change. In SecondTier claimed is 1, so {true, false}
        // must become {true, true}; after a refusal the flags must equal the old ones.
        if (r.ok) after[static_cast<std::size_t>(c.claimed)] = true;
        EXPECT_EQ(PlayerData::m_achieveMent[a.m_id].m_isGet, after);
    }
}

// ExactlyReached and NotReached pin the boundary: 10 of 10 pays, 9 of 10 does not. In
// NextTierNotReached a progress of 50 passes the first target, but that tier is already claimed
// and the next one needs 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, AchievementClaim,
    ::testing::Values(ClaimCase{"FirstTierReached", {10, 100}, 50, 0, true, Refusal::Refusal_none, 500, 0},
                      ClaimCase{"ExactlyReached", {10, 100}, 10, 0, true, Refusal::Refusal_none, 500, 0},
                      ClaimCase{"SecondTier", {10, 100}, 100, 1, true, Refusal::Refusal_none, 0, 20},
                      ClaimCase{"NotReached", {10, 100}, 9, 0, true, Refusal::Refusal_nothingToClaim, 0, 0},
                      ClaimCase{"NextTierNotReached", {10, 100}, 50, 1, true, Refusal::Refusal_nothingToClaim, 0, 0},
                      ClaimCase{"AllClaimed", {10, 100}, 500, 2, true, Refusal::Refusal_nothingToClaim, 0, 0},
                      ClaimCase{"NoRecord", {10, 100}, 0, 0, false, Refusal::Refusal_nothingToClaim, 0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

// The single tier is used up by the first claim. Calling claim() on the view directly, not through
// a button, lets the second one arrive although nothing is left.
TEST_F(AchieveTest, AClaimThatStillArrivesAfterThePaymentShowsNothingToClaim) {
    achieveDate a;
    a.m_id = 1;
    a.m_name = "Goal 1";
    a.m_des = "Collect # cats";
    a.icon = {"ui/common/achieve/ach_0"};
    a.m_tarVal = {10};
    a.m_rew = {900};
    GameData::m_achieveData.insert(1, a);
    achievement rec;
    rec.id = 1;
    rec.m_curVal = 50;
    rec.m_isGet = {false};
    PlayerData::m_achieveMent[1] = rec;
    AchieveView* view = openDialog<AchieveView>(zorv::ui_view_Achieve);
    view->claim(0);
    // The paid claim must raise no toast, so the one found below belongs to the second call.
    EXPECT_TRUE(refusaltest::toasts(view).empty());
    view->claim(0);
    EXPECT_EQ(refusaltest::toasts(view), std::vector<std::string>{"Nothing to claim"});
}

} // namespace
} // namespace achievetest
