#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/ui/image.h"
#include "framework/ui/ui_view.h"
#include "tests/shop/CapsuleFixture.h"

namespace capsuletest {
namespace {

using zorv::pool_type;

TEST_F(CapsuleScreen, EveryNodeTheMachineUsesResolves) {
    engine::LogCapture logs;
    RewardPoolView* view = openMachine();
    ASSERT_NE(view, nullptr);
    for (auto* o : {view->m_bg.get(), view->m_animPanel.get(), view->m_imgPool.get(), view->m_imgBall.get(),
                    view->m_rewardPanel.get(), view->m_tenRewardPanel.get(), view->m_maskPanel.get()})
        EXPECT_NE(o, nullptr);
    EXPECT_TRUE(view->m_times && view->m_remainTime && view->m_leftDesBtn && view->m_rightDesBtn);
    for (const char* path : {"btn_low/Text", "btn_high1", "btn_high2", "btn_back", "btn_waring1", "btn_waring2",
                             "Randomtips1", "Randomtips2", "img_lowpool", "img_title", "rewardPanel/btn_close",
                             "rewardPanel/img_lvup/txt_lv", "rewardPanel/catbg/caticon", "rewardPanel/img_bg/img_title",
                             "tenRewardPanel/btn_close"})
        EXPECT_NE(node(view, path), nullptr) << path;
    ASSERT_NE(view->m_tenRewardPanel.get(), nullptr);
    EXPECT_GE(view->m_tenRewardPanel->childCount(), 11u);
    EXPECT_FALSE(shown(view, "animPanel") || shown(view, "rewardPanel") || shown(view, "tenRewardPanel"));
    EXPECT_EQ(text(view, "txt_times"), "(0/10)");
    EXPECT_EQ(text(view, "btn_low/Text"), "Free");
    EXPECT_EQ(logs.count(engine::LogLevel::Error), 0u);
}

TEST_F(CapsuleScreen, TheTutorialDrawGivesItsPrizeAndEndsAtTheResultsCloseButton) {
    PlayerData::m_teachStepVal &= ~(1 << step_rewardPool);
    RewardPoolView* view = openMachine();
    ASSERT_NE(view->mTeachPanel.get(), nullptr); // the guide points at the low button
    const int diamonds = PlayerData::Diamond();
    tap(view, "btn_low");
    EXPECT_EQ(PlayerData::Diamond(), diamonds + 50); // row 23
    EXPECT_EQ(PlayerData::m_rewardNums, 1);
    EXPECT_EQ(view->mTeachPanel.get(), nullptr);
    runAnimation();
    ASSERT_TRUE(shown(view, "rewardPanel"));
    EXPECT_TRUE(shown(view, "maskPanel"));
    ASSERT_NE(view->mTeachPanel.get(), nullptr); // now on the result's close button
    EXPECT_FALSE(PlayerData::isTeachCompleted(step_rewardPool));
    tap(view, "rewardPanel/btn_close");
    EXPECT_TRUE(PlayerData::isTeachCompleted(step_rewardPool));
    EXPECT_EQ(cinemas, std::vector<int>{7});
    wait(0.6f);
    EXPECT_FALSE(shown(view, "rewardPanel") || shown(view, "maskPanel"));
}

// A quick player closes the tutorial prize while it is still scaling in,
// before its guide has come: the step is done all the same.
TEST_F(CapsuleScreen, TheTutorialPrizeClosedBeforeItsGuideStillCompletesTheStep) {
    PlayerData::m_teachStepVal &= ~(1 << step_rewardPool);
    RewardPoolView* view = openMachine();
    tap(view, "btn_low");
    for (int f = 0; f < 60 * 7 && !shown(view, "rewardPanel"); ++f) wait(1.0f / 60);
    ASSERT_TRUE(shown(view, "rewardPanel"));
    EXPECT_EQ(view->mTeachPanel.get(), nullptr) << "the guide comes once the prize has scaled in";
    tap(view, "rewardPanel/btn_close");
    EXPECT_TRUE(PlayerData::isTeachCompleted(step_rewardPool));
    EXPECT_EQ(cinemas, std::vector<int>{7});
    wait(1.0f);
    EXPECT_EQ(view->mTeachPanel.get(), nullptr) << "no late guide over the closed prize";
    EXPECT_EQ(engine::GameObject::findGlobal("teachPanel(Clone)"), nullptr);
}

// The game closed after the tutorial's free draw, before its prize was
// closed: on the next visit the free draw is gone (the button waits or asks
// for a video), so the step ends there instead of guiding at a button that
// cannot be used.
TEST_F(CapsuleScreen, ATutorialDrawTakenBeforeARestartEndsTheStepOnTheNextVisit) {
    PlayerData::m_teachStepVal &= ~(1 << step_rewardPool);
    PlayerData::m_rewardNums = 1;
    PlayerData::m_lastRewardTime = m_clock->now().addSeconds(-60);
    RewardPoolView* view = openMachine();
    wait(1.0f);
    EXPECT_TRUE(PlayerData::isTeachCompleted(step_rewardPool));
    EXPECT_EQ(view->mTeachPanel.get(), nullptr);
    EXPECT_EQ(cinemas, std::vector<int>{7});
}

TEST_F(CapsuleScreen, ACountedDrawStartsTheFiveMinuteWait) {
    dice({1, 1, 1}); // low diamonds, high diamonds; pick r = 1: row 9
    RewardPoolView* view = openMachine();
    const int diamonds = PlayerData::Diamond();
    tap(view, "btn_low");
    EXPECT_EQ(PlayerData::Diamond(), diamonds + 10);
    EXPECT_EQ(PlayerData::m_rewardNums, 1);
    EXPECT_TRUE(hostCalls("tdEvent").empty()); // the day's free draw is no advert
    EXPECT_FALSE(interactable(view, "btn_low"));
    EXPECT_TRUE(shown(view, "txt_remainTime"));
    EXPECT_EQ(text(view, "txt_remainTime"), "00:05:00");
    EXPECT_EQ(text(view, "txt_times"), "(1/10)");
    tap(view, "btn_low"); // disabled: nothing
    EXPECT_EQ(PlayerData::m_rewardNums, 1);
    m_clock->advance(120);
    frame();
    EXPECT_EQ(text(view, "txt_remainTime"), "00:03:00");
    m_clock->advance(180);
    frame();
    EXPECT_TRUE(interactable(view, "btn_low"));
    EXPECT_FALSE(shown(view, "txt_remainTime"));
    EXPECT_EQ(text(view, "btn_low/Text"), zorv::Common::GameData::getMsgByKey("key_onemore"));
}

// The label's words stay the machine's once every widget has started, whether
// the machine opens ready or counting down.
TEST_F(CapsuleScreen, AReadyVideoDrawSaysOneMoreNotFree) {
    for (const double sinceLast : {3600.0, 60.0}) {
        SCOPED_TRACE(sinceLast);
        PlayerData::m_rewardNums = 3;
        PlayerData::m_lastRewardTime = m_clock->now().addSeconds(-sinceLast);
        RewardPoolView* view = openMachine();
        frame();
        m_clock->advance(300);
        frame();
        frame();
        ASSERT_TRUE(interactable(view, "btn_low"));
        EXPECT_EQ(text(view, "btn_low/Text"), zorv::Common::GameData::getMsgByKey("key_onemore"));
        tap(view, "btn_back");
        wait(1.0f);
    }
}

TEST_F(CapsuleScreen, AVideoDrawCountsOnlyWhenTheVideoPays) {
    PlayerData::m_rewardNums = 1;
    RewardPoolView* view = openMachine();
    ASSERT_TRUE(interactable(view, "btn_low"));
    tap(view, "btn_low");
    EXPECT_EQ(ads->showCount(), 1);
    tap(view, "btn_low"); // a video is showing: no second request
    EXPECT_EQ(ads->showCount(), 1);
    EXPECT_EQ(PlayerData::m_rewardNums, 1);
    ads->finishVideo();
    frame();
    EXPECT_EQ(PlayerData::m_rewardNums, 2);
    EXPECT_FALSE(static_cast<bool>(zorv::AdsScript::mVideoCallback));
    EXPECT_FALSE(hostCalls("tdEvent").empty()); // "ads_gashapon"
}

class CapsuleVideoFails : public CapsuleScreen, public ::testing::WithParamInterface<dialogtest::VideoFailCase> {};

TEST_P(CapsuleVideoFails, NothingIsCountedOrGranted) {
    PlayerData::m_rewardNums = 4;
    RewardPoolView* view = openMachine();
    ads->m_outcome = GetParam().outcome;
    ads->setAvailable(GetParam().available);
    const int diamonds = PlayerData::Diamond();
    const double love = PlayerData::Love();
    tap(view, "btn_low");
    ads->finishVideo();
    wait(0.2f);
    EXPECT_EQ(PlayerData::m_rewardNums, 4);
    EXPECT_EQ(PlayerData::Diamond(), diamonds);
    EXPECT_EQ(PlayerData::Love(), love);
    EXPECT_EQ(engine::GameObject::findGlobal("WaringView(Clone)") != nullptr, GetParam().message);
    EXPECT_FALSE(shown(view, "animPanel"));
}

INSTANTIATE_TEST_SUITE_P(Videos, CapsuleVideoFails, ::testing::ValuesIn(dialogtest::videoFailures()),
                         dialogtest::videoFailName);

TEST_F(CapsuleScreen, TheTenthDrawOfALaterDayComesFromTheHighTier) {
    PlayerData::m_rewardNums = 9;
    RewardPoolView* view = openMachine();
    EXPECT_EQ(node(view, "img_lowpool")->getComponent<engine::Image>()->spritePath(),
              "ui/common/rewardPoolView/niudanji_2");
    const int diamonds = PlayerData::Diamond();
    tap(view, "btn_low");
    ads->finishVideo();
    frame();
    EXPECT_EQ(PlayerData::Diamond(), diamonds + 100); // row 50, a high prize
    EXPECT_EQ(PlayerData::m_rewardNums, 10);
    EXPECT_FALSE(interactable(view, "btn_low"));
    EXPECT_EQ(text(view, "btn_low/Text"), zorv::Common::GameData::getMsgByKey("key_full_times"));
    EXPECT_EQ(text(view, "txt_times"), "(10/10)");
}

TEST_F(CapsuleScreen, TheFirstDayGivesItsFixedPrizesAndNoSpecialDraw) {
    PlayerData::m_firstLoginTime = m_clock->now();
    PlayerData::m_firstLoginRewardNum = 8; // row 12 next
    PlayerData::m_rewardNums = 9;
    RewardPoolView* view = openMachine();
    const double love = PlayerData::Love();
    tap(view, "btn_low");
    ads->finishVideo();
    frame();
    EXPECT_EQ(PlayerData::Love(), love + 1000);
    EXPECT_EQ(PlayerData::m_rewardNums, 10);
}

TEST_F(CapsuleScreen, OneHighDrawCostsSixtyAndIsRefusedWithoutThem) {
    engine::LogCapture logs;
    PlayerData::setDiamond(59);
    RewardPoolView* view = openMachine();
    EXPECT_FALSE(interactable(view, "btn_high1"));
    view->keyHighBtn(); // a tap that gets through anyway
    EXPECT_EQ(PlayerData::Diamond(), 59);
    EXPECT_FALSE(shown(view, "animPanel"));
    EXPECT_TRUE(logs.contains("refused"));

    PlayerData::setDiamond(60);
    view->updatePanel();
    EXPECT_TRUE(interactable(view, "btn_high1"));
    EXPECT_FALSE(interactable(view, "btn_high2"));
    tap(view, "btn_high1");
    EXPECT_EQ(PlayerData::Diamond(), 100); // 60 paid, row 50 won
    EXPECT_EQ(PlayerData::m_rewardNums, 0); // high draws are not counted
    EXPECT_EQ(hostCalls("tdEvent").size(), 1u);
    EXPECT_TRUE(shown(view, "animPanel"));
    runAnimation();
    EXPECT_TRUE(shown(view, "rewardPanel"));
    EXPECT_EQ(text(view, "rewardPanel/num"), "x 100");
}

// "100 Diamonds" over "x 100" says the amount twice: the name gives the currency, "num" the amount.
TEST_F(CapsuleScreen, ACurrencyPrizeTellsItsAmountOnce) {
    GameData::m_rewardItemDatas.find(50)->m_name = "100 Diamonds"; // as the shipped table names it
    PlayerData::setDiamond(60);
    RewardPoolView* view = openMachine();
    tap(view, "btn_high1");
    runAnimation();
    ASSERT_TRUE(shown(view, "rewardPanel"));
    const std::string name = text(view, "rewardPanel/item_name"), num = text(view, "rewardPanel/num");
    EXPECT_EQ(num, "x 100");
    EXPECT_EQ(name.find("100"), std::string::npos) << name;
}

TEST_F(CapsuleScreen, ElevenHighDrawsEachHaveTheirOwnKindDraw) {
    PlayerData::setDiamond(600);
    // Start: both tiers diamonds. Prize 1 from diamonds; then the high tier draws
    // accessories twice (prizes 2 and 3), then diamonds again.
    dice({1, 1, 1, 1, 46, 1, 1, 46, 1, 1, 1});
    RewardPoolView* view = openMachine();
    tap(view, "btn_high2");
    ASSERT_EQ(view->tenItemList.size(), 11u);
    EXPECT_EQ(view->tenItemList[0], 50);
    EXPECT_EQ(view->tenItemList[1], 52);
    EXPECT_EQ(view->tenItemList[2], 52);
    EXPECT_EQ(view->tenItemList[3], 50);
    EXPECT_EQ(PlayerData::Diamond(), 9 * 100);
    EXPECT_EQ(PlayerData::getOrnamentLevel(0), 4);
    EXPECT_TRUE(interactable(view, "btn_high2")); // the buttons follow the diamonds left
    PlayerData::setDiamond(599);
    view->updatePanel();
    EXPECT_FALSE(interactable(view, "btn_high2"));
    EXPECT_TRUE(interactable(view, "btn_high1"));
    runAnimation();
    engine::GameObject* panel = view->m_tenRewardPanel.get();
    ASSERT_TRUE(shown(view, "tenRewardPanel"));
    for (std::size_t i = 0; i < 11; ++i) EXPECT_TRUE(panel->child(i)->activeSelf()) << i;
    // The accessory was new when first won: both of its cells say so.
    for (std::size_t i : {1u, 2u}) {
        EXPECT_TRUE(panel->child(i)->find("img_bg/img_title")->activeSelf()) << i;
        EXPECT_FALSE(panel->child(i)->find("img_lvup")->activeSelf()) << i;
    }
    EXPECT_FALSE(panel->child(0)->find("img_bg/img_title")->activeSelf());
    tap(view, "tenRewardPanel/btn_close");
    EXPECT_FALSE(shown(view, "tenRewardPanel") || shown(view, "maskPanel"));
    EXPECT_TRUE(view->ornaNewList.empty());
}

TEST_F(CapsuleScreen, ABigDrawThatRunsDryPaysBackWhatItCouldNotGive) {
    engine::LogCapture logs;
    GameData::m_rewardItemDatas.clear();
    addPrize(9, pool_type::type_low, ITEM_DIAMOND, 0, 10, 30);
    addPrize(101, pool_type::type_high, ITEM_SKIN, 41, 1, 20); // the only high prize
    PlayerData::setDiamond(600);
    dice({1, 50}); // high kinds diamond, love, skin: 50 is the skin
    RewardPoolView* view = openMachine();
    ASSERT_EQ(view->highDataList, std::vector<int>{101});
    tap(view, "btn_high2");
    EXPECT_EQ(view->tenItemList, std::vector<int>{101});
    EXPECT_TRUE(PlayerData::checkDecorationSkin(41));
    EXPECT_EQ(PlayerData::Diamond(), 600); // 600 paid, ten prizes' worth back
    EXPECT_TRUE(logs.contains("ran out"));
    EXPECT_FALSE(interactable(view, "btn_high1")); // nothing left to draw
}

TEST_F(CapsuleScreen, AnOwnedAccessoryShowsItsNewLevel) {
    PlayerData::m_ornamentData[0] = 3;
    PlayerData::setDiamond(60);
    dice({1, 46}); // high accessories: row 52 only
    RewardPoolView* view = openMachine();
    tap(view, "btn_high1");
    runAnimation();
    ASSERT_TRUE(shown(view, "rewardPanel"));
    EXPECT_TRUE(shown(view, "rewardPanel/img_lvup"));
    EXPECT_EQ(text(view, "rewardPanel/img_lvup/txt_lv"), "5");
    EXPECT_FALSE(shown(view, "rewardPanel/img_bg/img_title"));
    EXPECT_FALSE(shown(view, "rewardPanel/num"));
    EXPECT_TRUE(shown(view, "rewardPanel/catbg"));
}

TEST_F(CapsuleScreen, TheCapsuleOpensOnATapOrByItself) {
    PlayerData::setDiamond(120);
    RewardPoolView* view = openMachine();
    tap(view, "btn_high1");
    wait(3.2f); // drop and shake (1.5 s), flight (1.5 s): the capsule wobbles
    ASSERT_TRUE(shown(view, "animPanel"));
    EXPECT_TRUE(shown(view, "animPanel/img_pool/img_ball"));
    tap(view, "animPanel/img_pool/img_ball");
    frame();
    EXPECT_FALSE(shown(view, "animPanel"));
    EXPECT_TRUE(shown(view, "rewardPanel"));
    tap(view, "rewardPanel/btn_close");
    wait(0.6f);

    tap(view, "btn_high1");
    wait(4.5f);
    EXPECT_TRUE(shown(view, "animPanel")); // untouched, it keeps wobbling for a while
    wait(1.5f); // one wobble (1.8 s) and a second more
    EXPECT_FALSE(shown(view, "animPanel"));
    EXPECT_TRUE(shown(view, "rewardPanel"));
}

TEST_F(CapsuleScreen, TheContentsButtonsOpenThePopupOnTheirTier) {
    RewardPoolView* view = openMachine();
    tap(view, "btn_rightDes");
    frame();
    engine::GameObject* o = engine::GameObject::findGlobal("PoolDesView(Clone)");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->getComponent<PoolDesView>()->m_curSelectType, 1);
}

} // namespace
} // namespace capsuletest
