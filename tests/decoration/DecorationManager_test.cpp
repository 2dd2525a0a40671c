// The decoration mode manager: its panel, the frame, and the settlement of
// the time away (journeys first, then love) when it is built, left, paused
// and resumed.
#include <cmath>

#include "engine/log.h"
#include "tests/decoration/DecorationFixture.h"

namespace gametest {
namespace {

using zorv::Common::Prop_type_doubleLove;

// Sets up a moment of absence, builds the decoration mode and checks what the time away was worth.
// Tests place a journey, move the exit stamp back and then call buildDecoration, whose settlement
// reads that state, so the setup has to come first. Results are read back from the static fields
// of PlayerData and DecorationManager, which the settlement, the frames and the pause handling
// share. Love runs at 2 a second here. JourneyCatchUp feeds the table below through one body; the
// DecorationTest cases cover single situations.
struct CatchUpCase {
    const char* what;
    int boxMinutes;
    double expectedTime;
    bool paused;
};

class JourneyCatchUp : public DecorationTest, public ::testing::WithParamInterface<CatchUpCase> {};

// Entered 10 minutes after the scene start, 5 minutes away before it, the journey at 100 s.
TEST_P(JourneyCatchUp, AddsTheTimeSinceTheStartAndTheTimeAwayUpToTheFirstWaitingBox) {
    const CatchUpCase& c = GetParam();
    setBoxMinutes(c.boxMinutes);
    journeyAt(100);
    leftModeAgo(600);
    // Seconds, set by hand in place of a scene start. The settlement adds it to the 600 s since
    // the exit stamp, so the uncapped journey reaches 100 + 600 + 300 = 1000 s.
    DecorationManager::m_offlineTravelTime = 300;
    // The recorder and the log capture must exist before the build, because the settlement they
    // observe runs inside buildDecoration.
    zorv::BroadcastRecorder bus({GameData::BROADCAST_REFRESH_TRAVEL_TIME});
    engine::LogCapture log;
    buildDecoration();
    const auto& place = *PlayerData::getPlaceDataById(0);
    EXPECT_DOUBLE_EQ(place.m_time, c.expectedTime) << c.what;
    EXPECT_EQ(place.isPause(), c.paused);
    // A journey that keeps running sends no refresh; one stopped at a box sends exactly one, with
    // its pause flag set.
    EXPECT_EQ(bus.count(GameData::BROADCAST_REFRESH_TRAVEL_TIME), c.paused ? 1u : 0u);
    if (c.paused) {
        EXPECT_TRUE(bus.last(GameData::BROADCAST_REFRESH_TRAVEL_TIME)->payload->getValue("pause", false));
    }
    EXPECT_TRUE(log.contains("m_offlineTravelTime---300"));
    EXPECT_DOUBLE_EQ(DecorationManager::m_offlineTravelTime, 0); // added once
    EXPECT_TRUE(DecorationManager::calcuTravelFinish);
}

// With 1000 s as the uncapped result, a first box at 1800 s is not reached, while boxes at 600 s
// and 960 s hold the journey at their own time.
INSTANTIATE_TEST_SUITE_P(Cases, JourneyCatchUp,
                         ::testing::Values(CatchUpCase{"boxes every 30 min: keeps running", 30, 1000, false},
                                           CatchUpCase{"box 0 at 600 s: stops there", 10, 600, true},
                                           CatchUpCase{"box 0 at 960 s passed on the way", 16, 960, true}));

TEST_F(DecorationTest, CatchUpSkipsARolledBoxAndStopsAtTheNextOne) {
    setBoxMinutes(5); // boxes at 300, 600, 900 s
    zorv::Common::PlayerTravelPlace& place = journeyAt(310);
    // A reward type in entry 0 marks the 300 s box as rolled, so it no longer holds the journey.
    // From 310 s the hour away would lead to 3910 s, but the unrolled box at 600 s comes first.
    place.m_rewardTypes[0] = zorv::Common::ITEM_LOVE;
    leftModeAgo(3600);
    buildDecoration();
    EXPECT_DOUBLE_EQ(PlayerData::getPlaceDataById(0)->m_time, 600);
}

TEST_F(DecorationTest, CatchUpWithEveryBoxRolledEndsAtTheFullJourney) {
    setBoxMinutes(10); // a 30-minute journey
    zorv::Common::PlayerTravelPlace& place = journeyAt(1700);
    // With no box left to wait at, the journey's length is the limit: 1700 + 3600 = 5300 s is cut
    // to 1800 s.
    place.m_rewardTypes = {zorv::Common::ITEM_LOVE, zorv::Common::ITEM_CHUNK, zorv::Common::ITEM_LOVE};
    leftModeAgo(3600);
    buildDecoration();
    EXPECT_DOUBLE_EQ(PlayerData::getPlaceDataById(0)->m_time, 1800);
}

TEST_F(DecorationTest, PausedAndIdlePlacesAreNotCaughtUp) {
    setBoxMinutes(10);
    journeyAt(600); // waiting at box 0
    // An hour would carry a running journey far past 600 s, so an unchanged time shows that the
    // waiting place was skipped.
    leftModeAgo(3600);
    buildDecoration();
    EXPECT_DOUBLE_EQ(PlayerData::getPlaceDataById(0)->m_time, 600);
}

TEST_F(DecorationTest, BuildingSettlesTheLoveOnceAndALiveModeReturnsTheStoredAmount) {
    leftModeAgo(600);
    buildDecoration();
    EXPECT_NE(engine::GameObject::findGlobal("Decoration_panel(Clone)"), nullptr);
    EXPECT_DOUBLE_EQ(DecorationManager::m_offlineLove, 2 * 600);
    EXPECT_DOUBLE_EQ(PlayerData::Love(), 1200);
    // These 500 s would be worth another 1000 love if the call settled again instead of returning
    // the stored amount.
    m_clock->advance(500);
    EXPECT_DOUBLE_EQ(DecorationManager::getOfflineLove(), 1200); // credits nothing more
    EXPECT_DOUBLE_EQ(PlayerData::Love(), 1200);
}

TEST_F(DecorationTest, TenHoursAwayPayFourHoursOfLoveWhileTheBoostersLoseTenHours) {
    leftModeAgo(10 * 3600);
    PlayerData::addPropBufExistTime(Prop_type_doubleLove, 50000);
    // No manager has been built, so this static call does the settling itself.
    const double love = DecorationManager::getOfflineLove();
    // The base pay is 2 * 14400 = 28800 and the booster adds 57600, which makes 86400. The booster
    // still loses the full 36000 s, leaving 14000 of its 50000.
    EXPECT_DOUBLE_EQ(love, 2 * 14400 + 2 * 14400 * 2); // the booster covers the paid four hours
    EXPECT_FLOAT_EQ(PlayerData::getPropBufExistTime(Prop_type_doubleLove), 50000 - 36000);
    // Settling moves the exit stamp to now; otherwise a second call would pay the same ten hours
    // again.
    EXPECT_DOUBLE_EQ(PlayerData::m_decorationGameExitTime.secondsAway(), 0);
    EXPECT_DOUBLE_EQ(DecorationManager::m_offlineLove, -1); // the static settlement does not store it
}

TEST_F(DecorationTest, ClockSetBackPaysNothingAndMovesNoJourney) {
    setBoxMinutes(10);
    journeyAt(100);
    leftModeAgo(0);
    // The exit stamp now lies an hour in the future. The negative span must count as nothing for
    // the love, the journey and the furniture timing alike, not be subtracted.
    m_clock->advance(-3600);
    buildDecoration();
    EXPECT_DOUBLE_EQ(PlayerData::Love(), 0);
    EXPECT_DOUBLE_EQ(PlayerData::getPlaceDataById(0)->m_time, 100);
    EXPECT_DOUBLE_EQ(PlayerData::getPlayerDecorationById(zorv::room_type::type_livingRoom, 4)->m_timing[0], 0);
}

TEST_F(DecorationTest, FrameEarnsLoveAndMovesTheJourneys) {
    setBoxMinutes(10);
    journeyAt(0);
    leftModeAgo(0);
    DecorationManager& manager = buildDecoration();
    // Ten frames of 0.5 s make 5 s. The clock stands still, so both gains come from the delta
    // passed to Update, and the zero absence keeps the build from adding its own.
    for (int i = 0; i < 10; ++i) manager.Update(0.5f);
    EXPECT_DOUBLE_EQ(PlayerData::Love(), 2 * 5);
    EXPECT_DOUBLE_EQ(PlayerData::getPlaceDataById(0)->m_time, 5);
}

TEST_F(DecorationTest, LeavingStampsTheMomentAndForgetsTheAmount) {
    leftModeAgo(100);
    DecorationManager& manager = buildDecoration();
    m_clock->advance(40);
    // Leaving has to stamp again: a stamp dating from the build would make the later call count 40
    // + 30 s and pay 140 instead of 60.
    manager.exitGame();
    EXPECT_EQ(engine::GameObject::findGlobal("Decoration_panel(Clone)"), nullptr);
    EXPECT_DOUBLE_EQ(DecorationManager::m_offlineLove, -1);
    m_clock->advance(30);
    EXPECT_DOUBLE_EQ(DecorationManager::getOfflineLove(), 2 * 30); // the 40 s played on line are not paid again
}

TEST_F(DecorationTest, ManagerDroppedWithItsSceneEndsTheModeAsLeavingDoes) {
    leftModeAgo(100);
    buildDecoration();
    m_clock->advance(40);
    // The manager goes away without exitGame, so its teardown has to clear the stored amount and
    // stamp the moment, 40 s after the build.
    m_decoration.reset();
    EXPECT_DOUBLE_EQ(DecorationManager::m_offlineLove, -1);
    EXPECT_DOUBLE_EQ(PlayerData::m_decorationGameExitTime.secondsAway(), 0);
}

TEST_F(DecorationTest, ResumeSettlesTheJourneysThenTheLoveOfThePause) {
    completeMergeTutorial(); // saves write from here on and stamp the mode's moment
    setBoxMinutes(10);
    journeyAt(100);
    leftModeAgo(0);
    DecorationManager& manager = buildDecoration();
    zorv::Global::m_currentGame = zorv::Game_Mode_Decoration;
    // Taken as a baseline so that the checks below measure just the pause.
    const double love = PlayerData::Love();
    manager.onAppPause(true);
    m_clock->advance(200);
    // The order matters: catching up the journeys saves, and a save stamps the exit moment, so the
    // length of the pause must survive until the love is settled. The journey goes from 100 to 300
    // s, short of the box at 600 s.
    manager.onAppPause(false);
    EXPECT_DOUBLE_EQ(PlayerData::getPlaceDataById(0)->m_time, 300);
    EXPECT_DOUBLE_EQ(DecorationManager::m_offlineLove, 2 * 200); // the catch-up's save did not swallow it
    EXPECT_DOUBLE_EQ(PlayerData::Love(), love + 400);
    manager.onAppPause(false); // a resume without a pause pays nothing twice
    EXPECT_DOUBLE_EQ(PlayerData::Love(), love + 400);
    EXPECT_DOUBLE_EQ(PlayerData::getPlaceDataById(0)->m_time, 300);
}

} // namespace
} // namespace gametest
