#pragma once
// The texts of the toasts a screen shows now: how a test sees that a refused
// action reached the player, anywhere under the screen's canvas.
#include <string>
#include <vector>

#include "engine/gameobject.h"
#include "engine/ui/text.h"
#include "framework/ui/BaseUI.h"

namespace refusaltest {

inline void collectToasts(engine::GameObject& o, std::vector<std::string>& out) {
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        engine::GameObject* c = o.child(i);
        if (c->destroyQueued()) continue;
        if (c->name() == "toastText")
            if (auto* t = c->getComponent<engine::Text>()) out.push_back(t->text());
        collectToasts(*c, out);
    }
}

inline std::vector<std::string> toasts(zorv::UI::BaseUI* view) {
    std::vector<std::string> out;
    if (view) collectToasts(view->gameObject(), out);
    return out;
}

} // namespace refusaltest
