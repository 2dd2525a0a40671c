/*
 * Runs the machine's buttons and counters: it decides whether a draw may go ahead, grants and
 * counts the prize, then hands the prize id to playAnimPool for the show. A low draw passes from
 * keyLowBtn, directly or by way of a video, to startLowDraw; a high draw pays in payHighDraw
 * first. m_curType and isSpecial are set before the prize is picked, since addItem reads both and
 * the animation takes its pictures from m_curType. updatePanel redraws the buttons from the
 * player's data and arms the countdown that onUpdate runs, and it needs the nodes that initPanel
 * finds.
 */
#include "framework/ui/NodeHelpers.h"
#include "shop/RewardPoolView.h"

#include "data/config/BaseData.h"
#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/config/RewardItemData.h"
#include "data/player/PlayerData.h"
#include "dialogs/RefusalNotice.h"
#include "dialogs/WaringView.h"
#include "engine/clock.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/platform/AdsScript.h"
#include "framework/platform/VideoRequest.h"
#include "framework/platform/AudioManager.h"
#include "framework/platform/MobileMethd.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/ui_view.h"
#include "shop/ShopActions.h"

using namespace zorv::Common;
using zorv::Global;
using zorv::pool_type;

namespace {

using zorv::UI::firstChild;
using zorv::UI::setSprite;

// Falls back to the key itself when the table has no such message, so a missing row shows up as a
// readable label instead of a blank one.
std::string msgText(const std::string& key) {
    const zorv::Common::ConfigText* text = BaseData::m_msg.find(key);
    return text ? text->str() : key;
}

} // namespace

// The cast yields null when the manager returns no dialog or one of another class, so the result
// has to be checked before use.
RewardPoolView* RewardPoolView::show() {
    return dynamic_cast<RewardPoolView*>(zorv::UI::UIManager::LoadDialg(zorv::ui_view_dialog_rewardPool, nullptr));
}

// excuteTeach starts this method by its name through invoke, so the string here and the one there
// must stay equal.
void RewardPoolView::onCreate() {
    registerMethod("updateTeachClip", [this] { updateTeachClip(); });
}

// initPanel has to come before updatePanel, which returns at once while m_bg is empty, and before
// excuteTeach, which aims its guide at a button under m_bg.
void RewardPoolView::onStart() {
    BaseUI::onStart();
    initDataList();
    initPanel();
    updatePanel();
    if (!PlayerData::isTeachCompleted(step_rewardPool)) {
        // The free draw already taken while the step is pending was the
        // tutorial's own (the game closed before its prize): the step ends
        // here rather than guide a button that now waits or asks for a video.
        if (PlayerData::m_rewardNums > 0) finishTeach();
        else excuteTeach();
    }
    // Two yoyo loops are one swell and one return: after 0.3 s the title grows to 1.3 in 0.3 s and
    // shrinks back in another 0.3 s, ending at its starting size.
    if (engine::GameObject* title = node("img_title")) {
        engine::Tween::scale(title->transform(), engine::Vec3{1.3f, 1.3f, 1}, 0.3f)
            .setDelay(0.3f)
            .setLoops(2, engine::LoopType::Yoyo);
    }
}

// Looks the path up again on each call and gives null without a panel or a match, so callers test
// the result or pass it to a helper.
engine::GameObject* RewardPoolView::node(std::string_view path) const {
    engine::GameObject* bg = m_bg.get();
    return bg ? bg->find(path) : nullptr;
}

// The panel is the first child three levels below the dialog's own object. Without it the method
// stops before a button is registered, and m_bg stays empty, which turns updatePanel and node into
// no-ops.
void RewardPoolView::initPanel() {
    engine::GameObject* bg = firstChild(firstChild(firstChild(&gameObject())));
    m_bg = engine::Handle(bg);
    if (!bg) {
        engine::Log::error("RewardPoolView: the screen has no panel under its canvas");
        return;
    }
    // A missing node is logged and gives an empty handle instead of stopping the setup; the code
    // below tests each handle before it uses it.
    auto required = [&](std::string_view path) {
        engine::GameObject* o = bg->find(path);
        if (!o) engine::Log::error("RewardPoolView: no node \"" + std::string(path) + "\"");
        return engine::Handle<engine::GameObject>(o);
    };
    m_animPanel = required("animPanel");
    m_imgPool = required("animPanel/img_pool");
    m_imgBall = required("animPanel/img_pool/img_ball");
    m_rewardPanel = required("rewardPanel");
    m_tenRewardPanel = required("tenRewardPanel");
    m_maskPanel = required("maskPanel");
    if (engine::GameObject* o = required("txt_times").get()) m_times = engine::Handle(o->getComponent<engine::Text>());
    if (engine::GameObject* o = required("txt_remainTime").get())
        m_remainTime = engine::Handle(o->getComponent<engine::Text>());
    // The animation and both prize panels start hidden; playAnimPool and openBall switch them on
    // when a draw reaches them.
    for (auto* panel : {m_animPanel.get(), m_rewardPanel.get(), m_tenRewardPanel.get()})
        if (panel) panel->setActive(false);

    // Puts the click sound in front of a handler. The three draw buttons are registered without it
    // because keyLowBtn and payHighDraw play that sound themselves.
    auto click = [](auto fn) {
        return [fn] {
            zorv::AudioManager::playAudio("click_normal");
            fn();
        };
    };
    if (engine::GameObject* panel = m_rewardPanel.get())
        registButtonEvent(panel, "btn_close", click([this] { closeRewardPanel(); }));
    if (engine::GameObject* panel = m_tenRewardPanel.get())
        registButtonEvent(panel, "btn_close", click([this] { closeTenRewardPanel(); }));
    registButtonEvent(bg, "btn_back", click([this] { zorv::UI::UIManager::DestoryView(this); }));
    // Button btn_waring1 toggles Randomtips1 and btn_waring2 toggles Randomtips2. The name is
    // captured by value because the local string is gone by the time of a tap.
    for (const char* n : {"1", "2"}) {
        const std::string tips = std::string("Randomtips") + n;
        registButtonEvent(bg, std::string("btn_waring") + n, click([this, tips] {
                              if (engine::GameObject* t = node(tips)) t->setActive(!t->activeSelf());
                          }));
    }
    registButtonEvent(bg, "btn_low", [this] { keyLowBtn(); });
    registButtonEvent(bg, "btn_high1", [this] { keyHighBtn(); });
    registButtonEvent(bg, "btn_high2", [this] { keyTenHighBtn(); });
    // The tap just raises a flag, which wobbleFrame reads on the next update. The automatic
    // opening in onUpdate raises the same flag, so both ways of opening the capsule end in one
    // place.
    if (engine::GameObject* ball = m_imgBall.get()) registButtonEvent(ball->parent(), ball->name(), [this] {
        isClicked = true;
    });
    m_leftDesBtn = engine::Handle(registButtonEvent(bg, "btn_leftDes", [this] { keyDes(0); }));
    m_rightDesBtn = engine::Handle(registButtonEvent(bg, "btn_rightDes", [this] { keyDes(1); }));
}

void RewardPoolView::setLowLabel(const std::string& text) {
    zorv::UI::setText(node("btn_low/Text"), text);
}

// Can be called at any time after the setup, and is called after each change to the counters or
// the prize lists. It first hides the countdown and writes the ready label, then the switch
// corrects these for the two states in which no low draw may start.
void RewardPoolView::updatePanel() {
    if (!m_bg) return;
    if (engine::Text* t = m_remainTime.get()) t->gameObject().setActive(false);
    setLowLabel(PlayerData::m_rewardNums == 0 ? msgText("key_free") : GameData::getMsgByKey("key_onemore").str());
    // The day's last low draw gives a high prize, so the low machine then wears the picture that
    // playAnimPool uses for the high tier.
    setSprite(node("img_lowpool"), isLastLowOfDay() ? "ui/common/rewardPoolView/niudanji_2"
                                                    : "ui/common/rewardPoolView/niudanji_1");
    if (engine::Text* t = m_times.get())
        t->setText("(" + std::to_string(PlayerData::m_rewardNums) + "/" + std::to_string(Global::REWARD_NUMS_MAX) +
                   ")");
    zorv::UI::setInteractable(node("btn_high1"), canDrawHigh(HighDraw::HighDraw_one));
    zorv::UI::setInteractable(node("btn_high2"), canDrawHigh(HighDraw::HighDraw_ten));

    engine::GameObject* label = node("btn_low/Text");
    const engine::DateTime now = engine::Clock::now();
    // Each case sets isCaluc as well as the widgets, because that flag alone tells onUpdate
    // whether a countdown has to tick. Leaving it set in another state would let onUpdate enable
    // the button when the seconds run out.
    switch (lowState(now)) {
    case LowState::LowState_full:
        isCaluc = false;
        zorv::UI::setInteractable(node("btn_low"), false);
        if (label) label->setActive(true);
        setLowLabel(GameData::getMsgByKey("key_full_times"));
        break;
    case LowState::LowState_waiting:
        isCaluc = true;
        zorv::UI::setInteractable(node("btn_low"), false);
        // The countdown takes the label's place, so one is hidden while the other shows.
        if (label) label->setActive(false);
        if (engine::Text* t = m_remainTime.get()) {
            t->gameObject().setActive(true);
            t->setText(Global::GetTime(static_cast<float>(lowSecondsLeft(now))));
        }
        break;
    case LowState::LowState_ready:
        isCaluc = false;
        zorv::UI::setInteractable(node("btn_low"), true);
        if (label) label->setActive(true);
        break;
    }
}

// Refreshes the countdown, runs the capsule's opening timer, and lets wobbleFrame act last, so a
// flag raised by the timer opens the capsule in the same frame.
void RewardPoolView::onUpdate(float dt) {
    if (isCaluc) {
        const int left = lowSecondsLeft(engine::Clock::now());
        if (left > 0) {
            if (engine::Text* t = m_remainTime.get()) t->setText(Global::GetTime(static_cast<float>(left)));
        } else {
            // The gap has just ended: the button is brought to its ready look here, and clearing
            // isCaluc makes this happen once instead of on each later frame.
            isCaluc = false;
            if (engine::Text* t = m_remainTime.get()) t->gameObject().setActive(false);
            zorv::UI::setInteractable(node("btn_low"), true);
            if (engine::GameObject* label = node("btn_low/Text")) label->setActive(true);
            setLowLabel(GameData::getMsgByKey("key_onemore"));
        }
    }
    // Armed at the end of a wobble cycle. A full second of frame time later it stands in for the
    // player's tap, so an untouched capsule still opens.
    if (needCheckOpen) {
        m_time += dt;
        if (m_time >= 1) {
            isClicked = true;
            needCheckOpen = false;
            m_time = 0;
        }
    }
    wobbleFrame();
}

// ---- Draws ----

void RewardPoolView::keyLowBtn() {
    zorv::AudioManager::playAudio("click_normal");
    if (const ActionResult q = shopactions::canDrawLow(*this, engine::Clock::now()); !q) {
        // The button is disabled then; a tap that still arrives draws nothing.
        engine::Log::info(std::string("RewardPoolView: no low draw now: ") + refusalName(q.reason));
        refusalnotice::showRefusal(*this, q);
        updatePanel();
        return;
    }
    // With no draw counted yet today's draw is free and starts at once; from the first counted
    // draw on, a video has to be watched to its end before startLowDraw runs.
    if (PlayerData::m_rewardNums == 0) {
        startLowDraw(true);
        return;
    }
    // The machine closed while the video played, nothing is drawn.
    zorv::requestVideoFor(engine::Handle<RewardPoolView>(this),
                          [](RewardPoolView& view, bool ok, const std::string& label) { view.onAdsCallback(ok, label); });
}

// Clears the shared callback before anything else, so a finished request leaves no callback behind
// on the early returns either.
void RewardPoolView::onAdsCallback(bool issuccess, const std::string& /*paltom*/) {
    zorv::AdsScript::mVideoCallback = nullptr;
    if (!issuccess) {
        WaringView::showMsgByKey("key_adsFailed");
        return;
    }
    // The gap after the last draw was over when the video was asked for; only a closed tier refuses now.
    if (const ActionResult q = shopactions::canDrawLow(*this, engine::Clock::now());
        q.reason == Refusal::Refusal_dailyLimit || q.reason == Refusal::Refusal_soldOut) {
        engine::Log::warning("RewardPoolView: the video ended after the low tier closed; nothing drawn");
        refusalnotice::showRefusal(*this, q);
        updatePanel();
        return;
    }
    // A refusal for the waiting time alone gets this far and still draws, since the player has
    // already watched the video.
    startLowDraw(false);
}

// Sets the low type first, because specialDraw changes it to the high type when the day's last
// draw is due. The free draw also removes the tutorial guide, which would otherwise stay over the
// machine during its animation.
void RewardPoolView::startLowDraw(bool free) {
    m_curType = pool_type::type_low;
    isTenLottery = false;
    if (nextLowIsSpecial(engine::Clock::now())) {
        specialDraw();
        return;
    }
    if (free) removeTeachPanel();
    keyLowReward();
}

// Uses the high type for the prize and the pictures, while isSpecial makes addItem count the draw
// as a low one. With no high prize to give, both are put back and neither the count nor the time
// changes.
void RewardPoolView::specialDraw() {
    isSpecial = true;
    m_curType = pool_type::type_high;
    if (highDataList.empty()) {
        engine::Log::warning("RewardPoolView: no high prize for the day's last draw; nothing counted");
        refusalnotice::showRefusal(*this, ActionResult::refused(Refusal::Refusal_soldOut));
        isSpecial = false;
        m_curType = pool_type::type_low;
        updatePanel();
        return;
    }
    keyHighReward();
}

// A negative id means that there is nothing to draw, and it leaves the count untouched. Otherwise
// the prize is granted before the show starts, so the animation works with a prize already owned.
void RewardPoolView::keyLowReward() {
    const int prize = nextLowPrize(engine::Clock::now());
    if (prize < 0) return;
    addItem(prize);
    playAnimPool(prize);
}

void RewardPoolView::keyHighReward() {
    const int prize = pickHigh();
    if (prize < 0) {
        // addItem normally clears this flag but is not reached here; left set, it would make the
        // next high draw count as a low one.
        isSpecial = false;
        return;
    }
    addItem(prize);
    playAnimPool(prize);
}

// The draw type and the analytics event follow a successful payment, so a refused tap leaves the
// draw state as it was. The two callers pick a prize only when this returns true.
bool RewardPoolView::payHighDraw(HighDraw draw, const char* event) {
    zorv::AudioManager::playAudio("click_normal");
    // The buttons are disabled then; a tap that still arrives must not run the diamonds below zero.
    if (const ActionResult r = shopactions::payHighDraw(*this, draw); !r) {
        engine::Log::warning("RewardPoolView: a draw of " + std::to_string(highPrice(draw)) + " diamonds refused: " +
                             refusalName(r.reason));
        refusalnotice::showRefusal(*this, r);
        updatePanel();
        return false;
    }
    m_curType = pool_type::type_high;
    isTenLottery = draw == HighDraw::HighDraw_ten;
    MobileMethd::onEvent(event, "param,1");
    return true;
}

void RewardPoolView::keyHighBtn() {
    if (payHighDraw(HighDraw::HighDraw_one, "lottery_one")) keyHighReward();
}

void RewardPoolView::keyTenHighBtn() {
    if (payHighDraw(HighDraw::HighDraw_ten, "lottery_ten")) keyTenHighReward();
}

// Grants the prizes one by one and collects their ids in tenItemList, which openBall later lays
// out in the cells. It does not go through addItem, so the low tier's count and time stay as they
// are and the panel is redrawn once, after the loop.
void RewardPoolView::keyTenHighReward() {
    tenItemList.clear();
    // A kind drawn between prizes may have nothing left to give (the last
    // skin was just won): draw the kinds again a few times before giving up.
    constexpr int kKindRetries = 32;
    for (int n = 0; n < kTenHighCount; ++n) {
        int prize = pickHigh();
        for (int retry = 0; prize < 0 && retry < kKindRetries; ++retry) {
            initDataList();
            prize = pickHigh();
        }
        if (prize < 0) {
            const int refund = (kTenHighCount - n) * kOneHighPrice;
            engine::Log::warning("RewardPoolView: the high tier ran out after " + std::to_string(n) +
                                 " prizes; " + std::to_string(refund) + " diamonds back");
            PlayerData::setDiamond(PlayerData::Diamond() + refund);
            break;
        }
        // Noted before the grant, as a single draw does: after it the accessory is owned.
        checkOrnaNewList(prize);
        PlayerData::addItemByRewardPool(prize);
        tenItemList.push_back(prize);
        // The prize just granted may have been the last of its kind, so the lists are rebuilt
        // before the next pick.
        initDataList();
    }
    updatePanel();
    // The id -1 tells the animation to end on the panel with many prizes, filled from tenItemList,
    // instead of the single one.
    playAnimPool(-1);
}

// Must run before the grant: afterwards the player owns the accessory and it would no longer count
// as new. The ids stay listed until a prize panel closes, because setRewardItemData needs them for
// the title of a new item.
void RewardPoolView::checkOrnaNewList(int itemId) {
    const RewardItemData* row = GameData::m_rewardItemDatas.find(itemId);
    if (row && row->m_rewardType == ITEM_SHIPING && !PlayerData::isHasOrnamentData(row->m_rewardId))
        ornaNewList.push_back(itemId);
}

// Grants one prize and brings the lists and the panel up to date. A low or special draw also
// raises the day's count and stores the time; a paid high draw skips that block.
void RewardPoolView::addItem(int itemId) {
    checkOrnaNewList(itemId);
    PlayerData::addItemByRewardPool(itemId);
    if (m_curType == pool_type::type_low || isSpecial) {
        isSpecial = false;
        // The count is tested before it is raised: the first draw takes it from 0 to 1 without an
        // event, the second from 1 to 2 with one, so the event stands for draws paid with a video.
        if (PlayerData::m_rewardNums != 0) MobileMethd::onEvent("ads_gashapon", "param,1");
        PlayerData::m_rewardNums += 1;
        PlayerData::m_lastRewardTime = engine::Clock::now();
        PlayerData::saveToFile();
    }
    initDataList();
    updatePanel();
}

// The left button passes 0 and the right one 1, and the description dialog receives this as
// "type".
void RewardPoolView::keyDes(int pageType) {
    auto param = std::make_shared<zorv::UI::uiParam>();
    param->PutIntValue("type", pageType);
    zorv::UI::UIManager::LoadDialg(zorv::ui_view_poolDes, param);
}
