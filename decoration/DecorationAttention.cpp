/*
 * Runs the attention effects of the decoration screen's two bars. startAll starts three staggered
 * light tasks and a repeating cycle for each button it finds; a cycle waits, compares the shared
 * count m_animNum with its limit, then either plays its animation or tries again later. The
 * callbacks hold handles to the screen and the button, so a cycle ends once either is gone.
 */
#include "decoration/DecorationAttention.h"

#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "engine/gameobject.h"
#include "engine/random.h"
#include "engine/task.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "framework/ui/NodeHelpers.h"
#include "game/hud/GameUIAttention.h"

using engine::Sequence;
using engine::Tween;
using zorv::Global;

void DecorationAttention::startAll(engine::GameObject* top, engine::GameObject* bottom) {
    auto figure = [top](const char* name) { return engine::Handle<engine::GameObject>(zorv::UI::at(top, name)); };
    m_screen.startTask(GameUIAttention::delayTopLightAnim(1.0f, figure("expbg")));
    m_screen.startTask(GameUIAttention::delayTopLightAnim(1.3f, figure("coinbg")));
    m_screen.startTask(GameUIAttention::delayTopLightAnim(1.6f, figure("gembg")));
    auto below = [](engine::GameObject* bar, const char* name) { return bar ? bar->findDeep(name) : nullptr; };
    btnAnimCycle(1, below(bottom, "btn_catselect"));
    btnAnimCycle(1, below(top, "btn_Diamondshop"));
    btnAnimCycle(1, below(bottom, "btn_changeFunc"));
    // The quota is read only here: if it is used up when the screen starts, this button gets no
    // cycle.
    if (PlayerData::m_loveAdsNum < Global::MAX_LOVE_ADSNUM) btnAnimCycle(2, below(top, "btn_ads_diamond"));
    btnAnimCycle(2, below(bottom, "btn_drawLucky"));
    btnAnimCycle(2, below(bottom, "btn_handbook"));
    btnAnimCycle(3, below(top, "btn_wheel"));
}

void DecorationAttention::btnAnimCycle(int kind, engine::GameObject* btn) {
    if (!btn) return;
    // The panel lives as long as its screen: the screen's handle guards it.
    const engine::Handle<engine::Component> live(&m_screen);
    engine::Handle<engine::GameObject> button(btn);
    Sequence wait;
    wait.setTarget(btn->transform());
    // Drawn in milliseconds: 3500 gives a pause of 3.5 seconds.
    wait.appendInterval(static_cast<float>(engine::Random::range(3000, 5000)) / 1000.0f);
    wait.appendCallback([this, live, button, kind] {
        if (!live || !button) return;
        if (m_animNum >= Global::ANIM_BTN_MAX) {
            // Another button is animating: this one tries again a little later.
            Sequence retry;
            // The retry goes back through btnAnimCycle, so its 1 to 2 seconds come on top of a
            // fresh 3 to 5 second wait.
            retry.setTarget(button->transform());
            retry.appendInterval(engine::Random::range(1.0f, 2.0f));
            retry.appendCallback([this, live, button, kind] {
                if (live && button) btnAnimCycle(kind, button.get());
            });
            return;
        }
        m_animNum += 1;
        GameUIAttention::playBtnAnim(kind, button->transform(), [this, live, button, kind] {
            if (!live) return;
            m_animNum = 0;
            if (button) btnAnimCycle(kind, button.get());
        });
    });
}

