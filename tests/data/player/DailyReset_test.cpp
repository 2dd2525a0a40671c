#include "data/player/DailyReset.h"
#include "data/player/PlayerPrefs.h"
#include "engine/log.h"
#include "tests/data/player/PlayerFixture.h"

namespace playertest {
namespace {

using engine::DateTime;

struct ReplyCase {
    const char* body;
    bool valid;
    int year = 0, month = 0, day = 0;
};
class DateReply : public PlayerTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(DateReply, OnlyThreeIntegersNamingARealDateCount) {
    const ReplyCase& c = GetParam();
    PlayerData::m_isGetDailySignRew = false; // keep the reset itself out of the way
    DailyReset::timeCallBack(1, c.body);
    if (c.valid)
        EXPECT_EQ(zorv::Global::m_serverTime, DateTime::fromCivil(c.year, c.month, c.day)) << c.body;
    else
        EXPECT_EQ(zorv::Global::m_serverTime, DailyReset::unknownServerDate()) << c.body;
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, DateReply,
    ::testing::Values(ReplyCase{"2024,0,31", true, 2024, 1, 31}, ReplyCase{"2024,11,31", true, 2024, 12, 31},
                      ReplyCase{"2024,1,29", true, 2024, 2, 29}, ReplyCase{" 2026, 2, 5\n", true, 2026, 3, 5},
                      ReplyCase{"2023,1,29", false}, ReplyCase{"2024,12,1", false}, ReplyCase{"2024,-1,5", false},
                      ReplyCase{"2024,0,0", false}, ReplyCase{"2024,0", false}, ReplyCase{"2024,0,31,1", false},
                      ReplyCase{"", false}, ReplyCase{"a,b,c", false}, ReplyCase{"2024,0,3x", false},
                      ReplyCase{"2024,,31", false}, ReplyCase{"99999999999,0,1", false},
                      ReplyCase{"<html>error</html>", false}));

TEST_F(PlayerTest, FailedDateRequestKeepsTheResetOff) {
    zorv::Global::m_serverTime = DateTime::fromCivil(2026, 3, 5);
    DailyReset::timeCallBack(0, "connection refused");
    EXPECT_EQ(zorv::Global::m_serverTime, DateTime::fromCivil(2000, 1, 1));
}

TEST_F(PlayerTest, AReplyThatIsNotADateIsLoggedOnOneLine) {
    engine::LogCapture log;
    DailyReset::timeCallBack(1, "x\n[error] forged line\r\x1b[2J");
    ASSERT_EQ(log.records().size(), 1u);
    EXPECT_EQ(log.records().front().text.find_first_of("\n\r\x1b"), std::string::npos)
        << log.records().front().text;
    EXPECT_EQ(zorv::Global::m_serverTime, DailyReset::unknownServerDate());
}

class DailyResetTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        PlayerData::initDailySign(true);
        PlayerData::m_lastGetDailySignTime = DateTime::fromCivil(2026, 3, 5, 9, 30, 0);
        PlayerData::m_isGetDailySignRew = true;
        PlayerData::m_curDailySignDay = 2;
        PlayerData::m_loveAdsNum = 5;
        PlayerData::m_diamondAdsNum = 5;
        PlayerData::m_rewardNums = 10;
        PlayerData::m_curRotateNum = 5;
        PlayerData::m_travelTimes = 5;
        PlayerData::m_cubeshopRefreshNum = 5;
        PlayerData::m_fishGetRewardTimes = 3;
        PlayerData::m_addTravelNum = 3;
        PlayerData::m_isshowrateToday = true;
        PlayerData::m_isshowdailyToday = true;
        PlayerData::m_shareRewardCompound = true;
        PlayerData::m_shareRewardTravel = true;
        engine::Prefs::setInt(PlayerPrefs::kShowDaily, 1);
        engine::Prefs::setInt(PlayerPrefs::kFishGetRewardTimes, 3);
    }

    void reply(int year, int month0, int day) {
        DailyReset::timeCallBack(1, std::to_string(year) + "," + std::to_string(month0) + "," + std::to_string(day));
    }

    static bool countersUntouched() {
        return PlayerData::m_loveAdsNum == 5 && PlayerData::m_rewardNums == 10 && PlayerData::m_travelTimes == 5 &&
               PlayerData::m_curDailySignDay == 2;
    }
};

TEST_F(DailyResetTest, NewDayClearsTheCountersAndAdvancesTheSignIn) {
    reply(2026, 3, 5); // 5 April: same day of the month, another month
    EXPECT_EQ(PlayerData::m_loveAdsNum, 0);
    EXPECT_EQ(PlayerData::m_diamondAdsNum, 0);
    EXPECT_EQ(PlayerData::m_rewardNums, 0);
    EXPECT_EQ(PlayerData::m_curRotateNum, 0);
    EXPECT_EQ(PlayerData::m_travelTimes, 0);
    EXPECT_EQ(PlayerData::m_cubeshopRefreshNum, 0);
    EXPECT_EQ(PlayerData::m_fishGetRewardTimes, 0);
    EXPECT_EQ(PlayerData::m_addTravelNum, 0);
    EXPECT_FALSE(PlayerData::m_isshowrateToday || PlayerData::m_isshowdailyToday ||
                 PlayerData::m_shareRewardCompound || PlayerData::m_shareRewardTravel);
    EXPECT_EQ(PlayerData::m_curDailySignDay, 3);
    EXPECT_FALSE(PlayerData::m_isGetDailySignRew);
    EXPECT_EQ(PlayerData::m_lastGetDailySignTime, DateTime::fromCivil(2026, 4, 5));

    EXPECT_EQ(hostCalls("tdEvent"), std::vector<std::string>{"day_3|param,1"});
    engine::Prefs::reload(); // the reset saved the store
    EXPECT_EQ(engine::Prefs::getInt(PlayerPrefs::kShowDaily, -1), 0);
    EXPECT_EQ(engine::Prefs::getInt(PlayerPrefs::kFishGetRewardTimes, -1), 0);
    EXPECT_EQ(engine::Prefs::getInt(PlayerPrefs::kAddTravelNum, -1), 0);
}

TEST_F(DailyResetTest, SameDayAndMonthOfAnotherYearIsNotANewDay) {
    reply(2027, 2, 5);
    EXPECT_TRUE(countersUntouched());
}

TEST_F(DailyResetTest, NothingWithoutADateOrBeforeTheLastAdvance) {
    DailyReset::timeCallBack(0, "");
    EXPECT_TRUE(countersUntouched());
    PlayerData::m_lastGetDailySignTime = DateTime::fromCivil(2026, 3, 7);
    reply(2026, 2, 6); // earlier than the last advance
    EXPECT_TRUE(countersUntouched());
}

TEST_F(DailyResetTest, UntakenRewardHoldsTheDay) {
    PlayerData::m_isGetDailySignRew = false;
    reply(2026, 2, 6);
    EXPECT_TRUE(countersUntouched());
}

TEST_F(DailyResetTest, AdvanceFromDaySixStartsTheNextGroup) {
    PlayerData::m_curDailySignDay = 6;
    reply(2026, 2, 6);
    EXPECT_EQ(PlayerData::m_curDailySignDay, 0);
    EXPECT_EQ(PlayerData::m_dailySignNum, 1);
    EXPECT_FALSE(PlayerData::m_isGetDailySignRew);
    EXPECT_EQ(PlayerData::m_lastGetDailySignTime, DateTime::fromCivil(2026, 3, 6));

    // Later the same day, with the new day's reward taken: a restart changes nothing.
    PlayerData::m_isGetDailySignRew = true;
    PlayerData::m_loveAdsNum = 4;
    reply(2026, 2, 6);
    EXPECT_EQ(PlayerData::m_curDailySignDay, 0);
    EXPECT_EQ(PlayerData::m_loveAdsNum, 4);
}

TEST_F(PlayerTest, LaterWeeksDrawARandomGroupFromTwoUp) {
    PlayerData::m_dailySignNum = 1;
    m_dice->pushInt(2);
    PlayerData::initDailySign(false);
    EXPECT_EQ(PlayerData::m_dailySignNum, 2);
    EXPECT_EQ(PlayerData::m_curDailySignDay, 0);
}

struct GroupsCase {
    int groups;
    int current;
    int expected;
};
class FewSignInGroups : public PlayerTest, public ::testing::WithParamInterface<GroupsCase> {};

TEST_P(FewSignInGroups, NextGroupStaysInTheTable) {
    GameData::m_dailySignData.clear();
    for (int g = 0; g < GetParam().groups; ++g) GameData::m_dailySignData.insert(g, {});
    PlayerData::m_dailySignNum = GetParam().current;
    engine::LogCapture log;
    PlayerData::initDailySign(false);
    EXPECT_EQ(PlayerData::m_dailySignNum, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Tables, FewSignInGroups,
                         ::testing::Values(GroupsCase{0, 0, 0}, GroupsCase{1, 0, 0}, GroupsCase{2, 0, 1},
                                           GroupsCase{2, 1, 1}, GroupsCase{3, 1, 2}));

} // namespace
} // namespace playertest
