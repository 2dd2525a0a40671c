// The start-up pieces of the title scene: the camera's host messages, the
// once-per-process start-up with its date request, the title's single tap,
// and the reward burst.
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include <httplib.h>

#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/config/RechargeData.h"
#include "data/player/DailyReset.h"
#include "engine/clock.h"
#include "engine/http.h"
#include "engine/log.h"
#include "framework/bus/BroadcastRecorder.h"
#include "framework/platform/Settings.h"
#include "framework/platform/SimulatedTimeService.h"
#include "framework/ui/ViewLoader.h"
#include "game/flow/DateRequest.h"
#include "game/flow/MianCamera.h"
#include "game/hud/effectItem.h"
#include "game/hud/effectManager.h"
#include "game/hud/MainView.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/image.h"
#include "framework/platform/AudioManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/ViewLoader.h"
#include "tests/game/board/BoardFixture.h"

namespace boardtest {
namespace {

struct PurchaseCase {
    const char* message;
    bool broadcast;
    bool success;
    int shop;
    int diamonds;
};

// The camera hands the host's purchase answer to the purchase service, which
// settles the payment waiting for pack 12 and then tells the bus.
class HostMessages : public BoardTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(HostMessages, PurchaseResultsSettleTheWaitingPaymentAndMalformedOnesNeverSucceed) {
    zorv::Common::RechargeData pack;
    pack.m_id = 12;
    pack.m_getTypes = {zorv::Common::ITEM_DIAMOND};
    pack.m_getNums = {60};
    pack.m_type = zorv::recharge_type::type_normal;
    zorv::Common::GameData::m_rechargeItemDatas.insert(12, pack);
    zorv::Global::m_initRes = true; // the camera's one-time start-up is not under test
    struct Restore {
        ~Restore() { zorv::Global::m_initRes = false; }
    } restore;
    app::installPurchaseSeams(); // the fixture empties the flow's seams
    zorv::BroadcastRecorder bus({BaseData::BROADCAST_PauchesComplete});
    engine::GameObject* cam = engine::GameObject::create("host");
    auto* script = cam->addComponent<MianCamera>();
    PlayerData::m_pendingPayments.emplace_back(1, 12);
    engine::LogCapture log;
    script->callMethod("PauchesComplete", std::string(GetParam().message));
    EXPECT_EQ(PlayerData::Diamond(), GetParam().diamonds);
    ASSERT_EQ(bus.count(BaseData::BROADCAST_PauchesComplete), GetParam().broadcast ? 1u : 0u);
    EXPECT_EQ(PlayerData::m_pendingPayments.empty(), GetParam().broadcast);
    if (!GetParam().broadcast) return;
    const zorv::DataBundle& db = *bus.events().front().payload;
    EXPECT_EQ(db.getValue<bool>("success", !GetParam().success), GetParam().success);
    EXPECT_EQ(db.getValue<int>("shopid", -1), GetParam().shop);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostMessages,
                         ::testing::Values(PurchaseCase{"12,1", true, true, 12, 60},
                                           PurchaseCase{"12,0", true, false, 12, 0},
                                           PurchaseCase{"12,2", true, false, 12, 0},
                                           PurchaseCase{"13,1", false, false, 0, 0}, // no payment waits for 13
                                           PurchaseCase{"", false, false, 0, 0}, PurchaseCase{"12", false, false, 0, 0},
                                           PurchaseCase{"12,1,3", false, false, 0, 0},
                                           PurchaseCase{"x,1", false, false, 0, 0},
                                           PurchaseCase{"12,1ok", false, false, 0, 0}));

// Without the purchase service in its slot the camera settles nothing and
// says so: the payment stays recorded for the store's next answer.
TEST_F(BoardTest, APurchaseReplyWithNoPurchaseServiceInstalledGrantsNothingAndKeepsThePayment) {
    zorv::Global::m_initRes = true; // the camera's one-time start-up is not under test
    struct Restore {
        ~Restore() { zorv::Global::m_initRes = false; }
    } restore;
    zorv::BroadcastRecorder bus({BaseData::BROADCAST_PauchesComplete});
    auto* script = engine::GameObject::create("host")->addComponent<MianCamera>();
    PlayerData::m_pendingPayments.emplace_back(1, 12);
    engine::LogCapture log;
    script->callMethod("PauchesComplete", std::string("12,1"));
    EXPECT_EQ(PlayerData::Diamond(), 0);
    EXPECT_EQ(PlayerData::m_pendingPayments.size(), 1u);
    EXPECT_EQ(bus.count(BaseData::BROADCAST_PauchesComplete), 0u);
    EXPECT_TRUE(log.contains("no purchase service installed")) << "the reply is dropped without a word";
}

class StartUp : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        m_http = std::make_shared<engine::FakeHttpTransport>();
        engine::Http::setTransport(m_http);
        zorv::Global::m_initRes = true; // the set-up loaded the data already; tests opt in
        zorv::Global::m_serverTime = DailyReset::unknownServerDate();
        engine::Clock::setUtcOffsetMillis(3600000);
    }
    void TearDown() override {
        DateRequest::reset();
        engine::Http::setTransport(nullptr);
        engine::Clock::setUtcOffsetMillis(0);
        BoardTest::TearDown();
    }
    std::shared_ptr<engine::FakeHttpTransport> m_http;
};

TEST_F(StartUp, TheDateRequestOutlivesTheFirstSceneAndAcceptsOnlyADate) {
    const std::string url = DateRequest::url("time.example.org", 3600000);
    EXPECT_EQ(url, "https://time.example.org/FileServerTest/servlet/getServerTime?offsetMill=3600000&retFormet=YMD");
    ASSERT_TRUE(DateRequest::start("time.example.org", 3600000));
    EXPECT_FALSE(DateRequest::start("time.example.org", 3600000)); // one at a time
    // The scene goes (a quick tap on the title): the request stays.
    engine::Engine::loadSceneNow("title");
    EXPECT_TRUE(DateRequest::pending());
    ASSERT_EQ(m_http->pending().size(), 1u);
    m_http->complete(m_http->pending().front().id, engine::HttpResponse{true, 200, {'2', '0', '2', '6', ',', '2', ',', '9'}, ""});
    frame();
    frame();
    EXPECT_FALSE(DateRequest::pending());
    EXPECT_EQ(zorv::Global::m_serverTime, engine::DateTime::fromCivil(2026, 3, 9));

    // A reply that is not a date counts as a failed one.
    zorv::Global::m_serverTime = DailyReset::unknownServerDate();
    ASSERT_TRUE(DateRequest::start("time.example.org", 0));
    m_http->complete(m_http->pending().back().id, engine::HttpResponse{true, 200, {'o', 'k'}, ""});
    frame();
    frame();
    EXPECT_EQ(zorv::Global::m_serverTime, DailyReset::unknownServerDate());
}

TEST_F(StartUp, AHostThatCouldChangeTheAddressIsRefused) {
    engine::LogCapture log;
    EXPECT_FALSE(DateRequest::start("evil.example/x?y=", 0));
    EXPECT_FALSE(DateRequest::start("", 0));
    EXPECT_TRUE(m_http->requested().empty());
    EXPECT_TRUE(log.contains("the server date stays unknown"));
    EXPECT_FALSE(log.contains("evil.example")) << "a setting's value is never logged";
}

TEST_F(StartUp, WithoutLibcurlAGoodSettingIsNotCalledMalformed) {
    struct Case {
        const char* setting;
        bool libcurl;
        const char* said; // the one warning's reason
    };
    for (const Case& c : {Case{"https://time.example.org", false, "cannot be read without libcurl"},
                          Case{"evil.example/x?y=", false, "cannot be read without libcurl"},
                          Case{"evil.example/x?y=", true, "is not \"https://host\" (or http:// on this machine)"}}) {
        engine::Http::setUrlLibrary(c.libcurl ? nullptr : "libcatracks-no-such-curl.so.4");
        engine::LogCapture log;
        EXPECT_FALSE(DateRequest::start(c.setting, 0)) << c.setting;
        engine::Http::setUrlLibrary(nullptr);
        EXPECT_EQ(log.count(engine::LogLevel::Warning), 1u) << c.setting;
        EXPECT_TRUE(log.contains(std::string(c.said) + ": the server date stays unknown")) << c.setting;
        EXPECT_TRUE(m_http->requested().empty());
    }
}

TEST_F(StartUp, TheDocumentedHttpsSettingFetchesTheServerDate) {
    zorv::Settings::set(zorv::Settings::TimeServer, "https://time.example.org");
    zorv::Global::m_initRes = false;
    engine::LogCapture log;
    engine::GameObject::create("cam")->addComponent<MianCamera>();
    ASSERT_EQ(m_http->pending().size(), 1u);
    EXPECT_EQ(m_http->pending().front().url,
              "https://time.example.org/FileServerTest/servlet/getServerTime?offsetMill=3600000&retFormet=YMD");
    EXPECT_EQ(m_http->pending().front().maxBodyBytes, DateRequest::kMaxReplyBytes);
    const std::string reply = "2026,2,9";
    m_http->complete(m_http->pending().front().id, engine::HttpResponse{true, 200, {reply.begin(), reply.end()}, ""});
    frame();
    frame();
    EXPECT_EQ(zorv::Global::m_serverTime, engine::DateTime::fromCivil(2026, 3, 9));
    zorv::Settings::reset();
}

// The desktop's stand-in for the time service: without a configured service
// the device's own date answers on the next frame, after the start-up load,
// and the daily reset runs with it; a configured service still wins.
class StandInTimeService : public StartUp {
protected:
    void SetUp() override {
        StartUp::SetUp();
        zorv::Settings::reset();
        zorv::SimulatedTimeService::install(true);
    }
    void TearDown() override {
        zorv::SimulatedTimeService::install(false);
        zorv::Settings::reset();
        StartUp::TearDown();
    }
    // The process start-up, then a player who took yesterday's sign-in reward.
    void startUp() {
        zorv::Global::m_initRes = false;
        engine::GameObject::create("cam")->addComponent<MianCamera>();
        PlayerData::m_curDailySignDay = 0;
        PlayerData::m_isGetDailySignRew = true;
        PlayerData::m_lastGetDailySignTime = m_clock.now().addDays(-1);
    }
    engine::ManualClock m_clock{engine::DateTime::fromCivil(2026, 3, 5, 23, 59, 30)};
};

TEST_F(StandInTimeService, AnswersWithTheDevicesDateAndTheDayMovesOn) {
    ASSERT_TRUE(std::getenv(zorv::Settings::environmentName(zorv::Settings::TimeServer).c_str()) == nullptr);
    startUp();
    EXPECT_TRUE(DateRequest::pending()); // answered as a reply would be, not during the start-up
    EXPECT_EQ(PlayerData::m_curDailySignDay, 0);
    frame();
    EXPECT_FALSE(DateRequest::pending());
    EXPECT_TRUE(m_http->requested().empty() && m_http->pending().empty()) << "nothing leaves the machine";
    EXPECT_EQ(zorv::Global::m_serverTime, engine::DateTime::fromCivil(2026, 3, 5));
    EXPECT_EQ(PlayerData::m_curDailySignDay, 1);
    EXPECT_FALSE(PlayerData::m_isGetDailySignRew); // day 2's reward waits
}

TEST_F(StandInTimeService, TheReplyHasTheServicesForm) {
    EXPECT_EQ(zorv::SimulatedTimeService::reply(engine::DateTime::fromCivil(2024, 1, 31, 23, 59, 59)), "2024,0,31");
    EXPECT_EQ(zorv::SimulatedTimeService::reply(engine::DateTime::fromCivil(2026, 12, 1)), "2026,11,1");
    EXPECT_EQ(DailyReset::parseDateReply(zorv::SimulatedTimeService::reply(m_clock.now())),
              engine::DateTime::fromCivil(2026, 3, 5));
}

TEST_F(StandInTimeService, AConfiguredServiceWinsAndItsFailureKeepsTheDateUnknown) {
    zorv::Settings::set(zorv::Settings::TimeServer, "https://time.example.org");
    startUp();
    ASSERT_EQ(m_http->pending().size(), 1u);
    m_http->complete(m_http->pending().front().id, engine::HttpResponse{false, 0, {}, "could not resolve host"});
    frame();
    frame();
    EXPECT_FALSE(DateRequest::pending());
    EXPECT_EQ(zorv::Global::m_serverTime, DailyReset::unknownServerDate());
    EXPECT_EQ(PlayerData::m_curDailySignDay, 0);
    EXPECT_TRUE(PlayerData::m_isGetDailySignRew);
}

TEST_F(StandInTimeService, WhereItIsNotInstalledTheRequestGoesToTheSetting) {
    zorv::SimulatedTimeService::install(false);
    startUp();
    ASSERT_EQ(m_http->pending().size(), 1u);
    EXPECT_EQ(m_http->pending().front().url.rfind("https://time.catracks.invalid/", 0), 0u);
}

// The date service on a loopback port, through the real HTTP client.
class LocalTimeService : public StartUp {
protected:
    void SetUp() override {
        StartUp::SetUp();
        engine::Http::setTransport(nullptr);
        m_server.Get("/FileServerTest/servlet/getServerTime", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(m_reply, "text/plain");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void TearDown() override {
        m_server.stop();
        m_thread.join();
        StartUp::TearDown();
    }
    // Frames until the reply is handled (the request polls once a frame).
    void untilAnswered() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (DateRequest::pending() && std::chrono::steady_clock::now() < until) {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_FALSE(DateRequest::pending());
    }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(m_port); }

    std::string m_reply;
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
};

TEST_F(LocalTimeService, ADateFromTheServiceSetsTheServerDate) {
    m_reply = "2026,2,9";
    ASSERT_TRUE(DateRequest::start(address(), 0));
    untilAnswered();
    EXPECT_EQ(zorv::Global::m_serverTime, engine::DateTime::fromCivil(2026, 3, 9));
}

TEST_F(LocalTimeService, AHugeReplyIsRefusedAndLoggedAndTheDateStaysUnknown) {
    // A date at the front, then 1.5 MB more: nothing of it is kept.
    m_reply = "2026,2,9" + std::string(1500 * 1000, ' ');
    engine::LogCapture log;
    ASSERT_TRUE(DateRequest::start(address(), 0));
    untilAnswered();
    EXPECT_EQ(zorv::Global::m_serverTime, DailyReset::unknownServerDate());
    EXPECT_TRUE(log.contains("httpError :" + engine::Http::tooLargeError(DateRequest::kMaxReplyBytes)));
}

TEST_F(StartUp, TheStartUpRunsOncePerProcessButEveryCameraTakesTheAudio) {
    zorv::Settings::set(zorv::Settings::TimeServer, "time.example.org");
    zorv::Global::m_initRes = false;
    engine::LogCapture log;
    engine::GameObject* first = engine::GameObject::create("cam1");
    first->addComponent<engine::AudioSource>();
    first->addComponent<MianCamera>();
    EXPECT_TRUE(zorv::Global::m_initRes);
    EXPECT_EQ(m_http->requested().size() + m_http->pending().size() > 0, true);
    const std::size_t requests = m_http->pending().size();
    engine::GameObject* second = engine::GameObject::create("cam2");
    auto* audio = second->addComponent<engine::AudioSource>();
    second->addComponent<MianCamera>();
    EXPECT_EQ(m_http->pending().size(), requests);
    EXPECT_EQ(zorv::AudioManager::defaultPlayer(), audio);
    zorv::Settings::reset();
}

TEST_F(StartUp, TheTitleTakesOneTap) {
    // What the skipped start-up load would have done: the view loader is in and
    // the title screen is pending.
    zorv::UI::ViewLoader::install();
    zorv::UI::UIManager::next_PrefabView = 0;
    engine::Engine::loadSceneNow("title");
    frame();
    frame();
    engine::GameObject* title = engine::GameObject::findGlobal("MainView(Clone)");
    ASSERT_NE(title, nullptr);
    auto* view = title->getComponent<MainView>();
    view->keyContinue();
    EXPECT_TRUE(view->tapped());
    EXPECT_EQ(zorv::UI::UIManager::next_PrefabView, 2);
    zorv::UI::UIManager::next_PrefabView = -1;
    view->keyContinue(); // a second tap before the load: nothing more
    EXPECT_EQ(zorv::UI::UIManager::next_PrefabView, -1);
    frame();
    EXPECT_EQ(engine::Engine::sceneName(), "Game");
}

class RewardBurst : public BoardTest {
protected:
    effectManager* burst(effectType type, engine::GameObject* target) {
        engine::GameObject* o = engine::Resources::instantiate("Prefab/Item/effectItem");
        EXPECT_NE(o, nullptr);
        auto* m = o->getComponent<effectManager>();
        m->m_type = type;
        m->m_tar = engine::Handle<engine::GameObject>(target);
        return m;
    }
};

TEST_F(RewardBurst, IconsFlyToWhereTheTargetWasWhenTheFlightStarted) {
    engine::GameObject* target = engine::GameObject::create("gembg");
    target->transform().setPosition({300, 900, 0});
    effectManager* m = burst(effect_diamonds, target);
    frame();
    EXPECT_FALSE(m->m_moneyEft->activeSelf());
    engine::GameObject* icon = m->m_diamonEft->child(0);
    EXPECT_FLOAT_EQ(icon->transform().localScale().x, 0);
    for (int i = 0; i < 60 * 3; ++i) frame();
    // Every icon has landed on the target and gone.
    for (std::size_t k = 0; k < m->m_diamonEft->childCount(); ++k) {
        engine::GameObject* c = m->m_diamonEft->child(k);
        EXPECT_FALSE(c->activeSelf()) << k;
        EXPECT_NEAR(c->transform().position().x, 300, 1e-3);
        EXPECT_NEAR(c->transform().position().y, 900, 1e-3);
    }
    EXPECT_TRUE(m->gameObject().activeSelf()); // the burst's root stays
}

TEST_F(RewardBurst, LoveShowsTheDiamondGroupWithTheLovePicture) {
    effectManager* m = burst(effect_love, nullptr);
    frame();
    EXPECT_FALSE(m->m_moneyEft->activeSelf());
    EXPECT_TRUE(m->m_diamonEft->activeSelf());
    auto* image = m->m_diamonEft->child(0)->getComponent<engine::Image>();
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite()->path, "ui/common/life");
}

} // namespace
} // namespace boardtest
