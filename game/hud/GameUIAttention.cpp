#include "game/hud/GameUIAttention.h"

#include <string>

#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "engine/gameobject.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/skeleton/skeleton_player.h"
#include "engine/task.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "framework/bus/DataBundle.h"
#include "framework/ui/BaseUI.h"
#include "framework/widgets/GuidView.h"
#include "game/board/CatCompoundManager.h"
#include "game/hud/GameUIScreen.h"

using engine::Sequence;
using engine::Tween;
using zorv::Global;

void GameUIAttention::startAll() {
    m_screen.startTask(delayTopLightAnim(1.0f, engine::Handle<engine::GameObject>(m_screen.node("Title/expbg"))));
    m_screen.startTask(delayTopLightAnim(1.3f, engine::Handle<engine::GameObject>(m_screen.node("Title/coinbg"))));
    m_screen.startTask(delayTopLightAnim(1.6f, engine::Handle<engine::GameObject>(m_screen.node("Title/gembg"))));

    for (const char* path : {"btn_autoComp", "btn_Diamondshop", "bottom/btn_openset", "bottom/btn_changegame"})
        if (engine::GameObject* o = m_screen.node(path)) btnAnimCycle(1, o->transform());
    if (PlayerData::m_diamondAdsNum < Global::MAX_DIAMOND_ADSNUM)
        if (engine::GameObject* o = m_screen.node("btn_ads_diamond")) btnAnimCycle(2, o->transform());
    for (const char* path : {"bottom/btn_chou", "bottom/btn_handbook", "bottom/btn_shop"})
        if (engine::GameObject* o = m_screen.node(path)) btnAnimCycle(2, o->transform());
    if (engine::GameObject* o = m_screen.node("btn_wheel1")) btnAnimCycle(3, o->transform());
}

engine::Task GameUIAttention::delayTopLightAnim(float time, engine::Handle<engine::GameObject> curTrans) {
    co_await engine::seconds(time);
    engine::GameObject* bar = curTrans.get();
    engine::GameObject* eft = bar ? bar->find("eft") : nullptr;
    if (!eft) co_return;
    eft->setActive(true);
    if (engine::SkeletonPlayer* light = engine::SkeletonPlayer::of(*eft)) {
        light->initialize();
        light->state().setAnimation(0, "standby", true);
    }
}

void GameUIAttention::btnAnimCycle(int kind, engine::Transform& curTrans) {
    // The panel lives as long as its screen: the screen's handle guards it.
    const engine::Handle<engine::Component> live = m_screen.alive();
    engine::Handle<engine::GameObject> button(&curTrans.gameObject());
    Sequence wait;
    // Linked, not targeted: an idle button is not "tweening" (a guide waits for tweening targets).
    wait.setLink(curTrans.gameObject());
    wait.appendInterval(static_cast<float>(engine::Random::range(3000, 5000)) / 1000.0f);
    wait.appendCallback([this, live, button, kind] {
        if (!live || !button) return;
        engine::Transform& t = button->transform();
        if (m_animNum >= Global::ANIM_BTN_MAX) {
            // Another button is animating: try again after a second.
            Tween::delayedCall(1, [this, live, button, kind] {
                if (live && button) btnAnimCycle(kind, button->transform());
            }).setLink(*button);
            return;
        }
        m_animNum += 1;
        auto done = [this, live, button, kind] {
            if (!live) return;
            m_animNum = 0;
            if (button) btnAnimCycle(kind, button->transform());
        };
        playBtnAnim(kind, t, done);
    });
}

void GameUIAttention::playBtnAnim(int kind, engine::Transform& t, std::function<void()> done) {
    using engine::Ease;
    // A guided button holds still under its hole; it takes its turn again later.
    if (zorv::UI::GuidView::isGuiding(t.gameObject())) {
        done();
        return;
    }
    if (kind == 1) {
        // Bounce twice, squash once and lift a little, while a quick wiggle
        // plays twice and settles the button back where it stood.
        const float y = t.localPosition().y;
        Sequence bounce;
        bounce.setTarget(t);
        for (int i = 0; i < 2; ++i)
            bounce.append(Tween::scaleY(t, 0.9f, 0.24f)).append(Tween::scaleY(t, 1, 0.24f));
        bounce.append(Tween::scaleY(t, 0.7f, 0.18f)).append(Tween::scaleY(t, 1, 0.18f));
        bounce.append(Tween::localMoveY(t, y + 0.1f, 0.2f));
        Sequence wiggle;
        wiggle.setTarget(t);
        for (float angle : {5.f, 0.f, -5.f, 0.f}) wiggle.append(Tween::localRotateZ(t, angle, 0.04f));
        wiggle.setLoops(2);
        wiggle.append(Tween::localMoveY(t, y, 0.2f));
        wiggle.onComplete(std::move(done));
    } else if (kind == 2) {
        struct Step {
            float angle;
            Ease ease;
        };
        Sequence shake;
        shake.setTarget(t);
        for (const Step& s : {Step{-15, Ease::InOutQuad}, Step{0, Ease::InQuad}, Step{15, Ease::OutQuad},
                              Step{0, Ease::InQuad}, Step{-15, Ease::OutQuad}, Step{0, Ease::InOutQuad}})
            shake.append(Tween::localRotateZ(t, s.angle, 0.1f).setEase(s.ease));
        shake.onComplete(std::move(done));
    } else {
        // Two full turns.
        Tween::localRotateZ(t, 720, 2, engine::RotateMode::FastBeyond360).onComplete(std::move(done));
    }
}

void GameUIAttention::showGuideHand(zorv::DataBundle& db) {
    const int mode = db.getValue<int>("mode", -1);
    const std::string name = db.getValue<std::string>("objName", "");
    if (mode != zorv::Game_Mode_Compound || name.empty()) return;
    const std::vector<std::string>& screens = m_screen.view().m_modeNameArr;
    const int game = static_cast<int>(Global::m_currentGame);
    if (game < 0 || game >= static_cast<int>(screens.size())) return;
    engine::GameObject* screen = engine::GameObject::findGlobal(screens[static_cast<std::size_t>(game)]);
    engine::GameObject* target = screen ? screen->findDeep(name) : nullptr;
    engine::GameObject* first = screen && screen->childCount() > 0 ? screen->child(0) : nullptr;
    engine::RectTransform* rect = first ? first->getComponent<engine::RectTransform>() : nullptr;
    if (!target || !rect) return;
    // One hand at a time: a new hint replaces the old one.
    if (engine::GameObject* old = mGuideHand.get()) engine::GameObject::destroy(old);
    engine::GameObject* hand = engine::Resources::instantiate("Prefab/guideHand", &m_screen.object());
    if (!hand) return;
    mGuideHand = engine::Handle<engine::GameObject>(hand);
    curHandObjName = name;
    hand->transform().setLocalScale({1, 1, 1});
    const engine::Vec2 p = GameUIScreen::canvasPointOf(*rect, *target);
    hand->transform().setLocalPosition({p.x, p.y, 0});
    if (engine::GameObject* finger = hand->find("hand")) {
        // A gentle tap above the button, for as long as the hand stays.
        engine::Transform& t = finger->transform();
        Tween::localMoveY(t, t.localPosition().y + 24, 0.45f).setLoops(-1, engine::LoopType::Yoyo);
    }
    CatCompoundManager::handExist = true;
}

void GameUIAttention::hideHand() {
    if (engine::GameObject* hand = mGuideHand.get()) engine::GameObject::destroy(hand);
    mGuideHand = nullptr;
}

void GameUIAttention::removeHandOn(std::string_view button) {
    if (!mGuideHand || curHandObjName != button) return;
    CatCompoundManager::handExist = false;
    engine::GameObject::destroy(mGuideHand.get());
    mGuideHand = nullptr;
}
