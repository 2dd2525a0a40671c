/*
 * Drives the shop screen against a simulated store host, from the price text and node layout to
 * paid diamond packs and boosters. A tap on a pack records a pending payment and sends "pay" to
 * the host; the answer comes back as a "PauchesComplete" text, which settles the matching payment
 * and credits the diamonds. The tests therefore have to deliver host messages themselves, by
 * deliverAll, update or play, before they look at the balance. The pending payments,
 * first-purchase flags and purse live in PlayerData and outlast the screen, so several tests close
 * and reopen the shop between a payment and its answer. The booster tests need no host answer and
 * look each cell up again after a purchase, because the page is rebuilt.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/log.h"
#include "framework/bus/BroadcastCenter.h"
#include "framework/bus/DataBundle.h"
#include "tests/shop/ShopsFixture.h"
#include "tests/support/NodeList.h"

namespace shopstest {
namespace {

// Prices are whole cents. Trailing zeros go, and the point with them when nothing follows: 150
// becomes "$1.5" and 1000 becomes "$10", while 1999 keeps both digits.
TEST(ShopPriceText, CentsShowAsDollarsInTheirShortestForm) {
    const std::pair<int, const char*> cases[] = {
        {99, "$0.99"}, {1000, "$10"}, {0, "$0"}, {150, "$1.5"}, {1999, "$19.99"}, {9999, "$99.99"}};
    for (const auto& [cents, text] : cases) EXPECT_EQ(ShopView::priceText(cents), text) << cents;
}

TEST_F(ShopsTest, EveryNodeTheShopUsesResolves) {
    // The capture starts before the shop opens, so errors logged while either page is built are
    // counted by the last check.
    engine::LogCapture logs;
    ShopView* view = openShop();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->m_bg && view->m_scroll);
    testsupport::expectNodes(view->gameObject().find("Canvas/Panel/bg"),
                             {"title_bg/img_title1", "title_bg/img_title2", "btn_close", "btn_recharge/Image_normal",
                              "btn_recharge/Image_select", "btn_prop/Image_normal", "btn_prop/Image_select",
                              "scrollRect/content", "eftTarDia"},
                             "the shop");
    // An assertion rather than an expectation, because the lines below reach into the first cell
    // and would have nothing to reach into on an empty page.
    ASSERT_EQ(cellCount(view), 2u); // the two normal packs; the gift pack is not sold here
    testsupport::expectNodes(cell(view, 0), {"img_icon", "img_double", "txt_num", "txt_detail", "btn_buy"}, "a pack");
    // The same scroll list now holds the eight boosters, whose cells are laid out differently from
    // the packs, so their nodes are checked separately.
    tap(view, "btn_prop");
    ASSERT_EQ(cellCount(view), 8u);
    testsupport::expectNodes(cell(view, 0),
                             {"img_icon", "txt_name", "txt_num", "btn_buy", "btn_buy/Text", "btn_buy/Image", "txt_tip",
                              "txt_time", "btn_use", "btn_use/Text"},
                             "an item");
    EXPECT_EQ(logs.count(engine::LogLevel::Error), 0u);
}

TEST_F(ShopsTest, ThePackPageListsTheNormalPacksWithTheirBadges) {
    ShopView* view = openShop();
    EXPECT_EQ(view->m_curSelect, ShopView::page_type::type_recharge);
    EXPECT_EQ(textOf(cell(view, 0), "txt_num"), "60");
    EXPECT_EQ(textOf(cell(view, 0), "txt_detail"), "$0.99");
    EXPECT_TRUE(shownOf(cell(view, 0), "img_double"));  // flag false: the first purchase doubles
    EXPECT_EQ(textOf(cell(view, 1), "txt_detail"), "$10");
    EXPECT_FALSE(shownOf(cell(view, 1), "img_double")); // no flag: never doubled
    EXPECT_TRUE(shown(view, "title_bg/img_title1"));
    EXPECT_FALSE(shown(view, "title_bg/img_title2"));
    // The selected page's button carries btn01 and the other one btn; the tap below swaps them,
    // along with the title image and the normal and selected pictures of each button.
    EXPECT_EQ(spriteOf(view->m_bg.get(), "btn_recharge"), "ui/common/archiveView/btn01");
    EXPECT_EQ(spriteOf(view->m_bg.get(), "btn_prop"), "ui/common/archiveView/btn");

    tap(view, "btn_prop");
    EXPECT_FALSE(shown(view, "title_bg/img_title1"));
    EXPECT_TRUE(shown(view, "title_bg/img_title2"));
    EXPECT_TRUE(shown(view, "btn_recharge/Image_normal"));
    EXPECT_FALSE(shown(view, "btn_recharge/Image_select"));
    EXPECT_FALSE(shown(view, "btn_prop/Image_normal"));
    EXPECT_TRUE(shown(view, "btn_prop/Image_select"));
    EXPECT_EQ(spriteOf(view->m_bg.get(), "btn_prop"), "ui/common/archiveView/btn01");
}

TEST_F(ShopsTest, ElsewhereTheShopOpensOnBoostersWithoutPageButtons) {
    // The platform has to be set before the shop opens, because it decides which page comes first
    // and whether the page buttons are shown.
    engine::Application::setPlatform(engine::RuntimePlatform::LinuxPlayer);
    ShopView* view = openShop();
    EXPECT_EQ(view->m_curSelect, ShopView::page_type::type_prop);
    EXPECT_EQ(cellCount(view), 8u);
    EXPECT_FALSE(shown(view, "btn_prop"));
    EXPECT_FALSE(shown(view, "btn_recharge"));
    EXPECT_FALSE(shown(view, "title_bg/img_title1")); // the page look is left as the template has it
    EXPECT_TRUE(shown(view, "title_bg/img_title2"));
    // The button still has its selected sprite although the booster page is up, which shows that
    // the page look was not applied.
    EXPECT_EQ(spriteOf(view->m_bg.get(), "btn_recharge"), "ui/common/archiveView/btn01");
}

// ---- Diamond packs through the host ----

struct ReplyCase {
    const char* name;
    bool firstPurchaseDone; // the pack's first-purchase flag before
    int resultCode;         // the simulated host's answer to "pay"
    const char* extraReply; // a further host message after it ("" none)
    int diamondsGained;
    bool flagAfter;
};

class ShopReplies : public ShopsTest, public ::testing::WithParamInterface<ReplyCase> {};

// Follows one payment from the tap to its settlement. The purse starts at 7 rather than 0 so that
// a grant which replaced the balance instead of adding to it would show: a doubled first pack of
// 60 must give 127.
TEST_P(ShopReplies, ThePackIsPaidOnceAndOnlyOnSuccess) {
    const ReplyCase& c = GetParam();
    PlayerData::m_playerHasBuy[0] = c.firstPurchaseDone;
    PlayerData::setDiamond(7);
    host()->m_purchaseResultCode = c.resultCode;
    ShopView* view = openShop();
    tapOn(cell(view, 0), "btn_buy");
    // The payment is on record as soon as the tap returns, before any answer, and its order id is
    // what the "pay" call below must carry.
    ASSERT_EQ(PlayerData::m_pendingPayments.size(), 1u);
    const std::string order = PlayerData::m_pendingPayments[0].m_orderId;
    EXPECT_EQ(order.size(), 36u); // a UUID's text
    // id, store key, name, price, 0, the payment's order
    ASSERT_EQ(hostCalls("pay"), std::vector<std::string>{"0|sku.60|60||0|" + order});
    const auto pays = host()->callsTo("pay"); // a copy: the pointer below must not outlive it
    // The price is a float argument and leaves an empty field in the joined text above, so it is
    // read from the raw arguments. It travels in cents: 99, not 0.99.
    const auto* price = std::get_if<float>(&pays[0].args[3]);
    ASSERT_NE(price, nullptr);
    EXPECT_FLOAT_EQ(*price, 99.0f);
    EXPECT_EQ(PlayerData::Diamond(), 7); // nothing before the answer
    // The host's own answer is delivered before the extra message is queued, so the extra one
    // meets a payment that has already been settled.
    host()->deliverAll();
    if (*c.extraReply) host()->send("PauchesComplete", c.extraReply);
    host()->deliverAll();
    frame();
    EXPECT_EQ(PlayerData::Diamond(), 7 + c.diamondsGained);
    EXPECT_EQ(PlayerData::m_playerHasBuy[0], c.flagAfter);
    EXPECT_EQ(shownOf(cell(view, 0), "img_double"), !c.flagAfter);
    // The broadcast that redraws the money goes out when diamonds came in, and must stay away
    // after a failure or a cancel.
    EXPECT_EQ(bus->count("Flush_Money") > 0, c.diamondsGained > 0);
    EXPECT_TRUE(PlayerData::m_pendingPayments.empty()); // every answer settles its payment
}

// The pack holds 60 diamonds, or 120 while its first-purchase flag is false. A failure leaves that
// flag false, so the doubling is still there for a later try. Once an answer has settled the
// payment, a further "0,1" finds nothing to pay, whether the first answer was a success or a
// refusal.
INSTANTIATE_TEST_SUITE_P(
    Replies, ShopReplies,
    ::testing::Values(ReplyCase{"FirstPurchaseDoubles", false, 1, "", 120, true},
                      ReplyCase{"LaterPurchasePaysOnce", true, 1, "", 60, true},
                      ReplyCase{"FailureGrantsNothing", false, 0, "", 0, false},
                      ReplyCase{"CancelCodeGrantsNothing", false, 2, "", 0, false},
                      ReplyCase{"RepeatedReplyPaysOnce", true, 1, "0,1", 60, true},
                      ReplyCase{"SuccessAfterFailureIsUnasked", false, 0, "0,1", 0, false},
                      ReplyCase{"GarbageAfterwardsIsDropped", true, 1, "0;1", 60, true},
                      ReplyCase{"UnknownPackIsIgnored", true, 1, "99,1", 60, true}),
    [](const auto& p) { return std::string(p.param.name); });

class ShopGarbage : public ShopsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShopGarbage, AMalformedAnswerNeverPaysAndLeavesThePaymentOpen) {
    // The host keeps silent by itself, so the malformed text is the first answer the open payment
    // meets.
    host()->m_answerPurchases = false;
    ShopView* view = openShop();
    tapOn(cell(view, 0), "btn_buy");
    host()->send("PauchesComplete", GetParam());
    host()->deliverAll();
    EXPECT_EQ(PlayerData::Diamond(), 0);
    // A text that cannot be read must not settle the payment either; dropping it here would leave
    // the real answer below with nothing to pay.
    EXPECT_EQ(PurchaseService::pendingFor(0), 1);
    host()->send("PauchesComplete", "0,1"); // the real answer still pays
    host()->deliverAll();
    EXPECT_EQ(PlayerData::Diamond(), 120);
}

// A readable answer is a pack id, a result and optionally an order, split by commas. The texts
// lack a field, leave one empty, or put a letter or a blank where it does not belong; "0,1," fails
// because a third field that is announced must not be empty.
INSTANTIATE_TEST_SUITE_P(Texts, ShopGarbage, ::testing::Values("", "0", "0,", ",1", "a,1", "0,1,", "0,1,a b", "0 ,1", "0,1x"));

// A success text alone is no proof of a purchase: with no pending payment on record, neither pack
// 0 nor the gift pack may pay, and the first-purchase flag must stay as it was.
TEST_F(ShopsTest, AnAnswerWithoutAPaymentPaysNothing) {
    ShopView* view = openShop();
    ASSERT_NE(view, nullptr);
    host()->send("PauchesComplete", "0,1");
    host()->send("PauchesComplete", "2,1"); // the gift pack, not sold here
    host()->deliverAll();
    EXPECT_EQ(PlayerData::Diamond(), 0);
    EXPECT_FALSE(PlayerData::m_playerHasBuy[0]);
}

// Two payments are left open, one for pack 5 and one for pack 0, and broadcasts claiming success
// are then sent over the bus. They may neither credit diamonds nor settle or consume a payment,
// since that is left to the host's own message.
TEST_F(ShopsTest, NothingOnTheBusGrantsAndAStoreKeyNamesNoPack) {
    ShopView* view = openShop();
    // The long delay keeps pack 5's answer queued in the host until deliverAll hands it over near
    // the end.
    host()->m_purchaseDelay = 1000;
    tapOn(cell(view, 1), "btn_buy"); // pack 5, answered below by hand
    wait(ShopView::kStoreAnswerSeconds + 0.5f); // the shop stops waiting for it
    // Switched off only after pack 5's answer was queued, so that one still comes, while the
    // payment for pack 0 stays unanswered.
    host()->m_answerPurchases = false;
    tapOn(cell(view, 0), "btn_buy");
    host()->clearCalls();
    auto send = [](auto fill) {
        zorv::DataBundle* db = zorv::DataBundle::getDefaultBundle();
        fill(db);
        zorv::BroadcastCenter::BoradCast(BaseData::BROADCAST_PauchesComplete, db);
    };
    zorv::BroadcastCenter::BoradCast(BaseData::BROADCAST_PauchesComplete); // no bundle at all
    send([](zorv::DataBundle* db) {
        db->setValue("success", true);
        db->setValue("shopid", 0);
    });
    send([](zorv::DataBundle* db) {
        db->setValue("success", true);
        db->setValue("shopid", 0);
        // Even with a store key in the bundle, the broadcast must not be taken for an answer from
        // the store.
        db->setValue("sku", std::string("sku.120"));
    });
    EXPECT_EQ(PlayerData::Diamond(), 0); // only the host's answer pays
    EXPECT_EQ(PurchaseService::pendingFor(0), 1);
    EXPECT_EQ(PurchaseService::pendingFor(5), 1);
    EXPECT_TRUE(hostCalls("consumePurchase").empty());
    // Pack 5 was tapped first, so its payment is at the front. The id is copied now because the
    // answer removes the entry.
    const std::string order5 = PlayerData::m_pendingPayments.front().m_orderId;
    host()->deliverAll(); // pack 5's answer: its first amount, under its own id
    EXPECT_EQ(PlayerData::Diamond(), 100);
    EXPECT_FALSE(PlayerData::m_playerHasBuy[0]);
    EXPECT_EQ(hostCalls("consumePurchase"), std::vector<std::string>{"5|" + order5});
    EXPECT_NE(view, nullptr);
}

// The grant must not depend on an open screen. The shop is closed with a payment outstanding, the
// answer pays the doubled 120 and raises a notice, and two repeats after reopening find no payment
// left.
TEST_F(ShopsTest, AnAnswerAfterTheShopClosedPaysAtOnceAndASecondOneNothing) {
    host()->m_answerPurchases = false;
    ShopView* view = openShop();
    tapOn(cell(view, 0), "btn_buy");
    tap(view, "btn_close");
    wait(1.0f);
    // The closing has to be complete before the answer is sent, or the open shop could be what
    // handles it.
    ASSERT_EQ(engine::GameObject::findGlobal("ShopView(Clone)"), nullptr);
    host()->send("PauchesComplete", "0,1");
    host()->deliverAll(); // nobody listens on the bus
    EXPECT_EQ(PlayerData::Diamond(), 120);
    EXPECT_TRUE(PlayerData::m_playerHasBuy[0]);
    EXPECT_GT(bus->count("Flush_Money"), 0u); // the title bar redraws
    frame();
    engine::GameObject* notice = engine::GameObject::findGlobal("WaringView(Clone)");
    ASSERT_NE(notice, nullptr) << "the player is told what came";
    EXPECT_EQ(textOf(notice, "Panel/bg/Text"), "Your purchase has arrived: 120 diamonds");
    engine::GameObject::destroy(notice);
    view = openShop();
    // The flag was set while no shop existed, so the reopened page has to read it afresh to hide
    // the badge.
    EXPECT_FALSE(shownOf(cell(view, 0), "img_double"));
    host()->send("PauchesComplete", "0,1");
    host()->send("PauchesComplete", "0,1");
    host()->deliverAll();
    EXPECT_EQ(PlayerData::Diamond(), 120);
}

// ---- Waiting for the store's answer ----

using StoreMode = zorv::SimulatedHost::StoreMode;

// One way a store can behave, with what the player sees at the time limit and owns at the end. The
// two are separate because a late success first times out and still pays.
struct WaitCase {
    const char* name;
    StoreMode mode;
    bool timesOut;      // the shop gives up waiting and tells the player
    int diamondsGained; // once the store has said all it will
};

// Game time with the store's clock running, as the platform services run it each frame.
void play(float seconds) {
    // Sixty steps a second, rounded to the nearest whole step, so play(1.0f) runs 60. The host
    // moves before the engine in each step, so an answer that falls due is already in when that
    // frame runs.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
        zorv::Common::MobileMethd::simulatedHost()->update(1.0f / 60);
        engine::Engine::tick(1.0f / 60);
    }
}

class ShopWaits : public ShopsTest, public ::testing::WithParamInterface<WaitCase> {};

// Checks the shop at three moments: right after the tap, just past the time limit, and 15 seconds
// later. Giving up waiting frees the buttons and hides the progress indicator, but must not forget
// the payment.
TEST_P(ShopWaits, TheStoreHoldsTheShopOnlyUntilItAnswersOrTimesOut) {
    const WaitCase& c = GetParam();
    host()->m_storeMode = c.mode;
    // Ten seconds past the limit lies between the two stretches played below: the first ends 0.5
    // seconds after the limit, the second 15.5 seconds after it.
    host()->m_lateDelay = ShopView::kStoreAnswerSeconds + 10;
    ShopView* view = openShop();
    tapOn(cell(view, 0), "btn_buy");
    EXPECT_TRUE(host()->progressShown());
    EXPECT_TRUE(view->waitingForStore());
    EXPECT_FALSE(canTap(cell(view, 0), "btn_buy"));
    EXPECT_FALSE(canTap(cell(view, 1), "btn_buy")) << "one payment at a time in front of the store";
    // Calling the purchase directly skips the greyed button, so this checks the shop's own guard:
    // the host must still have seen one "pay".
    view->buyShopItem(*GameData::m_rechargeItemDatas.find(5)); // even past the buttons
    EXPECT_EQ(hostCalls("pay").size(), 1u);

    play(ShopView::kStoreAnswerSeconds + 0.5f);
    EXPECT_EQ(view->waitingForStore(), false);
    EXPECT_FALSE(host()->progressShown());
    EXPECT_TRUE(canTap(cell(view, 0), "btn_buy"));
    EXPECT_TRUE(canTap(cell(view, 1), "btn_buy"));
    auto* notice = engine::GameObject::findGlobal("WaringView(Clone)");
    EXPECT_EQ(notice != nullptr, c.timesOut);
    if (notice) {
        EXPECT_EQ(textOf(notice, "Panel/bg/Text"), GameData::getMsgByKey("key_pay_waiting"));
    }
    EXPECT_EQ(PurchaseService::pendingFor(0), c.timesOut ? 1 : 0) << "a payment the shop gave up on stays recorded";

    play(15);
    EXPECT_EQ(PlayerData::Diamond(), c.diamondsGained);
    // A late answer has settled its payment by now. A store that stays silent gives no ground for
    // dropping it, so that payment is still pending.
    EXPECT_EQ(PurchaseService::pendingFor(0), c.mode == StoreMode::Never ? 1 : 0);
    // A purchase is consumed with the store once its diamonds are credited; after a refusal or
    // silence there is nothing to consume.
    EXPECT_EQ(hostCalls("consumePurchase").empty(), c.diamondsGained == 0);
    EXPECT_TRUE(host()->book().empty()) << "whatever the store took is credited";
    // The count is still one after the time-out, so the shop does not ask for the money a second
    // time by itself.
    EXPECT_EQ(hostCalls("pay").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, ShopWaits,
    ::testing::Values(WaitCase{"AnsweredInTime", StoreMode::Confirm, false, 120},
                      WaitCase{"Refused", StoreMode::Refuse, false, 0},
                      WaitCase{"AnsweredTwice", StoreMode::Twice, false, 120},
                      WaitCase{"AnsweredAfterTheTimeOut", StoreMode::Late, true, 120},
                      WaitCase{"NeverAnswered", StoreMode::Never, true, 0}),
    [](const auto& p) { return std::string(p.param.name); });

// The payment is found by asking the store when the shop reopens, well before its delayed answer
// is due. That answer still comes later and must not pay again: 120 stays 120.
TEST_F(ShopsTest, ALateAnswerPaysOnceWithTheShopClosedOrReopened) {
    host()->m_storeMode = StoreMode::Late;
    host()->m_lateDelay = ShopView::kStoreAnswerSeconds + 10;
    ShopView* view = openShop();
    tapOn(cell(view, 0), "btn_buy");
    tap(view, "btn_close");
    play(1.0f);
    EXPECT_FALSE(host()->progressShown()) << "the indicator goes with the shop";
    view = openShop();
    EXPECT_FALSE(view->waitingForStore());
    EXPECT_TRUE(canTap(cell(view, 0), "btn_buy"));
    EXPECT_EQ(PlayerData::Diamond(), 120) << "the store, asked as the shop opens, has taken it";
    // Together with the second already played this passes the late answer's due time, so the
    // repeat has been delivered when the balance is compared again.
    play(ShopView::kStoreAnswerSeconds + 10);
    EXPECT_EQ(PlayerData::Diamond(), 120);
    EXPECT_FALSE(shownOf(cell(view, 0), "img_double"));
    EXPECT_EQ(engine::GameObject::findGlobal("WaringView(Clone)"), nullptr)
        << "no time-out in a shop that did not wait, and an open shop shows the grant itself";
}

// ---- Orders: each answer settles its own payment ----

TEST_F(ShopsTest, APaymentTheStoreNeverTookIsDroppedWhenTheShopOpensAndTheNextIsPaidOnce) {
    // The first payment is left pending by a store that does not answer. If it survived the
    // reopening, the doubled answer to the second purchase could settle both and pay twice.
    host()->m_storeMode = StoreMode::Never;
    ShopView* view = openShop();
    tapOn(cell(view, 0), "btn_buy");
    play(ShopView::kStoreAnswerSeconds + 0.5f);
    tap(view, "btn_close");
    play(1.0f);
    ASSERT_EQ(PurchaseService::pendingFor(0), 1);

    host()->m_storeMode = StoreMode::Twice; // a store that delivers its answer again
    view = openShop();
    EXPECT_EQ(PurchaseService::pendingFor(0), 0) << "asked of the store, which never took it";
    // One query for the one payment left over; the first opening had nothing pending to ask about.
    EXPECT_EQ(hostCalls("queryPurchase").size(), 1u);
    tapOn(cell(view, 0), "btn_buy");
    play(5);
    EXPECT_EQ(PlayerData::Diamond(), 120) << "one payment: one pack, doubled as the first purchase";
    EXPECT_TRUE(PlayerData::m_pendingPayments.empty());
    EXPECT_TRUE(host()->book().empty());
}

// Two payments for the same pack are open at once, so the pack id cannot tell them apart and the
// order has to. An answer pays only if both its order and its pack fit a recorded payment.
TEST_F(ShopsTest, AnAnswerSettlesOnlyThePaymentOfItsOrder) {
    host()->m_answerPurchases = false;
    ShopView* view = openShop();
    tapOn(cell(view, 0), "btn_buy"); // given up on below
    play(ShopView::kStoreAnswerSeconds + 0.5f);
    tapOn(cell(view, 0), "btn_buy"); // waited for
    ASSERT_EQ(PlayerData::m_pendingPayments.size(), 2u);
    const std::string first = PlayerData::m_pendingPayments[0].m_orderId;
    const std::string second = PlayerData::m_pendingPayments[1].m_orderId;
    EXPECT_NE(first, second);

    host()->send("PauchesComplete", "0,1,an-order-never-made");
    host()->send("PauchesComplete", "5,1," + second); // its order, another pack
    // An update of zero seconds delivers the queued messages without moving any clock, so the
    // shop's wait cannot run out here and the check below sees the effect of the answers alone.
    host()->update(0);
    EXPECT_EQ(PlayerData::Diamond(), 0);
    EXPECT_EQ(PlayerData::m_pendingPayments.size(), 2u);
    EXPECT_TRUE(view->waitingForStore());

    host()->send("PauchesComplete", "0,1," + second);
    host()->update(0);
    EXPECT_EQ(PlayerData::Diamond(), 120);
    ASSERT_EQ(PlayerData::m_pendingPayments.size(), 1u);
    EXPECT_EQ(PlayerData::m_pendingPayments[0].m_orderId, first) << "the older payment still waits for its own answer";
    EXPECT_FALSE(view->waitingForStore());
    // The two answers that matched no payment were consumed as well, in the order they came,
    // though neither paid anything.
    EXPECT_EQ(hostCalls("consumePurchase"), (std::vector<std::string>{"0|an-order-never-made", "5|" + second,
                                                                      "0|" + second}));

    host()->send("PauchesComplete", "0,1," + second); // delivered again
    // A refusal settles the older payment without diamonds. The repeat before it finds its order
    // already gone, so the balance stays at 120.
    host()->send("PauchesComplete", "0,0," + first);
    host()->update(0);
    EXPECT_EQ(PlayerData::Diamond(), 120);
    EXPECT_TRUE(PlayerData::m_pendingPayments.empty());
}

// A store whose payment is still going through (a phone's pending purchase).
class StillPayingStore : public zorv::SimulatedHost {
public:
    // The base call runs first, so the simulated store still handles the request as usual; only
    // the result of "queryPurchase" is replaced, to say that the order is still being paid.
    int callStatic(const std::string& method, const std::vector<zorv::HostArg>& args) override {
        const int result = SimulatedHost::callStatic(method, args);
        return method == "queryPurchase" ? zorv::Common::MobileMethd::kOrderPaying : result;
    }
};

// "Still paying" is neither success nor failure, so asking the store must leave the payment alone.
// Dropping it would leave the answer that arrives afterwards with nothing to pay.
TEST_F(ShopsTest, APaymentTheStoreIsStillTakingKeepsWaitingForItsAnswer) {
    auto store = std::make_shared<StillPayingStore>();
    store->m_answerPurchases = false;
    // The store is put in place before the shop opens, so that the purchase and the later queries
    // all reach it.
    zorv::Common::MobileMethd::setHost(store);
    ShopView* view = openShop();
    tapOn(cell(view, 0), "btn_buy");
    tap(view, "btn_close");
    play(1.0f);
    openShop();
    // The service's start is run on top of the reopening; after both, the one payment must still
    // be on record.
    PurchaseService::start();
    EXPECT_EQ(PurchaseService::pendingFor(0), 1);
    const std::string order = PlayerData::m_pendingPayments[0].m_orderId;
    store->send("PauchesComplete", "0,1," + order);
    store->update(0);
    EXPECT_EQ(PlayerData::Diamond(), 120);
    // Takes this test's own store out again, so that it does not stay on as the host.
    zorv::Common::MobileMethd::setHost(nullptr);
}

TEST_F(ShopsTest, AnAnswerForAnotherPackDoesNotEndTheWait) {
    // Keeps the host's own answers far beyond the time played, so that the texts sent by hand are
    // the ones that arrive.
    host()->m_purchaseDelay = 1000;
    ShopView* view = openShop();
    tapOn(cell(view, 1), "btn_buy");                // pack 5, given up on
    play(ShopView::kStoreAnswerSeconds + 0.5f);
    tapOn(cell(view, 0), "btn_buy");                // pack 0, waited for
    host()->send("PauchesComplete", "5,1");         // the earlier payment's answer
    host()->update(0);
    EXPECT_EQ(PlayerData::Diamond(), 100);
    // Pack 5's answer pays its 100 diamonds at once, but the shop is waiting for pack 0, so the
    // wait and the progress indicator must both go on until that pack's refusal.
    EXPECT_TRUE(view->waitingForStore());
    EXPECT_TRUE(host()->progressShown());
    host()->send("PauchesComplete", "0,0");
    host()->update(0);
    EXPECT_FALSE(view->waitingForStore());
    EXPECT_FALSE(host()->progressShown());
    EXPECT_EQ(PlayerData::Diamond(), 100);
}

// The payment must be saved before the store is asked. If the save fails, the tap must leave
// neither a "pay" call nor a pending entry, and the player gets a notice instead.
TEST_F(ShopsTest, APaymentThatCannotBeRecordedIsNotTaken) {
    PlayerData::completeTeach(zorv::Common::step_catCompound); // a player whose progress is saved
    engine::Files::setBeforeRenameHook([](const std::string&, const std::string&) { return false; }); // disk full
    engine::LogCapture logs;
    ShopView* view = openShop();
    tapOn(cell(view, 0), "btn_buy");
    EXPECT_TRUE(hostCalls("pay").empty()) << "the store is not asked for a payment the game could lose";
    EXPECT_TRUE(PlayerData::m_pendingPayments.empty());
    frame();
    EXPECT_NE(engine::GameObject::findGlobal("WaringView(Clone)"), nullptr) << "the player is told";
    // With the hook gone saving works again, and the same button must then lead to a normal
    // payment: the failed try has not left the shop stuck waiting.
    engine::Files::setBeforeRenameHook(nullptr);
    tapOn(cell(view, 0), "btn_buy");
    EXPECT_EQ(hostCalls("pay").size(), 1u);
    EXPECT_EQ(PurchaseService::pendingFor(0), 1);
}

// In the editor the purchase is granted inside the tap, with no host involved. All of the pack's
// amounts count here, 120 together, against the 100 that a host answer pays for the same pack.
TEST_F(ShopsTest, TheEditorGrantsEveryAmountAtOnceWithoutTheHost) {
    engine::Application::setPlatform(engine::RuntimePlatform::LinuxEditor);
    // Gives pack 5 an open first-purchase flag, so the first tap doubles: 2 x 120 = 240. The
    // second tap adds the plain 120 and makes 360.
    PlayerData::m_playerHasBuy[5] = false;
    ShopView* view = openShop();
    tapOn(cell(view, 1), "btn_buy");
    EXPECT_TRUE(hostCalls("pay").empty());
    EXPECT_EQ(PlayerData::Diamond(), 240);
    EXPECT_TRUE(PlayerData::m_playerHasBuy[5]);
    EXPECT_NE(engine::GameObject::findGlobal("effectItem(Clone)"), nullptr); // the burst flies to the title
    tapOn(cell(view, 1), "btn_buy");
    EXPECT_EQ(PlayerData::Diamond(), 360);
}

// ---- Boosters ----

TEST_F(ShopsTest, BuyingABoosterPaysItsCurrencyAndRebuildsThePage) {
    // 25 diamonds cover prop 101 at 20 but not prop 102 at 30, and 600 gold cover prop 100 at 500.
    // The purchases leave 5 diamonds and 100 gold.
    PlayerData::setDiamond(25);
    PlayerData::setGold(600);
    ShopView* view = openShop();
    tap(view, "btn_prop");
    EXPECT_TRUE(canTap(propCell(view, 101), "btn_buy"));  // 20 diamonds
    EXPECT_FALSE(canTap(propCell(view, 102), "btn_buy")); // 30 diamonds
    EXPECT_EQ(textOf(propCell(view, 102), "btn_buy/Text"), "30");
    EXPECT_EQ(spriteOf(propCell(view, 100), "btn_buy/Image"), "ui/common/battle_gold_1");
    tapOn(propCell(view, 101), "btn_buy");
    EXPECT_EQ(PlayerData::Diamond(), 5);
    EXPECT_EQ(PlayerData::getPropNum(101), 1);
    // The cell is looked up again after the purchase, because the page was rebuilt and an earlier
    // pointer may belong to a cell that is gone.
    EXPECT_EQ(textOf(propCell(view, 101), "txt_num"), "1");
    EXPECT_FALSE(canTap(propCell(view, 101), "btn_buy")); // 5 left
    EXPECT_EQ(hostCalls("onPurchase"), std::vector<std::string>{"Prop_type_fiveTimesGold|1|"});
    EXPECT_GT(bus->count("Flush_Money"), 0u);
    tapOn(propCell(view, 100), "btn_buy");
    EXPECT_EQ(PlayerData::Gold(), 100);
    EXPECT_EQ(PlayerData::getPropNum(100), 1);
}

TEST_F(ShopsTest, ATapAfterThePurseShrankBuysNothing) {
    PlayerData::setDiamond(20);
    ShopView* view = openShop();
    tap(view, "btn_prop");
    // Shows that the button was lit when drawn, so the refusal below comes from the check made at
    // the tap and not from a page that was grey all along.
    ASSERT_TRUE(canTap(propCell(view, 101), "btn_buy"));
    PlayerData::setDiamond(5); // spent elsewhere while the page stood
    engine::GameObject* stale = propCell(view, 101)->find("btn_buy");
    stale->getComponent<engine::Button>()->onClick().invoke();
    EXPECT_EQ(PlayerData::Diamond(), 5);
    EXPECT_EQ(PlayerData::getPropNum(101), 0);
    // The refused tap also brings the page up to date: at 5 diamonds the button for the 20-diamond
    // booster is now grey.
    EXPECT_FALSE(canTap(propCell(view, 101), "btn_buy"));
}

TEST_F(ShopsTest, ABoosterUsedFromTheShopRunsOnTheBoosterClock) {
    // Two are held, so one remains after the use. That separates "cannot use because it is
    // running" from "cannot use because none is left".
    PlayerData::addProp(100, 2);
    ShopView* view = openShop();
    tap(view, "btn_prop");
    engine::GameObject* c = propCell(view, 100);
    EXPECT_EQ(textOf(c, "txt_tip"), msg("key_stay"));
    EXPECT_EQ(textOf(c, "txt_time"), zorv::Global::GetTime1(300));
    EXPECT_EQ(textOf(c, "btn_use/Text"), msg("key_use"));
    tapOn(c, "btn_use");
    EXPECT_EQ(PlayerData::getPropNum(100), 1);
    EXPECT_FLOAT_EQ(PlayerData::getPropBufExistTime(Prop_type_doubleGold), 300);
    EXPECT_EQ(hostCalls("onUse"), std::vector<std::string>{"Prop_type_doubleGold|1"});
    c = propCell(view, 100);
    EXPECT_EQ(textOf(c, "txt_tip"), msg("key_remain"));
    EXPECT_EQ(textOf(c, "btn_use/Text"), msg("key_using"));
    EXPECT_FALSE(canTap(c, "btn_use")); // running: not again, although one more is held
    PlayerData::propUsedUpdate(120);
    // Tapping the page button again redraws the cells, so the text shows the time left now: 300 -
    // 120 = 180 seconds.
    tap(view, "btn_prop");
    EXPECT_EQ(textOf(propCell(view, 100), "txt_time"), zorv::Global::GetTime1(180));
    // Uses up the remaining 180 seconds exactly; at zero the booster must count as ended, and the
    // spare one can be used.
    PlayerData::propUsedUpdate(180);
    EXPECT_FALSE(PlayerData::existPropBuf(Prop_type_doubleGold));
    tap(view, "btn_prop");
    EXPECT_TRUE(canTap(propCell(view, 100), "btn_use"));
    EXPECT_FALSE(canTap(propCell(view, 101), "btn_use")); // none held
}

TEST_F(ShopsTest, PermanentBoostersShowNoClock) {
    ShopView* view = openShop();
    tap(view, "btn_prop");
    engine::GameObject* journey = propCell(view, 105);
    EXPECT_EQ(textOf(journey, "txt_tip"), msg("key_current"));
    EXPECT_EQ(textOf(journey, "txt_time"), "0%") << "no boost running: nothing is taken off, and no minus sign says so";
    EXPECT_FALSE(shownOf(journey, "btn_use"));
    // Starts the boost directly, without a purchase, so that the same cell can be seen with and
    // without its effect.
    PlayerData::addPropBufExistTime(Prop_type_journeyTime, 60);
    tap(view, "btn_prop");
    EXPECT_EQ(textOf(propCell(view, 105), "txt_time"), "-50%");
    engine::GameObject* discount = propCell(view, 106);
    for (const char* path : {"txt_tip", "txt_time", "btn_use"}) EXPECT_FALSE(shownOf(discount, path)) << path;
}

TEST_F(ShopsTest, TheDiscountCouponWaitsADayBetweenPurchases) {
    PlayerData::setDiamond(200);
    // Two days back, so the coupon is on sale when the page opens and the first tap goes through,
    // taking 70 of the 200 diamonds.
    PlayerData::m_lastDiscountTime = m_clock->now().addSeconds(-2 * 86400.0);
    ShopView* view = openShop();
    tap(view, "btn_prop");
    EXPECT_FLOAT_EQ(propCell(view, 106)->find("btn_buy/Text")->transform().localPosition().x, 12);
    tapOn(propCell(view, 106), "btn_buy");
    EXPECT_EQ(PlayerData::Diamond(), 130);
    engine::GameObject* c = propCell(view, 106);
    EXPECT_EQ(textOf(c, "btn_buy/Text"), "24:00:00");
    // The text stands at 12 while it is a price beside the currency icon, and moves to 0 for the
    // countdown, when the icon is hidden.
    EXPECT_FLOAT_EQ(c->find("btn_buy/Text")->transform().localPosition().x, 0);
    EXPECT_FALSE(shownOf(c, "btn_buy/Image"));
    EXPECT_FALSE(canTap(c, "btn_buy"));
    c->find("btn_buy")->getComponent<engine::Button>()->onClick().invoke(); // a tap that slips through
    EXPECT_EQ(PlayerData::Diamond(), 130);
    EXPECT_EQ(PlayerData::getPropNum(106), 1);
    // The countdown follows the injected clock, while the frames played next only give the view
    // time to refresh: 1.1 seconds of frames take exactly one second off the text.
    m_clock->advance(1);
    wait(1.1f);
    EXPECT_EQ(textOf(propCell(view, 106), "btn_buy/Text"), "23:59:59");
    // Another whole day makes a day and a second since the purchase, so the wait is over at the
    // next refresh.
    m_clock->advance(86400);
    wait(1.1f);
    c = propCell(view, 106);
    // With no countdown left the view stops its periodic refresh, and the cell goes back to a lit
    // button with the price of 70.
    EXPECT_FALSE(view->needUpdate);
    EXPECT_TRUE(canTap(c, "btn_buy"));
    EXPECT_EQ(textOf(c, "btn_buy/Text"), "70");
}

} // namespace
} // namespace shopstest
