#pragma once
// Node lookups the merge board's dialogs share: their templates nest the
// panel as root / "Canvas" / "Panel" / "bg", and a missing node is logged by
// the dialog that wanted it, then left null.
#include <string>
#include <string_view>

#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/object.h"
#include "framework/ui/NodeHelpers.h"

namespace dialognodes {

using zorv::UI::firstChild;

// The component T of the node at path under root; null (logged for owner) when either is missing.
template <class T>
engine::Handle<T> componentAt(engine::GameObject* root, std::string_view path, std::string_view owner) {
    engine::GameObject* o = root ? root->find(path) : nullptr;
    if (!o) engine::Log::error(std::string(owner) + ": no node \"" + std::string(path) + "\"");
    return engine::Handle<T>(o ? o->getComponent<T>() : nullptr);
}

} // namespace dialognodes
