// The automatic player's visit to the rooms starts from whatever its last move
// left on the screen: a dialog that move opened (the flying bonus's, a gift
// box's, the cat shop) covers the mode button, and a player closes it first.
#include <gtest/gtest.h>

#include <memory>

#include "AutoPlayer.h"
#include "SoakFixture.h"
#include "engine/gameobject.h"
#include "framework/ui/UIManager.h"

namespace {

TEST_F(SoakFixture, AVisitToTheRoomsClosesTheDialogTheLastMoveOpened) {
    std::unique_ptr<AutoPlayer> played = playTheTutorial(5);
    ASSERT_TRUE(played) << m_tutorialFailure;
    AutoPlayer& player = *played;
    // Move by move (a frame each) until a move leaves a dialog over the board.
    const auto dialogOpen = [] {
        const engine::GameObject* top = zorv::UI::UIManager::GetCurrViewObj();
        return top && top->name() != "GameUI(Clone)";
    };
    for (int i = 0; i < 20000 && !dialogOpen() && player.failure().empty(); ++i) player.play(1.0 / 60);
    ASSERT_TRUE(dialogOpen()) << "no move opened a dialog; " << player.failure();
    EXPECT_TRUE(player.visitRooms(10)) << player.failure();
    EXPECT_EQ(player.roomVisits(), 1);
}

} // namespace
