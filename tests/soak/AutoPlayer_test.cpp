// The automatic player's checks catch a broken state: each case breaks one
// rule of the player's state on a live board and expects the next frame's
// check to name it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "AutoPlayer.h"
#include "SoakFixture.h"
#include "data/player/PlayerData.h"
#include "data/player/SaveStore.h"

namespace {

struct Breakage {
    const char* name;
    std::function<void()> breakIt;
    const char* expected; // part of the failure text
};

class AutoPlayerChecks : public SoakFixture, public ::testing::WithParamInterface<Breakage> {};

TEST_P(AutoPlayerChecks, NameTheBrokenRule) {
    std::unique_ptr<AutoPlayer> played = playTheTutorial(1);
    ASSERT_TRUE(played) << m_tutorialFailure;
    AutoPlayer& player = *played;
    player.play(5);
    ASSERT_EQ(player.failure(), "");
    GetParam().breakIt();
    player.play(1);
    EXPECT_NE(player.failure().find(GetParam().expected), std::string::npos) << player.failure();
}

INSTANTIATE_TEST_SUITE_P(
    Soak, AutoPlayerChecks,
    ::testing::Values(
        Breakage{"NegativeGold", [] { PlayerData::m_gold = -5; }, "gold is negative"},
        Breakage{"UnknownCat", [] { PlayerData::getCatRackDataByIndex(0)->m_catId = 9999; }, "unknown cat 9999"},
        Breakage{"GiftWithCat",
                 [] {
                     PlayerCatRack* s = PlayerData::getCatRackDataByIndex(1);
                     s->m_isGift = true;
                     s->m_catId = 0;
                 },
                 "is a gift and holds cat"},
        Breakage{"SlotAdded", [] { PlayerData::addCatRack(0); }, "slot list changed length"},
        Breakage{"CatAboveHighest",
                 [] { PlayerData::getCatRackDataByIndex(2)->m_catId = PlayerData::CurOpenedCatId() + 1; },
                 "above the highest made"}),
    [](const ::testing::TestParamInfo<Breakage>& p) { return std::string(p.param.name); });

// A save cut short is named at the restart instead of being played on.
TEST_F(SoakFixture, ARestartNamesADamagedSave) {
    std::unique_ptr<AutoPlayer> played = playTheTutorial(3); // the game saves once its first step is done
    ASSERT_TRUE(played) << m_tutorialFailure;
    AutoPlayer& player = *played;
    while (player.merges() == 0 && player.gameSeconds() < 600 && player.failure().empty()) player.play(10);
    ASSERT_GT(player.merges(), 0) << player.failure();
    player.pauseApp(1);
    const std::string save = SaveStore::savePath();
    ASSERT_TRUE(std::filesystem::exists(save));
    ASSERT_TRUE(player.restart(1)) << player.failure();
    std::filesystem::resize_file(save, std::filesystem::file_size(save) / 2);
    EXPECT_FALSE(player.restart(1));
    EXPECT_NE(player.failure().find("does not parse"), std::string::npos) << player.failure();
}

} // namespace
