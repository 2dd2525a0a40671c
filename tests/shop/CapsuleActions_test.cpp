// The capsule machine's draw queries without its screen, the high draw's
// payment, and the machine showing a refused draw as a toast.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shop/ShopActions.h"
#include "tests/shop/CapsuleFixture.h"
#include "tests/support/RefusalToasts.h"

namespace capsuletest {
namespace {

// One state of the low tier and the reason canDrawLow gives for it; Refusal_none means the draw is
// allowed.
struct LowCase {
    const char* name;
    int drawsToday;
    double secondsSinceLast; // < 0: no draw yet
    bool prizes;             // the low tier has a prize to give
    Refusal reason;
};

class LowDraw : public CapsuleRules, public ::testing::WithParamInterface<LowCase> {};

TEST_P(LowDraw, IsRefusedWhileWaitingClosedForTheDayOrEmpty) {
    const LowCase& c = GetParam();
    CapsuleDraw machine;
    // The list is filled by hand instead of by initDataList, so no kind has to be rolled; a single
    // id is enough for the tier to have something to give.
    if (c.prizes) machine.lowDataList = {9};
    PlayerData::m_rewardNums = c.drawsToday;
    // The last draw is set back from the same clock that is handed to the query, so the gap is the
    // number in the row. A negative number becomes minValue, which stands for a player without a
    // draw.
    PlayerData::m_lastRewardTime = c.secondsSinceLast < 0 ? engine::DateTime::minValue()
                                                          : m_clock->now().addSeconds(-c.secondsSinceLast);
    EXPECT_EQ(shopactions::canDrawLow(machine, m_clock->now()).reason, c.reason);
}

// The wait is over at exactly 300 seconds: 299 is refused, 300 is allowed. Nine draws leave room
// for a tenth. With ten draws and 60 seconds gone both limits apply, and the daily one is
// reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, LowDraw,
    ::testing::Values(LowCase{"FirstOfTheDay", 0, -1, true, Refusal::Refusal_none},
                      LowCase{"AMinuteAfterTheLast", 1, 60, true, Refusal::Refusal_coolDown},
                      LowCase{"TheGapJustOver", 1, 300, true, Refusal::Refusal_none},
                      LowCase{"OneSecondShort", 1, 299, true, Refusal::Refusal_coolDown},
                      LowCase{"LastOfTheDay", 9, 600, true, Refusal::Refusal_none},
                      LowCase{"AllUsedToday", 10, 600, true, Refusal::Refusal_dailyLimit},
                      LowCase{"AllUsedAndWaiting", 10, 60, true, Refusal::Refusal_dailyLimit},
                      LowCase{"NothingToDraw", 0, -1, false, Refusal::Refusal_soldOut}),
    [](const auto& p) { return std::string(p.param.name); });

struct HighCase {
    const char* name;
    int diamonds;
    CapsuleDraw::HighDraw draw;
    bool prizes;
    Refusal reason;
    // The balance after the payment attempt; a refusal leaves it equal to diamonds.
    int diamondsAfter;
};

constexpr auto kOne = CapsuleDraw::HighDraw::HighDraw_one;
constexpr auto kTen = CapsuleDraw::HighDraw::HighDraw_ten;

class HighDraw : public CapsuleRules, public ::testing::WithParamInterface<HighCase> {};

TEST_P(HighDraw, PaysOnlyWithDiamondsEnoughAndAPrizeToDraw) {
    const HighCase& c = GetParam();
    CapsuleDraw machine;
    if (c.prizes) machine.highDataList = {50};
    PlayerData::setDiamond(c.diamonds);
    // Both queries run before the payment because paying can change their answer: 60 diamonds buy
    // one draw and leave 0, which would then be refused.
    EXPECT_EQ(shopactions::canDrawHigh(machine, c.draw).reason, c.reason);
    EXPECT_EQ(machine.canDrawHigh(c.draw), c.reason == Refusal::Refusal_none);
    EXPECT_EQ(shopactions::payHighDraw(machine, c.draw).reason, c.reason);
    EXPECT_EQ(PlayerData::Diamond(), c.diamondsAfter);
}

// One draw costs 60 (100 - 60 = 40) and ten cost 600, so 59 and 599 are each one short. With 1000
// diamonds but no prize the reason is sold out, and nothing is taken.
INSTANTIATE_TEST_SUITE_P(
    Cases, HighDraw,
    ::testing::Values(HighCase{"One", 100, kOne, true, Refusal::Refusal_none, 40},
                      HighCase{"OneExactly", 60, kOne, true, Refusal::Refusal_none, 0},
                      HighCase{"OneShort", 59, kOne, true, Refusal::Refusal_notEnoughDiamonds, 59},
                      HighCase{"TenShort", 599, kTen, true, Refusal::Refusal_notEnoughDiamonds, 599},
                      HighCase{"NothingLeft", 1000, kOne, false, Refusal::Refusal_soldOut, 1000}),
    [](const auto& p) { return std::string(p.param.name); });

// The handler is called directly, so the refusal does not depend on the button's state. Comparing
// the whole vector also proves that exactly one toast appears.
TEST_F(CapsuleScreen, AHighDrawTheDiamondsCannotCoverShowsNotEnoughDiamonds) {
    PlayerData::setDiamond(59);
    RewardPoolView* view = openMachine();
    view->keyHighBtn(); // the greyed button tapped anyway
    EXPECT_EQ(refusaltest::toasts(view), std::vector<std::string>{"Not enough diamonds"});
    EXPECT_EQ(PlayerData::Diamond(), 59);
}

// Stamping the last draw with the current time leaves the full wait to run. The count staying at 1
// shows that a refused draw is not counted.
TEST_F(CapsuleScreen, ALowDrawDuringTheWaitShowsNotReadyYet) {
    PlayerData::m_rewardNums = 1;
    PlayerData::m_lastRewardTime = m_clock->now();
    RewardPoolView* view = openMachine();
    view->keyLowBtn();
    EXPECT_EQ(refusaltest::toasts(view), std::vector<std::string>{"Not ready yet. Come back later"});
    EXPECT_EQ(PlayerData::m_rewardNums, 1);
}

// The tap comes while draws are left and the limit is reached before finishVideo, so the limit has
// to be checked again when the video ends.
TEST_F(CapsuleScreen, AVideoEndingAfterTheDayClosedDrawsNothingAndSaysSo) {
    PlayerData::m_rewardNums = 1;
    RewardPoolView* view = openMachine();
    tap(view, "btn_low");
    PlayerData::m_rewardNums = zorv::Global::REWARD_NUMS_MAX; // the day's draws used up while the video played
    ads->finishVideo();
    frame();
    EXPECT_EQ(refusaltest::toasts(view), std::vector<std::string>{"That's all for today. Come back tomorrow!"});
    EXPECT_EQ(PlayerData::m_rewardNums, zorv::Global::REWARD_NUMS_MAX);
    EXPECT_FALSE(shown(view, "animPanel"));
}

} // namespace
} // namespace capsuletest
