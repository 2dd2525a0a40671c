// What draws the player's eye on the decoration screen: the top bar's lights
// and the bar buttons that bounce, shake or spin, one at a time.
#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "decoration/DecorationMainView.h"
#include "engine/gameobject.h"
#include "engine/random.h"
#include "engine/skeleton/skeleton_player.h"
#include "engine/task.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

using engine::Sequence;
using engine::Tween;
using zorv::Global;

void DecorationMainView::startAllBtnAnim() {
    startTask(delayTopLightAnim(1.0f, engine::Handle<engine::GameObject>(node("topPanel/expbg"))));
    startTask(delayTopLightAnim(1.3f, engine::Handle<engine::GameObject>(node("topPanel/coinbg"))));
    startTask(delayTopLightAnim(1.6f, engine::Handle<engine::GameObject>(node("topPanel/gembg"))));
    engine::GameObject* top = m_topPanel.get();
    engine::GameObject* bottom = m_bottomPanel.get();
    auto below = [](engine::GameObject* bar, const char* name) { return bar ? bar->findDeep(name) : nullptr; };
    showBtnAnim1(below(bottom, "btn_catselect"));
    showBtnAnim1(below(top, "btn_Diamondshop"));
    showBtnAnim1(below(bottom, "btn_changeFunc"));
    if (PlayerData::m_loveAdsNum < Global::MAX_LOVE_ADSNUM) showBtnAnim2(below(top, "btn_ads_diamond"));
    showBtnAnim2(below(bottom, "btn_drawLucky"));
    showBtnAnim2(below(bottom, "btn_handbook"));
    showBtnAnim3(below(top, "btn_wheel"));
}

engine::Task DecorationMainView::delayTopLightAnim(float time, engine::Handle<engine::GameObject> bar) {
    co_await engine::seconds(time);
    engine::GameObject* eft = bar ? bar->find("eft") : nullptr;
    if (!eft) co_return;
    eft->setActive(true);
    if (engine::SkeletonPlayer* light = engine::SkeletonPlayer::of(*eft)) {
        light->initialize();
        light->state().setAnimation(0, "standby", true);
    }
}

void DecorationMainView::showBtnAnim1(engine::GameObject* btn) { btnAnimCycle(1, btn); }
void DecorationMainView::showBtnAnim2(engine::GameObject* btn) { btnAnimCycle(2, btn); }
void DecorationMainView::showBtnAnim3(engine::GameObject* btn) { btnAnimCycle(3, btn); }

void DecorationMainView::btnAnimCycle(int kind, engine::GameObject* btn) {
    if (!btn) return;
    engine::Handle<DecorationMainView> self(this);
    engine::Handle<engine::GameObject> button(btn);
    Sequence wait;
    wait.setTarget(btn->transform());
    wait.appendInterval(static_cast<float>(engine::Random::range(3000, 5000)) / 1000.0f);
    wait.appendCallback([self, button, kind] {
        if (!self || !button) return;
        if (self->m_animNum >= Global::ANIM_BTN_MAX) {
            // Another button is animating: this one tries again a little later.
            Sequence retry;
            retry.setTarget(button->transform());
            retry.appendInterval(engine::Random::range(1.0f, 2.0f));
            retry.appendCallback([self, button, kind] {
                if (self && button) self->btnAnimCycle(kind, button.get());
            });
            return;
        }
        self->m_animNum += 1;
        self->playBtnAnim(kind, button->transform(), [self, button, kind] {
            if (!self) return;
            self->m_animNum = 0;
            if (button) self->btnAnimCycle(kind, button.get());
        });
    });
}

void DecorationMainView::playBtnAnim(int kind, engine::Transform& t, std::function<void()> done) {
    using engine::Ease;
    if (kind == 1) {
        // Bounce twice, squash once and lift a little, while a quick wiggle
        // plays twice and brings the button back down.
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
        wiggle.append(Tween::localMoveY(t, y, 0.2f));
        wiggle.setLoops(2);
        wiggle.onComplete(std::move(done));
    } else if (kind == 2) {
        Sequence shake;
        shake.setTarget(t);
        const std::pair<float, Ease> steps[] = {{-15.f, Ease::InOutQuad}, {0.f, Ease::InQuad},  {15.f, Ease::OutQuad},
                                                {0.f, Ease::InQuad},      {-15.f, Ease::OutQuad}, {0.f, Ease::InOutQuad}};
        for (const auto& [angle, ease] : steps) shake.append(Tween::localRotateZ(t, angle, 0.1f).setEase(ease));
        shake.onComplete(std::move(done));
    } else {
        // Two full turns.
        Tween::localRotateZ(t, 720, 2, engine::RotateMode::FastBeyond360).onComplete(std::move(done));
    }
}
