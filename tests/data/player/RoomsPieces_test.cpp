// Bought pieces, owned skins and where a cat sits.
#include "tests/data/player/RoomsFixture.h"

namespace playertest {
namespace {

using RoomsPieces = RoomsTest;

TEST_F(RoomsPieces, BoughtPieceHasEmptySeatsItsFirstSkinAndIsReported) {
    place(kBedroom, kBed);
    // The place call above gives the bedroom an entry first, since a purchase for a room without
    // one is turned down, as the next test shows.
    PlayerData::addDecoration(kBedroom, kSofa);
    const PlayerDecoration* sofa = PlayerData::getPlayerDecorationById(kBedroom, kSofa);
    ASSERT_NE(sofa, nullptr);
    EXPECT_EQ(sofa->m_catIds, (std::vector<int>{-1, -1}));
    EXPECT_EQ(sofa->m_timing, (std::vector<float>{0, 0}));
    EXPECT_EQ(sofa->m_skinId, 50);
    // Buying the piece also makes the skin it wears owned: 50 is, 51 is not.
    EXPECT_TRUE(PlayerData::checkDecorationSkin(50));
    EXPECT_FALSE(PlayerData::checkDecorationSkin(51));
    EXPECT_EQ(hostCalls("tdEvent"), (std::vector<std::string>{"unlock_type_bedroom|decoration,10"}));
    EXPECT_EQ(PlayerData::m_playerDecorationsDic[kBedroom].back().m_id, kSofa); // in the order bought
}

TEST_F(RoomsPieces, PieceWithoutSkinsOrForALockedRoomOrUnknownIsHandled) {
    place(kLiving, kSofa);
    PlayerData::addDecoration(kLiving, kBed); // no skins listed
    EXPECT_EQ(PlayerData::getPlayerDecorationById(kLiving, kBed)->m_skinId, -1);
    // With no skin to wear the piece holds -1, and that marker must not end up in the list of
    // owned skins.
    EXPECT_TRUE(PlayerData::m_playerSkins.empty());

    engine::LogCapture log;
    PlayerData::addDecoration(kBedroom, kSofa); // locked: buying opens the room first
    // Asked with contains because operator[] would insert the bedroom, and a room with an entry
    // counts as open.
    EXPECT_FALSE(PlayerData::m_playerDecorationsDic.contains(kBedroom));
    EXPECT_TRUE(log.contains("locked room type_bedroom"));
    PlayerData::addDecoration(kLiving, 4242);
    // The two are the sofa and the bed: an id missing from the table adds nothing, even in an open
    // room.
    EXPECT_EQ(PlayerData::m_playerDecorationsDic[kLiving].size(), 2u);
    EXPECT_TRUE(log.contains("decoration table has no id 4242"));
}

struct StoryCase {
    // Pieces already in the room; the test then buys one more, so 2 here makes the purchase the
    // third piece.
    int piecesBefore;
    bool travelTaught;
    bool storyStarts;
};

class ThirdPieceStory : public RoomsTest, public ::testing::WithParamInterface<StoryCase> {};

TEST_P(ThirdPieceStory, StartsTheTravelStoryOnlyBeforeThatStep) {
    const StoryCase& c = GetParam();
    std::vector<int> stories;
    PlayerSeams::showCinema = [&](int idx) { stories.push_back(idx); };
    PlayerData::m_playerDecorationsDic[kLiving];
    for (int i = 0; i < c.piecesBefore; ++i) place(kLiving, kLamp);
    if (c.travelTaught) PlayerData::completeTeach(step_travel);
    PlayerData::addDecoration(kLiving, kBed);
    // Comparing the whole list also catches a story started twice. With 2 lamps the bed is piece
    // three and gives {14}; with 1 it is the second and gives {}; with 5 it is the sixth and still
    // gives {14}, so the rule is at least three, not exactly three. A finished step_travel keeps
    // the list empty even at three.
    EXPECT_EQ(stories, c.storyStarts ? std::vector<int>{14} : std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, ThirdPieceStory,
                         ::testing::Values(StoryCase{2, false, true}, StoryCase{1, false, false},
                                           StoryCase{5, false, true}, StoryCase{2, true, false}));

TEST_F(RoomsPieces, FirstPieceOfAnIdIsFoundOnlyInUnlockedRooms) {
    PlayerDecoration& first = place(kLiving, kLamp, {}, 51);
    // Set before the next place call, since adding a piece may move the list's elements and leave
    // this reference dangling.
    first.m_skinId = 51;
    place(kLiving, kLamp);
    EXPECT_EQ(PlayerData::getPlayerDecorationById(kLiving, kLamp)->m_skinId, 51);
    EXPECT_EQ(PlayerData::getPlayerDecorationById(kLiving, kSofa), nullptr);
    EXPECT_EQ(PlayerData::getPlayerDecorationById(kBedroom, kLamp), nullptr);
}

TEST_F(RoomsPieces, SkinsAreOwnedOnce) {
    PlayerData::addDecorationSkin(51);
    PlayerData::addDecorationSkin(50);
    PlayerData::addDecorationSkin(51);
    EXPECT_EQ(PlayerData::m_playerSkins, (std::vector<int>{51, 50}));
}

TEST_F(RoomsPieces, WhereACatSits) {
    place(kLiving, kLamp);
    place(kLiving, kSofa, {-1, 2});
    place(kBedroom, kBed, {3});
    place(kBedroom, kSofa, {3, -1});
    EXPECT_TRUE(PlayerData::checkCurCatIsIndoor(kLiving, 2, kSofa));
    EXPECT_FALSE(PlayerData::checkCurCatIsIndoor(kLiving, 2, kBed));
    EXPECT_FALSE(PlayerData::checkCurCatIsIndoor(kBedroom, 2, kSofa));
    EXPECT_TRUE(PlayerData::checkCurCatIsIndoor(kBedroom, 3, kSofa));
    EXPECT_FALSE(PlayerData::checkCurCatIsIndoor(zorv::room_type::type_study, 3, kSofa));
    EXPECT_EQ(PlayerData::checkCurCatIsInAllRoom(2), "sofa");
    EXPECT_EQ(PlayerData::checkCurCatIsInAllRoom(3), "bed"); // rooms in order, pieces in order
    EXPECT_EQ(PlayerData::checkCurCatIsInAllRoom(4), "");
    // An empty seat holds -1; "cat -1" sits nowhere and travels nowhere.
    EXPECT_FALSE(PlayerData::checkCurCatIsIndoor(kLiving, -1, kSofa));
    // The living room's sofa does hold a -1 in its first seat, so a plain search of the seats
    // would answer "sofa" here.
    EXPECT_EQ(PlayerData::checkCurCatIsInAllRoom(-1), "");
    EXPECT_FALSE(PlayerData::checkCurCatIsInTravel(-1));
    PlayerData::m_playerPlaceDic[0].m_catId = 4;
    EXPECT_TRUE(PlayerData::checkCurCatIsInTravel(4));
    EXPECT_FALSE(PlayerData::checkCurCatIsInTravel(3));
}

} // namespace
} // namespace playertest
