/*
 * Exercises the dialog that reports what was earned while the player was away and offers to double
 * it for a video. Most tests open it directly with seconds, gold and love as parameters; the last
 * one lets the game manager work out the amounts and open it. The amounts shown are already
 * credited, so a rewarded video adds them once more and the back button adds nothing. Closing can
 * then request the sign-in or rating view, which is why many tests first mark the sign-in as seen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/config/GameBaseConfig.h"
#include "data/player/PlayerData.h"
#include "data/player/PlayerPrefs.h"
#include "engine/prefs.h"
#include "game/dialogs/OfflineGoldView.h"
#include "game/flow/GameManager.h"
#include "tests/game/dialogs/DialogFixture.h"

namespace dialogtest {
namespace {

using zorv::SimulatedAdService;

class OfflineGold : public DialogTest {
protected:
    // Both amounts are doubles in the signature, so whole numbers in the tests are converted
    // before PutObjectValue stores them; seconds go in as an int.
    OfflineGoldView* open(int seconds, double gold, double love) {
        auto param = std::make_shared<zorv::UI::uiParam>();
        param->PutIntValue("seconds", seconds);
        param->PutObjectValue("addgold", gold);
        param->PutObjectValue("addlove", love);
        return openDialog<OfflineGoldView>(zorv::ui_view_dialog_offlineGold, param);
    }
    static bool closed() { return engine::GameObject::findGlobal("OfflineGoldView(Clone)") == nullptr; }
    // The player has already seen the sign-in prompt today, so closing opens nothing more.
    static void signInSeen() { PlayerData::m_isshowdailyToday = true; }
};

struct TimeCase {
    int seconds;
    const char* shown;
};

class OfflineTime : public OfflineGold, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(OfflineTime, TheHoursAwayReadToTwoDecimals) {
    OfflineGoldView* view = open(GetParam().seconds, 100, 0);
    EXPECT_EQ(text(view, "txt_time"), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(OfflineGold, OfflineTime,
                         ::testing::Values(TimeCase{14400, "4h"}, TimeCase{5400, "1.5h"}, TimeCase{100, "0.03h"},
                                           TimeCase{0, "0h"}, TimeCase{3599, "1h"}, TimeCase{2880, "0.8h"},
                                           // exact midpoints go to the even digit
                                           TimeCase{18, "0h"}, TimeCase{54, "0.02h"}, TimeCase{90, "0.02h"},
                                           TimeCase{126, "0.04h"},
                                           // below the midpoint and above it
                                           TimeCase{17, "0h"}, TimeCase{19, "0.01h"},
                                           // a negative span reads as none
                                           TimeCase{-50, "0h"}));

TEST_F(OfflineGold, ShowsTheAmountsAndHidesTheLoveRowWithoutLove) {
    OfflineGoldView* view = open(3600, 123456, 789);
    EXPECT_EQ(text(view, "rewardbg/img_gold/txt_goldNum"), GameBaseConfig::getNumberWithUnit(123456));
    EXPECT_EQ(text(view, "rewardbg/img_love/txt_loveNum"), GameBaseConfig::getNumberWithUnit(789));
    EXPECT_TRUE(shown(view, "rewardbg/img_love"));
    view = open(3600, 50, 0);
    EXPECT_FALSE(shown(view, "rewardbg/img_love"));
    EXPECT_TRUE(shown(view, "rewardbg/img_gold"));
}

// 0.8 hours are 2880 seconds, so one second more is the smallest span that counts. The message
// comes about a second after opening: not yet after 0.9 seconds, but there after 1.1.
TEST_F(OfflineGold, MoreThanPointEightHoursAwayShortensTheFlyingBonusASecondLater) {
    open(2880, 10, 0);
    wait(1.2f);
    EXPECT_EQ(bus->count("flush_flyTime"), 0u) << "0.8 h exactly is not more than 0.8 h";
    open(2881, 10, 0);
    wait(0.9f);
    EXPECT_EQ(bus->count("flush_flyTime"), 0u);
    wait(0.2f);
    EXPECT_EQ(bus->count("flush_flyTime"), 1u);
    EXPECT_EQ(lastInt("flush_flyTime", "type"), 1);
}

TEST_F(OfflineGold, AWatchedVideoCreditsBothAmountsOnceMoreAndCloses) {
    signInSeen();
    // Starting balances equal to the dialog's amounts make the doubling plain: 1000 + 1000 gold
    // and 200 + 200 love. The gold must not move while the video is still showing.
    PlayerData::setGold(1000); // the time-away amounts are already in
    PlayerData::setLove(200);
    OfflineGoldView* view = open(3600, 1000, 200);
    tap(view, "btn_ad");
    EXPECT_EQ(hostCalls("tdEvent"), std::vector<std::string>{"ads_doubleoffline|param,1"});
    ASSERT_TRUE(ads->isShowingVideo());
    EXPECT_EQ(PlayerData::Gold(), 1000);
    ads->finishVideo();
    EXPECT_EQ(PlayerData::Gold(), 2000);
    EXPECT_EQ(PlayerData::Love(), 400);
    EXPECT_EQ(bus->count("Flush_Money"), 1u);
    // An empty callback shows that the dialog took its listener off, so a later video cannot pay
    // this reward again.
    EXPECT_FALSE(zorv::AdsScript::mVideoCallback);
    wait(0.2f);
    EXPECT_TRUE(closed());
    EXPECT_EQ(openViews(), std::vector<int>{});
}

TEST_F(OfflineGold, WithoutLoveTheDoubleAddsGoldOnly) {
    signInSeen();
    PlayerData::setLove(70);
    OfflineGoldView* view = open(600, 300, 0);
    tap(view, "btn_ad");
    ads->finishVideo();
    EXPECT_EQ(PlayerData::Gold(), 300);
    EXPECT_EQ(PlayerData::Love(), 70);
}

class OfflineVideoFails : public OfflineGold, public ::testing::WithParamInterface<VideoFailCase> {};

TEST_P(OfflineVideoFails, CreditsNothingShowsTheMessageAndStaysOpen) {
    signInSeen();
    // In the NoneAvailable row the outcome itself would pay, so availability alone is what stops
    // the reward there.
    ads->m_outcome = GetParam().outcome;
    ads->setAvailable(GetParam().available);
    OfflineGoldView* view = open(3600, 500, 50);
    tap(view, "btn_ad");
    ads->finishVideo();
    wait(0.2f);
    EXPECT_EQ(PlayerData::Gold(), 0);
    EXPECT_EQ(PlayerData::Love(), 800); // the new player's love, untouched
    EXPECT_EQ(bus->count("Flush_Money"), 0u);
    EXPECT_FALSE(closed());
    // The message box is expected after the dialog, which stays open beneath it. A video closed
    // early adds no box.
    std::vector<int> views{zorv::ui_view_dialog_offlineGold};
    if (GetParam().message) views.push_back(zorv::ui_view_waringVoiew);
    EXPECT_EQ(openViews(), views);
}

INSTANTIATE_TEST_SUITE_P(OfflineGold, OfflineVideoFails, ::testing::ValuesIn(videoFailures()), videoFailName);

TEST_F(OfflineGold, WhileAnotherVideoPlaysTheTapOnlyReportsIt) {
    signInSeen();
    OfflineGoldView* view = open(3600, 500, 0);
    bool other = false;
    // Stands for another part of the game that is waiting for its own video. The dialog's tap
    // still reports its event but must not join this callback, or the other video's ending would
    // credit 500 gold here.
    zorv::AdsScript::mVideoCallback += [&other](bool, const std::string&) { other = true; };
    zorv::AdsScript::RequestVideo("");
    ASSERT_TRUE(ads->isShowingVideo());
    tap(view, "btn_ad");
    EXPECT_EQ(hostCalls("tdEvent"), std::vector<std::string>{"ads_doubleoffline|param,1"});
    ads->finishVideo();
    EXPECT_TRUE(other);
    EXPECT_EQ(PlayerData::Gold(), 0);
    EXPECT_FALSE(closed());
}

// If the failed attempt left its listener behind, the second video would credit twice and give
// 1000 gold instead of 500.
TEST_F(OfflineGold, AFailedVideoThenASuccessfulOneDoublesOnce) {
    signInSeen();
    OfflineGoldView* view = open(3600, 500, 0);
    ads->m_outcome = SimulatedAdService::Outcome::ShowFailed;
    tap(view, "btn_ad");
    ads->finishVideo();
    ads->m_outcome = SimulatedAdService::Outcome::RewardedThenClosed;
    tap(view, "btn_ad");
    ads->finishVideo();
    EXPECT_EQ(PlayerData::Gold(), 500);
    EXPECT_EQ(bus->count("Flush_Money"), 1u);
}

TEST_F(OfflineGold, AVideoEndingAfterTheDialogIsGoneStillPaysOnce) {
    signInSeen();
    OfflineGoldView* view = open(3600, 500, 40);
    tap(view, "btn_ad");
    // The view pointer must not be used from here on. The payout still has to arrive: 500 gold,
    // and 40 love on top of the new player's 800.
    zorv::UI::UIManager::DestoryView(view);
    wait(0.2f);
    ASSERT_TRUE(closed());
    ads->finishVideo();
    EXPECT_EQ(PlayerData::Gold(), 500);
    EXPECT_EQ(PlayerData::Love(), 840);
}

TEST_F(OfflineGold, BackRefreshesTheCountersClosesAndPromptsTheSignInOnceADay) {
    OfflineGoldView* view = open(3600, 500, 0);
    tap(view, "btn_back");
    EXPECT_EQ(bus->count("Flush_Money"), 1u);
    EXPECT_EQ(PlayerData::Gold(), 0) << "nothing more is credited";
    wait(0.2f);
    EXPECT_TRUE(closed());
    EXPECT_EQ(requestedSinceOpen(), (std::vector<int>{zorv::ui_view_dialog_offlineGold, zorv::ui_view_DailySign}));
    EXPECT_TRUE(PlayerData::m_isshowdailyToday);
    engine::Prefs::reload(); // saved, not only set
    EXPECT_EQ(engine::Prefs::getInt(PlayerPrefs::kShowDaily, 0), 1);

    // Clears the recorded requests so the second visit is judged alone; the flag set by the first
    // visit is kept, and the sign-in is not requested again.
    m_requested.clear();
    view = open(3600, 500, 0);
    tap(view, "btn_back");
    wait(0.2f);
    EXPECT_EQ(m_requested, std::vector<int>{zorv::ui_view_dialog_offlineGold});
}

TEST_F(OfflineGold, NoSignInPromptOnceTodaysRewardIsTaken) {
    PlayerData::setIsGetDailySignRew(true);
    OfflineGoldView* view = open(3600, 500, 0);
    tap(view, "btn_back");
    wait(0.2f);
    EXPECT_EQ(requestedSinceOpen(), std::vector<int>{zorv::ui_view_dialog_offlineGold});
    // The pref stays 0 because no prompt was shown; the taken reward alone holds it back.
    EXPECT_EQ(engine::Prefs::getInt(PlayerPrefs::kShowDaily, 0), 0);
}

// With the sign-in marked as seen, the rating view is the only follow-up left, and the second half
// differs from the first just by the furniture step.
TEST_F(OfflineGold, BackAsksForARatingOnceTheFurnitureStepIsDone) {
    signInSeen();
    OfflineGoldView* view = open(3600, 500, 0);
    tap(view, "btn_back");
    wait(0.2f);
    EXPECT_EQ(requestedSinceOpen(), std::vector<int>{zorv::ui_view_dialog_offlineGold});
    PlayerData::m_teachStepVal |= 1 << zorv::Common::step_buyFurniture;
    m_requested.clear();
    view = open(3600, 500, 0);
    tap(view, "btn_back");
    wait(0.2f);
    EXPECT_EQ(m_requested, (std::vector<int>{zorv::ui_view_dialog_offlineGold, zorv::ui_view_rate}));
}

TEST_F(OfflineGold, ADoubleTapOnBackClosesOnce) {
    signInSeen();
    OfflineGoldView* view = open(3600, 500, 0);
    // Clicks go straight to the button, past the checks in tap(), so the dialog itself has to
    // ignore the second one.
    auto* back = node(view, "btn_back")->getComponent<engine::Button>();
    back->onClick().invoke();
    back->onClick().invoke();
    EXPECT_EQ(bus->count("Flush_Money"), 1u);
}

TEST_F(OfflineGold, TheGameManagerOpensItWithWhatItCredited) {
    // All of this must be in place before the manager is created, since it credits the time away
    // as it starts. The speeds are set for the two cats placed on the board so that they earn
    // gold, and 7200 seconds away read as 2h.
    PlayerData::m_teachStepVal |= 1 << zorv::Common::step_catCompound;
    for (int id : {2, 3}) BaseData::m_catDatas.find(id)->m_productSpd = 1.5;
    placeCat(0, 3);
    placeCat(1, 2);
    PlayerData::m_quitTime = engine::Clock::now().addSeconds(-7200);
    PlayerData::m_compoundGameExitTime = PlayerData::m_quitTime;
    signInSeen();
    auto* gm = engine::GameObject::create("GameManager")->addComponent<GameManager>();
    frame();
    frame();
    engine::GameObject* o = engine::GameObject::findGlobal("OfflineGoldView(Clone)");
    ASSERT_NE(o, nullptr);
    auto* view = o->getComponent<OfflineGoldView>();
    // With no gold earned the comparison below would hold as 0 equals 0 and prove nothing.
    ASSERT_GT(gm->OfflineGold(), 0);
    EXPECT_EQ(view->m_addGoldNum, gm->OfflineGold());
    EXPECT_EQ(text(view, "txt_time"), "2h");
    EXPECT_EQ(text(view, "rewardbg/img_gold/txt_goldNum"), GameBaseConfig::getNumberWithUnit(gm->OfflineGold()));
}

} // namespace
} // namespace dialogtest
