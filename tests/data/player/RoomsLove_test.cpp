// Love earned by seated cats on line and off line, and the love rate shown.
#include <cmath>

#include "framework/bus/BroadcastRecorder.h"
#include "tests/data/player/RoomsFixture.h"

namespace playertest {
namespace {

using RoomsLove = RoomsTest;

// Cat 1 on the sofa yields 2 x 5 x 1.1 = 11, and the lamp raises what reaches the balance to 13.2.
// The seat's broadcast carries the 11, before the room bonus.
TEST_F(RoomsLove, SeatPaysAtItsCoolDownWithThePieceAndRoomBonus) {
    place(kLiving, kSofa, {1, -1}); // cat 1: 2 love/s every 5 s
    place(kLiving, kLamp);
    PlayerData::setLove(0);
    zorv::BroadcastRecorder bus({GameData::BROADCAST_ADDLOVE});
    PlayerData::updateDecrationAddLove(2.5f);
    EXPECT_DOUBLE_EQ(PlayerData::Love(), 0);
    EXPECT_EQ(bus.count(GameData::BROADCAST_ADDLOVE), 1u); // the room's refresh, every frame
    EXPECT_FALSE(bus.last(GameData::BROADCAST_ADDLOVE)->payload);

    // 2.5 + 2.5 is exactly 5 in floating point, so this checks that a timer equal to the cool-down
    // already pays. The seat's event comes first, followed by the room's refresh without a
    // payload.
    bus.clear();
    PlayerData::updateDecrationAddLove(2.5f); // exactly 5 s
    ASSERT_EQ(bus.events().size(), 2u);
    const auto& seat = bus.events()[0].payload;
    ASSERT_TRUE(seat);
    EXPECT_EQ(seat->getValue("sortIndex", -1), 0);
    EXPECT_NEAR(seat->getValue("addlove", 0.0), 2 * 5 * 1.1, 1e-9);
    EXPECT_EQ(seat->getValue("room_type", zorv::room_type::type_none), kLiving);
    // The payload points at the piece in the player's own list, not at a copy.
    EXPECT_EQ(seat->getValue<PlayerDecoration*>("PlayerDecoration", nullptr),
              PlayerData::getPlayerDecorationById(kLiving, kSofa));
    EXPECT_FALSE(bus.events()[1].payload);
    EXPECT_NEAR(PlayerData::Love(), 11 * 1.2, 1e-9);
    EXPECT_FLOAT_EQ(PlayerData::getPlayerDecorationById(kLiving, kSofa)->m_timing[0], 0);
}

struct OnLineCase {
    const char* what;
    int sofaSkin;
    int lampSkin;
    bool doubleLove;
    bool fiveTimesLove;
    double expected; // love of one payout of cat 1 after 5 s
};

class OnLineLove : public RoomsTest, public ::testing::WithParamInterface<OnLineCase> {};

// Percentages of the same kind are added before multiplying: a sofa of 10 with a skin of 30 gives
// 1.4, a lamp of 20 with a skin of 30 gives 1.5. Boosters then multiply the whole payout, so both
// together turn 13.2 into 132.
TEST_P(OnLineLove, SkinsAndBoostersMultiplyThePayout) {
    const OnLineCase& c = GetParam();
    place(kLiving, kSofa, {1, -1}, c.sofaSkin);
    place(kLiving, kLamp, {}, c.lampSkin);
    if (c.doubleLove) PlayerData::addPropBufExistTime(Prop_type_doubleLove, 100);
    if (c.fiveTimesLove) PlayerData::addPropBufExistTime(Prop_type_fiveTimesLove, 100);
    PlayerData::setLove(0);
    PlayerData::updateDecrationAddLove(5);
    EXPECT_NEAR(PlayerData::Love(), c.expected, 1e-9) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OnLineLove,
    ::testing::Values(OnLineCase{"plain", -1, -1, false, false, 10 * 1.1 * 1.2},
                      OnLineCase{"sofa skin +5", 50, -1, false, false, 10 * 1.15 * 1.2},
                      OnLineCase{"lamp skin +30", -1, 51, false, false, 10 * 1.1 * 1.5},
                      OnLineCase{"both skins", 51, 51, false, false, 10 * 1.4 * 1.5},
                      OnLineCase{"double love", -1, -1, true, false, 10 * 1.1 * 1.2 * 2},
                      OnLineCase{"double and five times", -1, -1, true, true, 10 * 1.1 * 1.2 * 2 * 5}));

// The living room earns 25 x 1.1 x 1.2 = 33 and the bedroom 4 x 5 = 20, 53 in all. If the lamp's
// bonus leaked into the bedroom, the total would be 57.
TEST_F(RoomsLove, EveryUnlockedRoomEarnsWithItsOwnOrnaments) {
    place(kLiving, kSofa, {1, 2}); // 2 and 3 love/s
    place(kLiving, kLamp);         // +20 % for the living room only
    place(kBedroom, kBed, {3});    // 4 love/s, no bonus
    PlayerData::setLove(0);
    zorv::BroadcastRecorder bus({GameData::BROADCAST_ADDLOVE});
    PlayerData::updateDecrationAddLove(5);
    EXPECT_NEAR(PlayerData::Love(), (2 + 3) * 5 * 1.1 * 1.2 + 4 * 5, 1e-9);
    EXPECT_EQ(bus.count(GameData::BROADCAST_ADDLOVE), 3u + 2u); // three seats, two rooms
}

// Cat 1 still earns 2 x 5 x 1.1 = 11 beside the unknown cat. The bed has one seat, so only cat 2
// earns there, 3 x 5 = 15, and cat 3 in the surplus seat gets nothing. The total is 26.
TEST_F(RoomsLove, TableMissesAreLoggedAndSkippedWhileTheRestEarns) {
    place(kLiving, kSofa, {77, 1}); // cat 77 has no row
    place(kLiving, 999);             // a piece without a row
    PlayerDecoration& damaged = place(kBedroom, kBed, {2, 3}); // more seats than the bed has
    damaged.m_timing = {0};                                      // and fewer timers
    PlayerData::setLove(0);
    engine::LogCapture log;
    PlayerData::updateDecrationAddLove(5);
    // A second short update repeats the failed lookups without completing another cool-down, which
    // is what shows that the message is logged once.
    PlayerData::updateDecrationAddLove(0.01f);
    EXPECT_NEAR(PlayerData::Love(), 2 * 5 * 1.1 + 3 * 5, 1e-6);
    EXPECT_EQ(log.count("cat table has no id 77"), 1u); // once, not every frame
    EXPECT_TRUE(log.contains("decoration table has no id 999"));
}

// 1 s on the timer plus 3 s away makes 4, below the cool-down of 5. Nothing is paid, but the
// seconds stay on the timer and count towards the next payout.
TEST_F(RoomsLove, OffLineBelowTheCoolDownKeepsTheTime) {
    place(kLiving, kSofa, {1, -1}).m_timing[0] = 1;
    PlayerData::setLove(0);
    EXPECT_DOUBLE_EQ(PlayerData::getOfflineLove(3), 0);
    EXPECT_FLOAT_EQ(PlayerData::getPlayerDecorationById(kLiving, kSofa)->m_timing[0], 4);
    EXPECT_DOUBLE_EQ(PlayerData::Love(), 0);
}

struct OffLineCase {
    const char* what;
    float time;
    float doubleLeft;  // 0: not running
    float fiveLeft;    // 0: not running
    double expected;   // cat 1 on the sofa (+10 %), the lamp (+20 %)
};

class OffLineLove : public RoomsTest, public ::testing::WithParamInterface<OffLineCase> {};

// Off line, a booster adds a second amount for the seconds it covered, at most the time away, on
// top of the normal pay. With 50 s of double love in 200 s, that is 440 + 220 = 660, times 1.2 for
// the lamp, or 792. On line the booster multiplies the payout instead, so the two paths give
// different totals.
TEST_P(OffLineLove, BoostersAddTheirCoveredSecondsToThePayout) {
    const OffLineCase& c = GetParam();
    place(kLiving, kSofa, {1, -1});
    place(kLiving, kLamp);
    if (c.doubleLeft > 0) PlayerData::addPropBufExistTime(Prop_type_doubleLove, c.doubleLeft);
    if (c.fiveLeft > 0) PlayerData::addPropBufExistTime(Prop_type_fiveTimesLove, c.fiveLeft);
    // Starting from 100 shows that the call both returns the earned love and adds it to the
    // balance; a caller must not add the result again.
    PlayerData::setLove(100);
    zorv::BroadcastRecorder bus({GameData::BROADCAST_ADDLOVE});
    const double love = PlayerData::getOfflineLove(c.time);
    EXPECT_NEAR(love, c.expected, 1e-6) << c.what;
    EXPECT_NEAR(PlayerData::Love(), 100 + c.expected, 1e-6);
    EXPECT_EQ(bus.events().size(), 0u); // nothing is broadcast away
    EXPECT_FLOAT_EQ(PlayerData::getPlayerDecorationById(kLiving, kSofa)->m_timing[0], 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OffLineLove,
    ::testing::Values(OffLineCase{"plain", 200, 0, 0, 2 * 200 * 1.1 * 1.2},
                      OffLineCase{"double covers part", 200, 50, 0, (2 * 200 * 1.1 + 2 * 50 * 1.1 * 2) * 1.2},
                      OffLineCase{"double covers all", 200, 300, 0, (2 * 200 * 1.1 + 2 * 200 * 1.1 * 2) * 1.2},
                      OffLineCase{"both", 200, 300, 60,
                                  (2 * 200 * 1.1 + 2 * 200 * 1.1 * 2 + 2 * 60 * 1.1 * 5) * 1.2}));

// NaN compares false with everything, so a plain test for time <= 0 would let it through. The
// timer of 4.5 s must survive all three inputs, since a clock set back should not cost the player
// waiting time.
TEST_F(RoomsLove, OffLineWithNoTimeOrTimeBackwardsPaysNothing) {
    place(kLiving, kSofa, {1, -1}).m_timing[0] = 4.5f;
    for (float time : {0.0f, -3600.0f, std::nanf("")}) {
        EXPECT_DOUBLE_EQ(PlayerData::getOfflineLove(time), 0) << time;
        EXPECT_FLOAT_EQ(PlayerData::getPlayerDecorationById(kLiving, kSofa)->m_timing[0], 4.5f);
    }
    EXPECT_DOUBLE_EQ(PlayerData::Love(), 800);
}

TEST_F(RoomsLove, RateShownCountsAccessoriesAndBoostersButNotPieces) {
    place(kLiving, kSofa, {1, 2}); // 2 + 3 love/s
    place(kLiving, kLamp);
    place(kBedroom, kBed, {-1});
    EXPECT_DOUBLE_EQ(PlayerData::getAllCatLoveProduct(), 5);
    // An accessory gives its base percentage plus 10 for each level above the first. Level 1 gives
    // 20, and -3 is read as level 3 and gives 40. The sum of 60 % applies to the whole rate of 5,
    // cat 2 included, although both accessories belong to cat 1: 1.6 x 5 x 2 = 16.
    PlayerData::m_ornamentData[0] = 1;  // 20 + 10 x 0
    PlayerData::m_ornamentData[1] = -3; // taken off counts: 20 + 10 x 2
    PlayerData::addPropBufExistTime(Prop_type_doubleLove, 10);
    EXPECT_NEAR(PlayerData::getAllCatLoveProduct(), 1.6 * 5 * 2, 1e-9);
}

} // namespace
} // namespace playertest
