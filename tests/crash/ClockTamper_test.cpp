// The device clock set back by a day and forward by a year between runs of
// the game. Whatever the clock says, nothing goes negative, the time away is
// paid once, booster clocks never run backwards, the daily reset and the
// sign-in advance at most once for one date of the date service, and no
// cool-down waits longer than one full wait.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>
#include <string>

#include "data/config/Global.h"
#include "data/player/DailyReset.h"
#include "data/player/PlayerPrefs.h"
#include "engine/clock.h"
#include "engine/prefs.h"
#include "game/dialogs/CatCageUpgradeView.h"
#include "shop/CapsuleDraw.h"
#include "shop/CatShopView.h"
#include "shop/CubeShopView.h"
#include "shop/ShopActions.h"
#include "shop/turntableView.h"
#include "tests/crash/CrashFixture.h"

namespace crashtest {
namespace {

using engine::DateTime;
using namespace zorv::Common;

constexpr double kDay = 24 * 3600.0;

// Where the date service's reply comes from in a case.
enum class Server {
    Honest,       // the real date, whatever the device says
    FollowsDevice // the device's date (a service that trusts the device)
};

struct ClockCase {
    const char* name;
    Server server;
};

// What one start of the game paid for the time away.
struct Settled {
    double away = 0;
    double gold = 0;
};

class ClockTamper : public CrashTest, public ::testing::WithParamInterface<ClockCase> {
protected:
    // The real moment of the first run.
    DateTime start() const { return DateTime::fromCivil(2026, 3, 5, 10, 0, 0); }

    // A player past the first merge with earning cats, an advert multiplier
    // and boosters running, who took today's sign-in reward; saved at start().
    void SetUp() override {
        CrashTest::SetUp();
        m_clock->set(start());
        makeBoard(3);
        placeCat(0, 0);
        placeCat(1, 1);
        placeCat(2, 2);
        PlayerData::addPropBufExistTime(Prop_type_doubleGold, 300);    // runs in both modes
        PlayerData::addPropBufExistTime(Prop_type_catCageSpeedup, 900); // runs in the merge mode
        PlayerData::setGoldProductTimes(2, 600);
        PlayerData::m_curDailySignDay = 2;
        PlayerData::m_isGetDailySignRew = true;
        PlayerData::m_lastGetDailySignTime = start().date();
        PlayerData::setGold(500);
        PlayerData::completeTeach(step_catRack);
        PlayerData::completeTeach(step_catCompound); // the first save
    }

    static std::string replyFor(const DateTime& d) {
        return std::to_string(d.year()) + "," + std::to_string(d.month() - 1) + "," + std::to_string(d.day());
    }

    // One run of the game: the device clock reads `device`, the real time is
    // `real`. The start-up load, the date service's reply with its daily reset,
    // the game manager's booster catch-up, the merge mode's settlement of the
    // time away, and the pause that saves.
    Settled runAt(const DateTime& device, const DateTime& real) {
        m_clock->set(device);
        loadAsANewProcess();
        zorv::Global::m_currentGame = zorv::Game_Mode_Compound;
        DailyReset::timeCallBack(1, replyFor(GetParam().server == Server::Honest ? real : device));

        PlayerData::propOffLineUsedUpdate(static_cast<float>(PlayerData::m_quitTime.secondsAway()),
                                          zorv::Game_Mode_none);
        Settled paid;
        paid.away = PlayerData::m_compoundGameExitTime.secondsAway();
        paid.gold = PlayerData::getOffLineGold(static_cast<float>(paid.away)); // credits it
        PlayerData::propOffLineUsedUpdate(static_cast<float>(paid.away), zorv::Game_Mode_Compound);
        PlayerData::Instance()->SubtractGoldProductTimesExistTime(static_cast<float>(paid.away));
        PlayerData::m_compoundGameExitTime.settleNow();

        PlayerData::m_quitTime.settleNow();
        EXPECT_TRUE(PlayerData::saveToFile());
        expectNothingNegative();
        return paid;
    }

    static void expectNothingNegative() {
        EXPECT_GE(PlayerData::m_gold, 0);
        EXPECT_GE(PlayerData::m_diamond, 0);
        EXPECT_GE(PlayerData::m_remainTime, 0);
        EXPECT_GE(PlayerData::m_catProductTimes, 1);
        EXPECT_GE(PlayerData::m_autoCompundTime, 0);
        for (const auto& [type, seconds] : PlayerData::m_propUsedInfo) EXPECT_GT(seconds, 0) << "booster " << type;
        for (const auto& slot : PlayerData::m_playerCatRacks) EXPECT_GE(slot->m_timing, 0);
        for (int counter : {PlayerData::m_loveAdsNum, PlayerData::m_diamondAdsNum, PlayerData::m_rewardNums,
                            PlayerData::m_curRotateNum, PlayerData::m_travelTimes, PlayerData::m_cubeshopRefreshNum})
            EXPECT_GE(counter, 0);
        EXPECT_GE(PlayerData::m_curDailySignDay, 0);
        EXPECT_LE(PlayerData::m_curDailySignDay, 6);
    }

    // The sign-in as the player sees it: the day of the week and whether its reward waits.
    static std::pair<int, bool> signIn() { return {PlayerData::m_curDailySignDay, !PlayerData::m_isGetDailySignRew}; }
};

TEST_P(ClockTamper, ClockSetBackADayPaysNothingAndRewindsNoClock) {
    const double gold = PlayerData::Gold();
    const auto sign = signIn();
    const Settled back = runAt(start().addSeconds(-kDay), start().addSeconds(600));
    EXPECT_EQ(back.away, 0);
    EXPECT_EQ(back.gold, 0);
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), gold);
    EXPECT_FLOAT_EQ(PlayerData::getPropBufExistTime(Prop_type_doubleGold), 300);
    EXPECT_FLOAT_EQ(PlayerData::getPropBufExistTime(Prop_type_catCageSpeedup), 900);
    EXPECT_FLOAT_EQ(PlayerData::m_remainTime, 600);
    EXPECT_EQ(PlayerData::m_catProductTimes, 2);
    EXPECT_EQ(signIn(), sign); // today's reset is done; yesterday is before it

    // A second start at the same wrong moment pays nothing either.
    const Settled again = runAt(start().addSeconds(-kDay), start().addSeconds(700));
    EXPECT_EQ(again.gold, 0);
    EXPECT_EQ(signIn(), sign);
}

TEST_P(ClockTamper, ClockForwardAYearPaysTheSpanOnceAndEndsTheBoosters) {
    const double gold = PlayerData::Gold();
    const auto sign = signIn();
    // A year and a day: the same day and month a year on is, as designed, not a new day.
    const DateTime ahead = start().addSeconds(366 * kDay);
    const Settled year = runAt(ahead, start().addSeconds(600));
    EXPECT_DOUBLE_EQ(year.away, 366 * kDay);
    EXPECT_GT(year.gold, 0);
    EXPECT_TRUE(std::isfinite(year.gold));
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), gold + year.gold);
    EXPECT_TRUE(PlayerData::m_propUsedInfo.empty()); // every booster ran out
    EXPECT_EQ(PlayerData::m_catProductTimes, 1);
    if (GetParam().server == Server::Honest) {
        EXPECT_EQ(signIn(), sign); // the real date has not changed
    } else {
        EXPECT_EQ(signIn(), std::make_pair(sign.first + 1, true)); // one new day, one reward waiting
    }
    const auto afterYear = signIn();

    // Started again at the same moment, reward taken or not: nothing is paid or advanced twice.
    const Settled twice = runAt(ahead, start().addSeconds(1200));
    EXPECT_EQ(twice.gold, 0);
    EXPECT_EQ(signIn(), afterYear);
    PlayerData::m_isGetDailySignRew = true;
    ASSERT_TRUE(PlayerData::saveToFile());
    const Settled taken = runAt(ahead.addSeconds(60), start().addSeconds(1800));
    EXPECT_EQ(signIn(), std::make_pair(afterYear.first, false));
    EXPECT_GE(taken.gold, 0);

    // The clock put right again: the stored moments lie in the future.
    const double before = PlayerData::Gold();
    const Settled back = runAt(start().addSeconds(3600), start().addSeconds(3600));
    EXPECT_EQ(back.away, 0);
    EXPECT_EQ(back.gold, 0);
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), before);
    EXPECT_EQ(signIn(), std::make_pair(afterYear.first, false));
}

// Runs of the game along a path of the clocks: what the device said and
// what the real time was at each start.
struct ClockStep {
    double device; // seconds from start()
    double real;   // seconds from start(), never decreasing
};

struct ClockPath {
    const char* name;
    std::vector<ClockStep> steps;
    double lastAway; // what the last start pays for
};

class ClockPaths : public ClockTamper {};

// Summed over the starts, the time away paid never exceeds the real time that
// passed: a span is not paid twice, whichever way the clock was moved. A
// clock put right after being wrong forward still pays the time away at once.
TEST_P(ClockPaths, NoSpanIsPaidTwiceAndNobodyIsLockedOut) {
    const std::vector<ClockPath> paths = {
        {"set back a day, played, put right", {{-kDay, 300}, {-kDay + 200, 500}, {900, 900}}, 400 + 300},
        {"set back a day twice, put right", {{-kDay, 100}, {-2 * kDay, 200}, {-2 * kDay + 50, 250}, {400, 400}},
         400 - 50},
        {"ahead a year, put right, played on", {{366 * kDay, 100}, {200, 200}, {3800, 3800}}, 3600},
        // The first start, behind the last save, pays nothing for its 600 s; the
        // start after the clock is put right pays them with its own 600 s.
        {"slow by an hour, put right", {{-3600 + 600, 600}, {-3600 + 1800, 1800}, {2400, 2400}}, 1200},
    };
    for (const ClockPath& path : paths) {
        SCOPED_TRACE(path.name);
        if (&path != &paths.front()) { // the same player, saved at start(), for every path
            TearDown();
            SetUp();
        }
        double paid = 0;
        double last = 0;
        bool forward = false;
        for (const ClockStep& step : path.steps) {
            forward = forward || step.device > step.real;
            last = runAt(start().addSeconds(step.device), start().addSeconds(step.real)).away;
            paid += last;
        }
        // A year ahead is paid once as it stands; every other path pays at most the real time.
        if (!forward) {
            EXPECT_LE(paid, path.steps.back().real);
        }
        EXPECT_DOUBLE_EQ(last, path.lastAway);
        TearDown();
    }
}

// A new game begun while the device's clock was a year ahead: the first date
// of the service is the player's first day, and the week goes on the next day.
TEST_P(ClockPaths, NewGameWithTheClockAheadKeepsItsSignInWeek) {
    if (GetParam().server == Server::FollowsDevice) GTEST_SKIP() << "the service's date is the device's";
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
    m_clock->set(start().addSeconds(366 * kDay));
    ASSERT_EQ(loadAsANewProcess().source, SaveStore::LoadSource::NewGame);
    PlayerData::completeTeach(step_catRack);
    PlayerData::completeTeach(step_catCompound);
    DailyReset::timeCallBack(1, replyFor(start()));
    EXPECT_EQ(signIn(), std::make_pair(0, true)); // day 0, its reward waiting
    PlayerData::m_isGetDailySignRew = true;        // taken
    ASSERT_TRUE(PlayerData::saveToFile());

    m_clock->set(start().addSeconds(kDay + 60)); // the clock put right, the next real day
    loadAsANewProcess();
    DailyReset::timeCallBack(1, replyFor(start().addSeconds(kDay)));
    EXPECT_EQ(signIn(), std::make_pair(1, true));
}

INSTANTIATE_TEST_SUITE_P(Servers, ClockPaths,
                         ::testing::Values(ClockCase{"HonestDateService", Server::Honest},
                                           ClockCase{"DateServiceFollowingTheDevice", Server::FollowsDevice}),
                         [](const auto& test) { return std::string(test.param.name); });

INSTANTIATE_TEST_SUITE_P(Servers, ClockTamper,
                         ::testing::Values(ClockCase{"HonestDateService", Server::Honest},
                                           ClockCase{"DateServiceFollowingTheDevice", Server::FollowsDevice}),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace crashtest

namespace crashtest {
namespace {

// A wait counted from a stored moment, read as its screen reads it.
struct CoolDownCase {
    const char* name;
    double (*wait)();          // seconds
    engine::DateTime* stamp;   // the stored moment
    bool (*ready)();           // whether the wait is over at the device's now
};
void PrintTo(const CoolDownCase& c, std::ostream* os) { *os << c.name; }

engine::DateTime now() { return engine::Clock::now(); }

const CoolDownCase kCoolDowns[] = {
    {"CapsuleLowDraw", [] { return double(zorv::Global::REWARD_INTERVAL_SECONDS); }, &PlayerData::m_lastRewardTime,
     [] { return CapsuleDraw::lowSecondsLeft(now()) == 0; }},
    {"DiscountCoupon", [] { return 86400.0; }, &PlayerData::m_lastDiscountTime,
     [] { return shopactions::discountCouponSecondsLeft(now()) == 0; }},
    {"CubeShopRoll", [] { return zorv::Global::CUBESHOP_REFRESH_HOURS * 3600.0; }, &PlayerData::m_lastCubeShopTime,
     [] { return CubeShopView::secondsToRoll() <= 0; }},
    {"CatShopFreeCat", [] { return zorv::Global::FREEBTN_REFRESH_MINUTE * 60.0; }, &PlayerData::m_freeCatTime,
     [] { return catShopView::freeCatDue(); }},
    {"CatShopFreeGiftBox", [] { return zorv::Global::m_GetFreeCageHour * 3600.0; },
     &PlayerData::m_lastGetFreeCageTime, [] { return shopactions::freeCageSecondsLeft(now()) == 0; }},
    {"LuckyWheel", [] { return zorv::Global::m_turntableMinute * 60.0; }, &PlayerData::m_lastRotateTime,
     [] { return turntableView::secondsToNextSpin() == 0; }},
    {"CageSpeedUpVideo", [] { return zorv::Global::CATCAGE_SPEEDUP_MINUTE * 60.0; }, &PlayerData::m_adSpeedUpTime,
     [] { return CatCageUpgradeView::secondsSinceAdSpeedUp() > zorv::Global::CATCAGE_SPEEDUP_MINUTE * 60.0; }},
};

class CoolDowns : public CrashTest, public ::testing::WithParamInterface<CoolDownCase> {
protected:
    DateTime start() const { return DateTime::fromCivil(2026, 3, 5, 10, 0, 0); }

    // Every wait has just begun at start(), and the player is past the first merge (saves are on).
    void SetUp() override {
        CrashTest::SetUp();
        m_clock->set(start());
        PlayerData::completeTeach(step_catRack);
        PlayerData::completeTeach(step_catCompound);
        for (const CoolDownCase& c : kCoolDowns) *c.stamp = start();
        engine::Prefs::setString(PlayerPrefs::kFreeCatTime, start().toText());
        engine::Prefs::setString(PlayerPrefs::kAdSpeedUpTime, start().toText());
        engine::Prefs::save();
        ASSERT_TRUE(PlayerData::saveToFile());
    }

    bool readyAt(const DateTime& t) {
        m_clock->set(t);
        return GetParam().ready();
    }
};

// The clock moved from start() by `by` seconds: set back, the wait starts
// again from the new now, one full wait and no more; set forward, it is over
// once the wait has passed.
TEST_P(CoolDowns, ClockSetBackRestartsTheWaitFromNowAndForwardShortensIt) {
    const double wait = GetParam().wait();
    for (double by : {-60.0, -kDay, -366 * kDay, wait / 2, kDay, 366 * kDay}) {
        SCOPED_TRACE("clock moved by " + std::to_string(by) + " s");
        TearDown();
        SetUp();
        const DateTime moved = start().addSeconds(by);
        const double left = by < 0 ? wait : std::max(0.0, wait - by);
        EXPECT_EQ(readyAt(moved), left == 0);
        if (left > 0) {
            EXPECT_FALSE(readyAt(moved.addSeconds(left - 1)));
        }
        EXPECT_TRUE(readyAt(moved.addSeconds(left + 1)));
    }
}

// The restarted wait is what the next start finds: it is not started again.
TEST_P(CoolDowns, ARestartedWaitIsKeptAcrossAStart) {
    const double wait = GetParam().wait();
    const DateTime back = start().addSeconds(-kDay);
    EXPECT_FALSE(readyAt(back));
    ASSERT_TRUE(PlayerData::saveToFile());
    m_clock->set(back.addSeconds(wait / 2));
    loadAsANewProcess();
    EXPECT_FALSE(readyAt(back.addSeconds(wait / 2)));
    EXPECT_TRUE(readyAt(back.addSeconds(wait + 1)));
}

INSTANTIATE_TEST_SUITE_P(Table, CoolDowns, ::testing::ValuesIn(kCoolDowns),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace crashtest
