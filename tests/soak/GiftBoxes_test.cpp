// Gift boxes in the shipped game, opened by the automatic player through the
// board and the dialog's own buttons: each becomes a cat of its window, the
// upgrade follows the scripted advert, and the board keeps merging.
#include <gtest/gtest.h>

#include <memory>

#include "AutoPlayer.h"
#include "SoakFixture.h"
#include "data/config/BaseData.h"
#include "data/player/PlayerData.h"
#include "framework/bus/BroadcastCenter.h"
#include "shop/RewardBoxView.h"

namespace {

class GiftBoxes : public SoakFixture {
protected:
    // Highest cat 12 and every empty slot or closed cage (the board after the
    // tutorial is full of them) a gift box, drawn as such.
    static int fillWithGifts() {
        PlayerDataBase::setCurOpenedCatId(12);
        int gifts = 0;
        for (const auto& slot : PlayerData::m_playerCatRacks) {
            const bool closedCage = slot->m_catId >= 0 && !slot->m_Opened;
            if (!slot->isEmpty() && !closedCage) continue;
            slot->m_catId = -1;
            slot->m_isGift = true;
            ++gifts;
        }
        zorv::BroadcastCenter::BoradCast(BaseData::BROADCAST_Flush_CatRack);
        return gifts;
    }
};

TEST_F(GiftBoxes, AreOpenedThroughTheBoardAndTheDialog) {
    std::unique_ptr<AutoPlayer> played = playTheTutorial(1);
    ASSERT_TRUE(played) << m_tutorialFailure;
    AutoPlayer& player = *played;
    const int gifts = fillWithGifts();
    ASSERT_GE(gifts, 3);
    player.play(gifts * 12.0);
    ASSERT_EQ(player.failure(), "");
    EXPECT_GE(player.giftsOpened(), gifts);
    // Every third gift tried the upgrade: the first of those watched the video.
    EXPECT_GE(player.upgradesTried(), 1);
    EXPECT_EQ(player.upgradesWon(), (player.upgradesTried() + 2) / 3);
}

// A board where nothing merges but gifts keep coming still merges once they are opened.
TEST_F(GiftBoxes, DoNotStallTheBoard) {
    std::unique_ptr<AutoPlayer> played = playTheTutorial(1);
    ASSERT_TRUE(played) << m_tutorialFailure;
    AutoPlayer& player = *played;
    fillWithGifts();
    const int before = player.merges();
    player.play(600);
    ASSERT_EQ(player.failure(), "");
    EXPECT_GT(player.merges(), before);
    EXPECT_LT(player.longestMergeGap(), 600);
}

} // namespace
