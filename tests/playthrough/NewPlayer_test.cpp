// New players, each with its own seed for its timing, start the shipped game
// from an empty folder and play through the whole tutorial by tapping what
// the screen shows. One seed a test, so each starts in a fresh process as a
// phone app does. A stuck player fails with the step and a screenshot.
//
// CATRACKS_PLAYTHROUGH_SHOTS names the folder for one screenshot per guide
// (default: shots/ in the build folder, for seeds 3 (Chinese) and 24 (English) only; with the
// variable set, for every seed). Under the sanitizers only the first seeds run.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "GuidePlayer.h"
#include "data/player/SaveStore.h"
#include "engine/prefs.h"
#include "tests/scenario/HeadlessGameFixture.h"
#include "tests/support/Sanitizers.h"

namespace {

constexpr unsigned kSeedsToRun = testsupport::kAddressSanitizer ? 3 : 24;

// The tutorial takes a new player some 12 to 15 game minutes; an hour is far beyond it.
constexpr double kMaxGameSeconds = 3600;
// The flying bonus comes every few minutes.
constexpr double kMaxFishWait = 1200;

std::filesystem::path shotFolder(unsigned seed) {
    const char* dir = std::getenv("CATRACKS_PLAYTHROUGH_SHOTS");
    if (dir && *dir) return dir;
    return seed == 3 || seed == 24 ? std::filesystem::path(CATRACKS_PLAYTHROUGH_SHOT_DIR) : std::filesystem::path();
}

class NewPlayer : public HeadlessGameFixture, public ::testing::WithParamInterface<unsigned> {
protected:
    NewPlayer() : HeadlessGameFixture("catracks_playthrough_") {}
};

TEST_P(NewPlayer, PlaysTheWholeTutorialByTappingWhatIsDrawn) {
    const unsigned seed = GetParam();
    if (seed > kSeedsToRun) GTEST_SKIP() << "seed " << seed << " runs without the sanitizers";
    const PlayerTiming timing = timingForSeed(seed);
    GuidePlayer player(m_folder, timing, shotFolder(seed));
    const bool started = player.start();
    const bool done = started && player.playTutorial(kMaxGameSeconds);
    const double tutorialSeconds = player.gameSeconds();
    // Then on the board until the flying bonus crosses it and is caught.
    const bool caught = done && player.catchFlyingBonus(kMaxFishWait);
    std::string order;
    for (int s : player.stepOrder()) order += " " + std::to_string(s);
    const std::string restart =
        timing.restartAt >= 0 ? ", restart at " + std::to_string(static_cast<int>(timing.restartAt)) + " s" : "";
    std::printf("playthrough: seed %u (%s, look %d frames%s%s%s%s): %d of 14 steps in %.0f s of game time, "
                "a flying bonus taken by %.0f s; %d taps (%d on the flying bonus), %d restarts; steps in order:%s\n",
                seed, timing.chinese ? "Chinese" : "English", timing.lookFrames, timing.tapAtOnce ? ", taps at once" : "",
                timing.quickClose ? ", quick close" : "", timing.twoDrags ? ", two drags" : "", restart.c_str(),
                player.stepsDone(), tutorialSeconds, caught ? player.gameSeconds() : -1.0, player.taps(),
                player.fishTaps(), player.restarts(), order.c_str());
    EXPECT_TRUE(done) << player.failure();
    if (done) {
        EXPECT_TRUE(caught) << player.failure();
    }
}

// A player who deletes the save to start again keeps the earlier game's
// preference file: the day's rating asked, the flying bonus's free takes used
// up, the story read. The new game's tutorial still runs to its end (no
// rating dialog comes after the capsule machine's draw to step between its
// screen and the board), and the flying bonus then pays only through its video.
TEST_F(NewPlayer, PlaysTheTutorialWithAnEarlierGamesPreferenceFile) {
    {
        GuidePlayer earlier(m_folder, timingForSeed(4), {});
        ASSERT_TRUE(earlier.start() && earlier.playTutorial(kMaxGameSeconds) && earlier.catchFlyingBonus(kMaxFishWait))
            << earlier.failure();
    }
    std::filesystem::remove(SaveStore::savePath());
    std::filesystem::remove(SaveStore::backupPath());
    ASSERT_TRUE(std::filesystem::exists(m_folder / engine::Prefs::kFileName));
    GuidePlayer player(m_folder, timingForSeed(5), {});
    ASSERT_TRUE(player.start()) << player.failure();
    ASSERT_EQ(player.stepsDone(), 0) << "not a new game";
    EXPECT_TRUE(player.playTutorial(kMaxGameSeconds)) << player.failure();
    EXPECT_TRUE(player.failure().empty() && player.catchFlyingBonus(kMaxFishWait)) << player.failure();
    EXPECT_GT(player.videosClosed(), 0) << "the flying bonus paid without its video";
}

INSTANTIATE_TEST_SUITE_P(Seeds, NewPlayer, ::testing::Range(1u, 25u),
                         [](const ::testing::TestParamInfo<unsigned>& p) { return "seed" + std::to_string(p.param); });

} // namespace
