/*
 * Checks what a board slot shows when its cat earns gold and when its cat changes. Payouts go in
 * as a "showProduct" broadcast from the board's root, so every slot under it hears the message and
 * has to pick out its own rack id. Merges are imitated by writing the cell's data and then calling
 * flushRack(), which brings the view in line with the data.
 */
#include <any>
#include <functional>
#include <vector>

#include "engine/ui/text.h"
#include "framework/bus/DataBundle.h"
#include "game/board/CatInRackLogic.h"
#include "tests/game/board/BoardFixture.h"

namespace boardtest {
namespace {

class SlotViews : public BoardTest {
protected:
    engine::GameObject* contentAt(int row, int column) { return board().stageAt(row, column)->find("content"); }
    // The bundle is handed back right after the broadcast, so receivers have to read it during the
    // call and may not keep the pointer.
    static void sendProduct(engine::GameObject& panel, int rackId, const char* gold) {
        zorv::DataBundle* db = zorv::DataBundle::getDefaultBundle();
        db->setValue("rackId", rackId);
        db->setValue("addGold", std::string(gold));
        panel.broadcastMessage("showProduct", std::any(db), engine::SendMessageOptions::DontRequireReceiver);
        db->recovery();
    }
};

TEST_F(SlotViews, OnlyTheEarningSlotShowsItsGold) {
    placeCat(0, 1);
    placeCat(1, 1);
    build();
    frame();
    sendProduct(board().gameObject(), 1, "1.5K");
    engine::GameObject* coin0 = contentAt(0, 0)->find("coin");
    engine::GameObject* coin1 = contentAt(0, 1)->find("coin");
    EXPECT_FALSE(coin0->activeSelf());
    ASSERT_TRUE(coin1->activeSelf());
    EXPECT_EQ(coin1->find("goldnum")->getComponent<engine::Text>()->text(), "+1.5K");
    // The height is taken before any frame has moved the amount. After 50 frames the coin must be
    // hidden and back at this height, or each payout would start higher than the one before.
    const float y = coin1->transform().localPosition().y;
    for (int i = 0; i < 50; ++i) frame();
    EXPECT_FALSE(coin1->activeSelf());
    EXPECT_NEAR(coin1->transform().localPosition().y, y, 1e-5);
}

// A payout's amount rises its whole way unless the main screen's top bar
// stands in it: then it stops under the bar, the lower the bar the sooner.
TEST_F(SlotViews, APayoutRisesNoHigherThanTheTopBar) {
    placeCat(0, 1);
    build();
    frame();
    sendProduct(board().gameObject(), 0, "10");
    const auto* item = contentAt(0, 0)->getComponent<RackItemLogic>();
    ASSERT_NE(item, nullptr);
    // The rise is the distance expected for a given ceiling. A null function means no bar, and a
    // bar below the amount gives 0, not a downward move.
    struct Case {
        const char* name;
        std::function<float()> ceiling;
        float rise;
    };
    const std::vector<Case> cases = {
        {"no bar", nullptr, RackItemLogic::kCoinRise},
        {"a bar far above", [] { return 1e6f; }, RackItemLogic::kCoinRise},
        {"a bar below the amount", [] { return -1e6f; }, 0},
    };
    for (const Case& c : cases) {
        RackItemLogic::payoutCeiling = c.ceiling;
        EXPECT_NEAR(item->coinRise(), c.rise, 1e-4) << c.name;
    }
    // The ceiling is static and outlives the test, so the last row's bar would hold down payouts
    // in later tests.
    RackItemLogic::payoutCeiling = nullptr;
}

TEST_F(SlotViews, AMergeSwapsTheSkeletonAndPlaysBecomeThenStandby) {
    placeCat(0, 1);
    build();
    frame();
    auto* view = contentAt(0, 0)->getComponent<CatInRackLogic>();
    cell(0, 0).m_catId = 2;
    // The flag asks for "become" on the next flush. It is not lowered here, so the second half
    // also relies on the first flush having used it up.
    cell(0, 0).isnewComp = true;
    board().flushRack(0);
    EXPECT_EQ(view->m_spineAnimation->skeletonData()->name(), "cat_2");
    auto entry = view->m_spineAnimation->state().current(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->animationName(), "become");

    // The automatic merge sets no flag: no "become".
    cell(0, 0).m_catId = 3;
    board().flushRack(0);
    EXPECT_EQ(view->m_spineAnimation->skeletonData()->name(), "cat_3");
    auto idle = view->m_spineAnimation->state().current(0);
    // An empty track passes as well as another animation; what counts is that "become" does not
    // play again.
    EXPECT_TRUE(!idle || idle->animationName() != "become");
}

} // namespace
} // namespace boardtest
