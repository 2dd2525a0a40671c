#pragma once
// The framework's node helpers by path under a root, as the handbook and the
// picture viewer use them.
#include <string>
#include <string_view>

#include "engine/gameobject.h"
#include "framework/ui/NodeHelpers.h"

namespace handbooknodes {

// The framework's node helpers, by the names these screens call them.
using namespace zorv::UI;

// Sets the picture at its native size; false when the node has no image.
inline bool setPicture(engine::GameObject* root, std::string_view path, const std::string& sprite) {
    return zorv::UI::setSprite(at(root, path), sprite, true);
}

} // namespace handbooknodes
