/*
 * Answers the taps of the bottom bar: it opens dialogs, switches the game mode, passes cage taps
 * to the board and folds the settings pop-up in and out. Handlers tied to a tutorial step go
 * through openStepDialog, which compares Global::m_curTech with the saved progress to decide
 * whether the guide must return once the dialog closes. The pop-up keeps no open flag; its scale
 * is the state. attachSetPanel has to run first, since the toggle does nothing while m_setPanel is
 * empty.
 */
#include "game/hud/GameUIButtons.h"

#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "dialogs/UnlockMoreView.h"
#include "engine/gameobject.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "framework/platform/AudioManager.h"
#include "framework/platform/FaceBookUtils.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/uiParam.h"
#include "framework/ui/ui_view.h"
#include "game/board/ICatCompoundManager.h"
#include "game/flow/GameManager.h"
#include "game/hud/GameUIAttention.h"
#include "game/hud/GameUIScreen.h"
#include "game/hud/GameUITeach.h"
#include "game/hud/SharePanel.h"

using zorv::AudioManager;
using zorv::Global;
using zorv::UI::UIManager;
using namespace zorv::Common;

void GameUIButtons::keyCage() {
    AudioManager::playAudio("click_cage");
    if (ICatCompoundManager* manager = ICatCompoundManager::Instance()) manager->addCageCreateStep();
}

void GameUIButtons::keyCageUprade() {
    // Takes away whatever guide is up but leaves m_curTech alone, so openStepDialog can still tell
    // that the upgrade step is running.
    m_teach.destroyTeachPanel();
    AudioManager::playAudio("click_normal");
    openStepDialog(zorv::ui_view_dialog_CatCageUpgrade, step_cage_upgrade);
}

void GameUIButtons::keyCatHandBook() {
    AudioManager::playAudio("click_normal");
    auto param = std::make_shared<zorv::UI::uiParam>();
    param->PutBoolValue("isFromDecoration", false);
    UIManager::LoadDialg(zorv::ui_view_ArchiveView, param);
}

void GameUIButtons::keyOpenOrCloseSet() {
    engine::GameObject* panel = m_setPanel.get();
    // A tap during the fold is dropped, because a scale between 0 and 1 does not tell which way
    // the pop-up is moving.
    if (!panel || engine::Tween::isTweening(panel->transform())) return;
    const float sx = panel->transform().localScale().x;
    if (sx < 1) openSetPanel();
    else if (sx > 0) closeSetPanel();
}

namespace {

// The click comes before the null check, so it sounds even without a panel. Running tweens are
// killed first, or an opening and a closing one would pull the same scale in two directions.
void scalePanel(engine::GameObject* panel, float to, engine::Ease ease, std::function<void()> done = {}) {
    AudioManager::playAudio("click_normal");
    if (!panel) return;
    engine::Tween::killTweensOf(panel->transform());
    engine::Tween tween = engine::Tween::scale(panel->transform(), engine::Vec3{to, to, 1}, 0.5f).setEase(ease);
    if (done) tween.onComplete(std::move(done));
}

} // namespace

void GameUIButtons::openSetPanel() {
    const engine::Handle<engine::Component> live = m_screen.alive();
    // Runs half a second later, when the screen may be gone, hence the handle. The achievement
    // guide waits until now because its target button sits inside the panel that was still
    // scaling.
    scalePanel(m_setPanel.get(), 1, engine::Ease::OutBack, [this, live] {
        if (live) m_teach.onSetPanelOpened();
    });
}

void GameUIButtons::closeSetPanel() { scalePanel(m_setPanel.get(), 0, engine::Ease::InBack); }

void GameUIButtons::keyCatShop() {
    m_teach.destroyTeachPanel();
    // The shop stays locked until its step is completed or current, or the opened id passes 4:
    // with id 4 the message shows, with 5 the dialog opens.
    if (!PlayerData::isTeachCompleted(step_catShop) && Global::m_curTech != step_catShop &&
        PlayerDataBase::CurOpenedCatId() <= 4) {
        UnlockMoreView::showMsg(5);
        return;
    }
    AudioManager::playAudio("click_normal");
    openStepDialog(zorv::ui_view_CatShopView, step_catShop);
}

void GameUIButtons::keyChangeGame() {
    AudioManager::playAudio("click_normal");
    // A guide on screen counts the page switch as learnt, and this is recorded before the lock
    // below reads the progress.
    if (m_teach.hasPanel()) {
        m_teach.destroyTeachPanel();
        PlayerData::completeTeach(step_switchPage);
    }
    if (!PlayerData::isTeachCompleted(step_switchPage) && Global::m_curTech != step_switchPage) {
        UnlockMoreView::showMsg(7);
        return;
    }
    if (GameManager* gm = GameManager::s_Instance()) gm->changeGame(zorv::Game_Mode_Decoration, nullptr);
    UIManager::loadView(zorv::ui_view_decorationMain, nullptr);
}

void GameUIButtons::keyRewardPool() {
    AudioManager::playAudio("click_normal");
    // Only the reward pool's own guide is removed; a guide of another step stays up.
    if (Global::m_curTech == step_rewardPool) m_teach.destroyTeachPanel();
    m_attention.removeHandOn("btn_chou");
    openStepDialog(zorv::ui_view_dialog_rewardPool, step_rewardPool);
}

void GameUIButtons::keyTurntable() {
    m_attention.removeHandOn("btn_wheel1");
    AudioManager::playAudio("click_normal");
    UIManager::LoadDialg(zorv::ui_view_ChouJiang, nullptr);
}

void GameUIButtons::keySet() {
    AudioManager::playAudio("click_normal");
    UIManager::LoadDialg(zorv::ui_view_setting, nullptr);
    closeSetPanel();
}

void GameUIButtons::keyShare() { SharePanel::share(m_screen.view()); }

void GameUIButtons::keyAchivement() {
    AudioManager::playAudio("click_normal");
    if (Global::m_curTech == step_achieveReward) m_teach.destroyTeachPanel();
    openStepDialog(zorv::ui_view_Achieve, step_achieveReward);
    closeSetPanel();
}

void GameUIButtons::openStepDialog(int view, zorv::Common::teach_Idx step) {
    // Read before the dialog loads, so a step that completes while the dialog opens still gets its
    // listener; the listener then checks the progress afresh on exit.
    const bool running = Global::m_curTech == step && !PlayerData::isTeachCompleted(step);
    zorv::UI::BaseUI* dialog = UIManager::LoadDialg(view, nullptr);
    if (!dialog || !running) return;
    // Closed with its step still to do (the player looked and left): the step's
    // guide comes back here instead of leaving the player with no way on.
    const engine::Handle<engine::Component> live = m_screen.alive();
    dialog->addExitListener([this, live, step](zorv::UI::BaseUI*) {
        if (live && Global::m_curTech == step && !PlayerData::isTeachCompleted(step)) m_teach.excuteTeach(step);
    });
}

void GameUIButtons::keyDaily() {
    // No click is played here, since closeSetPanel already plays one through scalePanel.
    closeSetPanel();
    UIManager::LoadDialg(zorv::ui_view_DailySign, nullptr);
}

void GameUIButtons::keyModfyRack() {
    AudioManager::playAudio("click_normal");
    UIManager::LoadDialg(zorv::ui_view_ModifyView, nullptr);
    closeSetPanel();
}

void GameUIButtons::keyActiveCode() { UIManager::LoadDialg(zorv::ui_view_activeCode, nullptr); }


void GameUIButtons::attachSetPanel() {
    // Call this once the node tree is there: both paths have to resolve.
    m_setPanel = engine::Handle<engine::GameObject>(m_screen.node("bottom/btn_openset/img_bg"));
    // The gift-code entry is not offered from the pop-up.
    m_screen.node("bottom/btn_openset/img_bg/btn_activecode")->setActive(false);
    if (auto* rect = m_setPanel->getComponent<engine::RectTransform>()) {
        rect->setSizeWithCurrentAnchors(engine::RectAxis::Horizontal, 257);
    }
}
