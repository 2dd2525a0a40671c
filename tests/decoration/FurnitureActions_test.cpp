// Buying furniture without the room screen: each refusal leaves the love and
// the rooms as they were, a purchase pays, places the piece and may open a
// room; and the room screen shows a refusal as a toast.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decoration/DecorationActions.h"
#include "tests/decoration/DecoScreenFixture.h"
#include "tests/support/RefusalToasts.h"

namespace decoscreentest {
namespace {

// The pieces of a room, without opening it as the fixture's owned() would.
std::vector<int> ownedIfOpen(room_type room) {
    std::vector<int> ids;
    auto it = PlayerData::m_playerDecorationsDic.find(room);
    if (it != PlayerData::m_playerDecorationsDic.end())
        for (const PlayerDecoration& p : it->second) ids.push_back(p.m_id);
    return ids;
}

struct FurnitureCase {
    const char* name;
    room_type room;
    int furId;
    double love;
    Refusal reason;
    room_type opens; // the room the purchase opens
};

class FurnitureBuy : public DecoScreenTest, public ::testing::WithParamInterface<FurnitureCase> {};

// The living room holds the sofa (4); the rug (0) costs 300, the cat tree (2)
// 1500 and opens the bedroom, the lamp (1) needs the rug, the bed (6) is the bedroom's.
TEST_P(FurnitureBuy, RefusesWithItsReasonOrPaysAndPlacesThePiece) {
    const FurnitureCase& c = GetParam();
    PlayerData::setLove(c.love);
    const std::vector<int> before = ownedIfOpen(c.room);
    const auto roomsBefore = PlayerData::m_playerDecorationsDic.size();
    EXPECT_EQ(decorationactions::canBuyFurniture(c.room, c.furId).reason, c.reason);
    room_type opened = room_type::type_backyard; // overwritten either way
    const ActionResult r = decorationactions::buyFurniture(c.room, c.furId, &opened);
    EXPECT_EQ(r.reason, c.reason) << refusalName(r.reason);
    EXPECT_EQ(opened, c.opens);
    std::vector<int> expected = before;
    if (r.ok) expected.push_back(c.furId);
    EXPECT_EQ(ownedIfOpen(c.room), expected);
    EXPECT_DOUBLE_EQ(PlayerData::Love(), r.ok ? c.love - row(c.furId).m_cost : c.love);
    EXPECT_EQ(PlayerData::m_playerDecorationsDic.size(), roomsBefore + (c.opens != room_type::type_none ? 1 : 0));
}

constexpr room_type kLiving = room_type::type_livingRoom;
constexpr room_type kBed = room_type::type_bedroom;
constexpr room_type kNone = room_type::type_none;

INSTANTIATE_TEST_SUITE_P(
    Cases, FurnitureBuy,
    ::testing::Values(FurnitureCase{"Rug", kLiving, 0, 300, Refusal::Refusal_none, kNone},
                      FurnitureCase{"RugOneLoveShort", kLiving, 0, 299, Refusal::Refusal_notEnoughLove, kNone},
                      FurnitureCase{"CatTreeOpensTheBedroom", kLiving, 2, 2000, Refusal::Refusal_none, kBed},
                      FurnitureCase{"SofaOwned", kLiving, 4, 1e9, Refusal::Refusal_alreadyOwned, kNone},
                      FurnitureCase{"LampWithoutTheRug", kLiving, 1, 1e9, Refusal::Refusal_locked, kNone},
                      FurnitureCase{"RugAskedOfAnotherRoom", kBed, 0, 1e9, Refusal::Refusal_unknownItem, kNone},
                      FurnitureCase{"UnknownPiece", kLiving, 9999, 1e9, Refusal::Refusal_unknownItem, kNone}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(DecoScreenTest, ABedForALockedBedroomIsRefusedAsLocked) {
    PlayerData::setLove(1e9);
    EXPECT_EQ(decorationactions::buyFurniture(kBed, 6).reason, Refusal::Refusal_locked);
    EXPECT_FALSE(PlayerData::m_playerDecorationsDic.contains(kBed));
    EXPECT_DOUBLE_EQ(PlayerData::Love(), 1e9);
}

TEST_F(DecoScreenTest, TheRoomScreenShowsARefusedPurchase) {
    GameData::m_msgDynDatas.insert("key_refuse_love", "<key_refuse_love>");
    PlayerData::setLove(100);
    DecorationMainView& v = openScreen();
    v.updateBuyPanel(kRug);
    v.buyFurniture(kRug); // the greyed button tapped anyway
    EXPECT_EQ(refusaltest::toasts(&v), std::vector<std::string>{"<key_refuse_love>"});
    EXPECT_DOUBLE_EQ(PlayerData::Love(), 100);
}

} // namespace
} // namespace decoscreentest
