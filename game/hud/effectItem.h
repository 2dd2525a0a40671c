#pragma once
// One icon of a reward burst: pops to m_Pos1, hops to m_Pos2, lands on
// m_Pos3, bobs, then flies to m_endPos and goes inactive. Positions and the
// bob time come from the template; effectManager sets the target.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/tween/tween.h"
#include "game/hud/effectManager.h"

class effectItem : public engine::Component {
public:
    effectItem();

    void configure(const engine::TemplateNode& node) override;
    void onDestroyed() override;

    void StartEffect();
    void startShowMoney();
    void fly();

    engine::Vec3 m_Pos1, m_Pos2, m_Pos3;
    float m_flyValue = 0.5f;
    engine::Handle<engine::GameObject> m_endPos;
    effectType m_effect = effect_none;

private:
    engine::Tween m_bob;
};
