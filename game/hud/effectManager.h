#pragma once
// The reward burst "Prefab/Item/effectItem": a handful of coin, diamond or
// love icons pop out, hop, bob and fly to a title-bar counter. The creating
// screen sets m_type and m_tar right after instantiating it; the burst starts
// on its first frame and the object stays, with spent icons, until its parent
// screen goes.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace engine {
class GameObject;
}

enum effectType : int {
    effect_none = -1,
    effect_money = 0,
    effect_diamonds = 1,
    effect_love = 2,
};

class effectManager : public engine::Component {
public:
    void configure(const engine::TemplateNode& node) override;
    void onStart() override;

    engine::Handle<engine::GameObject> m_moneyEft; // group of the coin icons
    engine::Handle<engine::GameObject> m_diamonEft; // group of the diamond (and love) icons
    effectType m_type = effect_none;
    engine::Handle<engine::GameObject> m_tar; // where the icons fly
};
