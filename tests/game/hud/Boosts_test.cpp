// The main screen's video buttons, the boost effects and the falling coins.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/config/GameData.h"
#include "data/player/PlayerData.h"
#include "dialogs/WaringView.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/common/GameobjectPool.h"
#include "framework/platform/AdsScript.h"
#include "framework/platform/MobileMethd.h"
#include "framework/platform/SimulatedAdService.h"
#include "framework/platform/SimulatedHost.h"
#include "game/hud/FreeFallingGold.h"
#include "game/hud/effectManager.h"
#include "tests/game/hud/HudFixture.h"

namespace hudtest {
namespace {

using zorv::AdsScript;
using zorv::SimulatedAdService;
using zorv::Common::GameData;
using zorv::Common::GameobjectPool;

// Adds to the advert fixture what the boosts need: message texts, coins at rest and finished
// steps.
class Boosts : public AdsHudTest {
protected:
    void SetUp() override {
        AdsHudTest::SetUp();
        // Each text is its own key in angle brackets, such as "<key_fiveLimite>", so a test can
        // tell which message was shown without depending on any language table.
        for (const char* key : {"key_adsFailed", "key_fiveLimite", "key_double_coin", "key_double_coin_tips",
                                "key_auto_comp", "key_auto_comp_tips"})
            GameData::m_msgDynDatas.insert(key, std::string("<") + key + ">");
        // The falling coins keep their state in static members, which would otherwise carry over
        // from one test to the next. TearDown resets them again, before the base class takes its
        // own things down.
        FreeFallingGold::reset();
        completeAllSteps();
    }
    void TearDown() override {
        FreeFallingGold::reset();
        AdsHudTest::TearDown();
    }

    // One second by default, which gives dialogs, callbacks and effects time to finish before the
    // checks.
    static void settle(int frames = 60) {
        for (int i = 0; i < frames; ++i) frame();
    }
    static void click(engine::GameObject* o) {
        // A failed assertion here leaves click but not the test that called it, so the caller runs
        // on without the click having happened.
        ASSERT_NE(o, nullptr);
        o->getComponent<engine::Button>()->onClick().invoke();
    }
    // The last view in the manager's list is taken as the one on top; null means that no view is
    // open.
    static zorv::UI::BaseUI* top() {
        const auto& views = zorv::UI::UIManager::instance->views();
        return views.empty() ? nullptr : views.back();
    }
    static bool isOpen(int id) {
        const std::vector<int> v = openViews();
        return std::find(v.begin(), v.end(), id) != v.end();
    }
    // Joins the first two arguments of each recorded event, giving strings like
    // "ads_diamonds|param,1". Both must be strings, or std::get throws and the test fails.
    static std::vector<std::string> analytics() {
        std::vector<std::string> out;
        for (const zorv::HostCall& c : zorv::Common::MobileMethd::simulatedHost()->callsTo("tdEvent"))
            out.push_back(std::get<std::string>(c.args.at(0)) + "|" + std::get<std::string>(c.args.at(1)));
        return out;
    }
    // Two equal opened cats side by side, for the automatic merge.
    static void equalPair() {
        for (int c : {0, 1}) {
            cell(0, c).m_catId = 1;
            cell(0, c).m_Opened = true;
        }
    }
};

enum class Boost { DoubleGold, AutoMerge, Diamonds };
// Fails means that a video is shown and ends without success; Missing means that there is none to
// show. The showCount check tells the two apart.
enum class Video { Succeeds, Fails, Missing };

struct VideoCase {
    Boost boost;
    Video video;
};

// The arrays are indexed by enumerator value, so their order must follow Boost and Video.
// AutoMerge with Fails gives "AutoMergeFails". Test names must be unique, which the distinct pairs
// guarantee.
std::string caseName(const ::testing::TestParamInfo<VideoCase>& info) {
    static const char* boosts[] = {"DoubleGold", "AutoMerge", "Diamonds"};
    static const char* videos[] = {"Succeeds", "Fails", "Missing"};
    return std::string(boosts[static_cast<int>(info.param.boost)]) + videos[static_cast<int>(info.param.video)];
}

class VideoButtons : public Boosts, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(VideoButtons, GrantOnlyWhenTheVideoIsWatched) {
    const VideoCase c = GetParam();
    PlayerData::setDiamond(5);
    equalPair();
    GameUI& ui = open();
    // The outcome is set before the click, since the video is asked for on the way through.
    // Succeeds changes nothing and relies on the fixture's setup.
    if (c.video == Video::Fails) ads->m_outcome = SimulatedAdService::Outcome::ShowFailed;
    if (c.video == Video::Missing) ads->setAvailable(false);

    const char* button = c.boost == Boost::DoubleGold  ? "bottom/btn_ads"
                         : c.boost == Boost::AutoMerge ? "btn_autoComp"
                                                       : "btn_ads_diamond";
    click(at(ui, button));
    frame();
    // The diamond button has no offer in between: its click asks for the video directly.
    if (c.boost != Boost::Diamonds) {
        // The booster offer comes first, with the boost's own texts; its button asks for the video.
        ASSERT_TRUE(isOpen(zorv::ui_view_watchAd_tips));
        // The cast gives null when another dialog is on top, so the assertion below stops the test
        // before the title is read.
        auto* offer = dynamic_cast<WatchAdTipsView*>(top());
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->m_title, c.boost == Boost::DoubleGold ? "<key_double_coin>" : "<key_auto_comp>");
        click(offer->gameObject().find("Panel/bg/btn_ad"));
    }
    EXPECT_EQ(ads->showCount(), c.video == Video::Missing ? 0 : 1);
    // The simulated video waits to be finished by hand. With none shown there is nothing to
    // finish, and the refusal has to come without it.
    if (ads->showCount() > 0) ads->finishVideo();
    settle();

    const bool granted = c.video == Video::Succeeds;
    switch (c.boost) {
    case Boost::DoubleGold:
        EXPECT_EQ(PlayerData::CatProductTimes(), granted ? 2 : 1);
        // Still exactly 600 after a second of frames, so running frames does not use up the boost
        // here. The timer test takes time off by calling SubtractGoldProductTimesExistTime itself.
        EXPECT_FLOAT_EQ(PlayerData::m_remainTime, granted ? 600.f : 0.f);
        EXPECT_EQ(ui.boosts().m_isSpeedUpEffect, granted);
        EXPECT_EQ(at(ui, "speedupeft1")->activeSelf(), granted);
        EXPECT_EQ(FreeFallingGold::m_isFalling, granted);
        break;
    case Boost::AutoMerge:
        // In the check below, -1 marks an empty cell. A merge of the two equal cats empties one of
        // the two cells, and the test accepts either.
        EXPECT_FLOAT_EQ(PlayerData::m_autoCompundTime, granted ? 1200.f : 0.f);
        // The pair is merged at once by a watched video, and only then.
        EXPECT_EQ(cell(0, 0).m_catId == -1 || cell(0, 1).m_catId == -1, granted);
        EXPECT_EQ(at(ui, "autoeft1")->activeSelf(), granted);
        break;
    case Boost::Diamonds:
        // A watched video is worth ten diamonds, from 5 to 15, and counts once towards the day's
        // limit.
        EXPECT_EQ(PlayerData::Diamond(), granted ? 15 : 5);
        EXPECT_EQ(PlayerData::m_diamondAdsNum, granted ? 1 : 0);
        EXPECT_EQ(text(ui, "Title/gembg/txt_num"), granted ? "15" : "5");
        // The save file appears with the reward, so a granted diamond is written out at once and a
        // refused one writes nothing.
        EXPECT_EQ(std::filesystem::exists(zorv::Global::mWritePath + "gamedata.assets"), granted);
        // The burst flies to the diamond counter.
        EXPECT_EQ(ui.gameObject().getComponentsInChildren<effectManager>(true).size(), granted ? 1u : 0u);
        // The tap is counted whether or not a video could play.
        {
            const std::vector<std::string> sent = analytics();
            EXPECT_EQ(std::count(sent.begin(), sent.end(), "ads_diamonds|param,1"), 1);
        }
        break;
    }
    // No video to play is told like a failed one.
    EXPECT_EQ(isOpen(zorv::ui_view_waringVoiew), !granted);
    // The slot is static, so a callback left in it could be reached after this screen is gone.
    EXPECT_FALSE(AdsScript::mVideoCallback) << "the callback slot is cleared";
}

// All nine pairs of the three boosts and the three video outcomes.
INSTANTIATE_TEST_SUITE_P(
    All, VideoButtons,
    ::testing::Values(VideoCase{Boost::DoubleGold, Video::Succeeds}, VideoCase{Boost::DoubleGold, Video::Fails},
                      VideoCase{Boost::DoubleGold, Video::Missing}, VideoCase{Boost::AutoMerge, Video::Succeeds},
                      VideoCase{Boost::AutoMerge, Video::Fails}, VideoCase{Boost::AutoMerge, Video::Missing},
                      VideoCase{Boost::Diamonds, Video::Succeeds}, VideoCase{Boost::Diamonds, Video::Fails},
                      VideoCase{Boost::Diamonds, Video::Missing}),
    caseName);

TEST_F(Boosts, TheSixthDiamondVideoOfADayIsRefused) {
    PlayerData::m_diamondAdsNum = zorv::Global::MAX_DIAMOND_ADSNUM;
    GameUI& ui = open();
    ui.keyAdsDiamond();
    frame();
    // The limit is checked before a video is requested, so nothing is shown.
    EXPECT_EQ(ads->showCount(), 0);
    auto* box = dynamic_cast<WaringView*>(top());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->m_contentText, "<key_fiveLimite>");
    // A refused tap is not reported either, unlike a tap with no video to play, which the diamond
    // cases above count once.
    EXPECT_TRUE(analytics().empty());
}

// The video reports back to the boosts panel of a screen that is gone: the
// panel lives and dies with its screen, so nothing of it is reached.
TEST_F(Boosts, ADiamondVideoEndingAfterTheScreenClosedGrantsNothingThroughIt) {
    PlayerData::setDiamond(5);
    GameUI& ui = open();
    ui.keyAdsDiamond();
    ASSERT_EQ(ads->showCount(), 1);
    engine::GameObject::destroy(&ui.gameObject());
    // Lets the destruction take effect before the video reports back, so the result really arrives
    // after the screen.
    frame();
    ads->finishVideo();
    settle();
    EXPECT_EQ(PlayerData::Diamond(), 5);
    EXPECT_EQ(PlayerData::m_diamondAdsNum, 0);
    EXPECT_FALSE(AdsScript::mVideoCallback) << "the callback slot is cleared";
}

TEST_F(Boosts, ANewAutoMergeVideoSetsTheTimeBackInsteadOfAdding) {
    // 700 seconds left makes the two rules distinguishable: adding would give 1900, setting gives
    // 1200.
    PlayerData::m_autoCompundTime = 700;
    GameUI& ui = open();
    ui.adsAutoCompCallback(true, "simads");
    EXPECT_FLOAT_EQ(PlayerData::m_autoCompundTime, 1200.f);
}

// The double-gold offer's timer follows the boost the main screen bought:
// the time left while it runs, the full length again once it has ended.
TEST_F(Boosts, TheBoostTimerCountsDownAndResetsWhenTheBoostEnds) {
    GameUI& ui = open();
    // The callback is called directly with success, which grants the 600 seconds without playing a
    // video.
    ui.adsDoubleCallback(true, "simads");
    ui.keyAdsDouble();
    frame();
    auto* offer = dynamic_cast<WatchAdTipsView*>(top());
    ASSERT_NE(offer, nullptr);
    frame();
    EXPECT_EQ(offer->m_progressTxt->text(), "00:10:00");
    PlayerData::m_instance->SubtractGoldProductTimesExistTime(135);
    frame();
    // 600 - 135 = 465 seconds, which is 7 minutes and 45 seconds.
    EXPECT_EQ(offer->m_progressTxt->text(), "00:07:45");
    EXPECT_TRUE(ui.boosts().m_isSpeedUpEffect);
    // More than the 465 seconds left, so the boost ends by being overrun and not by landing
    // exactly on zero. The factor falls back to 1 and the offer shows the full ten minutes again.
    PlayerData::m_instance->SubtractGoldProductTimesExistTime(470);
    frame();
    EXPECT_EQ(PlayerData::CatProductTimes(), 1);
    EXPECT_EQ(offer->m_progressTxt->text(), "00:10:00");
    // The screen notices within a frame: effects, pulse and coins stop.
    EXPECT_FALSE(ui.boosts().m_isSpeedUpEffect);
    EXPECT_FALSE(ui.boosts().m_isCageTween);
    EXPECT_FALSE(at(ui, "speedupeft2")->activeSelf());
    EXPECT_FALSE(FreeFallingGold::m_isFalling);
}

// apply is a plain function pointer, so the lambdas passed in below must not capture anything.
struct BoostSource {
    const char* name;
    void (*apply)();
};

class BoostSources : public Boosts, public ::testing::WithParamInterface<BoostSource> {};

// A shop booster switches the effects on like a video does.
TEST_P(BoostSources, SwitchTheEffectsOnWithinAFrame) {
    GameUI& ui = open();
    frame();
    EXPECT_FALSE(ui.boosts().m_isSpeedUpEffect);
    // Only player data changes here and the screen is not called, so it has to find the running
    // boost by itself in the next frame.
    GetParam().apply();
    frame();
    EXPECT_TRUE(ui.boosts().m_isSpeedUpEffect);
    EXPECT_TRUE(ui.boosts().m_isCageTween);
    EXPECT_TRUE(at(ui, "speedupeft1")->activeSelf());
}

// One source sets the gold factor with its time, the other two add time to a shop booster; the
// screen must react to all three alike.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BoostSources,
    ::testing::Values(BoostSource{"video", [] { PlayerData::setGoldProductTimes(2, 60); }},
                      BoostSource{"double", [] { PlayerData::addPropBufExistTime(zorv::Common::Prop_type_doubleGold, 60); }},
                      BoostSource{"five", [] { PlayerData::addPropBufExistTime(zorv::Common::Prop_type_fiveTimesGold, 60); }}),
    [](const ::testing::TestParamInfo<BoostSource>& i) { return std::string(i.param.name); });

TEST_F(Boosts, OnAFullBoardTheCoinsKeepFallingWhileTheCageButtonRests) {
    GameUI& ui = open();
    ui.adsDoubleCallback(true, "simads");
    frame();
    ASSERT_TRUE(ui.boosts().m_isCageTween);
    engine::GameObject* cage = at(ui, "bottom/btn_cage");
    for (int i = 0; i < 10; ++i) frame(); // mid-pulse: squashed and tilted
    EXPECT_NE(cage->transform().localRotationZ(), 0.f);
    for (int i = 0; i < 6; ++i) {
        // Fills two rows of three: i = 4 gives row 1, column 1. The cells are written directly, so
        // the broadcast after the loop is what tells the screen that the board changed.
        cell(i / 3, i % 3).m_catId = 0;
        cell(i / 3, i % 3).m_Opened = true;
    }
    zorv::BroadcastCenter::BoradCast(BaseData::BROADCAST_Flush_CatRack);
    frame();
    EXPECT_FALSE(ui.boosts().m_isCageTween);
    // The pulse was stopped halfway, so scale and tilt have to be put back, or the button would
    // stay squashed and tilted.
    EXPECT_FLOAT_EQ(cage->transform().localScale().y, 1.f);
    EXPECT_FLOAT_EQ(cage->transform().localRotationZ(), 0.f);
    // The boost itself runs on; a full board stops the button's pulse and nothing else checked
    // here.
    EXPECT_TRUE(ui.boosts().m_isSpeedUpEffect);
    EXPECT_TRUE(at(ui, "speedupeft1")->activeSelf());
    EXPECT_TRUE(FreeFallingGold::m_isFalling);
}

TEST_F(Boosts, TheCagePulseRepeatsEverySecond) {
    GameUI& ui = open();
    ui.adsDoubleCallback(true, "simads");
    engine::Transform& cage = at(ui, "bottom/btn_cage")->transform();
    float lowest = 1, highest = 1;
    // Two and a half pulses.
    for (int i = 0; i < 150; ++i) {
        frame();
        // The first 70 frames are left out so that the opening pulse cannot satisfy the limits.
        // The remaining 80 frames cover more than one full second, so a pulse that ran once and
        // stopped would fail.
        if (i >= 70) {
            lowest = std::min(lowest, cage.localScale().y);
            highest = std::max(highest, cage.localScale().y);
        }
    }
    EXPECT_LT(lowest, 0.92f);
    EXPECT_GT(highest, 1.03f);
}

// The ground the coins land on, with every coin in the pool.
class FallingCoins : public Boosts {
protected:
    GameUI& openWithCoins() {
        GameUI& ui = open();
        // The pool is filled before any coin is asked for, so the spawning tests have coins to
        // take.
        GameobjectPool::getIntance()->addPools("goldeft", 20);
        return ui;
    }
    // Collects the coins now under the screen; the result is a snapshot and does not follow later
    // spawns or returns.
    static std::vector<engine::GameObject*> liveCoins(GameUI& ui) {
        std::vector<engine::GameObject*> out;
        for (CoinBody* c : ui.gameObject().getComponentsInChildren<CoinBody>(false)) out.push_back(&c->gameObject());
        return out;
    }
};

TEST_F(FallingCoins, SpawnOneOrTwoCoinsAboveTheScreenAtEachPause) {
    GameUI& ui = openWithCoins();
    ASSERT_NE(FreeFallingGold::ground(), nullptr);
    FreeFallingGold::startShow();
    // The pause is drawn when the rain starts and lies between 0.1 and 0.5 seconds. No coin falls
    // before it has passed, hence the empty list below.
    const float pause = FreeFallingGold::m_curDelta;
    EXPECT_GE(pause, 0.1f);
    EXPECT_LE(pause, 0.5f);
    EXPECT_TRUE(liveCoins(ui).empty());
    // Advances the ground by exactly one pause without running a frame, so the coins are still at
    // their spawn height when they are measured.
    FreeFallingGold::ground()->onUpdate(pause);
    const std::vector<engine::GameObject*> coins = liveCoins(ui);
    ASSERT_GE(coins.size(), 1u);
    ASSERT_LE(coins.size(), 2u);
    for (engine::GameObject* coin : coins) {
        const float s = coin->transform().localScale().x;
        EXPECT_GE(s, 0.4f);
        EXPECT_LE(s, 0.8f);
        EXPECT_GT(coin->transform().localPosition().y, 640.f); // above the top edge
    }
    // Starting again while falling changes nothing.
    FreeFallingGold::m_timeing = 0.05f;
    // The marker of 0.05 is shorter than the smallest pause, so it triggers no spawn, and a
    // restart that reset the timer would overwrite it.
    FreeFallingGold::startShow();
    EXPECT_FLOAT_EQ(FreeFallingGold::m_timeing, 0.05f);
}

TEST_F(FallingCoins, ACoinBouncesOnceAndGoesBackToThePoolOnItsSecondContact) {
    GameUI& ui = openWithCoins();
    FreeFallingGold::showFlyGoldEffect(1);
    ASSERT_EQ(liveCoins(ui).size(), 1u);
    engine::GameObject* coin = liveCoins(ui)[0];
    // Counted while the coin is out of the pool, so its return must raise the number by exactly
    // one.
    const std::size_t parked = GameobjectPool::getIntance()->parkedCount("goldeft");
    int bounces = 0;
    float lastY = coin->transform().localPosition().y;
    bool wentUp = false;
    // Ends when the coin goes inactive, or after ten seconds if it does not, in which case the
    // activeSelf check below fails.
    for (int i = 0; i < 600 && coin->activeSelf(); ++i) {
        frame();
        const float y = coin->transform().localPosition().y;
        if (y > lastY) wentUp = true;
        lastY = y;
        // m_recodeCollision holds a coin between its first and its second contact. Seeing one
        // entry proves the first contact; bounces is set to 1 and does not count the frames.
        if (FreeFallingGold::m_recodeCollision.size() == 1) bounces = 1;
    }
    EXPECT_EQ(bounces, 1);
    EXPECT_TRUE(wentUp) << "the first contact bounces the coin";
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_TRUE(FreeFallingGold::m_recodeCollision.empty());
    EXPECT_EQ(GameobjectPool::getIntance()->parkedCount("goldeft"), parked + 1);
}

TEST_F(FallingCoins, StopReturnsTheBouncedCoinsAndLetsTheOthersFallOn) {
    GameUI& ui = openWithCoins();
    FreeFallingGold::startShow();
    FreeFallingGold::showFlyGoldEffect(2);
    // The pointers stay usable after stop, because a returned coin is deactivated and parked for
    // reuse, not destroyed.
    std::vector<engine::GameObject*> coins = liveCoins(ui);
    ASSERT_EQ(coins.size(), 2u);
    // Reports a first contact by hand, so one coin is recorded as bounced and the other is not.
    // stop returns the recorded one and leaves the other to finish its fall.
    FreeFallingGold::ground()->onContact(*coins[0]);
    FreeFallingGold::stop();
    EXPECT_FALSE(FreeFallingGold::m_isFalling);
    EXPECT_FALSE(coins[0]->activeSelf());
    EXPECT_TRUE(coins[1]->activeSelf());
    EXPECT_TRUE(FreeFallingGold::m_recodeCollision.empty());
}

TEST_F(FallingCoins, LeavingTheScreenStopsTheRain) {
    GameUI& ui = openWithCoins();
    ui.adsDoubleCallback(true, "simads");
    ASSERT_TRUE(FreeFallingGold::m_isFalling);
    // The boost runs on, but the screen goes (the player switched modes).
    engine::GameObject::destroy(&ui.gameObject());
    frame();
    // The flag is static and would survive the screen. If it stayed set, startShow on the next
    // screen would take the rain for running and do nothing.
    EXPECT_FALSE(FreeFallingGold::m_isFalling);
}

} // namespace
} // namespace hudtest
