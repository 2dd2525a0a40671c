/*
 * Plays whole drags, taps and touches on a built board and checks the slots together with what the
 * player sees: the dimmed cat, the lit stages and the copy under the pointer. Each test places
 * cats by slot index, builds, ticks one frame and then sends pointer events by row and column. A
 * press starts a drag, and the place of the release decides between merge, move, swap, opening a
 * cage and no change. The touch tests run the same board in mobile mode and end drags in other
 * ways than a drop.
 */
#include "engine/skeleton/skeleton_player.h"
#include "game/board/CatInRackLogic.h"
#include "tests/game/board/BoardFixture.h"

namespace boardtest {
namespace {

class BoardInput : public BoardTest {
protected:
    float alphaAt(int row, int column) {
        engine::GameObject* content = board().stageAt(row, column)->find("content");
        // A stage without content gives -1, which matches neither the dimmed 0.6 nor the full 1.0,
        // so the comparison fails clearly.
        return content ? engine::SkeletonPlayer::of(*content)->skeleton().color().a : -1;
    }
    bool lit(int row, int column) { return board().stageAt(row, column)->find("light")->activeSelf(); }
    static int dragCopies() {
        int n = 0;
        // The copy is looked for among the scene's roots, and one already destroyed but still
        // listed is not counted.
        for (const auto& root : engine::Engine::roots()) n += root->alive() && root->name() == "dragCat" ? 1 : 0;
        return n;
    }
};

TEST_F(BoardInput, DroppingOnAnEqualCatMergesIt) {
    placeCat(0, 1);
    placeCat(2, 1);
    // Slot 7 is cell (1, 1). Its cat 3 differs from the dragged cat 1, so its stage must stay dark
    // while cell (0, 2) lights up.
    placeCat(7, 3);
    build();
    frame();
    press(0, 0);
    EXPECT_TRUE(board().isDragging());
    EXPECT_NEAR(alphaAt(0, 0), 0.6f, 1e-5);
    EXPECT_TRUE(lit(0, 2));
    EXPECT_FALSE(lit(0, 0));
    EXPECT_FALSE(lit(1, 1));
    dragTo(0, 1);
    ASSERT_NE(board().draggedCopy(), nullptr);
    // The camera stands at z -10, so -9 puts the copy in front of the board, one unit from the
    // camera.
    EXPECT_FLOAT_EQ(board().draggedCopy()->transform().position().z, -9);
    release(0, 2);
    EXPECT_FALSE(board().isDragging());
    // Two cats 1 become one cat 2 on the target, and the source slot goes back to -1.
    EXPECT_EQ(cell(0, 0).m_catId, -1);
    EXPECT_EQ(cell(0, 2).m_catId, 2);
    EXPECT_FALSE(lit(0, 2));
    frame();
    EXPECT_EQ(dragCopies(), 0);
    EXPECT_EQ(board().stageAt(0, 0)->find("content"), nullptr);
}

TEST_F(BoardInput, DroppingOnAnEmptySlotMovesTheCat) {
    placeCat(0, 1);
    build();
    frame();
    press(0, 0);
    release(1, 2);
    EXPECT_EQ(cell(0, 0).m_catId, -1);
    EXPECT_EQ(cell(1, 2).m_catId, 1);
    EXPECT_TRUE(cell(1, 2).m_Opened);
}

TEST_F(BoardInput, DroppingOnAClosedCageOfTheSameCatSwapsAndKeepsTheCageSize) {
    placeCat(0, 1);
    // The third argument false leaves this cat in a closed cage. The ids are equal, yet a closed
    // cage does not merge, so the two slots swap.
    placeCat(1, 1, false);
    build();
    frame();
    // Kept to prove that the same object travels to the other stage and back, instead of a new one
    // hiding a wrong scale.
    engine::GameObject* cage = board().stageAt(0, 1)->find("content");
    press(0, 0);
    release(0, 1);
    EXPECT_EQ(cell(0, 0).m_catId, 1);
    EXPECT_FALSE(cell(0, 0).m_Opened);
    EXPECT_TRUE(cell(0, 1).m_Opened);
    // Back and forth: the cage returns at its own size, not the cat's.
    press(0, 1);
    release(0, 0);
    EXPECT_EQ(board().stageAt(0, 1)->find("content"), cage);
    EXPECT_NEAR(cage->transform().localScale().x, 1.0f, 1e-5);
    // 400 frames of 1/60 s are about 6.7 seconds.
    for (int i = 0; i < 400; ++i) frame(); // a whole wobble and the next start
    EXPECT_NEAR(cage->transform().localScale().x, 1.0f, 1e-5);
}

TEST_F(BoardInput, ReleasesThatChangeNothing) {
    placeCat(0, 1);
    // An equal cat next to the dragged one: had any of the releases below counted as a merge, this
    // slot would have changed.
    placeCat(1, 1);
    build();
    frame();
    // On its own slot.
    press(0, 0);
    release(0, 0);
    EXPECT_EQ(cell(0, 0).m_catId, 1);
    EXPECT_NEAR(alphaAt(0, 0), 1.0f, 1e-5);
    // Outside the board.
    press(0, 0);
    release(engine::Vec2{360, 1250});
    EXPECT_EQ(cell(0, 0).m_catId, 1);
    EXPECT_FALSE(board().isDragging());
    // On a locked slot (hidden, so not hit).
    engine::Vec2 locked = screenOf(0, 3);
    press(0, 0);
    release(locked);
    EXPECT_EQ(cell(0, 0).m_catId, 1);
    EXPECT_EQ(cell(0, 3).m_catId, -1);
    EXPECT_EQ(cell(0, 1).m_catId, 1);
    frame();
    EXPECT_EQ(dragCopies(), 0);
}

TEST_F(BoardInput, TappingACageOpensIt) {
    placeCat(0, 2, false);
    build();
    int opened = -1;
    // The cage sits in slot 0 and holds cat 2, so the 0 expected below is the slot's index and not
    // the cat's id.
    board().cageOpenedEvent()->addListener([&](int id) { opened = id; });
    frame();
    press(0, 0);
    release(0, 0);
    EXPECT_TRUE(cell(0, 0).m_Opened);
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(board().isDragging());
    EXPECT_TRUE(zorv::Global::clickCage);
    auto* view = board().stageAt(0, 0)->find("content")->getComponent<CatInRackLogic>();
    EXPECT_EQ(view->m_type, RackItem_cat);
}

class BoardTouches : public BoardInput {
protected:
    void SetUp() override {
        // Must run before setMobile(true), because the base set-up switches mobile mode off.
        BoardInput::SetUp();
        engine::Input::setMobile(true);
    }
};

TEST_F(BoardTouches, ACancelledTouchEndsTheDragWithoutADrop) {
    placeCat(0, 1);
    build();
    frame();
    engine::Input::pressFinger(1, screenOf(0, 0));
    frame();
    ASSERT_TRUE(board().isDragging());
    // Cell (1, 0) is open and empty, so an ordinary release here would move the cat; the cancel
    // must not.
    engine::Input::moveFinger(1, screenOf(1, 0));
    frame();
    engine::Input::cancelFinger(1);
    frame();
    EXPECT_FALSE(board().isDragging());
    EXPECT_EQ(cell(0, 0).m_catId, 1);
    EXPECT_EQ(cell(1, 0).m_catId, -1);
    EXPECT_NEAR(alphaAt(0, 0), 1.0f, 1e-5);
    frame();
    EXPECT_EQ(dragCopies(), 0);
}

TEST_F(BoardTouches, ASecondFingerEndsTheDragAndNothingMoves) {
    placeCat(0, 1);
    placeCat(2, 1);
    build();
    frame();
    engine::Input::pressFinger(1, screenOf(0, 0));
    frame();
    engine::Input::pressFinger(2, screenOf(0, 1));
    frame();
    EXPECT_FALSE(board().isDragging());
    engine::Input::releaseFinger(2, screenOf(0, 1));
    // The first finger lifts over the equal cat in cell (0, 2). If the drag were still on, this
    // would merge the two.
    engine::Input::releaseFinger(1, screenOf(0, 2));
    frame();
    EXPECT_EQ(cell(0, 0).m_catId, 1);
    EXPECT_EQ(cell(0, 2).m_catId, 1);
    EXPECT_NEAR(alphaAt(0, 0), 1.0f, 1e-5);
    EXPECT_FALSE(lit(0, 2));
}

TEST_F(BoardTouches, ANewPressNeverLeaksTheEarlierDrag) {
    placeCat(0, 1);
    placeCat(1, 2);
    build();
    frame();
    // Calls the board directly to get two selections with no release between them, which the
    // pointer helpers would not produce.
    board().ItemSelected(board().stageAt(0, 0));
    board().ItemSelected(board().stageAt(0, 1)); // the release of the first was lost
    frame();
    EXPECT_EQ(dragCopies(), 1);
    EXPECT_NEAR(alphaAt(0, 0), 1.0f, 1e-5);
    EXPECT_NEAR(alphaAt(0, 1), 0.6f, 1e-5);
    // Pausing the app ends the drag too: the copy goes and the second cat gets its full alpha
    // back.
    board().onAppPause(true);
    frame();
    EXPECT_EQ(dragCopies(), 0);
    EXPECT_NEAR(alphaAt(0, 1), 1.0f, 1e-5);
}

} // namespace
} // namespace boardtest
