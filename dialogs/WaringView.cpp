/*
 * Drives a message box and two offers that play a video. The static openers fill the fields that
 * onStart later turns into labels and button handlers, with small helpers shared between the
 * dialogs. The plain offer closes itself as soon as the video is requested, while the booster
 * offer stays open and reads the remaining time from PlayerData on each update, which also locks
 * and unlocks its button.
 */
#include <algorithm>

#include "dialogs/WaringView.h"
#include "framework/ui/NodeHelpers.h"

#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "engine/gameobject.h"
#include "engine/resources.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/platform/AudioManager.h"
#include "framework/platform/MobileMethd.h"
#include "framework/platform/VideoRequest.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/ui_view.h"
#include "framework/widgets/TextFit.h"

using zorv::AdsScript;
using zorv::UI::UIManager;
using namespace zorv::Common;

namespace {

// By name at any depth, not by path: the offers' labels sit at different depths.
void setText(engine::GameObject* root, std::string_view name, const std::string& text) {
    zorv::UI::setText(root ? zorv::UI::BaseUI::Find(root, name, true) : nullptr, text);
}

// The handler keeps the raw view pointer; it is registered on a button inside that same view.
void closeButton(zorv::UI::BaseUI* view, engine::GameObject* bg, std::string_view name) {
    zorv::UI::BaseUI::registButtonEvent(bg, name, [view] {
        zorv::AudioManager::playAudio("click_normal");
        UIManager::DestoryView(view);
    });
}

// Without a video the tap does nothing. The callback is the screen's that
// opened the dialog, tied to that screen's life.
void requestVideo(const AdsScript::VideoComplete& callback) {
    // The callback is captured by value, so the pending request doesn't depend on the dialog that
    // made it.
    zorv::requestVideo([callback](bool ok, const std::string& network) { callback(ok, network); });
}

} // namespace

WaringView* WaringView::showMsgByKey(const std::string& msgKey) {
    auto* view = dynamic_cast<WaringView*>(UIManager::LoadDialg(zorv::ui_view_waringVoiew, nullptr));
    // The key is resolved at opening time, so onStart finds the finished text.
    if (view) view->m_contentText = GameData::getMsgByKey(msgKey);
    return view;
}

void WaringView::onStart() {
    BaseUI::onStart();
    engine::GameObject* bg = gameObject().find("Panel/bg");
    // The text has to be in place before the box is fitted, because the fit asks the label for its
    // preferred height.
    setText(bg, "Text", m_contentText);
    // A long message (a save's path in it) grows the box first; what still
    // does not fit at the screen's height is shown whole in a smaller font.
    fitBoxToText(bg);
    if (engine::GameObject* text = bg ? Find(bg, "Text", true) : nullptr)
        if (auto* t = text->getComponent<engine::Text>()) zorv::UI::fitTextToHeight(*t, 16);
    closeButton(this, bg, "Button");
}

// A long message (a save failure naming its folder) grows the box downwards
// until every line shows, up to the screen's height; the button goes down with it.
void WaringView::fitBoxToText(engine::GameObject* bg) {
    engine::GameObject* textObj = bg ? zorv::UI::BaseUI::Find(bg, "Text", true) : nullptr;
    engine::GameObject* button = bg ? zorv::UI::BaseUI::Find(bg, "Button", true) : nullptr;
    auto* text = textObj ? textObj->getComponent<engine::Text>() : nullptr;
    auto* box = bg ? bg->getComponent<engine::RectTransform>() : nullptr;
    auto* textRect = textObj ? textObj->getComponent<engine::RectTransform>() : nullptr;
    // The button isn't required: without one the box and the text still grow.
    if (!text || !box || !textRect) return;
    constexpr float kTallest = 1100; // the design height less a margin
    // The smaller of what the text lacks and what the box may still gain. A text needing 500 in a
    // 300 high label lacks 200; a 600 high box grows by 200, but a 1000 high box only by 100, and
    // the font fit in onStart deals with the rest.
    const float grow = std::min(text->preferredHeight() - textRect->rect().height, kTallest - box->rect().height);
    // Zero or less means that the text already fits or the box is at its limit; the box is never
    // shrunk.
    if (grow <= 0) return;
    // Box and label gain the same amount, which keeps the space around the text unchanged.
    box->setSizeDelta({box->sizeDelta().x, box->sizeDelta().y + grow});
    textRect->setSizeDelta({textRect->sizeDelta().x, textRect->sizeDelta().y + grow});
    // A box that grows about its centre lowers its bottom edge by half the growth, so 200 more
    // height moves the button down by 100.
    if (auto* b = button ? button->getComponent<engine::RectTransform>() : nullptr)
        b->setAnchoredPosition({b->anchoredPosition().x, b->anchoredPosition().y - grow / 2});
}

WatchAdCallbackView* WatchAdCallbackView::showView(const std::string& content, AdsScript::VideoComplete endcallback) {
    auto* view = dynamic_cast<WatchAdCallbackView*>(UIManager::LoadDialg(zorv::ui_view_watchAd_callback, nullptr));
    if (view) {
        view->m_content = content;
        view->mCallback = std::move(endcallback);
    }
    return view;
}

void WatchAdCallbackView::onStart() {
    BaseUI::onStart();
    engine::GameObject* bg = gameObject().find("Panel/bg");
    setText(bg, "txt_content", m_content);
    closeButton(this, bg, "btn_close");
    registButtonEvent(bg, "btn_ad", [this] {
        // The request comes first because mCallback belongs to this view; it has been copied by
        // the time the view is destroyed.
        requestVideo(mCallback);
        UIManager::DestoryView(this);
    });
}

WatchAdTipsView* WatchAdTipsView::showMsg(const std::string& title, const std::string& content, ad_type kind,
                                          AdsScript::VideoComplete endcallback) {
    auto* view = dynamic_cast<WatchAdTipsView*>(UIManager::LoadDialg(zorv::ui_view_watchAd_tips, nullptr));
    if (view) {
        view->m_title = title;
        view->m_content = content;
        // The kind must be known before onStart, which picks the icon, the timer and the reported
        // event by it.
        view->type = kind;
        view->mCallback = std::move(endcallback);
    }
    return view;
}

// This is also the divisor of the progress bar, so it must use the same unit as the times in
// boosterTime, and a new booster kind needs a case in both switches.
float WatchAdTipsView::MaxTime(ad_type kind) {
    switch (kind) {
    case type_doubleCoin: return 600;
    case type_autoComp: return 1200;
    default: return 0;
    }
}

namespace {

// Reads the live PlayerData value at each call, so the dialog keeps no countdown of its own.
float boosterTime(ad_type kind) {
    switch (kind) {
    case type_doubleCoin: return PlayerData::m_remainTime;
    case type_autoComp: return PlayerData::m_autoCompundTime;
    default: return 0;
    }
}

} // namespace

void WatchAdTipsView::onStart() {
    BaseUI::onStart();
    engine::GameObject* bg = gameObject().find("Panel/bg");
    if (!bg) return;
    setText(bg, "txt_title", m_title);
    setText(bg, "txt_content", m_content);
    // A missing progress widget leaves its handle empty, which flushTimer tolerates.
    if (engine::GameObject* o = Find(bg, "img_progress", true)) m_progressImg = engine::Handle(o->getComponent<engine::Image>());
    if (engine::GameObject* o = Find(bg, "txt_progress", true)) m_progressTxt = engine::Handle(o->getComponent<engine::Text>());
    m_animImg = engine::Handle<engine::GameObject>(Find(bg, "img_anim", true));
    // Other kinds keep the icon and progress shown by the layout, as no timer value exists for
    // them.
    if (type == type_doubleCoin || type == type_autoComp) {
        if (auto* icon = m_animImg ? m_animImg->getComponent<engine::Image>() : nullptr) {
            icon->setSprite(engine::Resources::loadSprite(type == type_doubleCoin ? "ui/common/battle_gold_1"
                                                                                   : "ui/common/battle_cat"));
            // Must follow setSprite, since the native size is that of the current sprite.
            icon->setNativeSize();
        }
        // Fills in the timer and the button state at once instead of waiting for the first
        // onUpdate.
        flushTimer();
    }
    closeButton(this, bg, "Button");
    registButtonEvent(bg, "btn_ad", [this] {
        zorv::AudioManager::playAudio("click_normal");
        if (type == type_doubleCoin) zorv::Common::MobileMethd::onEvent("ads_speedup", "param,1");
        else if (type == type_autoComp) zorv::Common::MobileMethd::onEvent("ads_autocom", "param,1");
        // The dialog stays open here. When the booster's time becomes positive, the next
        // flushTimer disables the button.
        requestVideo(mCallback);
    });
    // Needs m_animImg, which is looked up above.
    startIconAnim();
}

void WatchAdTipsView::onUpdate(float) {
    if (type == type_doubleCoin || type == type_autoComp) flushTimer();
}

void WatchAdTipsView::flushTimer() {
    const float t = boosterTime(type);
    const float full = MaxTime(type);
    const bool running = t > 0;
    // With 150 s left of 600 the bar shows 0.25. An idle booster shows a full bar and its full
    // length as a preview of the offer. The division can't meet zero, as a positive t comes only
    // from the two kinds whose MaxTime isn't 0.
    if (engine::Image* img = m_progressImg.get()) img->setFillAmount(running ? t / full : 1);
    if (engine::Text* txt = m_progressTxt.get()) txt->setText(zorv::Global::GetTime(running ? t : full));
    // A running booster can't be requested again until its time has run out.
    if (engine::GameObject* btn = gameObject().find("Panel/bg/btn_ad"))
        if (auto* button = btn->getComponent<engine::Button>()) button->setInteractable(!running);
}

void WatchAdTipsView::startIconAnim() {
    engine::GameObject* icon = m_animImg.get();
    if (!icon) return;
    // Two small hops, a jump to the front, then a gentle endless shake.
    engine::Transform& tr = icon->transform();
    // The start height is taken before anything moves, and each step aims at an absolute height
    // based on it, so the hops add up no drift.
    const float y = tr.localPosition().y;
    engine::Handle<engine::GameObject> h(icon);
    // Each step starts the next from onComplete, and rechecks the handle because the icon may be
    // gone by then. The delay, four moves of 0.3 s and two of 0.5 s put the shake about 2.7 s
    // after the start.
    engine::Tween::localMoveY(tr, y + 20, 0.3f).setDelay(0.5f).onComplete([h, y] {
        if (!h) return;
        engine::Tween::localMoveY(h->transform(), y, 0.3f).onComplete([h, y] {
            if (!h) return;
            engine::Tween::localMoveY(h->transform(), y + 20, 0.3f).onComplete([h, y] {
                if (!h) return;
                engine::Tween::localMoveY(h->transform(), y, 0.3f).onComplete([h, y] {
                    if (!h) return;
                    engine::Tween::localMoveY(h->transform(), y + 100, 0.5f)
                        .setEase(engine::Ease::InBack)
                        .onComplete([h, y] {
                            if (!h) return;
                            // Done at the top of the jump, so the icon comes down in front of its
                            // siblings.
                            h->setAsLastSibling();
                            engine::Tween::localMoveY(h->transform(), y + 30, 0.5f)
                                .setEase(engine::Ease::OutBack)
                                .onComplete([h] {
                                    if (!h) return;
                                    // The shake goes on around y + 30, where the last move ended;
                                    // -1 repeats it without end.
                                    engine::Tween::shakePosition(h->transform(), 1, 2.f, 0, 90, false, true)
                                        .setLoops(-1, engine::LoopType::Yoyo);
                                });
                        });
                });
            });
        });
    });
}
