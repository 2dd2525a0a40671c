/*
 * Checks the state that PlayerData::loadFromFile builds when the test's folder holds no save. A
 * test first writes a default board with writeRackFile, or leaves it out on purpose, then loads
 * and reads the static player fields. Short and missing board files must still give a usable
 * player and a log line. The last two tests cover the setters, the base class defaults and the
 * hooks through which the configuration code asks about the player.
 */
#include <regex>

#include "data/player/DefaultRackFile.h"
#include "engine/log.h"
#include "tests/data/player/PlayerFixture.h"

namespace playertest {
namespace {

class PlayerNewGame : public PlayerTest {
protected:
    // A default board of n slots in the read-only folder (which is the test's folder).
    void writeRackFile(int n, std::vector<RackConfig> layout = {}) {
        // Rack ids cycle through 0, 1, 2, and the unlock level rises by one every six slots, so
        // slot 41 unlocks at level 6. The different values show that slots are read back in order.
        std::vector<PlayerCatRack> slots;
        for (int i = 0; i < n; ++i) {
            PlayerCatRack s(i);
            s.m_rackId = i % 3;
            s.m_unLocakLevel = i / 6;
            slots.push_back(s);
        }
        // A failed ASSERT leaves only this helper, not the calling test, which would go on without
        // a board file.
        ASSERT_TRUE(DefaultRackFile::writeFile(m_folder + "/rack.dt", slots, layout));
    }
};

TEST_F(PlayerNewGame, StartsWithTheDesignedValues) {
    writeRackFile(42);
    PlayerData::loadFromFile();
    EXPECT_EQ(SaveStore::lastLoad().source, SaveStore::LoadSource::NewGame);
    EXPECT_DOUBLE_EQ(PlayerData::Love(), 800);
    EXPECT_EQ(PlayerData::Diamond(), 0);
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), 0);
    EXPECT_EQ(PlayerData::Level(), 0);
    ASSERT_EQ(PlayerData::m_achieveMent.size(), 3u);
    for (const auto& [id, a] : PlayerData::m_achieveMent) {
        EXPECT_DOUBLE_EQ(a.m_curVal, 1);
        // One flag per tier, and the configured achievements have two tiers each.
        EXPECT_EQ(a.m_isGet, zorv::Common::TierFlags(2, false));
    }
    ASSERT_EQ(PlayerData::m_playerDecorationsDic.size(), 1u);
    const auto& room = PlayerData::m_playerDecorationsDic.at(zorv::room_type::type_livingRoom);
    ASSERT_EQ(room.size(), 1u);
    EXPECT_EQ(room[0].m_id, 4);
    // Skin 40 is the first entry of the sofa's skin list {40, 41}, and the two -1 seats come from
    // its m_slot of 2.
    EXPECT_EQ(room[0].m_skinId, 40);
    EXPECT_EQ(room[0].m_catIds, std::vector<int>(2, -1));
    EXPECT_EQ(PlayerData::m_playerSkins, std::vector<int>{40});
    EXPECT_EQ(PlayerData::m_playerChapterList, std::vector<ChapterType>{ChapterType::type_first});
    ASSERT_TRUE(PlayerData::m_playerPlaceDic.contains(0));
    EXPECT_TRUE(PlayerData::m_playerPlaceDic.at(0).isEmpty());

    ASSERT_EQ(PlayerData::getCatRackCount(), 42);
    for (int i = 0; i < 42; ++i) {
        // Slots 7 and 8 start with an unopened cat 0; the others hold no cat, which is written as
        // -1.
        const bool cage = i == 7 || i == 8;
        EXPECT_EQ(slot(i).m_catId, cage ? 0 : -1) << i;
        EXPECT_FALSE(slot(i).m_Opened);
        EXPECT_EQ(slot(i).m_unLocakLevel, i / 6);
    }
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_EQ(PlayerData::m_playerHasBuy, (decltype(PlayerData::m_playerHasBuy){{1, false}})); // ordinary double pack only
    EXPECT_EQ(PlayerData::m_firstLoginTime, m_clock->now());
    EXPECT_EQ(PlayerData::m_lastGetDailySignTime, m_clock->now());
    // This is the form of a random (version 4) UUID: the third group starts with 4 and the fourth
    // with 8, 9, a or b.
    EXPECT_TRUE(std::regex_match(PlayerData::accountId(),
                                 std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")));
    EXPECT_NE(PlayerData::newGuidText(), PlayerData::accountId()); // each new game its own
    EXPECT_EQ(PlayerData::m_catProductTimes, 1);
    // Nothing reaches the disk before the first merge.
    EXPECT_FALSE(engine::Files::exists(PlayerData::saveFilePath()));
}

TEST_F(PlayerNewGame, TakesTheLayoutTableOfTheBoardFile) {
    // One row covers levels 0 to 1000 with 4 columns. The built-in table already gives 5 columns
    // at level 15, so a 4 at level 20 must come from the file.
    writeRackFile(12, {RackConfig(0, 1000, 4, 0.7f)});
    PlayerData::loadFromFile();
    EXPECT_EQ(PlayerCatRack::getConfigByLevel(20).m_columNum, 4);
}

TEST_F(PlayerNewGame, ShortBoardFileDoesNotCrash) {
    // Eight slots are numbered 0 to 7, so the first starting cat finds its place while the second
    // has none and is only logged.
    writeRackFile(8); // slot 8 is missing
    engine::LogCapture log;
    PlayerData::loadFromFile();
    ASSERT_EQ(PlayerData::getCatRackCount(), 8);
    EXPECT_EQ(slot(7).m_catId, 0);
    EXPECT_TRUE(log.contains("no slot 8"));
}

TEST_F(PlayerNewGame, MissingBoardFileLeavesAnEmptyBoard) {
    engine::LogCapture log;
    PlayerData::loadFromFile();
    EXPECT_EQ(PlayerData::getCatRackCount(), 0);
    EXPECT_TRUE(log.contains("load file error"));
}

TEST_F(PlayerNewGame, PropertiesAndBaseOperations) {
    PlayerData::setGold(-5);
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), 0);
    PlayerData::Instance()->addGold(10);
    EXPECT_DOUBLE_EQ(PlayerData::m_gold, 10);

    // The base class answers 0 to both questions and the player overrides them with 1. The calls
    // through Instance() check that the overrides are the ones reached.
    PlayerDataBase base;
    EXPECT_EQ(base.GetGoldProductTimes(), 0);
    EXPECT_EQ(PlayerData::Instance()->GetGoldProductTimes(), 1);
    EXPECT_FLOAT_EQ(base.getCatGoldProductTimesWithProp(), 0);
    EXPECT_FLOAT_EQ(PlayerData::Instance()->getCatGoldProductTimesWithProp(), 1);

    PlayerData::setCatCommunity("Elsewhere");
    PlayerData::resetState();
    EXPECT_EQ(PlayerData::catCommunity(), "Whiskerden");
}

// The hooks are read after the player changes, which shows that they report the current state and
// not a copy taken at load time.
TEST_F(PlayerNewGame, ConfigurationHelpersSeeThePlayer) {
    PlayerData::loadFromFile();
    PlayerData::setCurOpenedCatId(4);
    EXPECT_EQ(zorv::Global::playerHooks.curOpenedCatId(), 4);
    PlayerData::addOrnamentDataById(1, 1);
    EXPECT_TRUE(zorv::Global::playerHooks.isHasOrnamentData(1));
    EXPECT_TRUE(zorv::Global::playerHooks.isOpenOrnamentLevel(1));
}

} // namespace
} // namespace playertest
