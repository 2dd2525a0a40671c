// Settlement of the time spent away from the merge mode: gold and cages for
// at most four hours, booster clocks for the whole span.
#include <string>

#include "tests/game/MergeFixture.h"

namespace gametest {
namespace {

using zorv::Common::Prop_type_autoComp;
using zorv::Common::Prop_type_doubleGold;

using OfflineSettlement = MergeTest;

// One row is the gold multiplier the player left with, the seconds it had still to run, and the
// gold the six hours must bring.
struct SixHours {
    const char* name;
    int goldTimes;
    float goldLeft;
    double gold; // cat 0 earns 2 gold a second, doubled by the running gold booster
};

class SixHoursAway : public MergeTest, public ::testing::WithParamInterface<SixHours> {};

// The span is 21600 s, but earnings count 14400 of them. Without a multiplier that is 4 gold a
// second * 14400 = 57600.
TEST_P(SixHoursAway, GoldAndCagesForFourHoursBoostersLoseSix) {
    const SixHours& c = GetParam();
    completeMergeTutorial();
    placeCat(0, 0);
    PlayerData::m_catProductTimes = c.goldTimes;
    PlayerData::m_remainTime = c.goldLeft;
    PlayerData::addPropBufExistTime(Prop_type_autoComp, 25000);  // merge-mode booster
    PlayerData::addPropBufExistTime(Prop_type_doubleGold, 25000); // all-mode booster: the scene start's business
    PlayerData::m_autoCompundTime = 500;
    // The exit moment and the booster times have to be in place before build(), because the
    // manager settles from them while it is constructed.
    PlayerData::m_compoundGameExitTime = m_clock->now().addSeconds(-6 * 3600);

    build(); // the construction settles

    EXPECT_DOUBLE_EQ(m_manager->m_offlineGold, c.gold);
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), c.gold);
    EXPECT_EQ(cagesOnBoard(), 19);
    // Booster clocks run through the whole absence, so 25000 - 21600 = 3400 s are left, not 25000
    // - 14400.
    EXPECT_FLOAT_EQ(PlayerData::getPropBufExistTime(Prop_type_autoComp), 25000 - 21600);
    EXPECT_FLOAT_EQ(PlayerData::getPropBufExistTime(Prop_type_doubleGold), 25000);
    // The 500 s are shorter than the span and stop at 0 instead of going negative.
    EXPECT_FLOAT_EQ(PlayerData::m_autoCompundTime, 0);
    EXPECT_FLOAT_EQ(PlayerData::m_remainTime, 0);
    // Once its time has run out the multiplier falls back to 1, so later income is not multiplied.
    EXPECT_EQ(PlayerData::m_catProductTimes, 1);
    EXPECT_EQ(PlayerData::m_compoundGameExitTime.at(), m_clock->now());

    // Settled once per manager: a second call reads the amount and credits nothing.
    EXPECT_DOUBLE_EQ(m_manager->getOfflineGold(), c.gold);
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), c.gold);
}

// In the second row 100 s earn 8 a second and the other 14300 s earn 4: 800 + 57200 = 58000, which
// is 4 * 14500.
INSTANTIATE_TEST_SUITE_P(Multiplier, SixHoursAway,
                         ::testing::Values(SixHours{"none", 1, 0, 4.0 * 14400},
                                           // 100 s of the 14400 count twice
                                           SixHours{"double100s", 2, 100, 4.0 * 14500}),
                         [](const auto& row) { return std::string(row.param.name); });

// The merge tutorial is left undone here, and that alone keeps the hour away from paying. The
// amount stays at its unsettled mark of -1, which getOfflineGold() turns into 0.
TEST_F(OfflineSettlement, NewPlayerSettlesNothing) {
    placeCat(0, 0);
    PlayerData::m_compoundGameExitTime = m_clock->now().addSeconds(-3600);
    build();
    EXPECT_DOUBLE_EQ(m_manager->m_offlineGold, -1);
    EXPECT_DOUBLE_EQ(m_manager->getOfflineGold(), 0);
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), 0);
    EXPECT_EQ(cagesOnBoard(), 0);
}

// An exit moment one hour ahead of the clock gives a negative span, which has to count as zero: no
// gold, and no booster time taken or added. The amount is 0 and not -1, since a settlement did
// take place.
TEST_F(OfflineSettlement, ClockSetBackSettlesNoTime) {
    completeMergeTutorial();
    placeCat(0, 0);
    PlayerData::addPropBufExistTime(Prop_type_autoComp, 100);
    PlayerData::m_catProductTimes = 2;
    PlayerData::m_remainTime = 50;
    PlayerData::m_compoundGameExitTime = m_clock->now().addSeconds(3600);
    build();
    EXPECT_DOUBLE_EQ(m_manager->m_offlineGold, 0);
    EXPECT_EQ(cagesOnBoard(), 0);
    EXPECT_FLOAT_EQ(PlayerData::getPropBufExistTime(Prop_type_autoComp), 100);
    EXPECT_FLOAT_EQ(PlayerData::m_remainTime, 50);
    EXPECT_EQ(PlayerData::m_catProductTimes, 2);
    // The stamp is pulled back to the present, so the next span is not measured from a moment
    // still to come.
    EXPECT_EQ(PlayerData::m_compoundGameExitTime.at(), m_clock->now());
}

TEST_F(OfflineSettlement, ResumeAfterTenMinutesCreditsThemWithoutADialog) {
    completeMergeTutorial();
    placeCat(0, 0);
    PlayerData::addPropBufExistTime(Prop_type_autoComp, 1000);
    build();
    EXPECT_DOUBLE_EQ(m_manager->m_offlineGold, 0);
    m_manager->onAppPause(true);
    m_clock->advance(600);
    m_manager->onAppPause(false);
    // No gold booster runs here, so cat 0 earns its plain 2 a second: 600 * 2 = 1200.
    EXPECT_DOUBLE_EQ(m_manager->m_offlineGold, 1200);
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), 1200);
    EXPECT_EQ(cagesOnBoard(), 19); // 60 cages' worth on 19 free slots
    EXPECT_FLOAT_EQ(PlayerData::getPropBufExistTime(Prop_type_autoComp), 400);
}

// Leaving stamps the current moment, 90 s after construction, puts the amount back to its
// unsettled mark and clears the singleton.
TEST_F(OfflineSettlement, ExitStampsTheMomentTheNextSpanStartsFrom) {
    completeMergeTutorial();
    build();
    m_clock->advance(90);
    m_manager->exitGame();
    EXPECT_EQ(PlayerData::m_compoundGameExitTime.at(), m_clock->now());
    EXPECT_DOUBLE_EQ(m_manager->m_offlineGold, -1);
    EXPECT_EQ(ICatCompoundManager::Instance(), nullptr);
}

} // namespace
} // namespace gametest
