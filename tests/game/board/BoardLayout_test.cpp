/*
 * Checks where the board puts its pillars and stages, which of them show at a given level, and how
 * a stage's content follows its slot. Screen size and level are set before the board is built,
 * since the first layout already uses them; later changes reach the view through a flush. Expected
 * positions follow from the number of columns and the pitch, with the open columns centred on x =
 * 0. The last test calls the static layout functions without a board and swaps the shared
 * configuration table for its own.
 */
#include <cmath>

#include "game/board/CatInRackLogic.h"
#include "game/board/RackEditData.h"
#include "tests/game/board/BoardFixture.h"

namespace boardtest {
namespace {

using zorv::Common::RackConfig;

class BoardLayout : public BoardTest {};

float columnX(CatProductLogic& b, int row, int column) {
    // The local position is relative to the pillar's parent, so the numbers do not depend on where
    // the panel stands in the scene.
    return b.pillarAt(row, column)->transform().localPosition().x;
}

TEST_F(BoardLayout, LevelZeroHasThreeColumnsOnAPitchOfOnePointSevenFive) {
    CatProductLogic& b = build();
    // Three columns on a pitch of 1.75 start one pitch left of the centre: -(3 - 1) / 2 * 1.75 =
    // -1.75.
    EXPECT_NEAR(columnX(b, 0, 0), -1.75f, 1e-4);
    EXPECT_NEAR(columnX(b, 0, 1), 0.0f, 1e-4);
    EXPECT_NEAR(columnX(b, 0, 2), 1.75f, 1e-4);
    EXPECT_NEAR(columnX(b, 0, 3), 3.5f, 1e-4); // further right, outside the board, locked
    EXPECT_TRUE(b.stageAt(0, 2)->activeSelf());
    EXPECT_FALSE(b.stageAt(0, 3)->activeSelf());
    EXPECT_FALSE(b.pillarAt(2, 0)->activeSelf());
    // Every cell has its pillar and stage, named by row and column, with its record.
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 6; ++j) {
            ASSERT_NE(b.pillarAt(i, j), nullptr) << i << "-" << j;
            auto* red = b.stageAt(i, j)->getComponent<RackEditData>();
            ASSERT_NE(red, nullptr);
            EXPECT_EQ(red->m_pckIdx, 6 * i + j);
            EXPECT_EQ(red->m_r, i);
            EXPECT_EQ(red->m_c, j);
            EXPECT_EQ(red->m_unlockLevel, cell(i, j).m_unLocakLevel);
            EXPECT_EQ(red->m_stageId, cell(i, j).m_rackId);
        }
}

TEST_F(BoardLayout, TallScreensUseTheNarrowerBottom) {
    // Set before build(), as the bottom width is chosen from the screen's shape. The pitch drops
    // from 1.75 to 1.6 and the row stays centred.
    engine::Application::setScreenSize(720, 1600);
    CatProductLogic& b = build();
    EXPECT_NEAR(columnX(b, 0, 0), -1.6f, 1e-4);
    EXPECT_NEAR(columnX(b, 0, 1) - columnX(b, 0, 0), 1.6f, 1e-4);
}

TEST_F(BoardLayout, LevelTwentyFiveHasSixColumnsAtHalfScale) {
    PlayerData::setLevel(25);
    CatProductLogic& b = build();
    EXPECT_NEAR(columnX(b, 0, 1) - columnX(b, 0, 0), 0.78f, 1e-4);
    // Six columns have five gaps, so the first lies 2.5 pitches left of the centre: -2.5 * 0.78 =
    // -1.95.
    EXPECT_NEAR(columnX(b, 0, 0), -1.95f, 1e-4);
    EXPECT_NEAR(b.stageAt(3, 4)->transform().localScale().x, 0.5f, 1e-5);
    EXPECT_TRUE(b.stageAt(2, 4)->activeSelf());  // unlock level 25
    EXPECT_FALSE(b.stageAt(2, 5)->activeSelf()); // unlock level 26
}

TEST_F(BoardLayout, RowsStackOnThePillarHeights) {
    CatProductLogic& b = build();
    // Fatal checks, since heights of zero could let the sum below agree without any stacking.
    ASSERT_GT(b.bottomPillar_h, 0);
    ASSERT_GT(b.normalPillar_h, 0);
    const float y2 = b.pillarAt(2, 0)->transform().localPosition().y;
    // Row 2 stands on two rows: the bottom pillar with an extra 0.2, then one normal pillar.
    EXPECT_NEAR(y2, b.bottomPillar_h + 0.2f + b.normalPillar_h, 1e-4);
    // A stage sits on its pillar's anchor, a little towards the viewer.
    engine::Vec3 anchor = b.pillarAt(1, 1)->find("stage_pos")->transform().position();
    engine::Vec3 stage = b.stageAt(1, 1)->transform().position();
    EXPECT_NEAR(stage.y, anchor.y, 1e-4);
    // The camera looks from z -10 towards the board, so a smaller z is nearer to the viewer and
    // the stage is drawn before its pillar.
    EXPECT_LT(stage.z, anchor.z);
}

TEST_F(BoardLayout, ALevelUpShowsTheNewSlotsAfterTheNextFlush) {
    CatProductLogic& b = build();
    ASSERT_FALSE(b.stageAt(0, 3)->activeSelf());
    PlayerData::setLevel(10); // the unlock level of cell 0-3
    // The check follows without a frame between, so the handler has to update the stages within
    // the broadcast itself.
    zorv::BroadcastCenter::BoradCast(BaseData::BROADCAST_Flush_CatRack);
    EXPECT_TRUE(b.stageAt(0, 3)->activeSelf());
    EXPECT_TRUE(b.pillarAt(0, 3)->activeSelf());
}

TEST_F(BoardLayout, ContentFollowsTheSlot) {
    placeCat(0, 2, false);
    CatProductLogic& b = build();
    engine::GameObject* content = b.stageAt(0, 0)->find("content");
    ASSERT_NE(content, nullptr);
    auto* view = content->getComponent<CatInRackLogic>();
    EXPECT_EQ(view->m_type, RackItem_box);
    EXPECT_TRUE(view->isWobbling());
    EXPECT_EQ(b.stageAt(0, 1)->find("content"), nullptr);

    // Opened: the same object now shows the cat, still and smaller.
    cell(0, 0).m_Opened = true;
    // Set by hand to the state that opening a cage leaves. The flush uses the mark up, as the last
    // check of this step shows.
    cell(0, 0).isnewComp = true;
    b.flushRack(0);
    EXPECT_EQ(b.stageAt(0, 0)->find("content"), content);
    EXPECT_EQ(view->m_type, RackItem_cat);
    EXPECT_FALSE(view->isWobbling());
    EXPECT_NEAR(content->transform().localScale().x, 0.7f, 1e-5);
    EXPECT_EQ(view->m_spineAnimation->skeletonData()->name(), "cat_2");
    EXPECT_FALSE(cell(0, 0).isnewComp);

    // Emptied: the content goes.
    cell(0, 0).m_catId = -1;
    b.flushRack(0);
    EXPECT_EQ(b.stageAt(0, 0)->find("content"), nullptr);
}

TEST(BoardLayoutConfig, OneColumnAndUncoveredLevelsNeverDivideByZero) {
    // This test has no fixture to restore the shared table, so it saves the rows here and puts
    // them back at the end.
    auto saved = PlayerCatRack::m_configs;
    // The rows cover levels 0 to 4 with one column and 10 to 20 with four, leaving a gap from 5 to
    // 9.
    PlayerCatRack::m_configs = {RackConfig(0, 4, 1, 1.0f), RackConfig(10, 20, 4, 0.8f)};
    const RackConfig one = CatProductLogic::layoutConfig(2);
    EXPECT_EQ(one.m_columNum, 1);
    // With a single column there is no gap between columns to share the width, so the pitch must
    // still come out finite.
    EXPECT_TRUE(std::isfinite(CatProductLogic::columnPitch(one, 4.3f)));
    EXPECT_EQ(CatProductLogic::firstColumnX(one, 4.3f), 0.0f);
    // Level 7 is in no row: the row below it holds; past the last row, the last.
    EXPECT_EQ(CatProductLogic::layoutConfig(7).m_columNum, 1);
    EXPECT_EQ(CatProductLogic::layoutConfig(99).m_columNum, 4);
    PlayerCatRack::m_configs = {};
    // Even with an empty table a usable configuration comes back, with a scale above zero.
    EXPECT_GT(CatProductLogic::layoutConfig(3).m_scale, 0);
    PlayerCatRack::m_configs = saved;
}

} // namespace
} // namespace boardtest
