// The lucky wheel's spin query without its screen, and the wheel showing a
// refused spin as a toast.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shop/ShopActions.h"
#include "shop/turntableView.h"
#include "tests/story/AchieveFixture.h"
#include "tests/support/RefusalToasts.h"

namespace achievetest {
namespace {

// Each row sets up how many spins the day has already counted and how old the last one is, then
// names the refusal expected. Refusal_none marks the rows where the spin must go through.
struct SpinCase {
    const char* name;
    int spinsToday;
    double secondsSinceLast; // < 0: no spin yet
    Refusal reason;
};

class WheelSpin : public AchieveTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(WheelSpin, IsRefusedOnceTheDayIsUsedOrDuringTheWait) {
    const SpinCase& c = GetParam();
    PlayerData::m_curRotateNum = c.spinsToday;
    const engine::DateTime last = c.secondsSinceLast < 0 ? engine::DateTime::minValue()
                                                         : m_clock->now().addSeconds(-c.secondsSinceLast);
    // The last spin is placed relative to the fixture's clock, so its age is exact: at 180 seconds
    // the wait is over, at 179 it still refuses. With 5 spins and only 10 seconds gone both rules
    // apply, and the daily limit is the reason expected.
    PlayerData::setLastRotateTime(last);
    EXPECT_EQ(shopactions::canSpinWheel().reason, c.reason) << refusalName(shopactions::canSpinWheel().reason);
    EXPECT_EQ(turntableView::canSpinNow(), c.reason == Refusal::Refusal_none);
    // Asking must change nothing; the real spin below relies on starting from the same count and
    // stamp.
    EXPECT_EQ(PlayerData::m_curRotateNum, c.spinsToday);
    EXPECT_EQ(PlayerData::getLastRotateTime(), last);

    // The spin asks the same; only a spin that happens is counted and stamped.
    const std::vector<choujiang> sectors = turntableView::defaultSectors();
    // -1 is no valid index, so the refused branch can tell that no sector was handed out.
    int sector = -1;
    const ActionResult r = shopactions::spinWheel(sectors, &sector);
    EXPECT_EQ(r.reason, c.reason);
    // One spin used and the wait over gives 2; a refused row keeps its count and its old stamp.
    EXPECT_EQ(PlayerData::m_curRotateNum, c.spinsToday + (r.ok ? 1 : 0));
    EXPECT_EQ(PlayerData::getLastRotateTime(), r.ok ? m_clock->now() : last);
    if (r.ok) {
        EXPECT_GE(sector, 0);
        EXPECT_LT(sector, static_cast<int>(sectors.size()));
    } else {
        EXPECT_EQ(sector, -1);
    }
}

// An empty sector list is refused with its own reason, and the attempt costs none of the day's
// spins.
TEST_F(AchieveTest, ASpinOfAWheelWithoutSectorsIsRefusedAndNotCounted) {
    int sector = -1;
    EXPECT_EQ(shopactions::spinWheel({}, &sector).reason, Refusal::Refusal_soldOut);
    EXPECT_EQ(PlayerData::m_curRotateNum, 0);
}

// Five spins a day, three minutes apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, WheelSpin,
    ::testing::Values(SpinCase{"FirstOfTheDay", 0, -1, Refusal::Refusal_none},
                      SpinCase{"AfterTheWait", 1, 180, Refusal::Refusal_none},
                      SpinCase{"DuringTheWait", 1, 179, Refusal::Refusal_coolDown},
                      SpinCase{"LastOfTheDay", 4, 600, Refusal::Refusal_none},
                      SpinCase{"DayUsed", 5, 600, Refusal::Refusal_dailyLimit},
                      SpinCase{"DayUsedAndWaiting", 5, 10, Refusal::Refusal_dailyLimit}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(AchieveTest, ASpinAfterTheDayIsUsedShowsItsToast) {
    PlayerData::m_curRotateNum = zorv::Global::m_turntableNum;
    auto* view = dynamic_cast<turntableView*>(zorv::UI::UIManager::LoadDialg(zorv::ui_view_ChouJiang, nullptr));
    ASSERT_NE(view, nullptr);
    frame();
    view->keyRotate(); // the hidden button's call that still comes
    EXPECT_EQ(refusaltest::toasts(view), std::vector<std::string>{"That's all for today. Come back tomorrow!"});
    // The refusal comes before a video is requested, so the player does not watch one for nothing.
    EXPECT_EQ(ads->showCount(), 0);
    // The count is static, so the used-up day is cleared here rather than left behind.
    PlayerData::m_curRotateNum = 0;
}

} // namespace
} // namespace achievetest
