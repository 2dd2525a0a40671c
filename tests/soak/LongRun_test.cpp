// The shipped game played headless for hours of game time from a new game:
// a new player plays the whole tutorial by what the screen shows, then the
// automatic player goes on with app pauses, restarts from the save and the
// clock moved on between sessions. CATRACKS_SOAK_HOURS sets the length
// (default half an hour).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "AutoPlayer.h"
#include "SoakFixture.h"
#include "data/player/PlayerData.h"
#include "engine/random.h"
#include "framework/common/TimeCounter.h"
#include "game/board/ICatCompoundManager.h"

namespace {

// CATRACKS_SOAK_SEED picks the run (default 1): cages, gifts and sounds
// draw from the engine's random numbers.
unsigned soakSeed() {
    const char* v = std::getenv("CATRACKS_SOAK_SEED");
    return v && *v ? static_cast<unsigned>(std::strtoul(v, nullptr, 10)) : 1u;
}

double soakHours() {
    const char* v = std::getenv("CATRACKS_SOAK_HOURS");
    if (!v || !*v) return 0.5;
    char* end = nullptr;
    const double h = std::strtod(v, &end);
    return end != v && h > 0 ? h : 0.5;
}

// One line for the run, one for the board at the end (G gift, c closed cage,
// . empty or locked) and the cage timer, so a stalled board shows why.
void printSummary(const AutoPlayer& player, double wall) {
    std::string board;
    for (const auto& slot : PlayerData::m_playerCatRacks) {
        if (slot->m_isGift)
            board += " G";
        else if (slot->m_catId < 0)
            board += " .";
        else
            board += (slot->m_Opened ? " " : " c") + std::to_string(slot->m_catId);
    }
    const double hours = player.gameSeconds() / 3600;
    std::printf("soak: seed %u, %.1f h of game time in %.1f s: %d merges (the last at %.1f h, %.0f per game hour, "
                "the longest wait %.0f s), %d cages opened, %d gifts opened (%d upgrades tried, %d won), "
                "%d cats bought, %d screens closed, %d restarts, highest cat %d, gold %.0f, level %d\n",
                soakSeed(), hours, wall, player.merges(), player.lastMergeAt() / 3600,
                hours > 0 ? player.merges() / hours : 0.0, player.longestMergeGap(), player.cagesOpened(),
                player.giftsOpened(), player.upgradesTried(), player.upgradesWon(), player.catsBought(),
                player.screensClosed(), player.restarts(), player.highestCat(), PlayerData::Gold(), PlayerData::Level());
    std::string perHour;
    for (int n : player.mergesPerHour()) perHour += " " + std::to_string(n);
    std::printf("soak: merges per game hour:%s\n", perHour.c_str());
    std::printf("soak: %d visits to the rooms, love %.0f\n", player.roomVisits(), PlayerData::Love());
    std::printf("soak: board at the end:%s\n", board.c_str());
    if (ICatCompoundManager* m = ICatCompoundManager::Instance())
        std::printf("soak: %d empty slots, cage timer state %d\n", PlayerData::getEmptyCatRackNum(),
                    m->timeCounter() ? static_cast<int>(m->timeCounter()->getState()) : -9);
}

class LongRun : public SoakFixture {};

// Sessions of about twenty minutes; within each a pause of a few minutes,
// between them a restart after some time away (minutes up to a day, and once
// a clock set back by half an hour).
TEST_F(LongRun, ProgressHoldsThroughPlayPausesAndRestarts) {
    const double total = soakHours() * 3600;
    const auto started = std::chrono::steady_clock::now();
    std::unique_ptr<AutoPlayer> played = playTheTutorial(soakSeed());
    ASSERT_TRUE(played && m_tutorialFailure.empty()) << m_tutorialFailure;
    engine::Random::seed(soakSeed());
    AutoPlayer& player = *played;
    std::printf("soak: the tutorial took %.0f s of game time\n", m_tutorialSeconds);
    const double aways[] = {120, 3600, 600, 6 * 3600, -1800, 45, 26 * 3600};
    int session = 0;
    while (player.gameSeconds() < total && player.failure().empty()) {
        player.play(600);
        player.pauseApp(180);
        player.visitRooms(120); // once its tutorial step has come
        player.play(600);
        if (player.gameSeconds() >= total) break;
        player.restart(aways[session++ % std::size(aways)]);
    }
    // The last state must come back whole from its save too.
    player.restart(60);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(player.failure(), "");
    EXPECT_GT(player.merges(), 0);
    EXPECT_GT(player.cagesOpened(), 0);
    EXPECT_GE(player.lowestGold(), 0);
    // A board that stalls (full of unopened gifts, say) stops merging: an hour without one is a stall.
    EXPECT_LT(player.longestMergeGap(), 3600);
    printSummary(player, wall);
}

// A player who has played the whole tutorial goes back and forth between the board and
// the rooms, with pauses and restarts, for half the soak's length.
TEST_F(LongRun, TheBoardAndTheRoomsTakeTurnsThroughRestarts) {
    const double total = soakHours() * 1800;
    std::unique_ptr<AutoPlayer> played = playTheTutorial(soakSeed() + 1);
    ASSERT_TRUE(played && m_tutorialFailure.empty()) << m_tutorialFailure; // the finished tutorial, from its save
    engine::Random::seed(soakSeed() + 1);
    AutoPlayer& player = *played;
    const double aways[] = {300, 4 * 3600, 90};
    int session = 0;
    while (player.gameSeconds() < total && player.failure().empty()) {
        player.play(300);
        player.visitRooms(180);
        player.pauseApp(120);
        player.play(300);
        player.restart(aways[session++ % std::size(aways)]);
    }
    EXPECT_EQ(player.failure(), "");
    EXPECT_GT(player.roomVisits(), 0);
    EXPECT_GT(player.merges(), 0);
    std::printf("soak: %d visits to the rooms, %d flying bonuses caught, %d merges, love %.0f, gold %.0f\n",
                player.roomVisits(), player.fishCaught(), player.merges(), PlayerData::Love(), PlayerData::Gold());
}

} // namespace
