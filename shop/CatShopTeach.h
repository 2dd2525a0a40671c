#pragma once
// The guide panel the cat shop and the sign-in dialog show during their
// tutorial steps: put under the dialog's root, pointed at the step's target
// with a clear mask first, then darkened once the dialog has moved in.
#include "engine/gameobject.h"
#include "engine/resources.h"
#include "engine/ui/rect_transform.h"
#include "framework/widgets/GuidView.h"

namespace catshopteach {

// A new panel under root; null when the template did not load.
inline engine::GameObject* makePanel(engine::GameObject* root) {
    engine::GameObject* panel = root ? engine::Resources::instantiate("Prefab/teachPanel", root) : nullptr;
    if (!panel) return nullptr;
    panel->transform().setLocalPosition({0, 0, 0});
    panel->transform().setLocalScale({1, 1, 1});
    return panel;
}

// Points the panel at target with the mask clear until darken().
inline void aim(engine::GameObject* panel, engine::GameObject* target, engine::RectTransform* canvas) {
    if (auto* guide = panel ? panel->getComponent<zorv::UI::GuidView>() : nullptr) {
        guide->setTargetObject(target, canvas, true);
        guide->setMaskColor(engine::Color::clear());
    }
}

inline void darken(engine::GameObject* panel) {
    auto* guide = panel ? panel->getComponent<zorv::UI::GuidView>() : nullptr;
    if (!guide) return;
    guide->setMaskColor({0, 0, 0, 0.74f});
    guide->updateClip();
}

} // namespace catshopteach
