/*
 * Shows one travel picture in a dialog and pays a reward when a share succeeds while it is open.
 * showMsg loads the view and gives it the picture id, onStart then fills the picture, prepares the
 * hint and connects to the share broadcast. A tap on share only starts the sharing; the reward
 * comes later, when the broadcast reaches shareSuccess.
 */
#include "story/WatchPicView.h"

#include "data/config/GameData.h"
#include "data/player/PlayerData.h"
#include "data/player/PlayerPrefs.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/tween/sequence.h"
#include "engine/ui/rect_transform.h"
#include "framework/bus/BroadcastCenter.h"
#include "framework/platform/AudioManager.h"
#include "framework/platform/FaceBookUtils.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/ui_view.h"
#include "story/HandbookNodes.h"
#include "story/HandbookShareReward.h"
#include "game/hud/SharePanel.h"

using zorv::BroadcastCenter;
using zorv::Common::GameData;
using namespace handbooknodes;

WatchPicView* WatchPicView::showMsg(int picId) {
    auto* view = dynamic_cast<WatchPicView*>(zorv::UI::UIManager::LoadDialg(zorv::ui_view_watch_pic, nullptr));
    if (!view) {
        engine::Log::error("WatchPicView: the picture viewer could not open");
        return nullptr;
    }
    // The id is stored after the view has loaded, and onStart reads it, so onStart has to run
    // later than this line to see picId instead of the default 0.
    view->m_id = picId;
    return view;
}

void WatchPicView::onStart() {
    BaseUI::onStart();
    engine::GameObject* canvas = firstChild(&gameObject());
    mCanvas = engine::Handle(canvas ? canvas->getComponent<engine::RectTransform>() : nullptr);
    engine::GameObject* bg = at(canvas, "Panel/bg");
    if (!bg) {
        engine::Log::error("WatchPicView: the dialog has no node \"Panel/bg\" under its canvas");
        return;
    }
    registButtonEvent(bg, "Button", [this] {
        zorv::AudioManager::playAudio("click_normal");
        zorv::UI::UIManager::DestoryView(this);
    });
    registButtonEvent(bg, "btn_share", [this] {
        zorv::AudioManager::playAudio("click_normal");
        keyShare();
    });
    m_icon = engine::Handle(widget<engine::Image>(bg, "img_icon"));
    // A negative id keeps the template's picture without a warning.
    if (m_id >= 0) {
        // An id the picture table lacks keeps the template's picture; the
        // viewer still opens and closes normally.
        const auto* row = GameData::m_travelCollectDatas.find(m_id);
        if (!row) engine::Log::warning("WatchPicView: no picture " + std::to_string(m_id));
        else if (!setPicture(bg, "img_icon", row->m_imgName))
            engine::Log::warning("WatchPicView: no image \"img_icon\"");
    }
    engine::GameObject* inner = firstChild(firstChild(canvas));
    m_diamondEft = engine::Handle(inner ? inner->findDeep("eft_diamond") : nullptr);
    if (engine::GameObject* hint = m_diamondEft.get()) {
        // The hint follows the handbook's daily flag, as the handbook shows it.
        hint->setActive(!PlayerData::m_shareRewardCompound);
        // A hidden hint gets no tween, and m_hintTween then stays invalid, which onDestroyed
        // checks for.
        if (hint->activeSelf()) animateHint(*hint);
    }
    BroadcastCenter::registerBroadcast(GameData::BROADCAST_SHARE_SUCCESS);
    m_listening = BroadcastCenter::connect(GameData::BROADCAST_SHARE_SUCCESS, this, &WatchPicView::shareSuccess);
}

// One round squashes the hint twice to 0.9 and once to 0.7, lifts it by 0.1, wiggles it twice by 5
// degrees each way and lowers it, about 2 s in all. Every step ends back at scale 1, angle 0 and
// height y, so the next round starts without a jump.
void WatchPicView::animateHint(engine::GameObject& hint) {
    engine::Transform& t = hint.transform();
    const float y = t.localPosition().y;
    engine::Sequence seq;
    for (int i = 0; i < 2; ++i) {
        seq.append(engine::Tween::scaleY(t, 0.9f, 0.24f));
        seq.append(engine::Tween::scaleY(t, 1.0f, 0.24f));
    }
    seq.append(engine::Tween::scaleY(t, 0.7f, 0.18f));
    seq.append(engine::Tween::scaleY(t, 1.0f, 0.18f));
    seq.append(engine::Tween::localMoveY(t, y + 0.1f, 0.2f));
    for (int i = 0; i < 2; ++i)
        for (float degrees : {5.0f, 0.0f, -5.0f, 0.0f}) seq.append(engine::Tween::localRotateZ(t, degrees, 0.04f));
    seq.append(engine::Tween::localMoveY(t, y, 0.2f));
    seq.setDelay(1.0f).setLoops(-1).setTarget(t);
    m_hintTween = seq;
}

void WatchPicView::onDestroyed() {
    BaseUI::onDestroyed();
    // The sequence loops without end and never finishes by itself, so it is stopped with the view.
    if (m_hintTween.valid()) m_hintTween.kill();
}

void WatchPicView::keyShare() { SharePanel::share(*this); }

void WatchPicView::shareSuccess(const std::string& /*key*/, zorv::DataBundle* /*db*/) {
    // The payment depends on the travel flag alone, so a second share message on the same day
    // changes nothing.
    payShareReward(PlayerData::m_shareRewardTravel, PlayerPrefs::kShareRewardTravel, m_diamondEft.get(), mCanvas.get());
}
