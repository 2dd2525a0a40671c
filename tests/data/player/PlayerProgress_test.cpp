/*
 * Tests the board slots, the column layout by level, and the player's progress through teaching
 * steps, levels, achievements and medals. The tests change the static PlayerData and read the
 * effect from its fields, from recorded broadcasts, from the calls made to the simulated host, or
 * from whether a save file appeared. PlayerSlots and PlayerProgress are aliases of one fixture,
 * which gives two suite names with the same set-up.
 */
#include "framework/bus/BroadcastRecorder.h"
#include "tests/data/player/PlayerFixture.h"

namespace playertest {
namespace {

using PlayerSlots = PlayerTest;
using PlayerProgress = PlayerTest;

// A slot counts as empty only once the player's level has reached its unlock level. Slot 1 needs
// level 3, so at level 0 it is left out of the empty count, and at exactly 3 it joins.
TEST_F(PlayerSlots, LockedSlotIsNeverEmpty) {
    makeBoard(2);
    slot(1).m_unLocakLevel = 3;
    EXPECT_TRUE(slot(0).isEmpty());
    EXPECT_FALSE(slot(1).isEmpty());
    EXPECT_EQ(PlayerData::getEmptyCatRackNum(), 1);
    PlayerData::setLevel(3);
    EXPECT_TRUE(slot(1).isEmpty());
}

TEST_F(PlayerSlots, RandomEmptySlotIsDrawnAmongTheEmptyOnes) {
    makeBoard(10);
    for (int i = 0; i < 10; ++i)
        if (i != 3 && i != 7) placeCat(i, 0);
    // The roll is an index into the list of empty slots, not a slot number: with slots 3 and 7
    // free, 0 picks 3 and 1 picks 7.
    m_dice->pushInt(0);
    m_dice->pushInt(1);
    EXPECT_EQ(PlayerData::getRandomEmptyRackIndex(), 3);
    EXPECT_EQ(PlayerData::getRandomEmptyRackIndex(), 7);

    // From here the numbers come from a seeded generator, so the run is repeatable. Of 2000 even
    // draws about 1000 should be slot 3, with a standard deviation near 22, so a margin of 120
    // fails only on a real bias.
    engine::Random::seed(7);
    int threes = 0;
    for (int i = 0; i < 2000; ++i) {
        const int idx = PlayerData::getRandomEmptyRackIndex();
        ASSERT_TRUE(idx == 3 || idx == 7);
        threes += idx == 3;
    }
    EXPECT_NEAR(threes, 1000, 120);
}

TEST_F(PlayerSlots, NoEmptySlotGivesMinusOne) {
    makeBoard(2);
    placeCat(0, 0);
    // A gift fills its slot even though no cat sits there, so this board has no room left.
    slot(1).m_isGift = true;
    EXPECT_FALSE(PlayerData::hasEmptyCatRack());
    EXPECT_EQ(PlayerData::getRandomEmptyRackIndex(), -1);
    PlayerData::clearPlayerCatRack();
    EXPECT_EQ(PlayerData::getRandomEmptyRackIndex(), -1);
}

TEST_F(PlayerSlots, LookupsOutsideTheListGiveNull) {
    makeBoard(3);
    EXPECT_EQ(PlayerData::getCatRackDataByIndex(-1), nullptr);
    EXPECT_EQ(PlayerData::getCatRackDataByIndex(3), nullptr);
    // Index is the position in the list and id is the slot's own number; they agree here because
    // the slots were added in order from 0.
    EXPECT_EQ(PlayerData::getCatRackDataById(2), &slot(2));
    EXPECT_EQ(PlayerData::getCatRackDataById(9), nullptr);
    PlayerCatRack* added = PlayerData::addCatRack(5);
    EXPECT_EQ(added->ID(), 3);
    EXPECT_EQ(added->m_rackId, 5);
    EXPECT_EQ(added->m_catId, -1);
}

struct LayoutCase {
    int level;
    int columns;
    float scale;
};
class BoardLayout : public PlayerTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(BoardLayout, DefaultTableByLevel) {
    const auto c = PlayerCatRack::getConfigByLevel(GetParam().level);
    EXPECT_EQ(c.m_columNum, GetParam().columns);
    EXPECT_FLOAT_EQ(c.m_scale, GetParam().scale);
}

// Levels 14 and 15 lie on either side of a row boundary, and 1000 is the last level covered.
// Levels outside the table, -1 and 1001, give zero columns and zero scale, so a caller must not
// divide by either unchecked.
INSTANTIATE_TEST_SUITE_P(Levels, BoardLayout,
                         ::testing::Values(LayoutCase{0, 3, 1.0f}, LayoutCase{6, 3, 1.0f}, LayoutCase{14, 4, 0.8f},
                                           LayoutCase{15, 5, 0.6f}, LayoutCase{1000, 6, 0.5f},
                                           LayoutCase{-1, 0, 0.0f}, LayoutCase{1001, 0, 0.0f}));

TEST_F(PlayerProgress, CompletingAStepSetsItsBitOnce) {
    zorv::Global::m_currentGame = zorv::Game_Mode_Compound;
    PlayerData::completeTeach(step_none);
    PlayerData::completeTeach(step_catRack);
    // step_catRack sets the value 1 and step_catCompound adds 2, which makes the 3 checked below.
    // step_none sets no bit and never counts as completed.
    EXPECT_EQ(PlayerData::m_teachStepVal, 1);
    EXPECT_FALSE(engine::Files::exists(PlayerData::saveFilePath())); // before the first merge: nothing saved
    EXPECT_FALSE(PlayerData::isTeachCompleted(step_none));

    PlayerData::completeTeach(step_catCompound);
    EXPECT_TRUE(PlayerData::isTeachCompleted(step_catCompound));
    ASSERT_TRUE(engine::Files::isFile(PlayerData::saveFilePath()));

    // With the file removed, any further save would show up as a new file.
    std::filesystem::remove(PlayerData::saveFilePath());
    PlayerData::completeTeach(step_catCompound); // done already: nothing, not even a save
    EXPECT_FALSE(engine::Files::exists(PlayerData::saveFilePath()));
    EXPECT_EQ(PlayerData::m_teachStepVal, 3);
    // One event for each step that was really completed: neither step_none nor the repeated call
    // reports anything.
    EXPECT_EQ(hostCalls("tdEvent"),
              (std::vector<std::string>{"complete_teach|teachName,step_catRack", "complete_teach|teachName,step_catCompound"}));
}

TEST_F(PlayerProgress, ExperienceAcrossTwoLevelsGrantsBothBundles) {
    zorv::BroadcastRecorder bus({GameData::BROADCAST_AddLevel});
    PlayerData::setLevel(1);
    // Level 1 needs 20, level 2 needs 30: 55 reaches level 3 with 5 left.
    PlayerData::addExp(55);
    // 55 - 20 = 35 leads to level 2, and 35 - 30 = 5 leads to level 3. The 5 left over is below
    // the 40 that level 3 needs, so the climb ends there, with one broadcast for each level
    // gained.
    EXPECT_EQ(PlayerData::Level(), 3);
    EXPECT_DOUBLE_EQ(PlayerData::Exp(), 5);
    EXPECT_EQ(PlayerData::Diamond(), 2 + 3); // bundles 12 and 13
    EXPECT_EQ(bus.count(GameData::BROADCAST_AddLevel), 2u);
}

// Level 3 needs 40, but there is no row for level 4, so the experience is neither spent nor
// capped: 100 + 100 stays as 200.
TEST_F(PlayerProgress, LastLevelKeepsGrowingExperience) {
    PlayerData::setLevel(3);
    PlayerData::addExp(100);
    PlayerData::addExp(100);
    EXPECT_EQ(PlayerData::Level(), 3);
    EXPECT_DOUBLE_EQ(PlayerData::Exp(), 200);

    PlayerData::setLevel(9); // no row at all: nothing happens
    PlayerData::addExp(5);
    EXPECT_DOUBLE_EQ(PlayerData::Exp(), 200);
    EXPECT_DOUBLE_EQ(PlayerData::nextLevelExp(9), 0);
    EXPECT_DOUBLE_EQ(PlayerData::nextLevelExp(2), 30);
}

TEST_F(PlayerProgress, AchievementValuesAndTheRedDot) {
    PlayerData::initAchieve();
    zorv::BroadcastRecorder bus({GameData::BROADCAST_REFRESH_ACHIEVE_REDDOT});
    EXPECT_FALSE(PlayerData::isFinishAchievement()); // progress 1, first target 5
    // Progress starts at 1, so adding 9 gives 10, which passes the first target of 5 but not the
    // second of 50.
    PlayerData::addAchiveValue(ACHIEVE_GETLEVEL, 9);
    EXPECT_DOUBLE_EQ(PlayerData::getAchiveValue(ACHIEVE_GETLEVEL), 10);
    EXPECT_TRUE(PlayerData::isFinishAchievement());
    PlayerData::addAchiveValue(ACHIEVE_SHARE, 1); // no such achievement: still refreshes the dot
    EXPECT_EQ(bus.count(GameData::BROADCAST_REFRESH_ACHIEVE_REDDOT), 2u);

    // Setting overwrites the progress even when the new value is lower, and an achievement that is
    // not configured reads as 0.
    PlayerData::setAchiveValue(ACHIEVE_GETLEVEL, 3);
    EXPECT_DOUBLE_EQ(PlayerData::getAchiveValue(ACHIEVE_GETLEVEL), 3);
    EXPECT_DOUBLE_EQ(PlayerData::getAchiveValue(ACHIEVE_SHARE), 0);

    // The current tier is the first unclaimed one. Once both are claimed the index stays on the
    // last tier, 1, instead of running past the end, so isFinshAchieve is what tells "working on
    // the last tier" from "all done".
    PlayerData::m_achieveMent[0].m_isGet[0] = true;
    EXPECT_EQ(PlayerData::getCurAchieveIdx(0), 1);
    EXPECT_FALSE(PlayerData::isFinshAchieve(0));
    PlayerData::m_achieveMent[0].m_isGet[1] = true;
    EXPECT_EQ(PlayerData::getCurAchieveIdx(0), 1);
    EXPECT_TRUE(PlayerData::isFinshAchieve(0));
    PlayerData::setAchiveValue(ACHIEVE_GETLEVEL, 1000);
    EXPECT_FALSE(PlayerData::isFinishAchievement()); // every tier claimed
}

TEST_F(PlayerProgress, MedalBits) {
    // One call leaves two bits set (3 is binary 11), and asking about a different value, 20, also
    // answers true.
    PlayerData::unlockMedal(33);
    EXPECT_EQ(PlayerData::m_unlockMedal, 3);
    EXPECT_TRUE(PlayerData::isUnlockMedal(20));
}

} // namespace
} // namespace playertest
