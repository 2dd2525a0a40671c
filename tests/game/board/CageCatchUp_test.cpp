// Cages for the time away: production seconds split at the ends of the boosts.
#include <string>

#include "tests/game/MergeFixture.h"

namespace gametest {
namespace {

using zorv::TimeCounter;
using zorv::Common::Prop_type_catCageSpeedup;

// One absence: the seconds away, the boosts still running at its start, the empty slots, and the
// cages and timer progress expected. Progress is a share of the 10-second period, so 0.5 means 5
// seconds.
struct CatchUp {
    const char* name;
    float away;
    int goldTimes;
    float goldLeft;
    float boosterLeft; // cage booster of value 2
    int slots;
    int cages;
    float progress; // < 0: not checked (the timer stopped with the board full)
};

class CageCatchUp : public MergeTest, public ::testing::WithParamInterface<CatchUp> {};
using CatchUpCases = MergeTest;

TEST_P(CageCatchUp, CagesForTheProductionSecondsWhileSlotsAreEmpty) {
    const CatchUp& c = GetParam();
    // The board is sized before build(), because the timer's first state depends on whether there
    // is room.
    makeBoard(c.slots);
    build();
    PlayerData::m_catProductTimes = c.goldTimes;
    PlayerData::m_remainTime = c.goldLeft;
    if (c.boosterLeft > 0) PlayerData::addPropBufExistTime(Prop_type_catCageSpeedup, c.boosterLeft);

    m_manager->excuteBackGameAddCageNum(c.away);

    EXPECT_EQ(cagesOnBoard(), c.cages);
    const TimeCounter& timer = *m_manager->timeCounter();
    if (c.progress < 0) {
        EXPECT_EQ(timer.getState(), TimeCounter::Time_State_none);
    } else {
        EXPECT_NE(timer.getState(), TimeCounter::Time_State_none);
        EXPECT_FLOAT_EQ(m_manager->getCageCreatePregress(), c.progress);
    }
    // The catch-up reads the boosts; their clocks are the settlement's business.
    EXPECT_FLOAT_EQ(PlayerData::m_remainTime, c.goldLeft);
}

// Production seconds divided by 10 give the cages, up to the empty slots. 125 s make 12 cages and
// leave 5 s, progress 0.5; with five slots the rest is lost and the timer stops. Boosts that
// outlast 50 s give 50 * 2 * 2 = 200 s, so 20 cages. A negative span produces nothing.
INSTANTIATE_TEST_SUITE_P(
    Spans, CageCatchUp,
    ::testing::Values(
        // 2 x 100 + 200 = 400 production seconds
        CatchUp{"multiplier100s_away300s", 300, 2, 100, 0, 42, 40, 0},
        CatchUp{"multiplier100s_away300s_20empty", 300, 2, 100, 0, 20, 20, -1},
        CatchUp{"away125s_20empty", 125, 1, 0, 0, 20, 12, 0.5f},
        CatchUp{"away125s_5empty", 125, 1, 0, 0, 5, 5, -1},
        // 2*2*30 + 2*30 + 60 = 240, whichever boost ends first
        CatchUp{"booster60s_multiplier30s", 120, 2, 30, 60, 42, 24, 0},
        CatchUp{"booster30s_multiplier60s", 120, 2, 60, 30, 42, 24, 0},
        CatchUp{"boostsOutlastTheSpan", 50, 2, 500, 500, 42, 20, 0},
        CatchUp{"belowOnePeriod", 7.5f, 1, 0, 0, 20, 0, 0.75f},
        CatchUp{"clockSetBack", -50, 1, 0, 0, 20, 0, 0}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(CatchUpCases, SpeedUpLevelNineGivesOnePointNineTimesTheSpan) {
    // Each level adds a tenth: 1 + 9 * 0.1 = 1.9. That factor is not exact in floating point,
    // hence the tolerance on the progress.
    PlayerData::setCurCatCageSpeedUpTimes(9);
    build();
    m_manager->excuteBackGameAddCageNum(100); // 190 production seconds
    EXPECT_EQ(cagesOnBoard(), 19);
    EXPECT_NEAR(m_manager->getCageCreatePregress(), 0, 1e-4);
}

TEST_F(CatchUpCases, RemainderOnTopOfTheProgressCompletesACageFirst) {
    // Set before build(), as a new manager takes up the carried seconds when it is created.
    ICatCompoundManager::m_lastTimeCounterTime = 7;
    build();
    m_manager->excuteBackGameAddCageNum(125); // 7 + 5 completes one, then 12 more
    EXPECT_EQ(cagesOnBoard(), 13);
    // 7 + 5 passes the period by 2 seconds, but these are dropped: the progress is 0 and not 0.2.
    EXPECT_FLOAT_EQ(m_manager->getCageCreatePregress(), 0);
}

TEST_F(CatchUpCases, StoppedTimerOnABoardWithRoomStartsAgain) {
    makeBoard(2);
    placeCat(0, 1);
    placeCat(1, 1);
    build();
    ASSERT_EQ(m_manager->timeCounter()->getState(), TimeCounter::Time_State_none);
    // Writing the slot directly skips CheckCompound, which would have restarted the timer, so the
    // catch-up has to notice the room itself.
    PlayerData::m_playerCatRacks[1]->m_catId = -1; // freed by other means than a merge
    m_manager->excuteBackGameAddCageNum(5);
    EXPECT_EQ(m_manager->timeCounter()->getState(), TimeCounter::Time_State_start);
    // The 5 seconds away only get the timer going again; they are not credited as progress 0.5.
    EXPECT_FLOAT_EQ(m_manager->getCageCreatePregress(), 0);
}

} // namespace
} // namespace gametest
