// The cat shop's actions without its screen: what each refusal leaves
// unchanged, what a purchase changes, and that the screen shows a refusal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shop/ShopActions.h"
#include "tests/game/catshop/CatShopFixture.h"
#include "tests/game/dialogs/RefusalToasts.h"

namespace {

using namespace catshoptest;
using zorv::Global;

using CatShopActions = CatShopTest;

// Reads a text through its key, so the expected toast follows the message table.
std::string dyn(const char* key) { return GameData::getMsgByKey(key); }

// The charge is the final price handed to the action. With the discount on, 150 is taken as it
// stands: 1000 - 150 = 850, with no second reduction.
struct CatBuyCase {
    const char* name;
    double gold;
    double charge;
    int emptySlots;     // -1: the board as the fixture leaves it
    bool discount;      // the discount is on, with one prop held
    Refusal reason;     // Refusal_none: bought
    double goldAfter;
};

class CatBuy : public CatShopTest, public ::testing::WithParamInterface<CatBuyCase> {};

TEST_P(CatBuy, RefusesWithItsReasonOrBuysAndBooksThePurchase) {
    const CatBuyCase& c = GetParam();
    PlayerData::setGold(c.gold);
    if (c.emptySlots >= 0) leaveEmpty(c.emptySlots);
    // The discount takes both a held prop and the switch, and one prop is given so that a single
    // purchase uses up the last.
    if (c.discount) {
        PlayerData::addProp(Prop_type_catDiscount, 1);
        Global::m_isUseDiscount = true;
    }
    const int catsBefore = catsOnBoard(2);
    const std::size_t moneyFlushes = bus->count("Flush_Money");
    // The check runs first on the same state and must give the same reason as the purchase. It may
    // change nothing, or the purchase after it would start from other values.
    EXPECT_EQ(shopactions::canBuyCat(c.charge).reason, c.reason);
    const ActionResult r = shopactions::buyCat(2, c.charge);
    EXPECT_EQ(r.ok, c.reason == Refusal::Refusal_none);
    EXPECT_EQ(r.reason, c.reason) << refusalName(r.reason);
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), c.goldAfter);
    // Being 1 or 0, this serves both outcomes: the cat, the purchase count, the money message and
    // the spent prop all move by it, and a refusal leaves them as they were.
    const int bought = r.ok ? 1 : 0;
    EXPECT_EQ(catsOnBoard(2), catsBefore + bought);
    EXPECT_EQ(PlayerData::shopBuyNum[2], bought);
    EXPECT_EQ(bus->count("Flush_Money"), moneyFlushes + static_cast<std::size_t>(bought));
    if (c.discount) {
        EXPECT_EQ(PlayerData::getPropNum(Prop_type_catDiscount), 1 - bought);
        EXPECT_EQ(Global::m_isUseDiscount, !r.ok) << "the last prop spent switches the discount off";
    }
}

// Gold equal to the price is enough, so 300 for 300 leaves 0. When the board is full and the gold
// is short as well, the full board is the reason given, so the board is checked before the gold.
INSTANTIATE_TEST_SUITE_P(
    Cases, CatBuy,
    ::testing::Values(CatBuyCase{"Bought", 1000, 300, -1, false, Refusal::Refusal_none, 700},
                      CatBuyCase{"ExactlyEnoughGold", 300, 300, -1, false, Refusal::Refusal_none, 0},
                      CatBuyCase{"FreeTutorialBuyWithNoGold", 0, 0, -1, false, Refusal::Refusal_none, 0},
                      CatBuyCase{"OneCoinShort", 299, 300, -1, false, Refusal::Refusal_notEnoughGold, 299},
                      CatBuyCase{"BoardFull", 1000, 300, 0, false, Refusal::Refusal_boardFull, 1000},
                      CatBuyCase{"BoardFullAndPoor", 0, 300, 0, false, Refusal::Refusal_boardFull, 0},
                      CatBuyCase{"WithTheDiscount", 1000, 150, -1, true, Refusal::Refusal_none, 850},
                      CatBuyCase{"DiscountKeptOnRefusal", 100, 150, -1, true, Refusal::Refusal_notEnoughGold, 100}),
    [](const auto& p) { return std::string(p.param.name); });

struct FreeCageCase {
    const char* name;
    double hoursSinceLast; // < 0: never taken
    int emptySlots;        // -1: the board as the fixture leaves it
    Refusal reason;
};

class FreeCage : public CatShopTest, public ::testing::WithParamInterface<FreeCageCase> {};

TEST_P(FreeCage, RefusesWithItsReasonOrPutsTheBoxOnTheBoardAndStampsIt) {
    const FreeCageCase& c = GetParam();
    // A negative number of hours stands for a player who has never taken the cage, stored as the
    // smallest date.
    const engine::DateTime last = c.hoursSinceLast < 0 ? engine::DateTime::minValue()
                                                       : m_clock->now().addSeconds(-c.hoursSinceLast * 3600);
    PlayerData::setFreeCageTime(last);
    if (c.emptySlots >= 0) leaveEmpty(c.emptySlots);
    const engine::DateTime now = m_clock->now();
    EXPECT_EQ(shopactions::canGetFreeCage(now).reason, c.reason);
    const ActionResult r = shopactions::getFreeCage(now);
    EXPECT_EQ(r.reason, c.reason) << refusalName(r.reason);
    EXPECT_EQ(giftsOnBoard(), r.ok ? 1 : 0);
    // A refusal keeps the old stamp, so tapping too early does not start the wait again.
    EXPECT_EQ(PlayerData::getFreeCageTime(), r.ok ? now : last);
}

// The wait must be longer than four hours: 14400 s is still refused and 14401 s is granted. If the
// wait and a full board both stand in the way, the wait is reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, FreeCage,
    ::testing::Values(FreeCageCase{"NeverTaken", -1, -1, Refusal::Refusal_none},
                      FreeCageCase{"FourHoursAndASecond", 4 + 1.0 / 3600, -1, Refusal::Refusal_none},
                      FreeCageCase{"ExactlyFourHours", 4, -1, Refusal::Refusal_coolDown},
                      FreeCageCase{"AnHourAgo", 1, -1, Refusal::Refusal_coolDown},
                      FreeCageCase{"WaitingAndFull", 1, 0, Refusal::Refusal_coolDown},
                      FreeCageCase{"DueButFull", -1, 0, Refusal::Refusal_boardFull}),
    [](const auto& p) { return std::string(p.param.name); });

// The list was drawn for the earlier gold, so the purchase has to check the balance again when it
// is made.
TEST_F(CatShopActions, AStaleBuyTheGoldCannotCoverShowsNotEnoughGold) {
    catShopView* view = openShop(9, 150);
    PlayerData::setGold(40); // spent elsewhere after the list was drawn
    view->buyCat(0);
    EXPECT_EQ(refusaltest::toasts(view), std::vector<std::string>{dyn("key_refuse_gold")});
    // The line above compares one lookup with another and would hold even for a wrong text, so the
    // wording itself is pinned here.
    EXPECT_EQ(dyn("key_refuse_gold"), "Not enough gold");
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), 40);
}

// The board is filled after the shop has opened. This refusal has a notice of its own in the view,
// and a toast on top would tell the player twice.
TEST_F(CatShopActions, AFullBoardKeepsItsOwnNoticeAndNoToast) {
    catShopView* view = openShop(9, 1000);
    leaveEmpty(0);
    view->buyCat(0);
    EXPECT_TRUE(shown(view, "noRackTip"));
    EXPECT_TRUE(refusaltest::toasts(view).empty());
}

TEST_F(CatShopActions, TheGiftBoxTappedBeforeItIsDueShowsNotReadyYet) {
    catShopView* view = openShop(7, 0);
    view->getFreeCat();
    EXPECT_TRUE(refusaltest::toasts(view).empty());
    // The first call stamped the cage time, so this one meets the cool-down with no time passed.
    // The count below stays at one box.
    view->getFreeCat(); // a second tap before the button has redrawn
    EXPECT_EQ(refusaltest::toasts(view), std::vector<std::string>{dyn("key_refuse_coolDown")});
    EXPECT_EQ(giftsOnBoard(), 1);
}

} // namespace
