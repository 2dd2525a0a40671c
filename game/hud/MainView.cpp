/*
 * Runs the title screen from its first frame to the tap that leaves it. initView finds the panel,
 * keeps handles to it and its tap area, starts the title animations and hooks the tap to
 * keyContinue. keyContinue then locks itself, reports the tap and switches scene, so the screen
 * has one way out and m_tapped guards it.
 */
#include "game/hud/MainView.h"

#include <string>

#include "data/config/GameBaseConfig.h"
#include "engine/engine.h"
#include "engine/gameobject.h"
#include "engine/skeleton/skeleton_player.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "framework/platform/AudioManager.h"
#include "framework/platform/FaceBookUtils.h"
#include "framework/platform/MobileMethd.h"
#include "framework/ui/UIManager.h"

namespace {

// Plays an animation the widget's skeleton has; title art without it stays still.
void play(engine::GameObject* o, const char* name, bool loop, const char* next = nullptr, float delay = 0) {
    engine::SkeletonPlayer* sk = o ? engine::SkeletonPlayer::of(*o) : nullptr;
    if (!sk || !sk->valid() || !sk->skeletonData()->findAnimation(name)) return;
    sk->state().setAnimation(0, name, loop);
    // The follow-up is queued looping whatever loop says; without it the first animation is the
    // last one set.
    if (next && sk->skeletonData()->findAnimation(next)) sk->state().addAnimation(0, next, true, delay);
}

} // namespace

void MainView::onStart() {
    zorv::Common::MobileMethd::GameLauched();
    BaseUI::onStart();
    zorv::FaceBookUtils::FaceBookInstance();
}

void MainView::initView(std::shared_ptr<zorv::UI::uiParam> param) {
    BaseUI::initView(param);
    engine::GameObject* panel = gameObject().find("Panel");
    m_spParent = engine::Handle<engine::GameObject>(panel);
    // With no panel there is no tap handler and no animation.
    if (!panel) return;
    m_viewRoot = engine::Handle<engine::GameObject>(panel->find("bg"));
    registButtonEvent(panel, "bg", [this] { keyContinue(); });

    const bool english = GameBaseConfig::m_curLanguage == res_Location_en;
    play(panel->find("tapcontinue"), english ? "animation" : "animation2", true);
    if (english) play(panel->find("sp_title"), "become_en", false, "standby_en", 3.4f);
    else play(panel->find("sp_title"), "become_cn", false, "standby_cn", 3.4f);

    // Indexed by cat, not sorted by time: cat 1 rises at 0.3 s, cat 3 at 0.5, cat 4 at 0.7 and cat
    // 2 at 0.9.
    const float delays[] = {0.3f, 0.9f, 0.5f, 0.7f};
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* cat = panel->find("sp_cat" + std::to_string(i + 1));
        if (!cat) continue;
        cat->transform().setLocalScale({1, 0, 1});
        engine::Tween::scale(cat->transform(), engine::Vec3{1, 1, 1}, 0.2f)
            .setDelay(delays[i])
            .setEase(engine::Ease::OutBack);
    }
}

void MainView::keyContinue() {
    if (m_tapped) return;
    m_tapped = true;
    if (engine::GameObject* bg = m_viewRoot.get())
        if (auto* image = bg->getComponent<engine::Image>()) image->setRaycastTarget(false);
    zorv::AudioManager::playAudio("click_normal");
    zorv::Common::MobileMethd::onEvent("tap_continue", "param,1");
    // Set before loadScene, so the value is in place when the new scene starts.
    zorv::UI::UIManager::next_PrefabView = 2;
    engine::Engine::loadScene("Game");
}
