/*
 * Loads a small notice, writes its message and plays a merge animation in it. showMsg stores num
 * on the freshly loaded view and onStart reads it once to build the label, so a later change of
 * num leaves the text as it is. The animation works on handles and start positions captured in
 * onStart.
 */
#include "dialogs/UnlockMoreView.h"

#include <string>

#include "data/config/GameData.h"
#include "engine/gameobject.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "framework/platform/AudioManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/ui_view.h"

using zorv::Common::GameData;

UnlockMoreView* UnlockMoreView::showMsg(int num) {
    auto* view = dynamic_cast<UnlockMoreView*>(zorv::UI::UIManager::LoadDialg(zorv::ui_view_unlockMore, nullptr));
    if (view) view->num = num;
    return view;
}

namespace {

void setAlpha(engine::GameObject* o, float a) {
    // m_effect reaches this without a check in onStart, so a null object has to be harmless here.
    if (!o) return;
    // The whole colour is replaced, so a tint set in the layout turns white.
    if (auto* g = o->getComponent<engine::Graphic>()) g->setColor(engine::Color{1, 1, 1, a});
}

float clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

} // namespace

void UnlockMoreView::onStart() {
    BaseUI::onStart();
    engine::GameObject* bg = gameObject().find("Panel/bg");
    if (!bg) return;
    registButtonEvent(bg, "Button", [this] {
        zorv::AudioManager::playAudio("click_normal");
        zorv::UI::UIManager::DestoryView(this);
    });
    if (engine::GameObject* t = bg->find("Text"))
        if (auto* text = t->getComponent<engine::Text>())
            text->setText(GameData::getMsgByKey("key_get") + std::to_string(num) +
                          GameData::getMsgByKey("key_unlockMore"));

    m_cat1 = engine::Handle<engine::GameObject>(bg->find("cat1"));
    m_cat2 = engine::Handle<engine::GameObject>(bg->find("cat2"));
    m_CAT = engine::Handle<engine::GameObject>(bg->find("CAT"));
    m_effect = engine::Handle<engine::GameObject>(bg->find("effect"));
    setAlpha(m_CAT.get(), 0);
    setAlpha(m_effect.get(), 0);
    // m_effect is left out of this test because the loop below never touches it.
    if (!m_cat1 || !m_cat2 || !m_CAT) return;

    // One loop of the merge: the two cats meet in the middle (1 s), fade out
    // while the merged cat fades in (0.6 s), then everything resets.
    const engine::Vec3 p1 = m_cat1->transform().localPosition();
    const engine::Vec3 p2 = m_cat2->transform().localPosition();
    engine::Handle<engine::GameObject> c1 = m_cat1, c2 = m_cat2, big = m_CAT;
    // t is the eased value running from 0 to 1.6, so the times above are points on that scale and
    // not exact seconds.
    engine::Tween::to([] { return 0.f; },
                      [c1, c2, big, p1, p2](float t) {
                          if (!c1 || !c2 || !big) return;
                          const float move = clamp01(t);
                          // The cats vanish slightly before the merged one is complete: t = 1.3
                          // gives out 0.6 and in 0.5, and t = 1.5 gives out 1 and in about 0.83.
                          const float out = clamp01((t - 1) / 0.5f);
                          const float in = clamp01((t - 1) / 0.6f);
                          // Scaling x towards 0 makes both cats meet at the parent's local x = 0;
                          // a start of -100 stands at -75 when t is 0.25.
                          c1->transform().setLocalPosition({p1.x * (1 - move), p1.y, p1.z});
                          c2->transform().setLocalPosition({p2.x * (1 - move), p2.y, p2.z});
                          setAlpha(c1.get(), 1 - out);
                          setAlpha(c2.get(), 1 - out);
                          setAlpha(big.get(), in);
                      },
                      1.6f, 1.6f)
        .setTarget(gameObject().transform())
        .setEase(engine::Ease::InOutSine)
        .setLoops(10000);
}
