// The number and time texts every screen shows.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "data/config/GameBaseConfig.h"
#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "engine/application.h"
#include "engine/datetime.h"

using zorv::Global;
using zorv::Common::GameData;

// Pins down the strings and board measures that static helpers of GameBaseConfig and Global
// return. Tables of cases drive the parameterized suites, so adding a row adds a test, while the
// plain tests call the helpers directly. Two pieces of process-wide state matter here: the message
// table that supplies unit and currency words, and the engine's screen size. Whichever test
// changes one of them puts the earlier value back, because later tests in the same process would
// see the change.
struct NumberCase {
    double value;
    const char* text;
};

class NumberWithUnit : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberWithUnit, ShowsThreeDigitsWithAUnit) {
    EXPECT_EQ(GameBaseConfig::getNumberWithUnit(GetParam().value), GetParam().text);
}

// The next unit starts only above a thousand: 1000 stays "1000" while 1001 becomes "1k", and
// likewise 1000000 is still "1000k". Values without a unit are cut toward zero (999.99 gives 999).
// Scaled values are rounded to three digits, so 12345 / 1000 = 12.345 shows 12.3k, and 999500
// gives 999.5, which rounds up to 1000k.
INSTANTIATE_TEST_SUITE_P(
    Values, NumberWithUnit,
    ::testing::Values(NumberCase{0, "0"}, NumberCase{999, "999"}, NumberCase{999.99, "999"}, NumberCase{1000, "1000"},
                      NumberCase{1001, "1k"}, NumberCase{1234, "1.23k"}, NumberCase{10001, "10k"},
                      NumberCase{10050, "10.1k"}, NumberCase{12345, "12.3k"}, NumberCase{100001, "100k"},
                      NumberCase{123456, "123k"}, NumberCase{999500, "1000k"}, NumberCase{999999, "1000k"},
                      NumberCase{1000000, "1000k"}, NumberCase{1000001, "1m"}, NumberCase{2500000, "2.5m"},
                      NumberCase{3.98e12, "3.98t"}, NumberCase{1.5e27, "1.5b"}, NumberCase{-5.7, "-5"},
                      NumberCase{-0.5, "0"}));

// With no unit after "b" the number in front grows instead: 1.234e30 / 1e27 = 1234. Infinity
// carries no unit letter, and NaN reads as a plain zero.
TEST(NumberWithUnitLimits, ValuesPastTheLastUnitKeepTheLastUnit) {
    EXPECT_EQ(GameBaseConfig::getNumberWithUnit(1.234e30), "1234b");
    EXPECT_EQ(GameBaseConfig::getNumberWithUnit(1e300).back(), 'b'); // no crash, no endless loop
    EXPECT_EQ(GameBaseConfig::getNumberWithUnit(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(GameBaseConfig::getNumberWithUnit(std::numeric_limits<double>::quiet_NaN()), "0");
}

struct TimeCase {
    float seconds;
    const char* clock;
};

class ClockText : public ::testing::TestWithParam<TimeCase> {};

TEST_P(ClockText, ShowsTwoDigitHoursMinutesAndSeconds) { EXPECT_EQ(Global::GetTime(GetParam().seconds), GetParam().clock); }

// Seconds are cut, not rounded, so 59.9 stays at 59. 3725 splits into 1 * 3600 + 2 * 60 + 5. Hours
// do not wrap into days and may take three digits, as 360000 / 3600 = 100 shows.
INSTANTIATE_TEST_SUITE_P(Values, ClockText,
                         ::testing::Values(TimeCase{0, "00:00:00"}, TimeCase{59.9f, "00:00:59"},
                                           TimeCase{3725, "01:02:05"}, TimeCase{86399, "23:59:59"},
                                           TimeCase{360000, "100:00:00"},
                                           // A countdown that overshoots shows zero, not a negative clock.
                                           TimeCase{-3, "00:00:00"}));

class TimeWords : public ::testing::Test {
protected:
    void SetUp() override {
        m_saved = GameData::m_msgDynDatas;
        // A table refuses a key it already holds, so without this clear any words loaded earlier
        // would win over the ones inserted below.
        GameData::m_msgDynDatas.clear();
        GameData::m_msgDynDatas.insert("key_hour", " h");
        GameData::m_msgDynDatas.insert("key_minute", " min");
        GameData::m_msgDynDatas.insert("key_second", " s");
        GameData::m_msgDynDatas.insert("key_coin", "Gold");
    }
    // GoogleTest runs this even after a failed assertion in the test body, so the shared table is
    // restored either way.
    void TearDown() override { GameData::m_msgDynDatas = m_saved; }

    zorv::Common::ConfigTable<std::string, zorv::Common::ConfigText> m_saved;
};

// Smaller units are dropped: 3725 seconds is one hour, and the remaining 125 seconds do not show.
// The space before the word belongs to the message text, not to the helper.
TEST_F(TimeWords, LargestUnitWithItsWord) {
    EXPECT_EQ(Global::GetTime1(3725), "1 h");
    EXPECT_EQ(Global::GetTime1(360000), "100 h");
    EXPECT_EQ(Global::GetTime1(600), "10 min");
    EXPECT_EQ(Global::GetTime1(59), "59 s");
    EXPECT_EQ(Global::GetTime1(0), "0 s");
}

TEST_F(TimeWords, ItemNamesOfCurrenciesComeFromTheMessages) {
    using namespace zorv::Common;
    EXPECT_EQ(Global::getItemName(ITEM_COIN, -1), "Gold");
    // Kinds without a name or icon of this sort give an empty string rather than an error, so
    // callers can test for empty.
    EXPECT_EQ(Global::getItemName(ITEM_RACK_STAGE, 3), "");
    EXPECT_EQ(Global::getItemIconPath(ITEM_CHUNK, 7), "ui/common/battle_gold_1");
    EXPECT_EQ(Global::getItemIconPath(ITEM_DIAMOND, -1), "ui/common/battle_jewl_1");
    EXPECT_EQ(Global::getItemIconPath(ITEM_SKIN, -1), "");
    EXPECT_EQ(Global::getItemIconPath(ITEM_MONEY_HOUR, 0), "");
}

TEST(TimeStamps, CountSecondsOnTheDatesOwnClock) {
    using engine::DateTime;
    EXPECT_EQ(Global::GetTimeStamp(DateTime::fromCivil(1970, 1, 1)), 0);
    // 19753 whole days * 86400 plus 43200 for noon, with no time zone offset applied.
    EXPECT_EQ(Global::GetTimeStamp(DateTime::fromCivil(2024, 1, 31, 12, 0, 0)), 1706702400);
    // Nearest whole second, ties to even.
    EXPECT_EQ(Global::GetTimeStamp(DateTime::fromCivil(1970, 1, 1, 0, 0, 0, 500000)), 0);
    EXPECT_EQ(Global::GetTimeStamp(DateTime::fromCivil(1970, 1, 1, 0, 0, 1, 500000)), 2);
    EXPECT_EQ(Global::GetTimeStamp(DateTime::fromCivil(1970, 1, 1, 0, 0, 1, 500001)), 2);
    EXPECT_EQ(Global::GetTimeStamp(DateTime::fromCivil(1969, 12, 31, 23, 59, 59)), -1);
}

TEST(TimeStamps, SameDayMeansBeforeTheEndOfTheFirstDay) {
    using engine::DateTime;
    // One second apart, yet on different days: the calendar day decides, not the distance between
    // the two times.
    EXPECT_FALSE(Global::isSameDay(DateTime::fromCivil(2024, 3, 5, 23, 59, 59), DateTime::fromCivil(2024, 3, 6)));
    EXPECT_TRUE(Global::isSameDay(DateTime::fromCivil(2024, 3, 5), DateTime::fromCivil(2024, 3, 5, 23, 59, 59)));
    EXPECT_TRUE(Global::isSameDay(DateTime::fromCivil(2024, 3, 5, 12), DateTime::fromCivil(2024, 3, 1))); // earlier
    // Days before 1970 split at midnight too.
    EXPECT_FALSE(Global::isSameDay(DateTime::fromCivil(1960, 5, 1, 23), DateTime::fromCivil(1960, 5, 2, 1)));
    EXPECT_TRUE(Global::isSameDay(DateTime::minValue(), DateTime::minValue().addSeconds(3600)));
}

// Digits past the limit are dropped, so 2.999 with none left is 2. Missing digits are filled with
// zeros, which is how 2.5 becomes 2.500.
TEST(Decimals, CutWithoutRounding) {
    EXPECT_EQ(Global::CutDecimalWithS(3.14159, 2), "3.14");
    EXPECT_EQ(Global::CutDecimalWithS(2.999, 0), "2");
    EXPECT_EQ(Global::CutDecimalWithS(2.5, 3), "2.500");
    EXPECT_EQ(Global::CutDecimalWithS(7, 1), "7.0");
    EXPECT_DOUBLE_EQ(Global::CutDecimalWithD(1.239, 2), 1.23);
}

TEST(ShopLimits, CatsTheShopHoldsBackBelowTheBestCat) {
    EXPECT_EQ(Global::butCatIdMaxFor(4), 3);
    EXPECT_EQ(Global::butCatIdMaxFor(5), 4);
    EXPECT_EQ(Global::butCatIdMaxFor(0), 4);
}

TEST(BoardWidth, NarrowerOnTallScreens) {
    // The screen size is global to the engine. The checks below use EXPECT, which does not leave
    // the test, so the last line still restores these values after a failure.
    const int w = engine::Application::screenWidth(), h = engine::Application::screenHeight();
    engine::Application::setScreenSize(1080, 2340);
    EXPECT_FLOAT_EQ(GameBaseConfig::getRackBottomW(), 4.0f);
    engine::Application::setScreenSize(1080, 1920);
    EXPECT_FLOAT_EQ(GameBaseConfig::getRackBottomW(), 4.3f);
    engine::Application::setScreenSize(0, 0); // no screen yet
    EXPECT_FLOAT_EQ(GameBaseConfig::getRackBottomW(), 4.3f);
    engine::Application::setScreenSize(w, h);
}

struct LevelLayoutCase {
    int level;
    float scale;
    int columns;
};

class BoardByLevel : public ::testing::TestWithParam<LevelLayoutCase> {};

TEST_P(BoardByLevel, ScaleAndColumns) {
    EXPECT_FLOAT_EQ(GameBaseConfig::getRackScaleByPlayerLevel(GetParam().level), GetParam().scale);
    EXPECT_EQ(GameBaseConfig::getRackColumnNumByPlayerLevel(GetParam().level), GetParam().columns);
}

// Rows sit on both sides of each step: 6 and 7, 14 and 15, 24 and 25. Level 1000 shows that the
// last step has no upper end.
INSTANTIATE_TEST_SUITE_P(Levels, BoardByLevel,
                         ::testing::Values(LevelLayoutCase{0, 1.0f, 3}, LevelLayoutCase{6, 1.0f, 3},
                                           LevelLayoutCase{7, 0.8f, 4}, LevelLayoutCase{14, 0.8f, 4},
                                           LevelLayoutCase{15, 0.6f, 5}, LevelLayoutCase{24, 0.6f, 5},
                                           LevelLayoutCase{25, 0.5f, 6}, LevelLayoutCase{1000, 0.5f, 6}));
