// The decoration mode's tutorial steps: the guide walks each step's targets
// as their own actions are used, completing step 8 starts step 9, and the
// starts that must not show a guide do not.
#include <gtest/gtest.h>

#include "data/config/Global.h"
#include "framework/ui/UIManager.h"
#include "tests/decoration/DecoScreenFixture.h"

namespace decoscreentest {
namespace {

using zorv::Global;
namespace step = zorv::Common;

// Runs the tutorial guide on the real decoration screen and follows its current target from tap to
// tap. A guide begins either when the screen opens with an unfinished step or through the
// broadcast sent by start, which needs an open screen to receive it. Progress shows in three
// places: the step bits in PlayerData, Global::m_curTech and the view's teach state, where a
// m_teachStep of -1 means no step is running. SetUp and TearDown reset the current step and
// restore the canvas layer, because both are static and would leak into other tests.
class DecoTeach : public DecoScreenTest {
protected:
    void SetUp() override {
        DecoScreenTest::SetUp();
        Global::m_curTech = step::step_none;
        m_layer = zorv::UI::UIManager::m_maxCanvasSortLayer;
    }
    void TearDown() override {
        zorv::UI::UIManager::m_maxCanvasSortLayer = m_layer;
        Global::m_curTech = step::step_none;
        DecoScreenTest::TearDown();
    }
    // Completed steps are bits of one mask, and bit s stands for step s. Clearing it makes the
    // step unfinished again and leaves the others alone.
    static void clearStep(step::teach_Idx s) { PlayerData::m_teachStepVal &= ~(1u << static_cast<unsigned>(s)); }
    static void start(int id) {
        zorv::DataBundle* db = zorv::DataBundle::getDefaultBundle();
        db->setValue("teachId", id);
        zorv::BroadcastCenter::BoradCast(GameData::BROADCAST_EXCUTETEACH, db);
    }
    static engine::GameObject* living(DecorationMainView& v) { return v.m_roomBg->child(0); }
    int m_layer = 0;
};

TEST_F(DecoTeach, ANewPlayerSeatsACatThenBuysTheSmallSofa) {
    // Both steps are cleared before the screen opens, because opening it is what starts the guide
    // here; no broadcast is sent.
    clearStep(step::step_putCat);
    clearStep(step::step_buyFurniture);
    // Gives the player love to spend, since the second step ends with a real purchase.
    PlayerData::setLove(1000);
    DecorationMainView& v = openScreen();
    ASSERT_TRUE(v.teach().mTeachPanel);
    EXPECT_EQ(v.teach().m_teachTargetObj.get(), living(v)->find("slotPos/sofa/slot1/btn_addCat"));
    click(living(v)->find("slotPos/sofa/slot1/btn_addCat"));
    EXPECT_EQ(v.teach().m_teachTargetObj.get(), cell(v, 0));
    click(cell(v, 1)); // not the first cell: the guide stays
    EXPECT_EQ(v.teach().m_teachTargetObj.get(), cell(v, 0));
    click(cell(v, 0));
    EXPECT_EQ(v.teach().m_teachTargetObj.get(), v.catList().m_catListPanel->find("btn_close"));
    // Closing the list finishes the seating step and starts the buying step in the same tap, so
    // the guide is already on the sofa's buy button.
    click(v.catList().m_catListPanel->find("btn_close"));
    EXPECT_TRUE(PlayerData::isTeachCompleted(step::step_putCat));
    EXPECT_EQ(Global::m_curTech, step::step_buyFurniture);
    ASSERT_TRUE(v.teach().mTeachPanel);
    EXPECT_EQ(v.teach().m_teachTargetObj.get(), living(v)->find("xiaoshafa/btn_buy"));
    click(living(v)->find("xiaoshafa/btn_buy"));
    EXPECT_EQ(v.teach().m_teachTargetObj.get(), v.m_buyPanel->find("btn_buy"));
    click(v.m_buyPanel->find("btn_buy"));
    EXPECT_TRUE(PlayerData::isTeachCompleted(step::step_buyFurniture));
    EXPECT_FALSE(v.teach().mTeachPanel);
    // With the last step done, the guide is gone and the step index is back at its idle value.
    EXPECT_EQ(v.teach().m_teachStep, -1);
    EXPECT_EQ(owned(kSofa).m_catIds, (std::vector<int>{1, -1, 0}));
}

TEST_F(DecoTeach, StepNineBeforeStepEightIsRecordedButShowsNoGuide) {
    DecorationMainView& v = openScreen();
    // Cleared after opening, so the screen does not start the seating guide by itself and the
    // broadcast below meets step 8 unfinished.
    clearStep(step::step_putCat);
    start(9);
    EXPECT_EQ(Global::m_curTech, step::step_buyFurniture);
    EXPECT_FALSE(v.teach().mTeachPanel);
    EXPECT_EQ(v.teach().m_teachStep, -1);
}

TEST_F(DecoTeach, TheCubeShopStepWaitsForOpenDialogsButShowsItsButton) {
    DecorationMainView& v = openScreen();
    engine::GameObject* exchange = v.m_topPanel->findDeep("btn_exchange");
    ASSERT_NE(exchange, nullptr);
    exchange->setActive(false);
    // A top layer of 3 stands for an open dialog and holds the guide back; with 1 the same
    // broadcast shows it. The button is switched on in both cases.
    zorv::UI::UIManager::m_maxCanvasSortLayer = 3;
    start(13);
    EXPECT_TRUE(exchange->activeSelf());
    EXPECT_FALSE(v.teach().mTeachPanel);
    zorv::UI::UIManager::m_maxCanvasSortLayer = 1;
    // The broadcast is sent again once the layer is low, and this second one brings up the guide.
    start(13);
    ASSERT_TRUE(v.teach().mTeachPanel);
    EXPECT_EQ(v.teach().m_teachTargetObj.get(), exchange);
    v.executeTeach();
    EXPECT_FALSE(v.teach().mTeachPanel);
    // This step resets the current step to none when it ends, unlike the travel step, which leaves
    // its own id there.
    EXPECT_EQ(Global::m_curTech, step::step_none);
}

TEST_F(DecoTeach, TheTravelStepEndsKeepingItsId) {
    DecorationMainView& v = openScreen();
    clearStep(step::step_travel);
    start(12);
    EXPECT_EQ(v.teach().m_teachTargetObj.get(), v.m_bottomPanel->find("btn_travel"));
    // Called directly in place of a tap on the travel button, which moves the guide on without
    // running the button's own action.
    v.executeTeach();
    EXPECT_TRUE(PlayerData::isTeachCompleted(step::step_travel));
    EXPECT_EQ(Global::m_curTech, step::step_travel);
    EXPECT_FALSE(v.teach().mTeachPanel);
}

class OtherIds : public DecoTeach, public ::testing::WithParamInterface<int> {};

// Neither the broadcast nor a later executeTeach may change anything, so the guide state is
// checked after both.
TEST_P(OtherIds, LeaveTheScreenUnchanged) {
    DecorationMainView& v = openScreen();
    start(GetParam());
    EXPECT_FALSE(v.teach().mTeachPanel);
    EXPECT_EQ(v.teach().m_teachStep, -1);
    EXPECT_EQ(Global::m_curTech, step::step_none);
    v.executeTeach(); // no step runs: nothing happens
    EXPECT_EQ(v.teach().m_teachStep, -1);
}

// The values surround the ids the other tests start: 7 lies below 8 and 9, 10 and 11 fall between
// 9 and 12, 14 follows 13, and -1 is no step at all.
INSTANTIATE_TEST_SUITE_P(Ids, OtherIds, ::testing::Values(-1, 7, 10, 11, 14));

} // namespace
} // namespace decoscreentest
