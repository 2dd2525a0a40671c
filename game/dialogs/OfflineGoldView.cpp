/*
 * Shows the time away with the gold and love handed in by the opener, and lets a finished video
 * add those amounts to the player's balance. Opening looks up the nodes, wires the buttons and
 * then fills the texts, in that order, because each stage uses what the one before has found. The
 * dialog ends through a successful video or the back button, and the back button itself pays
 * nothing. One flag keeps the video payment single, and another stops new taps once closing has
 * begun.
 */
#include "game/dialogs/OfflineGoldView.h"

#include <algorithm>

#include "data/config/BaseData.h"
#include "data/config/GameBaseConfig.h"
#include "data/config/GameData.h"
#include "data/player/PlayerData.h"
#include "data/player/PlayerPrefs.h"
#include "dialogs/WaringView.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/bus/BroadcastCenter.h"
#include "framework/bus/DataBundle.h"
#include "framework/platform/AdsScript.h"
#include "framework/platform/VideoRequest.h"
#include "framework/platform/AudioManager.h"
#include "framework/platform/MobileMethd.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/ui_view.h"
#include "framework/widgets/TextFit.h"
#include "game/dialogs/DialogNodes.h"
#include "game/dialogs/ProgressNotices.h"

using zorv::BroadcastCenter;
using zorv::Common::GameData;

using dialognodes::componentAt;
using dialognodes::firstChild;

namespace {

// The flying bonus's "fixed" shortening (its FlyFishReduceType).
constexpr int kFlyFishReduceFixed = 1;

} // namespace

void OfflineGoldView::onStart() {
    BaseUI::onStart();
    initView();
    initEvent();
    updatePanel();
}

void OfflineGoldView::initView() {
    // The paths below are relative to this node, three first children down. If it is missing, each
    // lookup logs an error and leaves its handle null, which the later code checks before use.
    engine::GameObject* bg = firstChild(firstChild(firstChild(&gameObject())));
    m_bg = engine::Handle(bg);
    m_backBtn = componentAt<engine::Button>(bg, "btn_back", "OfflineGoldView");
    m_goldNum = componentAt<engine::Text>(bg, "rewardbg/img_gold/txt_goldNum", "OfflineGoldView");
    m_loveNum = componentAt<engine::Text>(bg, "rewardbg/img_love/txt_loveNum", "OfflineGoldView");
    m_adBtn = componentAt<engine::Button>(bg, "btn_ad", "OfflineGoldView");
    m_time = componentAt<engine::Text>(bg, "txt_time", "OfflineGoldView");
}

void OfflineGoldView::initEvent() {
    if (engine::Button* b = m_adBtn.get()) b->onClick().addListener([this] { onAdButton(); });
    if (engine::Button* b = m_backBtn.get()) b->onClick().addListener([this] { onBackButton(); });
    // On exit the daily sign-in dialog follows, unless it was already shown or its reward already
    // taken. The flag is set in memory and in the preferences, so the next exit finds it raised.
    addExitListener([](BaseUI*) {
        if (PlayerData::m_isshowdailyToday || PlayerData::isGetDailySignRew()) return;
        zorv::UI::UIManager::LoadDialg(zorv::ui_view_DailySign, nullptr);
        PlayerData::m_isshowdailyToday = true;
        engine::Prefs::setInt(PlayerPrefs::kShowDaily, 1);
        engine::Prefs::save();
    });
}

std::string OfflineGoldView::hoursText(int seconds) {
    // Hundredths of an hour in integers, so that midpoints are exact.
    const long long s = std::max(seconds, 0);
    // One hundredth of an hour is 36 seconds, so a remainder of 18 is an exact midpoint and goes
    // to the even neighbour. 54 s is 1 rest 18 and becomes 2, while 90 s is 2 rest 18 and stays 2;
    // both read "0.02h". Negative input counts as zero and gives "0h".
    long long hundredths = s / 36;
    const long long rest = s % 36;
    if (rest > 18 || (rest == 18 && hundredths % 2 == 1)) ++hundredths;
    std::string text = std::to_string(hundredths / 100);
    // Trailing zeros are dropped: 3600 s gives "1h", 5400 s gives "1.5h" and 7380 s gives "2.05h".
    const long long frac = hundredths % 100;
    if (frac != 0) {
        text += '.';
        text += static_cast<char>('0' + frac / 10);
        if (frac % 10 != 0) text += static_cast<char>('0' + frac % 10);
    }
    return text + "h";
}

void OfflineGoldView::updatePanel() {
    // Opened without parameters, the dialog shows zeros, and the love block is hidden as it is for
    // any amount not above zero.
    const auto& param = ParamSession();
    m_seconds = param ? param->GetIntValue("seconds", 0) : 0;
    m_addGoldNum = param ? param->GetObjectValue<double>("addgold", 0.0) : 0;
    m_addLoveNum = param ? param->GetObjectValue<double>("addlove", 0.0) : 0;
    if (engine::Text* t = m_goldNum.get()) t->setText(GameBaseConfig::getNumberWithUnit(m_addGoldNum));
    if (engine::Text* t = m_loveNum.get()) t->setText(GameBaseConfig::getNumberWithUnit(m_addLoveNum));
    if (engine::Text* t = m_time.get()) t->setText(hoursText(m_seconds));
    startTask(centreAwayLine());
    if (m_addLoveNum <= 0)
        if (engine::Text* t = m_loveNum.get()) t->gameObject().parent()->setActive(false);
    if (m_seconds > 2880) startTask(delayCheckFlyFish()); // more than 0.8 h away
}

engine::Task OfflineGoldView::centreAwayLine() {
    // The label takes its language's words at its own start, after this one.
    co_await engine::nextFrame();
    engine::Text* label = componentAt<engine::Text>(m_bg.get(), "txt_away", "OfflineGoldView").get();
    if (engine::Text* time = m_time.get(); label && time) zorv::UI::centreSplitLine(*label, *time);
}

engine::Task OfflineGoldView::delayCheckFlyFish() {
    co_await engine::seconds(1);
    zorv::DataBundle* db = zorv::DataBundle::getDefaultBundle();
    db->setValue("type", kFlyFishReduceFixed);
    BroadcastCenter::BoradCast(GameData::BROADCAST_REFRESH_FLYTIME, db);
}

void OfflineGoldView::onAdButton() {
    zorv::AudioManager::playAudio("click_normal");
    if (!m_doubled && !m_closing) {
        // A video that ends after the dialog is gone still pays the player.
        const double gold = m_addGoldNum;
        // Both amounts are copied because the second callback serves the case where the view no
        // longer exists and its fields cannot be read.
        const double love = m_addLoveNum;
        zorv::requestVideoFor(
            engine::Handle<OfflineGoldView>(this),
            [](OfflineGoldView& view, bool ok, const std::string& label) { view.onAdsCallback(ok, label); },
            [gold, love](bool ok) {
                if (!ok) return;
                PlayerData::setGold(PlayerData::Gold() + gold);
                PlayerData::setLove(PlayerData::Love() + love);
                BroadcastCenter::BoradCast(BaseData::BROADCAST_Flush_Money);
            });
    }
    // Sent on every tap, including those that request no video.
    zorv::Common::MobileMethd::onEvent("ads_doubleoffline", "param,1");
}

void OfflineGoldView::onAdsCallback(bool issuccess, const std::string& /*paltom*/) {
    zorv::AdsScript::mVideoCallback = nullptr;
    // A failed video leaves the dialog open and the flag down, so the player can try again.
    if (!issuccess) {
        WaringView::showMsgByKey("key_adsFailed");
        return;
    }
    if (m_doubled) return;
    // The flag goes up before the payment, so a second success callback returns above. With 1000
    // gold and 200 shown, a multiple of 1 leaves 1200.
    m_doubled = true;
    updateGold(1);
    m_closing = true;
    zorv::UI::UIManager::DestoryView(this);
}

void OfflineGoldView::updateGold(int multiple) {
    PlayerData::setGold(PlayerData::Gold() + m_addGoldNum * multiple);
    PlayerData::setLove(PlayerData::Love() + m_addLoveNum * multiple);
    BroadcastCenter::BoradCast(BaseData::BROADCAST_Flush_Money);
}

void OfflineGoldView::onBackButton() {
    if (m_closing) return;
    m_closing = true;
    zorv::AudioManager::playAudio("click_normal");
    BroadcastCenter::BoradCast(BaseData::BROADCAST_Flush_Money);
    zorv::UI::UIManager::DestoryView(this);
    // The rating prompt is requested only after the furniture step is complete, and only on this
    // way out, not after a video.
    if (PlayerData::isTeachCompleted(zorv::Common::step_buyFurniture)) RateView::showRateView();
}
