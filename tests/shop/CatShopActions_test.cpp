// The cat shop's actions without its screen: what each refusal leaves
// unchanged, what a purchase changes, and that the screen shows a refusal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/config/DailySign.h"
#include "data/config/ItemData.h"
#include "shop/ShopActions.h"
#include "tests/shop/CatShopFixture.h"
#include "tests/support/RefusalToasts.h"

namespace {

using namespace catshoptest;
using zorv::Global;

using CatShopActions = CatShopTest;

// Fetches a message from the game's text table by its key, so the toast checks below compare with
// whatever wording the table holds.
std::string dyn(const char* key) { return GameData::getMsgByKey(key); }

// One attempt to buy cat 2, whose first purchase costs 100 x 3 = 300 gold, or 150 with the
// discount on.
struct CatBuyCase {
    const char* name;
    double gold;
    shopactions::CatBuyKind kind;
    int emptySlots;     // -1: the board as the fixture leaves it
    bool discount;      // the discount is on, with one prop held
    Refusal reason;     // Refusal_none: bought
    double goldAfter;
};

constexpr auto kPaid = shopactions::CatBuyKind::CatBuyKind_paid;
constexpr auto kTutorial = shopactions::CatBuyKind::CatBuyKind_tutorial;

// Each case is a test of its own with a fresh fixture, so the purchase count of cat 2 starts at 0
// in every case.
class CatBuy : public CatShopTest, public ::testing::WithParamInterface<CatBuyCase> {};

// One body serves both outcomes: the check and the purchase must give the same reason, and every
// count then moves by `bought`, which is 1 after a purchase and 0 after a refusal.
TEST_P(CatBuy, RefusesWithItsReasonOrBuysAndBooksThePurchase) {
    const CatBuyCase& c = GetParam();
    PlayerData::setGold(c.gold);
    if (c.emptySlots >= 0) leaveEmpty(c.emptySlots);
    // The prop and the switch are both needed: the prop is what the purchase spends, the switch is
    // what makes the price half.
    if (c.discount) {
        PlayerData::addProp(Prop_type_catDiscount, 1);
        Global::m_isUseDiscount = true;
    }
    // The counts are taken after the set-up above, so only what the check and the purchase do is
    // measured.
    const int catsBefore = catsOnBoard(2);
    const std::size_t moneyFlushes = bus->count("Flush_Money");
    // The check runs between the counts and the purchase. If it booked, charged or announced
    // something itself, the totals below would be off.
    EXPECT_EQ(shopactions::canBuyCat(2, c.kind).reason, c.reason);
    const ActionResult r = shopactions::buyCat(2, c.kind);
    EXPECT_EQ(r.ok, c.reason == Refusal::Refusal_none);
    EXPECT_EQ(r.reason, c.reason) << refusalName(r.reason);
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), c.goldAfter);
    const int bought = r.ok ? 1 : 0;
    EXPECT_EQ(catsOnBoard(2), catsBefore + bought);
    EXPECT_EQ(PlayerData::shopBuyNum[2], bought);
    EXPECT_EQ(bus->count("Flush_Money"), moneyFlushes + static_cast<std::size_t>(bought));
    if (c.discount) {
        EXPECT_EQ(PlayerData::getPropNum(Prop_type_catDiscount), 1 - bought);
        EXPECT_EQ(Global::m_isUseDiscount, !r.ok) << "the last prop spent switches the discount off";
    }
}

// The gold left follows from the price of 300: 1000 - 300 = 700, and 1000 - 150 = 850 at half
// price. 299 is one short, and 100 does not cover even the halved 150. BoardFullAndPoor fails on
// both grounds and fixes the order of the checks: the board is reported before the gold.
INSTANTIATE_TEST_SUITE_P(
    Cases, CatBuy,
    ::testing::Values(CatBuyCase{"Bought", 1000, kPaid, -1, false, Refusal::Refusal_none, 700},
                      CatBuyCase{"ExactlyEnoughGold", 300, kPaid, -1, false, Refusal::Refusal_none, 0},
                      CatBuyCase{"FreeTutorialBuyWithNoGold", 0, kTutorial, -1, false, Refusal::Refusal_none, 0},
                      CatBuyCase{"OneCoinShort", 299, kPaid, -1, false, Refusal::Refusal_notEnoughGold, 299},
                      CatBuyCase{"BoardFull", 1000, kPaid, 0, false, Refusal::Refusal_boardFull, 1000},
                      CatBuyCase{"BoardFullAndPoor", 0, kPaid, 0, false, Refusal::Refusal_boardFull, 0},
                      CatBuyCase{"WithTheDiscount", 1000, kPaid, -1, true, Refusal::Refusal_none, 850},
                      CatBuyCase{"DiscountKeptOnRefusal", 100, kPaid, -1, true, Refusal::Refusal_notEnoughGold, 100}),
    [](const auto& p) { return std::string(p.param.name); });

// One request for the free gift box, described by the age of the last one and the room on the
// board.
struct FreeCageCase {
    const char* name;
    double hoursSinceLast; // < 0: never taken
    int emptySlots;        // -1: the board as the fixture leaves it
    Refusal reason;
};

class FreeCage : public CatShopTest, public ::testing::WithParamInterface<FreeCageCase> {};

// A success puts exactly one gift on the board and stamps the moment passed in; a refusal leaves
// no gift and keeps the old stamp, so a refused tap does not restart the wait.
TEST_P(FreeCage, RefusesWithItsReasonOrPutsTheBoxOnTheBoardAndStampsIt) {
    const FreeCageCase& c = GetParam();
    // The minimum date stands for "never taken"; other ages are counted back from the test clock,
    // so 4 + 1/3600 hours becomes 14401 seconds ago.
    const engine::DateTime last = c.hoursSinceLast < 0 ? engine::DateTime::minValue()
                                                       : m_clock->now().addSeconds(-c.hoursSinceLast * 3600);
    PlayerData::setFreeCageTime(last);
    if (c.emptySlots >= 0) leaveEmpty(c.emptySlots);
    // One moment is used for the check, the claim and the expected stamp, so the three cannot
    // drift apart.
    const engine::DateTime now = m_clock->now();
    EXPECT_EQ(shopactions::canGetFreeCage(now).reason, c.reason);
    const ActionResult r = shopactions::getFreeCage(now);
    EXPECT_EQ(r.reason, c.reason) << refusalName(r.reason);
    EXPECT_EQ(giftsOnBoard(), r.ok ? 1 : 0);
    EXPECT_EQ(PlayerData::getFreeCageTime(), r.ok ? now : last);
}

// The limit is strict: at exactly four hours the box is still refused, and one second later it is
// given. WaitingAndFull shows that the wait is reported before the full board.
INSTANTIATE_TEST_SUITE_P(
    Cases, FreeCage,
    ::testing::Values(FreeCageCase{"NeverTaken", -1, -1, Refusal::Refusal_none},
                      FreeCageCase{"FourHoursAndASecond", 4 + 1.0 / 3600, -1, Refusal::Refusal_none},
                      FreeCageCase{"ExactlyFourHours", 4, -1, Refusal::Refusal_coolDown},
                      FreeCageCase{"AnHourAgo", 1, -1, Refusal::Refusal_coolDown},
                      FreeCageCase{"WaitingAndFull", 1, 0, Refusal::Refusal_coolDown},
                      FreeCageCase{"DueButFull", -1, 0, Refusal::Refusal_boardFull}),
    [](const auto& p) { return std::string(p.param.name); });

// The cases share one fixture and one board, so each compares with values read at its own start.
// BoardFull has to come last, because the board it fills stays full.
TEST_F(CatShopActions, TheVideoCatGoesOnTheBoardForFreeUnlessThereIsNoOfferOrNoRoom) {
    const struct {
        const char* name;
        int catId;
        bool full;
        Refusal reason;
    } cases[] = {{"Offered", 3, false, Refusal::Refusal_none},
                 {"NoOffer", -1, false, Refusal::Refusal_nothingToClaim},
                 {"BoardFull", 3, true, Refusal::Refusal_boardFull}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.full) leaveEmpty(0);
        // The fixture stamps the offer with the current time. Without moving the clock, a new
        // stamp would equal the old one and the last check of the loop could not tell a success
        // from a refusal.
        m_clock->advance(60);
        const engine::DateTime stamp = PlayerData::m_freeCatTime;
        const double gold = PlayerData::Gold();
        const int cats = catsOnBoard(3);
        const int bought = PlayerData::shopBuyNum[3];
        EXPECT_EQ(shopactions::canTakeFreeCat(c.catId).reason, c.reason);
        const ActionResult r = shopactions::takeFreeCat(c.catId);
        EXPECT_EQ(r.reason, c.reason) << refusalName(r.reason);
        EXPECT_EQ(catsOnBoard(3), cats + (r.ok ? 1 : 0));
        // The free cat still counts as a purchase of its row, which raises the price of the next
        // paid one.
        EXPECT_EQ(PlayerData::shopBuyNum[3], bought + (r.ok ? 1 : 0));
        EXPECT_DOUBLE_EQ(PlayerData::Gold(), gold) << "the video cat is free";
        EXPECT_EQ(PlayerData::m_freeCatTime, r.ok ? m_clock->now() : stamp);
    }
}

// What changed between drawing the list and the tap; the charge follows the
// tables and the purse at the tap, never the label the screen drew.
struct ChargeCase {
    const char* name;
    bool discountWhenDrawn;
    bool discountAtTap;
    int boughtSinceDrawn; // purchases of the row booked elsewhere meanwhile
};

class ChargeAtTap : public CatShopTest, public ::testing::WithParamInterface<ChargeCase> {};

// The screen is opened in one state, then the switch and the purchase count are changed behind its
// back before the tap on row 0.
TEST_P(ChargeAtTap, ABuyChargesTheTablesPriceWhateverTheScreenShows) {
    const ChargeCase& c = GetParam();
    // With two props held, the discount can be on at drawing and at the tap without running out of
    // props.
    PlayerData::addProp(Prop_type_catDiscount, 2);
    Global::m_isUseDiscount = c.discountWhenDrawn;
    catShopView* view = openShop(9, 100000);
    Global::m_isUseDiscount = c.discountAtTap;
    PlayerData::shopBuyNum[0] += c.boughtSinceDrawn;
    // The expected charge is worked out before the tap, since the purchase itself raises the
    // count. With one purchase booked and no discount it is about 103.03; with two booked and the
    // discount on, about 107.21 x 0.5 = 53.61.
    const double price = PlayerData::getPrice(0, PlayerData::shopBuyNum[0]) * (c.discountAtTap ? 0.5 : 1.0);
    EXPECT_DOUBLE_EQ(shopactions::catPrice(0), price);
    view->buyCat(0);
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), 100000 - price);
}

// The rows cover each input changing alone, both changing together, and a discount that stays on
// while the price rises.
INSTANTIATE_TEST_SUITE_P(Cases, ChargeAtTap,
                         ::testing::Values(ChargeCase{"AsDrawn", false, false, 0},
                                           ChargeCase{"PriceRoseSinceDrawn", false, false, 3},
                                           ChargeCase{"DiscountOnSinceDrawn", false, true, 0},
                                           ChargeCase{"DiscountOffSinceDrawn", true, false, 1},
                                           ChargeCase{"DiscountKept", true, true, 2}),
                         [](const auto& p) { return std::string(p.param.name); });

// The fixture's cats have ids 0 to 34, so -1 and 999 fall off either end. A lookup that gave price
// 0 for them would hand out a free cat.
TEST_F(CatShopActions, AnUnknownCatIsRefusedNotGivenFree) {
    PlayerData::setGold(1000);
    for (int forged : {-1, 999}) {
        EXPECT_EQ(shopactions::buyCat(forged).reason, Refusal::Refusal_unknownItem);
        EXPECT_DOUBLE_EQ(PlayerData::Gold(), 1000);
    }
}

// Cat 0 costs 100: the 150 gold at opening covers it, the 40 at the tap does not. The view's
// method is called directly because tapRow presses only a button that is still tappable.
TEST_F(CatShopActions, AStaleBuyTheGoldCannotCoverShowsNotEnoughGold) {
    catShopView* view = openShop(9, 150);
    PlayerData::setGold(40); // spent elsewhere after the list was drawn
    view->buyCat(0);
    EXPECT_EQ(refusaltest::toasts(view), std::vector<std::string>{dyn("key_refuse_gold")});
    // The wording is pinned as well, because the comparison above could also pass if both sides
    // got the same fallback for a missing key.
    EXPECT_EQ(dyn("key_refuse_gold"), "Not enough gold");
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), 40);
}

// The gold covers the cat, so the full board is the sole ground for refusal. It has its own notice
// on the screen, and a toast on top would report it twice.
TEST_F(CatShopActions, AFullBoardKeepsItsOwnNoticeAndNoToast) {
    catShopView* view = openShop(9, 1000);
    leaveEmpty(0);
    view->buyCat(0);
    EXPECT_TRUE(shown(view, "noRackTip"));
    EXPECT_TRUE(refusaltest::toasts(view).empty());
}

// The first call takes the box and stamps it. The clock does not move, so the second call finds
// none of the four hours passed and is refused, and the board still holds one gift.
TEST_F(CatShopActions, TheGiftBoxTappedBeforeItIsDueShowsNotReadyYet) {
    catShopView* view = openShop(7, 0);
    view->getFreeCat();
    EXPECT_TRUE(refusaltest::toasts(view).empty());
    view->getFreeCat(); // a second tap before the button has redrawn
    EXPECT_EQ(refusaltest::toasts(view), std::vector<std::string>{dyn("key_refuse_coolDown")});
    EXPECT_EQ(giftsOnBoard(), 1);
}

// Sign-in group 0: day d (0..5) gives d + 1 diamonds; the table lacks day 6.
class DailyClaim : public CatShopTest {
protected:
    // Days 0 to 5 point at reward bundles 300 to 305, each holding d + 1 diamonds: day 5 gives
    // bundle 305 with 6 diamonds. The base set-up runs first, and the sign-in table is then
    // emptied so that group 0 is the only group.
    void SetUp() override {
        CatShopTest::SetUp();
        GameData::m_dailySignData = {};
        ConfigTable<int, zorv::Common::DailySign> days;
        for (int d = 0; d < 6; ++d) {
            zorv::Common::DailySign s;
            s.day = d;
            s.m_icon = "ui/common/battle_jewl_1";
            s.m_rewardId = 300 + d;
            days.insert(d, s);
            GameData::m_itemData.insert(s.m_rewardId, playertest::makeBundle(s.m_rewardId, {ITEM_DIAMOND}, {0}, {d + 1}));
        }
        GameData::m_dailySignData.insert(0, std::move(days));
        PlayerData::setDailySignNum(0);
    }
};

// Day and taken flag are set anew for each case, while the diamonds add up across cases and are
// compared with the balance read just before the claim.
TEST_F(DailyClaim, TodaysRewardIsClaimedOnceAndAMissingDayNever) {
    const struct {
        int day;
        bool taken;
        Refusal reason;
        int diamonds;
    } cases[] = {{0, false, Refusal::Refusal_none, 1},
                 {5, false, Refusal::Refusal_none, 6},
                 {3, true, Refusal::Refusal_nothingToClaim, 0},
                 {6, false, Refusal::Refusal_unknownItem, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("day " + std::to_string(c.day) + (c.taken ? ", taken" : ""));
        PlayerData::setCurDailySignDay(c.day);
        PlayerData::setIsGetDailySignRew(c.taken);
        const int before = PlayerData::Diamond();
        EXPECT_EQ(shopactions::canClaimDailySign().reason, c.reason);
        const ActionResult r = shopactions::claimDailySign();
        EXPECT_EQ(r.reason, c.reason) << refusalName(r.reason);
        EXPECT_EQ(PlayerData::Diamond(), before + c.diamonds);
        EXPECT_EQ(PlayerData::isGetDailySignRew(), c.taken || r.ok);
        // This holds after refusals too. On day 6 the flag is still false, so the second refusal
        // again comes from the missing day and not from an earlier claim.
        EXPECT_EQ(shopactions::claimDailySign().ok, false) << "a second claim the same day";
        // The claim's reward popup, closed before the next case.
        if (engine::GameObject* popup = engine::GameObject::findGlobal("rewardView(Clone)"))
            engine::GameObject::destroy(popup);
        frame();
    }
}

// The first call claims day 2 without a toast; the second finds the flag set and must tell the
// player rather than pay again.
TEST_F(DailyClaim, ASecondClaimOnTheScreenShowsNothingToClaim) {
    PlayerData::setCurDailySignDay(2);
    PlayerData::setIsGetDailySignRew(false);
    DailySignView* view = openSign();
    view->getReward();
    EXPECT_TRUE(refusaltest::toasts(view).empty());
    view->getReward(); // the claim button's call that still comes
    EXPECT_EQ(refusaltest::toasts(view), std::vector<std::string>{dyn("key_refuse_nothing")});
    EXPECT_EQ(dyn("key_refuse_nothing"), "Nothing to claim");
}

} // namespace
