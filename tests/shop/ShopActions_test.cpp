// The prop shop's and the cube shop's actions without their screens: what
// each refusal leaves unchanged, what a purchase changes, and that a stale
// tap's refusal reaches the screen as a toast.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shop/ShopActions.h"
#include "tests/support/RefusalToasts.h"
#include "tests/shop/ShopsFixture.h"

namespace shopstest {
namespace {

// One row of the prop shop's table: the purse and coupon age to start from, then the reason and
// balances to end with. In the refusal rows the after values repeat the before values, which is
// how the table says that a refusal takes nothing.
struct PropBuyCase {
    const char* name;
    int propId;
    double gold;
    int diamonds;
    double couponHoursAgo; // the discount coupon's last purchase
    Refusal reason;
    double goldAfter;
    int diamondsAfter;
};

class PropBuy : public ShopsTest, public ::testing::WithParamInterface<PropBuyCase> {};

// The question and the purchase must agree: canBuyProp and buyProp are given the same prop and
// moment and must return the same reason. Asking first also shows that the question has no side
// effects, because the balances are compared with the starting purse after both calls.
TEST_P(PropBuy, RefusesWithItsReasonOrPaysAndHandsOverTheProp) {
    const PropBuyCase& c = GetParam();
    PlayerData::setGold(c.gold);
    PlayerData::setDiamond(c.diamonds);
    // Hours become seconds before now. 24.01 hours is 86436 seconds, 36 past the day, so the
    // coupon sells; 23.9 hours is 86040 seconds, 360 short of it, and is refused as a cool-down.
    const engine::DateTime stamp = m_clock->now().addSeconds(-c.couponHoursAgo * 3600);
    PlayerData::m_lastDiscountTime = stamp;
    // Read before the purchase so the check below measures a difference. It also runs for the
    // unknown id 9999, whose count must be the same before and after.
    const int heldBefore = PlayerData::getPropNum(c.propId);
    // One reading of the clock serves both calls and the stamp check, so a sold coupon can be
    // compared for exact equality with the moment handed to buyProp.
    const engine::DateTime now = m_clock->now();
    EXPECT_EQ(shopactions::canBuyProp(c.propId, now).reason, c.reason);
    const ActionResult r = shopactions::buyProp(c.propId, now);
    EXPECT_EQ(r.reason, c.reason) << refusalName(r.reason);
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), c.goldAfter);
    EXPECT_EQ(PlayerData::Diamond(), c.diamondsAfter);
    EXPECT_EQ(PlayerData::getPropNum(c.propId), heldBefore + (r.ok ? 1 : 0));
    // Only a coupon purchase that went through moves the stamp. Buying prop 100 or 101 must leave
    // it alone, and so must a refused coupon, or a failed tap would start the day's wait afresh.
    EXPECT_EQ(PlayerData::m_lastDiscountTime, r.ok && c.propId == 106 ? now : stamp);
}

// Prop 100 costs 500 gold, 101 20 diamonds, 106 (the discount coupon) 70 diamonds once a day.
INSTANTIATE_TEST_SUITE_P(
    Cases, PropBuy,
    ::testing::Values(PropBuyCase{"ForGold", 100, 600, 0, 48, Refusal::Refusal_none, 100, 0},
                      PropBuyCase{"ForDiamonds", 101, 0, 25, 48, Refusal::Refusal_none, 0, 5},
                      PropBuyCase{"ExactlyEnough", 101, 0, 20, 48, Refusal::Refusal_none, 0, 0},
                      PropBuyCase{"GoldShort", 100, 499, 1000, 48, Refusal::Refusal_notEnoughGold, 499, 1000},
                      PropBuyCase{"DiamondsShort", 101, 1e6, 19, 48, Refusal::Refusal_notEnoughDiamonds, 1e6, 19},
                      PropBuyCase{"CouponAfterADay", 106, 0, 100, 24.01, Refusal::Refusal_none, 0, 30},
                      PropBuyCase{"CouponTheSameDay", 106, 0, 100, 23.9, Refusal::Refusal_coolDown, 0, 100},
                      PropBuyCase{"UnknownProp", 9999, 1e6, 1000, 48, Refusal::Refusal_unknownItem, 1e6, 1000}),
    [](const auto& p) { return std::string(p.param.name); });

// One row of the cube shop's table. The offer is a position in the three-row list built by the
// test, not a prop or skin id, so 3 and -1 both fall outside it.
struct CubeBuyCase {
    const char* name;
    int offer; // the list is boosters 0 (prop 100, 20 cubes), 1 (prop 101, 30), skin row 10 (skin 40, 120)
    int cubes;
    bool skinOwned; // skin 40 won elsewhere
    bool soldBefore;
    Refusal reason;
    int cubesAfter;
};

class CubeBuy : public ShopsTest, public ::testing::WithParamInterface<CubeBuyCase> {};

TEST_P(CubeBuy, RefusesWithItsReasonOrPaysAndHandsOverTheOffer) {
    const CubeBuyCase& c = GetParam();
    PlayerData::m_cubeShopItemList = {{0, false}, {1, false}, {10, c.soldBefore}};
    PlayerData::setChuck(c.cubes);
    // Owning the skin without its row being sold is a state of its own: the refusal must then be
    // alreadyOwned, not soldOut, although 500 cubes would cover the price of 120.
    if (c.skinOwned) PlayerData::addDecorationSkin(40);
    // The two boosters are counted together so that one check serves both offers: a sold booster
    // adds one to the sum, a skin or a refusal adds nothing.
    const int propsBefore = PlayerData::getPropNum(100) + PlayerData::getPropNum(101);
    EXPECT_EQ(shopactions::canBuyCubeOffer(c.offer).reason, c.reason);
    const ActionResult r = shopactions::buyCubeOffer(c.offer);
    EXPECT_EQ(r.reason, c.reason) << refusalName(r.reason);
    EXPECT_EQ(PlayerData::Chuck(), c.cubesAfter);
    const bool skin = c.offer == 2;
    EXPECT_EQ(PlayerData::getPropNum(100) + PlayerData::getPropNum(101), propsBefore + (r.ok && !skin ? 1 : 0));
    // The skin is held afterwards if it was held before or has just been bought; a booster
    // purchase must not hand it over.
    EXPECT_EQ(PlayerData::checkDecorationSkin(40), c.skinOwned || (r.ok && skin));
    // Positions 3 and -1 have no row to look at, and -1 cast to an unsigned index would read far
    // outside the list.
    if (c.offer >= 0 && c.offer < 3) {
        EXPECT_EQ(PlayerData::m_cubeShopItemList[static_cast<std::size_t>(c.offer)].m_hasBuy, c.soldBefore || r.ok);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CubeBuy,
    ::testing::Values(CubeBuyCase{"Booster", 0, 25, false, false, Refusal::Refusal_none, 5},
                      CubeBuyCase{"BoosterAgainAfterItSold", 1, 30, false, true, Refusal::Refusal_none, 0},
                      CubeBuyCase{"BoosterShort", 1, 29, false, false, Refusal::Refusal_notEnoughCubes, 29},
                      CubeBuyCase{"Skin", 2, 150, false, false, Refusal::Refusal_none, 30},
                      CubeBuyCase{"SkinShort", 2, 119, false, false, Refusal::Refusal_notEnoughCubes, 119},
                      CubeBuyCase{"SkinSold", 2, 500, false, true, Refusal::Refusal_soldOut, 500},
                      CubeBuyCase{"SkinOwnedElsewhere", 2, 500, true, false, Refusal::Refusal_alreadyOwned, 500},
                      CubeBuyCase{"OffTheList", 3, 500, false, false, Refusal::Refusal_unknownItem, 500},
                      CubeBuyCase{"NegativeOffer", -1, 500, false, false, Refusal::Refusal_unknownItem, 500}),
    [](const auto& p) { return std::string(p.param.name); });

// The page is drawn with 20 diamonds, exactly the price of prop 101, and the purse then drops to
// 5. Invoking the click directly stands for a tap on the button as it was drawn; the refusal must
// surface as a toast and leave the 5 diamonds.
TEST_F(ShopsTest, AStaleBoosterTapShowsNotEnoughDiamonds) {
    PlayerData::setDiamond(20);
    ShopView* view = openShop();
    tap(view, "btn_prop");
    PlayerData::setDiamond(5); // spent elsewhere while the page stood
    propCell(view, 101)->find("btn_buy")->getComponent<engine::Button>()->onClick().invoke();
    EXPECT_EQ(refusaltest::toasts(view), std::vector<std::string>{"Not enough diamonds"});
    EXPECT_EQ(PlayerData::Diamond(), 5);
}

TEST_F(ShopsTest, AStaleCubeOfferTapShowsNotEnoughCubes) {
    PlayerData::m_cubeShopItemList = {{0, false}, {1, false}, {10, false}, {3, false}};
    // The stamp is set to the current time before the screen opens. The tap below counts on
    // position 2 still holding skin row 10 with its price of 120 cubes.
    PlayerData::m_lastCubeShopTime = m_clock->now();
    PlayerData::setChuck(200);
    CubeShopView* view = openCubeShop();
    // 200 cubes covered the 120 when the page was drawn, 10 do not, so the click meets a refusal
    // that the drawn page did not show.
    PlayerData::setChuck(10);
    offer(view, 2)->find("btn_buy")->getComponent<engine::Button>()->onClick().invoke();
    EXPECT_EQ(refusaltest::toasts(view), std::vector<std::string>{"Not enough cubes"});
    EXPECT_FALSE(PlayerData::checkDecorationSkin(40));
}

} // namespace
} // namespace shopstest
