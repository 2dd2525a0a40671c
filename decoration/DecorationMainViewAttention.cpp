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
#include "game/hud/GameUI.h"

using engine::Sequence;
using engine::Tween;
using zorv::Global;

// Starts the three lights 0.3 seconds apart, then one repeating cycle per button. Each call adds a
// further set of cycles, since nothing here stops those already running.
void DecorationMainView::startAllBtnAnim() {
    startTask(delayTopLightAnim(1.0f, engine::Handle<engine::GameObject>(node("topPanel/expbg"))));
    startTask(delayTopLightAnim(1.3f, engine::Handle<engine::GameObject>(node("topPanel/coinbg"))));
    startTask(delayTopLightAnim(1.6f, engine::Handle<engine::GameObject>(node("topPanel/gembg"))));
    engine::GameObject* top = m_topPanel.get();
    engine::GameObject* bottom = m_bottomPanel.get();
    // A missing bar yields null, which btnAnimCycle ignores.
    auto below = [](engine::GameObject* bar, const char* name) { return bar ? bar->findDeep(name) : nullptr; };
    showBtnAnim1(below(bottom, "btn_catselect"));
    showBtnAnim1(below(top, "btn_Diamondshop"));
    showBtnAnim1(below(bottom, "btn_changeFunc"));
    // The advert limit is tested only at this point; a cycle once started does not look at it
    // again.
    if (PlayerData::m_loveAdsNum < Global::MAX_LOVE_ADSNUM) showBtnAnim2(below(top, "btn_ads_diamond"));
    showBtnAnim2(below(bottom, "btn_drawLucky"));
    showBtnAnim2(below(bottom, "btn_handbook"));
    showBtnAnim3(below(top, "btn_wheel"));
}

// The bar is held by handle because it can be destroyed during the wait; it is looked at only
// afterwards.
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

// One round for a button: a random wait, the animation if the shared count m_animNum allows it,
// then a new round from the animation's end callback. The cycle ends when the screen or the button
// is gone.
void DecorationMainView::btnAnimCycle(int kind, engine::GameObject* btn) {
    if (!btn) return;
    engine::Handle<DecorationMainView> self(this);
    engine::Handle<engine::GameObject> button(btn);
    Sequence wait;
    wait.setTarget(btn->transform());
    // Whole milliseconds are drawn and divided, so 3700 gives 3.7 seconds.
    wait.appendInterval(static_cast<float>(engine::Random::range(3000, 5000)) / 1000.0f);
    wait.appendCallback([self, button, kind] {
        if (!self || !button) return;
        if (self->m_animNum >= Global::ANIM_BTN_MAX) {
            // Another button is animating: this one tries again a little later.
            Sequence retry;
            retry.setTarget(button->transform());
            // This pause comes on top of the new round's own wait, so a refused button asks again
            // after about 4 to 7 seconds.
            retry.appendInterval(engine::Random::range(1.0f, 2.0f));
            retry.appendCallback([self, button, kind] {
                if (self && button) self->btnAnimCycle(kind, button.get());
            });
            return;
        }
        self->m_animNum += 1;
        GameUI::playBtnAnim(kind, button->transform(), [self, button, kind] {
            if (!self) return;
            // Freed before the button is checked, so one destroyed meanwhile does not keep the
            // others waiting.
            self->m_animNum = 0;
            if (button) self->btnAnimCycle(kind, button.get());
        });
    });
}

