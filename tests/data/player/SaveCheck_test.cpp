// Values of a save checked against the tables and the game's bounds at load:
// a value no game reaches refuses the file (kept aside, the backup loads); an
// id no table knows that can go without loss is dropped with a log line.
#include <cmath>
#include <functional>
#include <limits>

#include "data/player/SaveFile.h"
#include "engine/log.h"
#include "tests/data/player/PlayerFixture.h"

namespace playertest {
namespace {

using engine::Files;
using Bytes = std::vector<std::uint8_t>;

struct ValueCase {
    const char* name;
    std::function<void()> spoil; // puts the value into the state before it is written
};

// Tests load through loadSpoiled, which writes two saves: gold 1234 marks the backup and 5678 the
// main save, so the gold after loading tells which of the two was taken.
class SaveCheckTest : public PlayerTest {
protected:
    // A good save (gold 1234) as the backup, then the main save of the state
    // as spoil leaves it, loaded by a new process.
    const SaveStore::LoadReport& loadSpoiled(const std::function<void()>& spoil) {
        // Four slots, because some cases change the slots at index 2 and 3.
        makeBoard(4);
        placeCat(1, 2);
        PlayerData::m_playerDecorationsDic[zorv::room_type::type_livingRoom] = {PlayerDecoration{4, 40, {-1, -1}, {0, 0}}};
        PlayerData::m_playerSkins = {40};
        PlayerData::setGold(1234);
        PlayerData::completeTeach(step_catRack);
        // Finishing this step writes the file by itself, so everything set above is in the save
        // that later becomes the backup.
        PlayerData::completeTeach(step_catCompound); // the first save
        PlayerData::setGold(5678);
        // Runs after the first save, so the bad value reaches only the main file.
        spoil();
        EXPECT_TRUE(PlayerData::saveToFile()); // the gold-1234 save is the backup now
        // Read before loading: a refused file is moved away from this path, and the test compares
        // it with these bytes.
        m_spoiled = Files::readAll(PlayerData::saveFilePath()).value();
        // Drops what SaveStore remembers from saving, so the load has to start from the files as a
        // fresh process would.
        SaveStore::forget();
        PlayerData::loadFromFile();
        return SaveStore::lastLoad();
    }
    Bytes m_spoiled;
};

class ImpossibleValue : public SaveCheckTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ImpossibleValue, RefusesTheFileKeepsItAsideAndTheBackupLoads) {
    engine::LogCapture log;
    const auto& report = loadSpoiled(GetParam().spoil);
    EXPECT_EQ(report.source, SaveStore::LoadSource::Backup);
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), 1234);
    // Must hold before the next line takes the first entry of the list.
    ASSERT_EQ(report.movedAside.size(), 1u);
    EXPECT_EQ(Files::readAll(report.movedAside[0]).value(), m_spoiled);
    EXPECT_TRUE(log.contains("holds a value no game reaches"));
}

// NaN compares false with every bound, so a check such as gold < 0 alone would let it pass.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Each case leaves the rest of the state good, so the refusal comes from what the case itself
// changed. In the last one the slot at index 3 says it is number 7: a slot's id has to equal its
// index.
INSTANTIATE_TEST_SUITE_P(
    Values, ImpossibleValue,
    ::testing::Values(
        ValueCase{"NaNGold", [] { PlayerData::m_gold = kNaN; }},
        ValueCase{"InfiniteLove", [] { PlayerData::m_love = std::numeric_limits<double>::infinity(); }},
        ValueCase{"NegativeExperience", [] { PlayerData::m_exp = -1; }},
        ValueCase{"NegativeLevel", [] { PlayerData::m_level = -3; }},
        ValueCase{"SignInGroupNoTableHas", [] { PlayerData::m_dailySignNum = 77; }},
        ValueCase{"SignInDayOutsideTheWeek", [] { PlayerData::m_curDailySignDay = 9; }},
        ValueCase{"NoGoldMultiplier", [] { PlayerData::m_catProductTimes = 0; }},
        ValueCase{"NaNBoosterSeconds", [] { PlayerData::m_propUsedInfo[Prop_type_doubleGold] = NAN; }},
        ValueCase{"BoxItemTypeOutOfRange",
                  [] {
                      PlayerTravelPlace place(0);
                      place.m_rewardTypes[1] = static_cast<ItemType>(42);
                      PlayerData::m_playerPlaceDic[0] = place;
                  }},
        ValueCase{"TravelPlacesWithAGap", [] {
                      PlayerData::m_playerPlaceDic[0] = PlayerTravelPlace(0);
                      PlayerData::m_playerPlaceDic[2] = PlayerTravelPlace(2);
                      // Place 2 gets a table row, so the file is refused for the missing key 1
                      // between 0 and 2 and not for a place no table knows.
                      GameData::m_travelPlaceDatas.insert(2, TravelPlaceData{});
                  }},
        ValueCase{"CatNoTableKnowsOnTheBoard", [] { PlayerData::getCatRackDataByIndex(2)->m_catId = 99; }},
        ValueCase{"HighestCatNoTableKnows", [] { PlayerData::m_curOpenedCatId = 50; }},
        ValueCase{"SlotNumberedOutOfPlace", [] { PlayerData::getCatRackDataByIndex(3)->m_id = 7; }}),
    [](const auto& test) { return std::string(test.param.name); });

struct DropCase {
    const char* name;
    std::function<void()> spoil;
    std::function<bool()> dropped; // the unknown id is gone, the rest stays
    const char* line;
};

class UnknownId : public SaveCheckTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(UnknownId, IsDroppedWithALogLineAndTheRestLoads) {
    // The good state owns skin 40; without this row it would be dropped as unknown too, and the
    // Skin case expects it to stay.
    GameData::m_decorationSkinDatas.insert(40, DecorationSkilData{});
    engine::LogCapture log;
    const auto& report = loadSpoiled(GetParam().spoil);
    EXPECT_EQ(report.source, SaveStore::LoadSource::SaveFile);
    // 5678 is the main save's gold: the file was loaded with the id left out, and the backup was
    // not needed.
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), 5678);
    EXPECT_TRUE(report.movedAside.empty());
    EXPECT_TRUE(GetParam().dropped());
    EXPECT_TRUE(log.contains(GetParam().line));
}

// Each case has a known id beside the unknown one and checks that just the known one is left:
// boosters {100: 2, 555: 1} must load as {100: 2}.
INSTANTIATE_TEST_SUITE_P(
    Ids, UnknownId,
    ::testing::Values(
        DropCase{"DecorationPiece",
                 [] {
                     // Both seat lists are empty and thus of equal length; unequal lists would
                     // refuse the whole file instead of dropping the piece.
                     PlayerData::m_playerDecorationsDic[zorv::room_type::type_livingRoom].push_back(
                         PlayerDecoration{404, -1, {}, {}});
                 },
                 [] {
                     const auto& pieces = PlayerData::m_playerDecorationsDic.at(zorv::room_type::type_livingRoom);
                     return pieces.size() == 1 && pieces[0].m_id == 4;
                 },
                 "dropped furniture piece 404"},
        DropCase{"Skin", [] { PlayerData::m_playerSkins.push_back(999); },
                 [] { return PlayerData::m_playerSkins == std::vector<int>{40}; }, "dropped decoration skin 999"},
        DropCase{"Accessory", [] { PlayerData::m_ornamentData = {{1, 2}, {77, 1}}; },
                 [] { return PlayerData::m_ornamentData == decltype(PlayerData::m_ornamentData){{1, 2}}; }, "dropped accessory 77"},
        DropCase{"HeldBooster", [] { PlayerData::m_propNum = {{100, 2}, {555, 1}}; },
                 [] { return PlayerData::m_propNum == decltype(PlayerData::m_propNum){{100, 2}}; }, "dropped held booster 555"},
        DropCase{"PurchaseFlag", [] { PlayerData::m_playerHasBuy = {{1, true}, {9, true}}; },
                 [] { return PlayerData::m_playerHasBuy == decltype(PlayerData::m_playerHasBuy){{1, true}}; },
                 "dropped purchase flag of pack 9"}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace playertest
