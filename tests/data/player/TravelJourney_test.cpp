// Travel places and chapters, a journey from its start through its three
// reward boxes to its end, and the cards a journey draws.
#include "engine/files.h"
#include "framework/bus/BroadcastRecorder.h"
#include "tests/data/player/RoomsFixture.h"

namespace playertest {
namespace {

// Places 0..3: 30-minute journeys with a box every 10 minutes (at 600, 1200
// and 1800 s); three rounds of place 0 unlock place 1, one of place 2 unlocks
// place 3. Start cards 1 (place 0), 2 (common), 3 (place 1); normal cards 10
// (place 0), 11 (common), 12 (place 1); special card 20 (common); end cards
// 30 (place 0) and 31 (place 1).
class TravelTest : public RoomsTest {
protected:
    // The tables have to be filled before initTravel, because unlocking a place needs its row.
    // Afterwards place 0 and the first chapter are open, which the tests take as their starting
    // point.
    void SetUp() override {
        RoomsTest::SetUp();
        GameData::m_travelPlaceDatas.clear();
        for (int id = 0; id < 4; ++id) {
            TravelPlaceData place;
            place.m_id = id;
            place.m_needNum = id == 0 ? 3 : 1;
            place.m_needTime = 30;
            place.m_boxTime = 10;
            // An unlock id of -1 means that finishing the place opens nothing, as for places 1 and
            // 3.
            place.m_unlockId = id == 0 ? 1 : (id == 2 ? 3 : -1);
            GameData::m_travelPlaceDatas.insert(id, place);
        }
        card(1, TravelDesType::type_start, 0);
        card(2, TravelDesType::type_start, -1);
        card(3, TravelDesType::type_start, 1);
        card(10, TravelDesType::type_normal, 0);
        card(11, TravelDesType::type_normal, -1);
        card(12, TravelDesType::type_normal, 1);
        card(20, TravelDesType::type_special, -1);
        card(30, TravelDesType::type_end, 0);
        card(31, TravelDesType::type_end, 1);
        PlayerData::initTravel();
        for (const std::string* key : {&GameData::BROADCAST_REFRESH_TRAVEL_TIME, &GameData::BROADCAST_REFRESH_ROOM})
            zorv::BroadcastCenter::registerBroadcast(*key);
    }

    void TearDown() override {
        zorv::BroadcastCenter::clearAllBroadCasts();
        RoomsTest::TearDown();
    }

    // The parent is the id of the place the card belongs to, or -1 for a common card that fits
    // every place.
    static void card(int id, TravelDesType type, int parent) {
        TravelDesData d;
        d.m_id = id;
        d.m_type = type;
        d.m_parentId = parent;
        GameData::m_travelDesDatas.insert(id, d);
    }

    // The pointer is not checked, so the place has to be unlocked before this is called. The
    // reference is to the live state: tests write through it to set up a journey halfway.
    static PlayerTravelPlace& at(int id) { return *PlayerData::getPlaceDataById(id); }

    // Fills the box's reward slot directly, without a draw. A slot that no longer holds ITEM_NONE
    // counts as rolled and lets the clock go on.
    static void roll(int placeId, int box) {
        at(placeId).m_rewardTypes[static_cast<std::size_t>(box)] = ITEM_LOVE;
        at(placeId).m_rewardNums[static_cast<std::size_t>(box)] = 100;
    }

    // Frames of dt until the clock stops or the frames run out.
    static void travel(float seconds, float dt = 1) {
        // The number of frames is seconds divided by dt, rounded up: 1000 at 7 gives 143 frames,
        // or 1001 seconds. Steps such as 0.25 and 0.5 are exact in a float, so no frame is gained
        // or lost to rounding.
        for (float t = 0; t < seconds; t += dt) PlayerData::updateTravelTime(dt);
    }
};

TEST_F(TravelTest, PlacesUnlockOnceInOrderAndPlaceThreeOpensTheSecondChapter) {
    EXPECT_NE(PlayerData::getPlaceDataById(0), nullptr);
    EXPECT_EQ(PlayerData::getPlaceDataById(1), nullptr);
    // The round serves as a marker: a second unlock that made a fresh place would set it back.
    at(0).m_round = 2;
    PlayerData::unlockPlace(0); // already unlocked: kept as it is
    EXPECT_EQ(at(0).m_round, 2);
    PlayerData::unlockPlace(-1);
    EXPECT_EQ(PlayerData::PlayerPlaceDic().size(), 1u);
    PlayerData::unlockPlace(2);
    EXPECT_FALSE(PlayerData::isChapterUnlock(static_cast<int>(ChapterType::type_second)));
    PlayerData::unlockPlace(3);
    // Place 3 is what opens the second chapter; unlocking place 2 just before did not.
    EXPECT_TRUE(at(3).isEmpty());
    EXPECT_EQ(PlayerData::m_playerChapterList,
              (std::vector<ChapterType>{ChapterType::type_first, ChapterType::type_second}));
    engine::LogCapture log;
    PlayerData::unlockPlace(9); // no row: it could never travel
    EXPECT_EQ(PlayerData::getPlaceDataById(9), nullptr);
    EXPECT_TRUE(log.contains("travelPlace table has no id 9"));
}

TEST_F(TravelTest, ChaptersAndPicturesAreKeptWithoutRepeats) {
    PlayerData::unlockChapter(ChapterType::type_first);
    PlayerData::unlockChapter(ChapterType::type_third);
    // The first chapter is already there from initTravel, so adding it again leaves two entries.
    // The third opens without the second, and the numbers asked for below count from zero.
    EXPECT_EQ(PlayerData::m_playerChapterList.size(), 2u);
    EXPECT_TRUE(PlayerData::isChapterUnlock(2));
    EXPECT_FALSE(PlayerData::isChapterUnlock(1));
    PlayerData::unlockTravelCollect(7);
    PlayerData::unlockTravelCollect(3);
    PlayerData::unlockTravelCollect(7);
    EXPECT_TRUE(PlayerData::isPicUnlock(3));
    EXPECT_FALSE(PlayerData::isPicUnlock(4));
    // The entry 99 shows that ids are appended to the caller's list and not put in its place. They
    // come in the order of unlocking, with 7 only once.
    std::vector<int> ids{99};
    PlayerData::getAllTravelCollectIds(ids);
    EXPECT_EQ(ids, (std::vector<int>{99, 7, 3}));
}

TEST_F(TravelTest, StartSendsTheCatWithAFirstCardFreesItsSeatsAndSaves) {
    PlayerData::completeTeach(step_catCompound); // the save writes from here on
    // Cat 2 holds a seat in two rooms, so the start has to clear both and leave cat 4 alone.
    place(kLiving, kSofa, {2, 4});
    place(kBedroom, kBed, {2});
    at(0).m_round = 1;
    // A leftover part of a second, which the start has to clear so that the first tick of the new
    // journey comes after a full second.
    at(0).m_travelTiming = 0.25f;
    m_dice->pushInt(1); // the second of the fitting start cards: 1 (own), 2 (common)
    zorv::BroadcastRecorder bus({GameData::BROADCAST_REFRESH_ROOM});
    PlayerData::startTravel(0, 2);
    const PlayerTravelPlace& p = at(0);
    EXPECT_TRUE(p.m_isTraveling);
    EXPECT_EQ(p.m_catId, 2);
    EXPECT_DOUBLE_EQ(p.m_time, 0);
    EXPECT_FLOAT_EQ(p.m_travelTiming, 0);
    EXPECT_EQ(p.m_round, 1);
    ASSERT_EQ(p.m_desList.size(), 1u);
    EXPECT_EQ(p.m_desList[0].m_id, 2);
    EXPECT_EQ(p.m_desList[0].m_time, m_clock->now());
    EXPECT_EQ(PlayerData::m_travelTimes, 1);
    // A freed seat becomes -1 and is not erased, so the other cats keep their seat positions.
    EXPECT_EQ(PlayerData::getPlayerDecorationById(kLiving, kSofa)->m_catIds, (std::vector<int>{-1, 4}));
    EXPECT_EQ(PlayerData::getPlayerDecorationById(kBedroom, kBed)->m_catIds, (std::vector<int>{-1}));
    // One message covers the whole start, although seats in two rooms changed.
    EXPECT_EQ(bus.count(GameData::BROADCAST_REFRESH_ROOM), 1u);
    EXPECT_TRUE(PlayerData::checkCurCatIsInTravel(2));
    EXPECT_TRUE(engine::Files::exists(PlayerData::saveFilePath()));
}

TEST_F(TravelTest, StartIsRefusedWhereItWouldLoseAJourneyOrSendACatTwice) {
    engine::LogCapture log;
    PlayerData::startTravel(1, 2); // locked place
    EXPECT_EQ(PlayerData::m_travelTimes, 0);
    PlayerData::startTravel(0, -1); // no cat
    EXPECT_TRUE(at(0).isEmpty());
    PlayerData::startTravel(0, 2);
    // A marker for progress: a refused start must leave both the cat and the elapsed time as they
    // are.
    at(0).m_time = 500;
    PlayerData::startTravel(0, 3); // under way
    EXPECT_EQ(at(0).m_catId, 2);
    EXPECT_DOUBLE_EQ(at(0).m_time, 500);
    PlayerData::unlockPlace(1);
    PlayerData::startTravel(1, 2); // already away
    EXPECT_TRUE(at(1).isEmpty());
    EXPECT_EQ(PlayerData::m_travelTimes, 1);
    // Each of the four refusals logs exactly one error, and only the accepted start counted as a
    // journey.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 4u);
}

TEST_F(TravelTest, WithoutAFittingStartCardTheJourneyStartsWithoutOne) {
    // Having no cards at all costs the journey only its first card and a log line; it still gets
    // under way.
    GameData::m_travelDesDatas.clear();
    engine::LogCapture log;
    PlayerData::startTravel(0, 2);
    EXPECT_TRUE(at(0).m_isTraveling);
    EXPECT_TRUE(at(0).m_desList.empty());
    EXPECT_TRUE(log.contains("no start card fits place 0"));
}

TEST_F(TravelTest, ClockStopsAtEachBoxUntilItIsRolled) {
    PlayerData::startTravel(0, 2);
    zorv::BroadcastRecorder bus({GameData::BROADCAST_REFRESH_TRAVEL_TIME});
    for (int box = 0; box < 3; ++box) {
        const double at_box = 600.0 * (box + 1);
        // From 0, frame 86 would reach 602 seconds, so the clock has to be held back to exactly
        // 600. The remaining frames find it paused. Later boxes work the same way from 600 and
        // 1200.
        travel(1000, 7); // long enough to pass the box, in frames that do not land on it
        EXPECT_DOUBLE_EQ(at(0).m_time, at_box) << box;
        EXPECT_TRUE(at(0).isPause());
        EXPECT_TRUE(PlayerData::checkCanGetRewardBox());
        const auto* last = bus.last(GameData::BROADCAST_REFRESH_TRAVEL_TIME);
        ASSERT_TRUE(last && last->payload);
        EXPECT_TRUE(last->payload->getValue("pause", false));
        // While the clock is paused no further message may go out, so the count taken here has to
        // hold through the next 100 frames.
        const std::size_t heard = bus.events().size();
        travel(100);
        EXPECT_DOUBLE_EQ(at(0).m_time, at_box); // stands still
        EXPECT_EQ(bus.events().size(), heard);
        roll(0, box);
        EXPECT_FALSE(PlayerData::checkCanGetRewardBox());
    }
    travel(100); // every box rolled: the journey waits at its end to be finished
    // The third box lies at the very end, 1800 seconds. Rolling it lifts the pause, but the time
    // does not run past the end and the journey waits for finishTravel.
    EXPECT_DOUBLE_EQ(at(0).m_time, 1800);
    EXPECT_FALSE(at(0).isPause());
}

TEST_F(TravelTest, ClockTellsEveryWholeSecond) {
    PlayerData::startTravel(0, 2);
    zorv::BroadcastRecorder bus({GameData::BROADCAST_REFRESH_TRAVEL_TIME});
    travel(2.5f, 0.25f); // 10 frames: the clock passes 1 s and 2 s
    EXPECT_EQ(bus.count(GameData::BROADCAST_REFRESH_TRAVEL_TIME), 2u);
    // Of the 2.5 seconds, two were told and taken off, which leaves 0.5 towards the next message.
    // The cinema timer is not reduced by the ticks and holds the full 2.5.
    EXPECT_FLOAT_EQ(at(0).m_travelTiming, 0.5f);
    EXPECT_FLOAT_EQ(at(0).m_cinemaTiming, 2.5f);
    PlayerData::updateTravelTime(-5); // a clock set back moves nothing
    EXPECT_DOUBLE_EQ(at(0).m_time, 2.5);
}

TEST_F(TravelTest, IdleAndFinishedPlacesDoNotMoveButAReachedBoxStillCounts) {
    // A cat is set but m_isTraveling is false, which is the state after a return. The time is past
    // 600 and slot 0 is empty, so the box can still be claimed.
    at(0).m_time = 700; // back, box 0 never rolled
    at(0).m_catId = 2;
    travel(10);
    EXPECT_DOUBLE_EQ(at(0).m_time, 700);
    EXPECT_TRUE(PlayerData::checkCanGetRewardBox());
    EXPECT_TRUE(PlayerData::checkCatFinishTravel());
}

TEST_F(TravelTest, FinishCountsOneRoundAndTheLastRoundUnlocksTheNextPlace) {
    // Two rounds are done and place 0 needs three, so this finish is the one that opens place 1.
    at(0).m_round = 2;
    PlayerData::startTravel(0, 2);
    at(0).m_time = 1800;
    at(0).m_travelTiming = 0.4f;
    PlayerData::finishTravel(0);
    EXPECT_FALSE(at(0).m_isTraveling);
    EXPECT_TRUE(at(0).isFinish());
    EXPECT_EQ(at(0).m_round, 3);
    EXPECT_FLOAT_EQ(at(0).m_travelTiming, 0);
    EXPECT_DOUBLE_EQ(at(0).m_time, 1800);
    EXPECT_NE(PlayerData::getPlaceDataById(1), nullptr);

    // The first call cleared m_isTraveling, and that is what keeps a repeated one from counting.
    PlayerData::finishTravel(0); // a second claim of the same journey counts nothing
    EXPECT_EQ(at(0).m_round, 3);

    // A marker on place 1: if finishing place 0 again created it afresh, the 5 would be lost.
    at(1).m_round = 5;
    PlayerData::resetTravel(0);
    PlayerData::startTravel(0, 2);
    PlayerData::finishTravel(0); // past the last round: stays at m_needNum, the unlock is a no-op
    EXPECT_EQ(at(0).m_round, 3);
    EXPECT_EQ(at(1).m_round, 5);
}

TEST_F(TravelTest, JourneysPastTheDaysOwnCountAsAdvertJourneysWhenTheSaveIsReadBack) {
    // The save keeps the day's journeys, the preference store the advert ones: either can be lost alone.
    struct Case {
        int journeys;
        int storedAdverts; // -1: no preference
        int adverts;
    };
    // The result is the larger of the stored number and the journeys beyond five, with a missing
    // preference taken as 0. Six journeys and 2 stored give 2; seven and 0 stored give 2, since 7
    // - 5 is more.
    for (const Case& c : {Case{6, -1, 1}, Case{8, -1, 3}, Case{5, -1, 0}, Case{2, 1, 1}, Case{6, 2, 2}, Case{7, 0, 2}}) {
        PlayerData::completeTeach(step_catCompound);
        PlayerData::m_travelTimes = c.journeys;
        ASSERT_TRUE(PlayerData::saveToFile());
        // Clears what earlier cases or the save left in the store, so that a case with -1 really
        // loads without the preference.
        engine::Prefs::deleteAll();
        if (c.storedAdverts >= 0) engine::Prefs::setInt("addTravelNum", c.storedAdverts);
        engine::Prefs::save();
        PlayerData::loadFromFile();
        EXPECT_EQ(PlayerData::m_travelTimes, c.journeys);
        EXPECT_EQ(PlayerData::m_addTravelNum, c.adverts) << c.journeys << " journeys, " << c.storedAdverts << " stored";
    }
}

TEST_F(TravelTest, ResetEmptiesThePlaceButKeepsRoundsAndTheSecondClock) {
    PlayerData::startTravel(0, 2);
    travel(3.5f, 0.5f);
    roll(0, 0);
    // Only 3.5 seconds have passed, yet the round counts: finishTravel does not ask whether the
    // time is up.
    PlayerData::finishTravel(0);
    // Set after the finish, which zeroes this timer itself; the reset must leave it alone, unlike
    // the cinema timer.
    at(0).m_travelTiming = 0.75f;
    PlayerData::resetTravel(0);
    const PlayerTravelPlace& p = at(0);
    EXPECT_TRUE(p.isEmpty());
    EXPECT_DOUBLE_EQ(p.m_time, 0);
    EXPECT_FLOAT_EQ(p.m_cinemaTiming, 0);
    EXPECT_TRUE(p.m_desList.empty());
    EXPECT_EQ(p.m_rewardTypes, (std::array<ItemType, 3>{ITEM_NONE, ITEM_NONE, ITEM_NONE}));
    EXPECT_EQ(p.m_rewardNums, (std::array<int, 3>{-1, -1, -1}));
    EXPECT_EQ(p.m_round, 1);
    EXPECT_FLOAT_EQ(p.m_travelTiming, 0.75f);
    EXPECT_FALSE(PlayerData::checkCurCatIsInTravel(2));
}

struct CardCase {
    const char* what;
    std::vector<int> cards; // already reached, oldest first
    // The card being drawn is the one after those already reached. When that makes it number
    // cinemaLength, an end card is due: two cards and a length of 3 make the next one the last.
    int cinemaLength;
    std::vector<int> dice;  // scripted draws in order
    int expected;
};

class LaterCards : public TravelTest, public ::testing::WithParamInterface<CardCase> {};

TEST_P(LaterCards, DrawFollowsTheRateOfTheCardsSoFar) {
    const CardCase& c = GetParam();
    for (int id : c.cards) at(0).m_desList.emplace_back(id, m_clock->now());
    // Draws are used up in order: first r, then one raise for each normal card that counts, then
    // the pick among the fitting cards where one is scripted.
    for (int v : c.dice) m_dice->pushInt(v);
    EXPECT_EQ(PlayerData::getOneDesId(0, c.cinemaLength), c.expected) << c.what;
}

// The rate is 20 after a start card, grows by a draw for each normal card and falls to 0 at a
// special one. A special card comes when the rate reaches r, otherwise a normal one. With r 50 the
// rate of 20 falls short, and pick 1 takes the second of the normal cards 10 and 11.
INSTANTIATE_TEST_SUITE_P(
    Cases, LaterCards,
    ::testing::Values(
        CardCase{"no card yet", {}, 3, {}, -1},
        CardCase{"last card is the end", {1, 10}, 3, {1}, 30},
        CardCase{"rate 20 below r 50: normal", {1}, 5, {50, 1}, 11},
        CardCase{"rate 20 reaches r 20: special", {1}, 5, {20, 0}, 20},
        CardCase{"normal cards raise the rate", {1, 10, 11}, 9, {35, 10, 6}, 20}, // 20 + 10 + 6 >= 35
        CardCase{"a special card resets the rate", {1, 20, 11}, 9, {25, 4}, 10}));  // 0 + 4 < 25

TEST_F(TravelTest, EndCardsFitThePlaceOrAreNone) {
    m_dice->pushInt(0);
    // Neither place is unlocked here: the end card is chosen by place id from the card table
    // alone, and 31 is the only one that fits place 1.
    EXPECT_EQ(PlayerData::getEndDesId(1), 31);
    EXPECT_EQ(PlayerData::getEndDesId(2), -1); // no end card of its own nor a common one
}

} // namespace
} // namespace playertest
