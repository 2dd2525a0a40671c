/*
 * Tests the bridge between the game and its host in both directions, using a simulated host.
 * Outgoing operations are compared with the method names and arguments the host recorded. Incoming
 * messages are routed to the object named by messageReceiver(), so a case creates a Receiver there
 * before any message is due. The store cases follow a purchase from Pauches through its answer to
 * PauchesConsumed, moving time with update() or flushing the waiting answers with deliverAll().
 * Purchases not yet credited are kept in a book file, through which a second host object can play
 * the next run of the game.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/component.h"
#include "engine/files.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include <cstdio>
#include <memory>
#include <unistd.h>

#include "platform_fixture.h"

using zorv::HostArg;
using zorv::Common::MobileMethd;

namespace test {
namespace {

// One row of the outgoing table. The operation is wrapped in a function because the rows are built
// before a test's fixture, and with it the host, is set up.
struct Outgoing {
    const char* name;
    std::function<void()> call;
    std::string method;
    std::vector<HostArg> args;
};

// PlatformTest is already a test class, so the parameter comes from WithParamInterface;
// TestWithParam would add a second test base.
class MobileMethdCalls : public PlatformTest, public ::testing::WithParamInterface<Outgoing> {};

TEST_P(MobileMethdCalls, EachOperationCallsItsHostMethodWithItsArguments) {
    GetParam().call();
    // Stops the case unless there was exactly one call, which also makes the index 0 below valid.
    ASSERT_EQ(host->calls().size(), 1u);
    EXPECT_EQ(host->calls()[0].method, GetParam().method);
    EXPECT_EQ(host->calls()[0].args, GetParam().args);
}

// The method names are the exact text the host receives, odd spellings included, and they need not
// match the operation: EventLevel sends tdSetLevel. Strings are written as std::string so that a
// HostArg is made from a string and not from a char pointer. An empty parameter is still passed
// on, as onEventEmptyParam shows, and showProgress supplies its own "loading..." text.
INSTANTIATE_TEST_SUITE_P(
    Table, MobileMethdCalls,
    ::testing::Values(
        Outgoing{"GameLauched", [] { MobileMethd::GameLauched(); }, MobileMethd::kGameLaunchedMethod, {}},
        Outgoing{"onEvent", [] { MobileMethd::onEvent("tap_continue", "param,1"); }, "tdEvent",
                 {std::string("tap_continue"), std::string("param,1")}},
        Outgoing{"onEventEmptyParam", [] { MobileMethd::onEvent("level", ""); }, "tdEvent",
                 {std::string("level"), std::string("")}},
        Outgoing{"onPurchase", [] { MobileMethd::onPurchase("prop_gold", 1, 2.5f); }, "onPurchase",
                 {std::string("prop_gold"), 1, 2.5f}},
        Outgoing{"onUse", [] { MobileMethd::onUse("prop_gold", 1); }, "onUse", {std::string("prop_gold"), 1}},
        Outgoing{"onTdReward", [] { MobileMethd::onTdReward("ads_reward", 10); }, "onTdReward",
                 {std::string("ads_reward"), 10}},
        Outgoing{"showMobileToast", [] { MobileMethd::showMobileToast("Success"); }, "showToast",
                 {std::string("Success")}},
        Outgoing{"Pauches", [] { MobileMethd::Pauches(3, "gem_60", "60 gems", 0.99f, 0, "order-1"); }, "pay",
                 {3, std::string("gem_60"), std::string("60 gems"), 0.99f, 0, std::string("order-1")}},
        Outgoing{"PauchesConsumed", [] { MobileMethd::PauchesConsumed(3, "order-1"); }, "consumePurchase",
                 {3, std::string("order-1")}},
        Outgoing{"queryPurchase", [] { MobileMethd::queryPurchase(3, "order-1"); }, "queryPurchase",
                 {3, std::string("order-1")}},
        Outgoing{"Rate", [] { MobileMethd::Rate(); }, "Rate", {}},
        Outgoing{"toWeb", [] { MobileMethd::toWeb("https://example.invalid/page"); }, "toWebView",
                 {std::string("https://example.invalid/page")}},
        Outgoing{"showProgress", [] { MobileMethd::showProgress(); }, "showProgress", {std::string("loading...")}},
        Outgoing{"DisProgress", [] { MobileMethd::DisProgress(); }, "dissMissProgress", {}},
        Outgoing{"EventLevel", [] { MobileMethd::EventLevel(5); }, "tdSetLevel", {5}},
        Outgoing{"onMissionFaild", [] { MobileMethd::onMissionFaild("3", "time"); }, "onMissionFaild",
                 {std::string("3"), std::string("time")}},
        Outgoing{"toGooglePlay", [] { MobileMethd::toGooglePlay("pkg"); }, "toGooglePlay", {std::string("pkg")}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PlatformTest, QueryMethodsCompareTheHostResultWithOne) {
    // With no result set the answer is already false, so an ad is not offered by default.
    EXPECT_FALSE(MobileMethd::isAdsReady("any"));
    host->setResult("canShowVedioAds", 1);
    EXPECT_TRUE(MobileMethd::isAdsReady("any"));
    // Any result other than 1 counts as no, so 2 does not pass as true.
    host->setResult("isInstallGame", 2);
    EXPECT_FALSE(MobileMethd::isInstallGame("pkg"));
}

// One text and what it should parse to. The last three fields are compared only if valid is true,
// so in refused rows they are mere fillers.
struct PurchaseText {
    std::string text;
    bool valid;
    int shopId;
    bool success;
    std::string orderId;
};

class PurchaseTexts : public PlatformTest, public ::testing::WithParamInterface<PurchaseText> {};

TEST_P(PurchaseTexts, TwoIntegersAndAnOptionalOrderJoinedByCommasAreAResult) {
    auto r = MobileMethd::parsePurchaseResult(GetParam().text);
    ASSERT_EQ(r.has_value(), GetParam().valid) << GetParam().text;
    // For a refused text the check above was the whole test, and there is no result to read.
    if (!r) return;
    EXPECT_EQ(r->shopId, GetParam().shopId);
    EXPECT_EQ(r->success(), GetParam().success);
    EXPECT_EQ(r->orderId, GetParam().orderId);
}

// 36 characters with hyphens, well within the longest order the table accepts.
const std::string kOrder = "0f1e2d3c-4b5a-4978-8877-665544332211";
// Success means exactly 1: the codes 0, 2 and -1 parse but count as not successful. Both numbers
// are required and take no leading space, and 99999999999 is refused because it does not fit a
// 32-bit int. The order may be left out, but a comma promising one must be followed by it, so
// "12,1," fails. It can have 64 characters but not 65, and a space, a comma or a newline in it
// spoils the whole text.
INSTANTIATE_TEST_SUITE_P(
    Table, PurchaseTexts,
    ::testing::Values(PurchaseText{"12,1", true, 12, true, ""}, PurchaseText{"12,0", true, 12, false, ""},
                      PurchaseText{"12,2", true, 12, false, ""}, PurchaseText{"12,-1", true, 12, false, ""},
                      PurchaseText{"abc", false, 0, false, ""}, PurchaseText{"12", false, 0, false, ""},
                      PurchaseText{"12,x", false, 0, false, ""}, PurchaseText{",1", false, 0, false, ""},
                      PurchaseText{"12,", false, 0, false, ""}, PurchaseText{" 12,1", false, 0, false, ""},
                      PurchaseText{"99999999999,1", false, 0, false, ""}, PurchaseText{"", false, 0, false, ""},
                      PurchaseText{"12,1," + kOrder, true, 12, true, kOrder},
                      PurchaseText{"12,0,GPA.33:7_x", true, 12, false, "GPA.33:7_x"},
                      PurchaseText{"12,1,1", true, 12, true, "1"}, PurchaseText{"12,1,", false, 0, false, ""},
                      PurchaseText{"12,,abc", false, 0, false, ""}, PurchaseText{"12,1,a b", false, 0, false, ""},
                      PurchaseText{"12,1,a,b", false, 0, false, ""}, PurchaseText{"12,1,a\n", false, 0, false, ""},
                      PurchaseText{"12,1," + std::string(64, 'a'), true, 12, true, std::string(64, 'a')},
                      PurchaseText{"12,1," + std::string(65, 'a'), false, 0, false, ""}));

// Stands in for the main camera: writes down what the host sent it.
class Receiver : public engine::Component {
public:
    std::vector<std::string> got;
    // The methods are registered on creation, so messages can be sent as soon as addComponent has
    // returned.
    void onCreate() override {
        // The payload arrives as std::any holding a std::string; the cast throws if it holds
        // another type. shareSuccess is registered without a parameter because its payload is not
        // used.
        registerMethod("PauchesComplete",
                       [this](const std::any& a) { got.push_back("purchase " + std::any_cast<std::string>(a)); });
        registerMethod("shareSuccess", [this] { got.push_back("share"); });
    }
};

TEST_F(PlatformTest, HostMessagesReachTheReceiverObjectByName) {
    auto* camera = engine::GameObject::create(MobileMethd::messageReceiver())->addComponent<Receiver>();
    MobileMethd::receiveHostMessage("PauchesComplete", "12,1");
    MobileMethd::receiveHostMessage("shareSuccess", "");
    EXPECT_EQ(camera->got, (std::vector<std::string>{"purchase 12,1", "share"}));
}

TEST_F(PlatformTest, MalformedPurchaseAndUnknownMessagesAreLoggedAndDropped) {
    auto* camera = engine::GameObject::create(MobileMethd::messageReceiver())->addComponent<Receiver>();
    engine::LogCapture log;
    for (const char* text : {"abc", "12", "12,x"}) MobileMethd::receiveHostMessage("PauchesComplete", text);
    MobileMethd::receiveHostMessage("grantEverything", "1");
    MobileMethd::receiveHostMessage("pauchesComplete", "12,1"); // names are exact
    EXPECT_TRUE(camera->got.empty());
    // One warning for each dropped message: three malformed purchases, one unknown name and one
    // name with the wrong capital. The last is dropped even though its payload is well formed.
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 5u);
}

TEST_F(PlatformTest, SimulatedHostAnswersAPurchaseAfterItsDelayOnTheFrameLoop) {
    auto* camera = engine::GameObject::create(MobileMethd::messageReceiver())->addComponent<Receiver>();
    host->m_purchaseDelay = 0.5f;
    MobileMethd::Pauches(7, "gem_300", "300 gems", 4.99f, 0);
    EXPECT_TRUE(camera->got.empty()); // never inside the call
    // 0.3 s is short of the 0.5 s delay; the second update brings the total to 0.6 s and releases
    // the answer.
    host->update(0.3f);
    EXPECT_TRUE(camera->got.empty());
    host->update(0.3f);
    EXPECT_EQ(camera->got, (std::vector<std::string>{"purchase 7,1"}));
}

TEST_F(PlatformTest, SimulatedHostCanRefuseAPurchaseAndTestsSendShares) {
    auto* camera = engine::GameObject::create(MobileMethd::messageReceiver())->addComponent<Receiver>();
    // This code becomes the second number of the answer, so pack 2 is answered with "2,0".
    host->m_purchaseResultCode = 0;
    MobileMethd::Pauches(2, "gem_60", "60 gems", 0.99f, 0);
    host->sendShareSuccess();
    // Hands over both waiting messages without moving the clock, the purchase before the share.
    host->deliverAll();
    EXPECT_EQ(camera->got, (std::vector<std::string>{"purchase 2,0", "share"}));
}

// The store modes a person can pick on the desktop ("host.store").
struct StoreCase {
    const char* name;
    zorv::SimulatedHost::StoreMode mode;
    std::vector<std::string> byOneSecond; // answers 1.1 s after the payment (the delay is 1 s)
    std::vector<std::string> byAMinute;
    std::size_t booked;                   // purchases the store holds until credited
};
class StoreModes : public PlatformTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(StoreModes, AnswerAsTheSettingSays) {
    auto* camera = engine::GameObject::create(MobileMethd::messageReceiver())->addComponent<Receiver>();
    host->m_storeMode = GetParam().mode;
    host->m_purchaseDelay = 1.0f;
    MobileMethd::Pauches(3, "gem_60", "60 gems", 0.99f, 0);
    host->update(1.1f);
    EXPECT_EQ(camera->got, GetParam().byOneSecond);
    // Brings the clock to 61.1 s. The receiver is not cleared in between, so the later list
    // contains the earlier answers too.
    for (int i = 0; i < 60; ++i) host->update(1.0f);
    EXPECT_EQ(camera->got, GetParam().byAMinute);
    EXPECT_EQ(host->book().size(), GetParam().booked);
    // Also called in the modes that booked nothing, where the book simply stays empty.
    MobileMethd::PauchesConsumed(3);
    EXPECT_TRUE(host->book().empty()) << "credited: never delivered again";
}

using Mode = zorv::SimulatedHost::StoreMode;
// The book counts purchases and not answers, so Twice delivers two messages but holds one entry.
// AfterRestart and Never are both silent for the whole minute and differ only in the book: the
// first holds a paid purchase for the next start, the second holds nothing.
INSTANTIATE_TEST_SUITE_P(Modes, StoreModes,
                         ::testing::Values(StoreCase{"Confirm", Mode::Confirm, {"purchase 3,1"}, {"purchase 3,1"}, 1},
                                           StoreCase{"Refuse", Mode::Refuse, {"purchase 3,0"}, {"purchase 3,0"}, 0},
                                           StoreCase{"Twice", Mode::Twice, {"purchase 3,1"},
                                                     {"purchase 3,1", "purchase 3,1"}, 1},
                                           StoreCase{"Late", Mode::Late, {}, {"purchase 3,1"}, 1},
                                           StoreCase{"AfterRestart", Mode::AfterRestart, {}, {}, 1},
                                           StoreCase{"Never", Mode::Never, {}, {}, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PlatformTest, TheStoreDeliversWhatWasNotCreditedAtTheNextStart) {
    // The process id keeps test runs going on at the same time from sharing a book.
    const std::string book = ::testing::TempDir() + "catracks_store_" + std::to_string(::getpid()) + ".book";
    // A book left behind under the same name would bring its purchases into this case.
    std::remove(book.c_str());
    host->setBookFile(book);
    host->m_storeMode = zorv::SimulatedHost::StoreMode::AfterRestart;
    MobileMethd::Pauches(3, "gem_60", "60 gems", 0.99f, 0);
    MobileMethd::Pauches(5, "gem_330", "330 gems", 4.99f, 0);
    // Settles pack 5, so pack 3 is the only one still owed when the next host reads the book.
    MobileMethd::PauchesConsumed(5);

    auto next = std::make_shared<zorv::SimulatedHost>(); // the next run of the game
    // The two hosts have nothing in common but this file, so what the second one knows must have
    // been saved by the first.
    next->setBookFile(book);
    MobileMethd::setHost(next);
    EXPECT_EQ(next->book(), std::vector<int>{3});
    auto* camera = engine::GameObject::create(MobileMethd::messageReceiver())->addComponent<Receiver>();
    // The game announces its start, as it would in a real run, before the waiting answers are
    // flushed.
    MobileMethd::GameLauched();
    next->deliverAll();
    EXPECT_EQ(camera->got, (std::vector<std::string>{"purchase 3,1"}));
    std::remove(book.c_str());
}

TEST_F(PlatformTest, TheStoreNamesEachOrderAndTellsWhatBecameOfIt) {
    const std::string book = ::testing::TempDir() + "catracks_orders_" + std::to_string(::getpid()) + ".book";
    // A book of an older store: pack ids alone, each a paid purchase without an order.
    ASSERT_TRUE(engine::Files::writeAtomic(book, std::string_view("4\n")));
    host->setBookFile(book);
    host->m_storeMode = zorv::SimulatedHost::StoreMode::Twice;
    auto* camera = engine::GameObject::create(MobileMethd::messageReceiver())->addComponent<Receiver>();
    MobileMethd::Pauches(3, "gem_60", "60 gems", 0.99f, 0, "order-a");
    // The mode counts at the moment of payment: order-b is lost, while order-a, paid under Twice,
    // still gets both of its answers below.
    host->m_storeMode = zorv::SimulatedHost::StoreMode::Never;
    MobileMethd::Pauches(3, "gem_60", "60 gems", 0.99f, 0, "order-b");
    host->deliverAll();
    // Both answers carry the same order, which lets a receiver recognise the second as a repeat
    // and not as another purchase.
    EXPECT_EQ(camera->got, (std::vector<std::string>{"purchase 3,1,order-a", "purchase 3,1,order-a"}));
    EXPECT_EQ(MobileMethd::queryPurchase(3, "order-a"), MobileMethd::kOrderPaid);
    EXPECT_EQ(MobileMethd::queryPurchase(3, "order-b"), 0) << "never taken";
    EXPECT_EQ(MobileMethd::queryPurchase(5, "order-a"), 0) << "an order of another pack";
    EXPECT_EQ(MobileMethd::queryPurchase(4, ""), MobileMethd::kOrderPaid) << "the older book's purchase";
    MobileMethd::PauchesConsumed(3, "order-a");
    // 0 is the reply for an order never taken, for one that belongs to another pack and for one
    // already credited. kOrderPaid therefore means paid and still to be credited.
    EXPECT_EQ(MobileMethd::queryPurchase(3, "order-a"), 0) << "credited";

    auto next = std::make_shared<zorv::SimulatedHost>(); // the next run: the book as it was left
    next->setBookFile(book);
    MobileMethd::setHost(next);
    // The older entry for pack 4 comes first and order-a second; order-b never entered the book.
    // The size is asserted because index 1 is read next.
    ASSERT_EQ(next->orders().size(), 2u);
    EXPECT_EQ(next->orders()[1].orderId, "order-a");
    // A credited order stays in the book with a mark, although it is no longer delivered.
    EXPECT_TRUE(next->orders()[1].credited);
    // The receiver still holds the two answers from the first run.
    camera->got.clear();
    MobileMethd::GameLauched();
    next->deliverAll();
    // Only the purchase from the older book is still owed. It was stored without an order, so its
    // answer has just the two numbers.
    EXPECT_EQ(camera->got, (std::vector<std::string>{"purchase 4,1"}));
    std::remove(book.c_str());
}

TEST_F(PlatformTest, SimulatedHostKeepsToastsForTheirTimeAndTracksTheBusyIndicator) {
    std::vector<std::string> shown;
    host->m_onToast = [&](const std::string& t) { shown.push_back(t); };
    MobileMethd::showMobileToast("Success");
    MobileMethd::showProgress();
    // The toast callback has run within the call itself, as no time has passed on the host.
    EXPECT_EQ(shown, (std::vector<std::string>{"Success"}));
    EXPECT_EQ(host->toasts().size(), 1u);
    EXPECT_TRUE(host->progressShown());
    // One update that goes 0.1 s past the display time is enough to drop the toast.
    host->update(zorv::SimulatedHost::kToastSeconds + 0.1f);
    EXPECT_TRUE(host->toasts().empty());
    MobileMethd::DisProgress();
    EXPECT_FALSE(host->progressShown());
}

} // namespace
} // namespace test
