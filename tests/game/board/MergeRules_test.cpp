// Dropping a cat on a slot: merge, move, swap; automatic merging; placing a bought cat.
#include <string>
#include <vector>

#include "data/player/seams/PlayerSeams.h"
#include "engine/log.h"
#include "tests/game/MergeFixture.h"

namespace gametest {
namespace {

using zorv::TimeCounter;

// Checks what the board does when one slot's content is dropped on another, when pairs are merged
// automatically, and when a bought cat needs a place. SetUp builds the board and hooks up two
// recorders: m_merged takes the cat id each merge reports, m_messages the keys of messages shown.
// The tests fill slots directly, call the manager, then compare the slots, the recorders and the
// change in flushes(), the number of redraws.
class MergeRules : public MergeTest {
protected:
    void SetUp() override {
        MergeTest::SetUp();
        build();
        m_manager->mCompoundSuccessCallBack += [this](int catId) { m_merged.push_back(catId); };
        GameFlowSeams::showMsgByKey = [this](const std::string& key) { m_messages.push_back(key); };
    }

    // Cat ids of slots 0 to n-1, with -1 for a slot without a cat.
    std::vector<int> boardCats(int n) const {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) out.push_back(slot(i).m_catId);
        return out;
    }

    std::vector<int> m_merged;
    std::vector<std::string> m_messages;
};

TEST_F(MergeRules, TwoEqualOpenedCatsBecomeOneOfTheNextLevel) {
    placeCat(2, 1);
    placeCat(5, 1);
    const int before = flushes();
    // The first argument is the dragged slot, the second the target: the merged cat stands on the
    // target, the source is emptied, and one redraw shows both.
    m_manager->CheckCompound(&slot(2), &slot(5));
    EXPECT_EQ(slot(5).m_catId, 2);
    EXPECT_TRUE(slot(5).isnewComp);
    EXPECT_EQ(slot(2).m_catId, -1);
    EXPECT_EQ(m_merged, std::vector<int>{2});
    EXPECT_EQ(flushes(), before + 1);
}

TEST_F(MergeRules, DropOnItsOwnSlotOnlyRedraws) {
    placeCat(2, 1);
    const int before = flushes();
    // Source and target hold the same opened cat here, so without a check for the same slot it
    // would pass as a pair and merge with itself.
    m_manager->CheckCompound(&slot(2), &slot(2));
    EXPECT_EQ(slot(2).m_catId, 1);
    EXPECT_TRUE(m_merged.empty());
    EXPECT_EQ(flushes(), before + 1);
}

TEST_F(MergeRules, DraggingAnEmptySlotDoesNothing) {
    placeCat(5, 1);
    const int before = flushes();
    m_manager->CheckCompound(&slot(2), &slot(5));
    EXPECT_EQ(slot(5).m_catId, 1);
    EXPECT_EQ(flushes(), before);
}

TEST_F(MergeRules, DifferentContentsSwap) {
    placeCat(0, 1);
    placeCat(1, 3, false);
    slot(2).m_isGift = true;
    // The whole content changes places, not just the id: the closed cage of slot 1 arrives closed
    // in slot 0, and the second swap carries the gift flag along.
    m_manager->CheckCompound(&slot(0), &slot(1));
    EXPECT_EQ(slot(0).m_catId, 3);
    EXPECT_FALSE(slot(0).m_Opened);
    EXPECT_EQ(slot(1).m_catId, 1);
    EXPECT_TRUE(slot(1).m_Opened);
    m_manager->CheckCompound(&slot(2), &slot(1));
    EXPECT_TRUE(slot(1).m_isGift);
    EXPECT_EQ(slot(2).m_catId, 1);
    EXPECT_TRUE(m_merged.empty());
}

// Nothing merges at the end of the table, as there is no next cat. The message depends on the
// level count instead: with 35 levels the last id is 34, so 34 and 40 bring it and 4 does not.
struct HighestKind {
    int lastCatId; // the cat table runs 0..lastCatId
    bool message;
};

class HighestKindMerge : public MergeRules, public ::testing::WithParamInterface<HighestKind> {};

TEST_P(HighestKindMerge, NothingMergesAndTheTopKindsExplainWhy) {
    // The level count the tables' load would set for 35 cats; another test's load may have left another.
    const int levels = zorv::Global::m_catTypeNum;
    zorv::Global::m_catTypeNum = 35;
    addCatsUpTo(GetParam().lastCatId);
    const int top = GetParam().lastCatId;
    placeCat(0, top);
    placeCat(1, top);
    m_manager->CheckCompound(&slot(0), &slot(1));
    EXPECT_EQ(boardCats(2), (std::vector<int>{top, top}));
    EXPECT_TRUE(m_merged.empty());
    EXPECT_EQ(m_messages, GetParam().message ? std::vector<std::string>{"key_expect_locked"}
                                             : std::vector<std::string>{});
    // The count is static and would leak into later tests. The checks above are EXPECTs, which do
    // not leave the function before this line.
    zorv::Global::m_catTypeNum = levels;
}

INSTANTIATE_TEST_SUITE_P(Tables, HighestKindMerge,
                         ::testing::Values(HighestKind{4, false}, HighestKind{34, true}, HighestKind{40, true}));

TEST_F(MergeRules, ReachingCatSevenWithRoomStartsTheCapsuleTutorial) {
    addCatsUpTo(8);
    zorv::Global::m_curTech = zorv::Common::step_none;
    PlayerData::setCurOpenedCatId(7);
    placeCat(0, 6);
    placeCat(1, 6);
    // Two cats of id 6 make a 7, which starts the step. The second round repeats the merge with
    // the step's bit set and must leave m_curTech alone.
    m_manager->CheckCompound(&slot(0), &slot(1));
    EXPECT_EQ(zorv::Global::m_curTech, zorv::Common::step_rewardPool);

    zorv::Global::m_curTech = zorv::Common::step_none;
    PlayerData::m_teachStepVal |= 1 << zorv::Common::step_rewardPool;
    placeCat(2, 6);
    placeCat(3, 6);
    m_manager->CheckCompound(&slot(2), &slot(3));
    EXPECT_EQ(zorv::Global::m_curTech, zorv::Common::step_none);
}

TEST_F(MergeRules, MergeRestartsAStoppedTimer) {
    // The two cats fill this board, so the merge is what frees a slot and gives the timer a reason
    // to run again.
    makeBoard(2);
    placeCat(0, 1);
    placeCat(1, 1);
    m_manager->timeCounter()->stop();
    m_manager->CheckCompound(&slot(0), &slot(1));
    EXPECT_EQ(m_manager->timeCounter()->getState(), TimeCounter::Time_State_start);
}

// Both ends must be open to the level-3 player: an unlock level of 3 still passes, while a 4 at
// either end refuses the move, leaves the cat in place and logs it.
struct Move {
    int curUnlock;
    int tarUnlock;
    bool moved;
};

class MoveRule : public MergeRules, public ::testing::WithParamInterface<Move> {};

TEST_P(MoveRule, MovesOnlyBetweenUnlockedSlots) {
    PlayerData::setLevel(3);
    slot(0).m_unLocakLevel = GetParam().curUnlock;
    slot(1).m_unLocakLevel = GetParam().tarUnlock;
    placeCat(0, 2);
    engine::LogCapture log;
    m_manager->changeData(&slot(0), &slot(1));
    EXPECT_EQ(slot(1).m_catId, GetParam().moved ? 2 : -1);
    EXPECT_EQ(slot(0).m_catId, GetParam().moved ? -1 : 2);
    EXPECT_EQ(log.contains("交互的猫架没有解锁"), !GetParam().moved);
}

INSTANTIATE_TEST_SUITE_P(Levels, MoveRule,
                         ::testing::Values(Move{0, 0, true}, Move{3, 3, true}, Move{0, 4, false}, Move{4, 0, false}));

TEST_F(MergeRules, AutoMergeCascadesInSlotOrderWithOneRedraw) {
    for (int i = 0; i < 4; ++i) placeCat(i, 0);
    placeCat(4, 1);
    const int before = flushes();
    // Slots 0 and 1 make a cat 1 in slot 0, slots 2 and 3 another in slot 2, and those two make a
    // cat 2 in slot 0. The cat 1 in slot 4 is left without a partner.
    m_manager->AutoCompound();
    EXPECT_EQ(boardCats(5), (std::vector<int>{2, -1, -1, -1, 1}));
    EXPECT_EQ(m_merged, (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(flushes(), before + 1);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(slot(i).isnewComp);
}

TEST_F(MergeRules, AutoMergeLeavesCagesOddCatsAndTheTopKind) {
    placeCat(0, 2, false); // closed cages do not merge
    placeCat(1, 2, false);
    placeCat(2, 3);
    placeCat(6, 4); // the top kind of this table
    placeCat(7, 4);
    const int before = flushes();
    m_manager->AutoCompound();
    EXPECT_EQ(boardCats(8), (std::vector<int>{2, 2, 3, -1, -1, -1, 4, 4}));
    EXPECT_TRUE(m_merged.empty());
    EXPECT_EQ(flushes(), before);
}

TEST_F(MergeRules, BoosterUseMergesTheBoardWhileTheMergeModeRuns) {
    PlayerData::addProp(102, 2); // the automatic-merge prop
    placeCat(3, 0);
    placeCat(8, 0);
    EXPECT_TRUE(PlayerData::useProp(102, 1));
    EXPECT_EQ(slot(3).m_catId, 1);
    // exitGame() clears the hook for automatic merging, so the second prop is still used up
    // successfully but the equal cats in slots 3 and 4 stay apart.
    m_manager->exitGame();
    EXPECT_FALSE(PlayerSeams::autoCompound);
    placeCat(4, 1);
    EXPECT_TRUE(PlayerData::useProp(102, 1));
    EXPECT_EQ(slot(3).m_catId, 1);
}

TEST_F(MergeRules, BoughtCatGoesToTheFirstUsableEmptySlot) {
    makeBoard(3);
    slot(0).m_unLocakLevel = 5; // locked for a level-0 player
    placeCat(1, 0);
    int placed = 0;
    m_manager->mRandomCageProductSuccess += [&] { ++placed; };
    const int before = flushes();
    // Slot 0 is locked and slot 1 taken, which leaves slot 2; passing true puts the cat in a
    // closed cage. The later call finds only the locked slot empty, so it returns false and runs
    // no callback.
    EXPECT_TRUE(m_manager->AddCatToRack(2, true));
    EXPECT_EQ(slot(2).m_catId, 2);
    EXPECT_FALSE(slot(2).m_Opened);
    EXPECT_EQ(placed, 1);
    EXPECT_EQ(flushes(), before); // the shop broadcasts the redraw itself
    EXPECT_EQ(m_manager->timeCounter()->getState(), TimeCounter::Time_State_none);
    EXPECT_FALSE(m_manager->AddCatToRack(3, false));
    EXPECT_EQ(placed, 1);
}

TEST_F(MergeRules, UnknownBoughtCatIsLoggedAndNotPlaced) {
    engine::LogCapture log;
    EXPECT_FALSE(m_manager->AddCatToRack(90, false));
    EXPECT_TRUE(log.contains("cat 90"));
    EXPECT_EQ(PlayerData::getEmptyCatRackNum(), 20);
}

TEST_F(MergeRules, ClosedCageOpensThroughTheManagerAboveCatZero) {
    placeCat(0, 2, false);
    placeCat(1, 0, false);
    // The argument is a slot index, not a cat id. Slot 1 holds cat 0, which stays caged, and index
    // 400 lies past the board and is only logged.
    m_manager->CreateCatByCatCag(0);
    m_manager->CreateCatByCatCag(1);
    EXPECT_TRUE(slot(0).m_Opened);
    EXPECT_FALSE(slot(1).m_Opened);
    engine::LogCapture log;
    m_manager->CreateCatByCatCag(400);
    EXPECT_TRUE(log.contains("400"));
}

} // namespace
} // namespace gametest
