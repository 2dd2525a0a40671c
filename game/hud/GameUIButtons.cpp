// The main screen's button handlers and its settings pop-up.
#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "engine/gameobject.h"
#include "engine/tween/tween.h"
#include "framework/platform/AudioManager.h"
#include "framework/platform/FaceBookUtils.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/ui_view.h"
#include "framework/ui/uiParam.h"
#include "game/board/ICatCompoundManager.h"
#include "game/flow/GameManager.h"
#include "game/hud/GameUI.h"
#include "story/UnlockMoreView.h"
#include "game/hud/SharePanel.h"

using zorv::AudioManager;
using zorv::Global;
using zorv::UI::UIManager;
using namespace zorv::Common;

void GameUI::keyCage() {
    AudioManager::playAudio("click_cage");
    if (ICatCompoundManager* manager = ICatCompoundManager::Instance()) manager->addCageCreateStep();
}

void GameUI::keyCageUprade() {
    destroyTeachPanel();
    AudioManager::playAudio("click_normal");
    openStepDialog(zorv::ui_view_dialog_CatCageUpgrade, step_cage_upgrade);
}

void GameUI::keyCatHandBook() {
    AudioManager::playAudio("click_normal");
    auto param = std::make_shared<zorv::UI::uiParam>();
    param->PutBoolValue("isFromDecoration", false);
    UIManager::LoadDialg(zorv::ui_view_ArchiveView, param);
}

void GameUI::keyOpenOrCloseSet() {
    engine::GameObject* panel = m_setPanel.get();
    if (!panel || engine::Tween::isTweening(panel->transform())) return;
    const float sx = panel->transform().localScale().x;
    if (sx < 1) openSetPanel();
    else if (sx > 0) closeSetPanel();
}

namespace {

void scalePanel(engine::GameObject* panel, float to, engine::Ease ease, std::function<void()> done = {}) {
    AudioManager::playAudio("click_normal");
    if (!panel) return;
    engine::Tween::killTweensOf(panel->transform());
    engine::Tween tween = engine::Tween::scale(panel->transform(), engine::Vec3{to, to, 1}, 0.5f).setEase(ease);
    if (done) tween.onComplete(std::move(done));
}

} // namespace

void GameUI::openSetPanel() {
    engine::Handle<GameUI> self(this);
    scalePanel(m_setPanel.get(), 1, engine::Ease::OutBack, [self] {
        if (self) self->onSetPanelOpened();
    });
}

void GameUI::closeSetPanel() { scalePanel(m_setPanel.get(), 0, engine::Ease::InBack); }

void GameUI::keyCatShop() {
    destroyTeachPanel();
    if (!PlayerData::isTeachCompleted(step_catShop) && Global::m_curTech != step_catShop &&
        PlayerDataBase::CurOpenedCatId() <= 4) {
        UnlockMoreView::showMsg(5);
        return;
    }
    AudioManager::playAudio("click_normal");
    openStepDialog(zorv::ui_view_CatShopView, step_catShop);
}

void GameUI::keyChangeGame() {
    AudioManager::playAudio("click_normal");
    if (mTeachPanel) {
        destroyTeachPanel();
        PlayerData::completeTeach(step_switchPage);
    }
    if (!PlayerData::isTeachCompleted(step_switchPage) && Global::m_curTech != step_switchPage) {
        UnlockMoreView::showMsg(7);
        return;
    }
    if (GameManager* gm = GameManager::s_Instance()) gm->changeGame(zorv::Game_Mode_Decoration, nullptr);
    UIManager::loadView(zorv::ui_view_decorationMain, nullptr);
}

void GameUI::keyRewardPool() {
    AudioManager::playAudio("click_normal");
    if (Global::m_curTech == step_rewardPool) destroyTeachPanel();
    removeHandOn("btn_chou");
    openStepDialog(zorv::ui_view_dialog_rewardPool, step_rewardPool);
}

void GameUI::keyTurntable() {
    removeHandOn("btn_wheel1");
    AudioManager::playAudio("click_normal");
    UIManager::LoadDialg(zorv::ui_view_ChouJiang, nullptr);
}

void GameUI::keySet() {
    AudioManager::playAudio("click_normal");
    UIManager::LoadDialg(zorv::ui_view_setting, nullptr);
    closeSetPanel();
}

void GameUI::keyShare() { SharePanel::share(*this); }

void GameUI::keyAchivement() {
    AudioManager::playAudio("click_normal");
    if (Global::m_curTech == step_achieveReward) destroyTeachPanel();
    openStepDialog(zorv::ui_view_Achieve, step_achieveReward);
    closeSetPanel();
}

void GameUI::openStepDialog(int view, zorv::Common::teach_Idx step) {
    const bool running = Global::m_curTech == step && !PlayerData::isTeachCompleted(step);
    zorv::UI::BaseUI* dialog = UIManager::LoadDialg(view, nullptr);
    if (!dialog || !running) return;
    // Closed with its step still to do (the player looked and left): the step's
    // guide comes back here instead of leaving the player with no way on.
    engine::Handle<GameUI> self(this);
    dialog->addExitListener([self, step](zorv::UI::BaseUI*) {
        if (self && Global::m_curTech == step && !PlayerData::isTeachCompleted(step)) self->excuteTeach(step);
    });
}

void GameUI::keyDaily() {
    closeSetPanel();
    UIManager::LoadDialg(zorv::ui_view_DailySign, nullptr);
}

void GameUI::keyModfyRack() {
    AudioManager::playAudio("click_normal");
    UIManager::LoadDialg(zorv::ui_view_ModifyView, nullptr);
    closeSetPanel();
}

void GameUI::keyActiveCode() { UIManager::LoadDialg(zorv::ui_view_activeCode, nullptr); }

void GameUI::saveFile() { PlayerData::saveToFile(); }
