// A real-money purchase against a store that keeps what it was paid until the
// game has credited it: killed between any two steps of paying, the answer,
// the grant and its save, restarted, answered late, twice, refused or after a
// restart. Every paid pack is granted exactly once, and nothing without a
// payment. Each trial runs the purchase in a child process (the run that may
// be killed), then starts afresh in the test as the next run of the game.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/syscall.h>
#include <unistd.h>

#include "app/composition.h"
#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/config/RechargeData.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/gameobject.h"
#include "framework/platform/MobileMethd.h"
#include "framework/platform/SimulatedHost.h"
#include "game/flow/MianCamera.h"
#include "shop/PurchaseService.h"
#include "tests/crash/ChildProcess.h"
#include "tests/crash/CrashFixture.h"

namespace crashtest {
namespace {

using Mode = zorv::SimulatedHost::StoreMode;
using Step = PurchaseService::Step;

constexpr int kPack = 0;        // 60 diamonds, doubled on its first purchase
constexpr int kPackDiamonds = 60;

struct Scenario {
    const char* name;
    Mode mode;                 // how the store answers in the run that pays
    std::optional<Step> kill;  // the run is killed right after this step
    bool forgedAnswerOnly;     // no payment: only a "PauchesComplete" sent by someone else
    bool buyAgain;             // after the restart the player buys the pack once more
    int paid;                  // payments the store took
    int diamonds;              // what the player must hold at the end
};

const Scenario kScenarios[] = {
    {"answered while no shop is open", Mode::Confirm, {}, false, false, 1, 120},
    {"answered late", Mode::Late, {}, false, false, 1, 120},
    {"answered twice", Mode::Twice, {}, false, false, 1, 120},
    {"refused by the store", Mode::Refuse, {}, false, false, 0, 0},
    {"a forged answer, nothing paid", Mode::Confirm, {}, true, false, 0, 0},
    {"restart before the answer, delivered at the next start", Mode::AfterRestart, {}, false, false, 1, 120},
    {"killed after the payment is saved, before the store is asked", Mode::Confirm, Step::Recorded, false, false, 0,
     0},
    {"killed after the store is asked, before it answers", Mode::Confirm, Step::Asked, false, false, 1, 120},
    {"killed after the answer, before the grant", Mode::Confirm, Step::Replied, false, false, 1, 120},
    {"killed after the grant, before its save", Mode::Confirm, Step::Granted, false, false, 1, 120},
    {"killed after the grant's save, before the store is told", Mode::Confirm, Step::Saved, false, false, 1, 120},
    {"killed after the store is told", Mode::Confirm, Step::Consumed, false, false, 1, 120},
    {"killed after the grant, then the same pack bought again", Mode::Confirm, Step::Granted, false, true, 2, 180},
    {"killed after the grant's save, then the same pack bought again", Mode::Confirm, Step::Saved, false, true, 2,
     180},
};

const char* stepName(std::optional<Step> s) {
    if (!s) return "-";
    switch (*s) {
    case Step::Recorded: return "recorded";
    case Step::Asked: return "asked";
    case Step::Replied: return "replied";
    case Step::Granted: return "granted";
    case Step::Saved: return "saved";
    case Step::Consumed: return "consumed";
    }
    return "?";
}

class PurchaseKill : public CrashTest {
protected:
    void SetUp() override {
        CrashTest::SetUp();
        zorv::Common::RechargeData pack;
        pack.m_id = kPack;
        pack.m_name = "60";
        pack.m_key = "sku.60";
        pack.m_price = 99;
        pack.m_isDouble = true;
        pack.m_getTypes = {zorv::Common::ITEM_DIAMOND};
        pack.m_getNums = {kPackDiamonds};
        // The late game's tables already hold a bare row for this id: it becomes the pack.
        if (auto* row = zorv::Common::GameData::m_rechargeItemDatas.find(kPack)) *row = pack;
        else zorv::Common::GameData::m_rechargeItemDatas.insert(kPack, pack);
        zorv::Global::m_initRes = true; // the camera's one-time start-up is not under test
        app::installPurchaseSeams(); // the camera hands the host's replies on through them
    }
    void TearDown() override {
        PurchaseService::s_stepHook = nullptr;
        zorv::Common::MobileMethd::setHost(nullptr);
        zorv::Global::m_initRes = false;
        CrashTest::TearDown();
    }

    std::string bookPath() const { return m_folder + "/store.book"; }

    // One start of the game: the state from the disk, the store with its book
    // and the camera that receives the host's messages.
    std::shared_ptr<zorv::SimulatedHost> startGame(Mode mode) const {
        engine::Engine::reset();
        loadAsANewProcess();
        auto host = std::make_shared<zorv::SimulatedHost>();
        host->m_storeMode = mode;
        host->setBookFile(bookPath());
        zorv::Common::MobileMethd::setHost(host);
        engine::GameObject::create(zorv::Common::MobileMethd::messageReceiver())->addComponent<MianCamera>();
        PurchaseService::start();
        zorv::Common::MobileMethd::GameLauched(); // the store hands over what it still holds
        host->deliverAll();
        return host;
    }

    static void buyOnce(zorv::SimulatedHost& host) {
        const auto* pack = zorv::Common::GameData::m_rechargeItemDatas.find(kPack);
        ASSERT_TRUE(pack && PurchaseService::buy(*pack));
        host.deliverAll();
    }

    // The purchase run, in a child that the step hook may kill.
    int runPurchase(const Scenario& s) {
        const pid_t pid = forkChild([&] {
            auto host = startGame(s.mode);
            if (s.kill) {
                const Step killAt = *s.kill;
                PurchaseService::s_stepHook = [killAt](Step now) {
                    if (now == killAt) ::raise(SIGKILL);
                };
            }
            if (s.forgedAnswerOnly) {
                host->send("PauchesComplete", std::to_string(kPack) + ",1");
                host->deliverAll();
            } else {
                const auto* pack = zorv::Common::GameData::m_rechargeItemDatas.find(kPack);
                if (!pack || !PurchaseService::buy(*pack)) return 2;
                host->deliverAll();
            }
            return 0;
        });
        return waitChild(pid);
    }
};

TEST_F(PurchaseKill, EveryPaidPackIsGrantedExactlyOnceAndNothingWithoutAPayment) {
    makeState(0); // a late game with no diamonds; pack 0 not bought yet
    PlayerData::m_playerHasBuy[kPack] = false;
    PlayerData::m_pendingPayments.clear();
    ASSERT_TRUE(PlayerData::saveToFile());
    const FolderFiles before = folderFiles();

    std::printf("[ purchase ] %-66s | %-9s | %4s | %8s | %8s\n", "scenario", "killed at", "paid", "diamonds",
                "expected");
    for (const Scenario& s : kScenarios) {
        SCOPED_TRACE(s.name);
        restoreFolder(before);
        const int exit = runPurchase(s);
        EXPECT_EQ(exit, s.kill ? -SIGKILL : 0);
        auto host = startGame(Mode::Confirm); // the next start
        if (s.buyAgain) buyOnce(*host);
        const int diamonds = PlayerData::Diamond();
        std::printf("[ purchase ] %-66s | %-9s | %4d | %8d | %8d\n", s.name, stepName(s.kill), s.paid, diamonds,
                    s.diamonds);
        EXPECT_EQ(diamonds, s.diamonds);
        // Whatever the store was paid and still holds is credited: it will never pay again.
        if (s.kill != Step::Recorded) {
            EXPECT_TRUE(host->book().empty());
        }
        EXPECT_TRUE(PlayerData::m_playerHasBuy[kPack] == (s.diamonds > 0));
        // A third start changes nothing: the grant was saved, and nothing is delivered twice.
        startGame(Mode::Confirm);
        EXPECT_EQ(PlayerData::Diamond(), s.diamonds);
    }
}

TEST_F(PurchaseKill, KilledAtEverySystemCallOfTheAnswerThePackIsPaidOnce) {
    makeState(0);
    PlayerData::m_playerHasBuy[kPack] = false;
    PlayerData::m_pendingPayments.clear();
    ASSERT_TRUE(PlayerData::saveToFile());
    {
        auto host = startGame(Mode::AfterRestart); // paid; the answer comes at the next start
        const auto* pack = zorv::Common::GameData::m_rechargeItemDatas.find(kPack);
        ASSERT_TRUE(pack && PurchaseService::buy(*pack));
    }
    const FolderFiles paid = folderFiles();

    int points = 0, paidOnce = 0;
    for (int point = 1;; ++point) {
        ASSERT_LT(point, 3000) << "the answer is never settled";
        restoreFolder(paid);
        // The start whose store delivers the answer: grant, save, tell the store.
        auto child = TracedChild::start([this] {
            startGame(Mode::Confirm);
            return PlayerData::Diamond() == 2 * kPackDiamonds ? 0 : 1;
        });
        if (!child) GTEST_SKIP() << "this system does not let a test trace its child process";
        bool ended = false;
        for (int stop = 0; stop < point && !ended;) {
            ended = !child->step();
            if (!ended && !touchesNoFile(child->syscallNumber())) ++stop;
        }
        if (ended) {
            EXPECT_EQ(child->exitStatus(), 0);
            break;
        }
        child->kill();
        ++points;
        startGame(Mode::Confirm); // the start after the kill
        const int diamonds = PlayerData::Diamond();
        if (diamonds == 2 * kPackDiamonds) ++paidOnce;
        else ADD_FAILURE() << "killed at system call stop " << point << ": " << diamonds << " diamonds";
    }
    std::printf("[ purchase ] %d kill points while the store's answer is settled: %d paid the pack once\n", points,
                paidOnce);
    RecordProperty("kill_points", points);
    EXPECT_EQ(paidOnce, points);
    EXPECT_GT(points, 10);
}

// A save and a store book of the release before orders: a payment without an
// order, paid or never taken, is settled by its pack once at the next start.
TEST_F(PurchaseKill, APaymentRecordedWithoutAnOrderIsAskedByItsPackAndPaidOnce) {
    for (const bool storeTookIt : {true, false}) {
        SCOPED_TRACE(storeTookIt ? "paid" : "never taken");
        makeState(0);
        PlayerData::m_playerHasBuy[kPack] = false;
        PlayerData::m_pendingPayments = {{4, kPack}};
        ASSERT_TRUE(PlayerData::saveToFile());
        ASSERT_TRUE(engine::Files::writeAtomic(bookPath(), std::string_view(storeTookIt ? "0\n" : "")));
        auto host = startGame(Mode::Confirm);
        EXPECT_EQ(PlayerData::Diamond(), storeTookIt ? 2 * kPackDiamonds : 0);
        EXPECT_TRUE(PlayerData::m_pendingPayments.empty());
        EXPECT_TRUE(host->book().empty());
        startGame(Mode::Confirm);
        EXPECT_EQ(PlayerData::Diamond(), storeTookIt ? 2 * kPackDiamonds : 0);
    }
}

// ---- Every file event of a purchase, in every store mode, then a second purchase ----

const std::pair<const char*, Mode> kStoreModes[] = {{"never", Mode::Never},   {"refuse", Mode::Refuse},
                                                    {"twice", Mode::Twice},   {"late", Mode::Late},
                                                    {"restart", Mode::AfterRestart}, {"confirm", Mode::Confirm}};

// The default run tries every kSampleStride-th kill point of each mode (and
// the run left whole); CATRACKS_PURCHASE_SWEEP=full tries every one.
constexpr int kSampleStride = 3;

int sweepStride() {
    const char* sweep = std::getenv("CATRACKS_PURCHASE_SWEEP");
    return sweep && std::string_view(sweep) == "full" ? 1 : kSampleStride;
}

// What a player holds for the payments the store took: the first pack doubled, each later one not.
int diamondsFor(int payments) { return payments == 0 ? 0 : 2 * kPackDiamonds + (payments - 1) * kPackDiamonds; }

TEST_F(PurchaseKill, KilledAtEveryFileEventOfAPurchaseInEveryStoreModeEachPaymentBuysOnePack) {
#if !defined(__x86_64__)
    GTEST_SKIP() << "the kill points are found by system call numbers of x86-64";
#endif
    makeState(0);
    PlayerData::m_playerHasBuy[kPack] = false;
    PlayerData::m_pendingPayments.clear();
    ASSERT_TRUE(PlayerData::saveToFile());
    const FolderFiles before = folderFiles();
    const int stride = sweepStride();

    int trials = 0, failed = 0;
    for (const auto& [modeName, mode] : kStoreModes) {
        SCOPED_TRACE(modeName);
        int modeTrials = 0, modeFailed = 0;
        for (int point = 1;; point += stride) {
            ASSERT_LT(point, 5000) << "the purchase never ends";
            restoreFolder(before);
            // The run that buys: the player taps the pack, the store answers
            // what it answers within a few seconds, and the run is killed at
            // the point-th file event from the tap on.
            auto child = TracedChild::start([this, mode = mode] {
                auto host = startGame(mode);
                ::syscall(SYS_getppid); // the tap: kill points are counted from here
                const auto* pack = zorv::Common::GameData::m_rechargeItemDatas.find(kPack);
                if (!pack || !PurchaseService::buy(*pack)) return 2;
                host->update(5); // a late answer comes after this run
                return 0;
            });
            if (!child) GTEST_SKIP() << "this system does not let a test trace its child process";
            bool ended = false;
            while (!ended && child->syscallNumber() != SYS_getppid) ended = !child->step();
            for (int stop = 0; stop < point && !ended;) {
                ended = !child->step();
                if (!ended && !touchesNoFile(child->syscallNumber())) ++stop;
            }
            if (ended) {
                ASSERT_EQ(child->exitStatus(), 0);
            } else {
                child->kill();
            }

            // The next run: the store hands over what it holds, and the pack
            // is bought again from a store that answers twice.
            {
                auto host = startGame(Mode::Twice);
                buyOnce(*host);
            }
            // One more start delivers whatever is still owed.
            auto host = startGame(Mode::Confirm);
            const int payments = static_cast<int>(host->orders().size());
            const int diamonds = PlayerData::Diamond();
            const bool ok = diamonds == diamondsFor(payments) && host->book().empty() &&
                            PlayerData::m_pendingPayments.empty();
            ++modeTrials;
            if (!ok) {
                ++modeFailed;
                if (modeFailed <= 3)
                    ADD_FAILURE() << "killed at file event " << point << (ended ? " (not killed)" : "") << ": "
                                  << payments << " payment(s), " << diamonds << " diamonds (expected "
                                  << diamondsFor(payments) << "), " << host->book().size() << " not credited, "
                                  << PlayerData::m_pendingPayments.size() << " still waiting";
            }
            if (ended) break;
        }
        std::printf("[ purchase ] store %-7s: %3d kill points tried (every %d), %3d with a payment not one pack\n",
                    modeName, modeTrials, stride, modeFailed);
        trials += modeTrials;
        failed += modeFailed;
    }
    std::printf("[ purchase ] %d trials, %d with a payment not one pack\n", trials, failed);
    RecordProperty("trials", trials);
    EXPECT_EQ(failed, 0);
}

} // namespace
} // namespace crashtest
