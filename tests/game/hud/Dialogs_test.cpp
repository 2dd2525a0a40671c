/*
 * Opens the small dialogs without the main screen beneath them, clicks their buttons and compares
 * the texts, the open views and the advert results. A click on an offer asks the scripted advert
 * service for a video, finishVideo ends it, and the outcome comes back through recorder, which
 * opens the message box on a failure. As nothing else is opened first, openViews lists the dialogs
 * alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/composition.h"
#include "data/config/GameData.h"
#include "dialogs/UnlockMoreView.h"
#include "dialogs/WaringView.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/platform/AdsScript.h"
#include "framework/platform/SimulatedAdService.h"
#include "tests/game/hud/HudFixture.h"

namespace hudtest {
namespace {

using zorv::AdsScript;
using zorv::SimulatedAdService;
using zorv::Common::GameData;

class Dialogs : public AdsHudTest {
protected:
    // The texts go in after the base set-up, and AdsHudTest::TearDown clears them, so none carries
    // over into the next test.
    void SetUp() override {
        AdsHudTest::SetUp();
        GameData::m_msgDynDatas.insert("key_adsFailed", "The video could not play");
        // The space at the end here and the one at the start of key_unlockMore matter: the notice
        // puts the level between the two texts.
        GameData::m_msgDynDatas.insert("key_get", "Get a level ");
        GameData::m_msgDynDatas.insert("key_unlockMore", " cat to unlock");
    }

    // The offering screens' callback: a failure shows the message box.
    zorv::AdsScript::VideoComplete recorder() {
        // The lambda holds a pointer to the fixture, so it must not be called once the test has
        // ended. The result is stored before the box opens.
        return zorv::AdsScript::VideoComplete([this](bool ok, const std::string&) {
            results.push_back(ok);
            if (!ok) WaringView::showMsgByKey("key_adsFailed");
        });
    }

    static std::string textOf(zorv::UI::BaseUI* view, std::string_view name) {
        engine::GameObject* o = zorv::UI::BaseUI::Find(view->gameObject().find("Panel/bg"), name, true);
        auto* t = o ? o->getComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    // Returns void because ASSERT_NE needs that. A failed assertion leaves this helper only, and
    // the calling test goes on.
    static void click(zorv::UI::BaseUI* view, std::string_view name) {
        engine::GameObject* o = zorv::UI::BaseUI::Find(view->gameObject().find("Panel/bg"), name, true);
        ASSERT_NE(o, nullptr) << name;
        o->getComponent<engine::Button>()->onClick().invoke();
    }
    // Sixty frames give a closing dialog time to leave the list of open views before it is
    // compared.
    static void settle() {
        for (int i = 0; i < 60; ++i) frame();
    }

    // One entry per callback, so comparing with a one-element list also proves that the callback
    // ran exactly once.
    std::vector<bool> results;
};

TEST_F(Dialogs, TheMessageBoxShowsTheTextOfItsKeyAndCloses) {
    WaringView* view = WaringView::showMsgByKey("key_adsFailed");
    ASSERT_NE(view, nullptr);
    frame();
    EXPECT_EQ(textOf(view, "Text"), "The video could not play");
    click(view, "Button");
    settle();
    EXPECT_EQ(openViews(), std::vector<int>{});
}

TEST_F(Dialogs, TheFlowReachesTheMessageBoxThroughItsSeam) {
    app::installHudSeams();
    // The assertion stops the test before an unset seam would be called.
    ASSERT_TRUE(GameFlowSeams::showMsgByKey);
    GameFlowSeams::showMsgByKey("key_adsFailed");
    EXPECT_EQ(openViews(), std::vector<int>{zorv::ui_view_waringVoiew});
}

TEST_F(Dialogs, TheAdvertOfferPaysOnSuccessAndClosesAtOnce) {
    auto* view = WatchAdCallbackView::showView("One more journey?", recorder());
    ASSERT_NE(view, nullptr);
    frame();
    EXPECT_EQ(textOf(view, "txt_content"), "One more journey?");
    click(view, "btn_ad");
    settle();
    // Checked before finishVideo: the offer has gone while the video is still showing, so closing
    // does not wait for the result.
    EXPECT_EQ(openViews(), std::vector<int>{});
    EXPECT_TRUE(ads->isShowingVideo());
    ads->finishVideo();
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(Dialogs, AFailedAdvertEndsInTheMessageBox) {
    ads->m_outcome = SimulatedAdService::Outcome::ShowFailed;
    auto* view = WatchAdCallbackView::showView("One more journey?", recorder());
    frame();
    click(view, "btn_ad");
    // The video fails before the frames run, so after settling the offer has closed and the box
    // opened by recorder is the one view left.
    ads->finishVideo();
    settle();
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(openViews(), std::vector<int>{zorv::ui_view_waringVoiew});
}

TEST_F(Dialogs, WithoutAVideoTheOfferStillClosesAndReportsTheFailure) {
    ads->setAvailable(false);
    auto* view = WatchAdCallbackView::showView("One more journey?", recorder());
    frame();
    click(view, "btn_ad");
    settle();
    // No video was shown, yet the callback still receives false, so the player gets the same
    // message box as after a failed video.
    EXPECT_EQ(ads->showCount(), 0);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(openViews(), std::vector<int>{zorv::ui_view_waringVoiew});
}

TEST_F(Dialogs, TheBoosterOfferFollowsTheRunningBooster) {
    PlayerData::m_remainTime = 90;
    auto* view = WatchAdTipsView::showMsg("Double gold", "Watch a video", zorv::Common::type_doubleCoin, recorder());
    ASSERT_NE(view, nullptr);
    frame();
    EXPECT_EQ(textOf(view, "txt_title"), "Double gold");
    // 90 seconds left of a 600 second booster: 90 / 600 = 0.15, shown as 00:01:30. While time is
    // left the advert button is disabled.
    EXPECT_NEAR(view->m_progressImg->fillAmount(), 0.15f, 1e-5);
    EXPECT_EQ(view->m_progressTxt->text(), "00:01:30");
    auto* button = view->gameObject().find("Panel/bg/btn_ad")->getComponent<engine::Button>();
    EXPECT_FALSE(button->interactable());
    // With nothing left the view shows the full length on offer, 600 seconds or 00:10:00, with a
    // full bar. The same view is read again after one frame, which shows that it follows the value
    // while open.
    PlayerData::m_remainTime = 0;
    frame();
    EXPECT_FLOAT_EQ(view->m_progressImg->fillAmount(), 1.f);
    EXPECT_EQ(view->m_progressTxt->text(), "00:10:00");
    EXPECT_TRUE(button->interactable());
}

TEST_F(Dialogs, ASecondTapWhileTheBoostersVideoPlaysRequestsNothing) {
    PlayerData::m_autoCompundTime = 0;
    auto* view = WatchAdTipsView::showMsg("Auto", "Watch", zorv::Common::type_autoComp, recorder());
    frame();
    EXPECT_EQ(view->m_progressTxt->text(), "00:20:00");
    click(view, "btn_ad");
    // No frame runs between the two clicks, so the first one must block the second by itself.
    click(view, "btn_ad");
    EXPECT_EQ(ads->showCount(), 1);
    ads->finishVideo();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(openViews(), std::vector<int>{zorv::ui_view_watchAd_tips}); // the offer stays open
}

TEST_F(Dialogs, TheLockedFeatureNoticeNamesTheCatLevel) {
    UnlockMoreView* view = UnlockMoreView::showMsg(7);
    ASSERT_NE(view, nullptr);
    frame();
    EXPECT_EQ(textOf(view, "Text"), "Get a level 7 cat to unlock");
}

} // namespace
} // namespace hudtest
