#pragma once
// The framework's node helpers by path under a root, as the handbook and the
// picture viewer use them.
#include <string>
#include <string_view>

#include "engine/gameobject.h"
#include "framework/ui/NodeHelpers.h"

namespace handbooknodes {

using zorv::UI::at;
using zorv::UI::clearedClick;
using zorv::UI::firstChild;
using zorv::UI::widget;

using zorv::UI::setText;

// Sets the picture at its native size; false when the node has no image.
inline bool setPicture(engine::GameObject* root, std::string_view path, const std::string& sprite) {
    return zorv::UI::setSprite(at(root, path), sprite, true);
}

inline engine::UiEvent<>* clearedClick(engine::GameObject* root, std::string_view path) {
    return clearedClick(at(root, path));
}

} // namespace handbooknodes
