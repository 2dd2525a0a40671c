// Opening a cage without the board's views: only a closed cage opens, the
// money display hears of it, and the flying bonus is shortened once a session.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "framework/bus/BroadcastRecorder.h"
#include "game/board/BoardActions.h"
#include "tests/game/board/BoardFixture.h"

namespace boardtest {
namespace {

// A slot's state before the call and the refusal expected for it; Refusal_none marks the rows in
// which the cage must open.
struct CageCase {
    const char* name;
    int catId;
    bool gift;
    bool opened;
    Refusal reason;
};

class OpenCage : public BoardTest, public ::testing::WithParamInterface<CageCase> {};

TEST_P(OpenCage, OnlyAClosedCageOpens) {
    const CageCase& c = GetParam();
    PlayerCatRack slot(0);
    slot.m_catId = c.catId;
    slot.m_isGift = c.gift;
    slot.m_Opened = c.opened;
    zorv::BroadcastRecorder bus({BaseData::BROADCAST_Flush_Money, zorv::Common::GameData::BROADCAST_REFRESH_FLYTIME});
    // Asked before openCage on the same slot: were the query to open a closed cage, the call below
    // would answer alreadyOwned instead of none.
    EXPECT_EQ(boardactions::canOpenCage(&slot).reason, c.reason);
    const ActionResult r = boardactions::openCage(&slot);
    EXPECT_EQ(r.reason, c.reason) << refusalName(r.reason);
    // A refusal leaves the flag as it was, so the row that starts opened stays opened although
    // r.ok is false.
    EXPECT_EQ(slot.m_Opened, c.opened || r.ok);
    EXPECT_EQ(slot.isnewComp, r.ok);
    EXPECT_EQ(slot.m_catId, c.catId);
    EXPECT_EQ(bus.count(BaseData::BROADCAST_Flush_Money), r.ok ? 1u : 0u);
    EXPECT_EQ(zorv::Global::clickCage, r.ok);
}

// Cat id 0 is a real cat and must open, while -1 means an empty slot. The gift row keeps cat id 3,
// so its refusal comes from m_isGift and not from a missing cat.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenCage,
    ::testing::Values(CageCase{"ClosedCage", 3, false, false, Refusal::Refusal_none},
                      CageCase{"ClosedCageOfTheFirstCat", 0, false, false, Refusal::Refusal_none},
                      CageCase{"OpenedAlready", 3, false, true, Refusal::Refusal_alreadyOwned},
                      CageCase{"EmptySlot", -1, false, false, Refusal::Refusal_nothingToClaim},
                      CageCase{"GiftBox", 3, true, false, Refusal::Refusal_nothingToClaim}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(BoardTest, TheFirstCageOfASessionShortensTheFlyingBonusOnlyOnce) {
    // The recorder covers both openings, and a count of 1 after two successes shows that the
    // second sent no further message.
    zorv::BroadcastRecorder bus({zorv::Common::GameData::BROADCAST_REFRESH_FLYTIME});
    PlayerCatRack a(0), b(1);
    a.m_catId = b.m_catId = 1;
    EXPECT_TRUE(boardactions::openCage(&a));
    EXPECT_TRUE(boardactions::openCage(&b));
    EXPECT_EQ(bus.count(zorv::Common::GameData::BROADCAST_REFRESH_FLYTIME), 1u);
    EXPECT_EQ(boardactions::openCage(nullptr).reason, Refusal::Refusal_nothingToClaim);
}

} // namespace
} // namespace boardtest
