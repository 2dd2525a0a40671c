#pragma once
// The shipped game on a clean slate for a soak: the whole-game fixture with
// its own private folder, and a new game's tutorial played through first.
#include <filesystem>
#include <memory>
#include <string>

#include "AutoPlayer.h"
#include "GuidePlayer.h"
#include "tests/scenario/HeadlessGameFixture.h"

class SoakFixture : public HeadlessGameFixture {
protected:
    SoakFixture() : HeadlessGameFixture("catracks_soak_") {}

    // A new game from the empty folder, its tutorial played through by a new
    // player who taps what the screen shows; then the app is closed (it
    // saves) and the automatic player starts it again from the save a minute
    // later. Null, with m_tutorialFailure set, when the tutorial did not end.
    std::unique_ptr<AutoPlayer> playTheTutorial(unsigned seed) {
        // The timing variants are the play-through's to try; this player goes at an even pace.
        PlayerTiming timing = timingForSeed(seed);
        timing.tapAtOnce = timing.quickClose = timing.twoDrags = false;
        timing.restartAt = -1;
        auto guide = std::make_unique<GuidePlayer>(m_folder, timing, std::filesystem::path());
        if (!guide->start() || !guide->playTutorial(3600)) {
            m_tutorialFailure = guide->failure();
            return nullptr;
        }
        m_tutorialSeconds = guide->gameSeconds();
        const engine::DateTime end = guide->clockNow();
        guide.reset();
        GuidePlayer::freshProcess();
        auto player = std::make_unique<AutoPlayer>(0.5f, end.addSeconds(60));
        if (!player->boot()) {
            m_tutorialFailure = player->failure();
            return nullptr;
        }
        return player;
    }

    std::string m_tutorialFailure;
    double m_tutorialSeconds = 0;
};
