#pragma once
// Small node helpers the handbook and the picture viewer share: they look a
// node up by path under a root and act on it, and do nothing when the node or
// its widget is missing (a broken template is caught by the template tests).
#include <string>
#include <string_view>

#include "engine/gameobject.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace handbooknodes {

inline engine::GameObject* at(engine::GameObject* root, std::string_view path) {
    return root ? root->find(path) : nullptr;
}

inline engine::GameObject* firstChild(engine::GameObject* o) { return o && o->childCount() ? o->child(0) : nullptr; }

template <class T>
T* widget(engine::GameObject* root, std::string_view path) {
    engine::GameObject* o = at(root, path);
    return o ? o->getComponent<T>() : nullptr;
}

inline void setShown(engine::GameObject* root, std::string_view path, bool on) {
    if (engine::GameObject* o = at(root, path)) o->setActive(on);
}

inline void setText(engine::GameObject* root, std::string_view path, const std::string& text) {
    if (auto* t = widget<engine::Text>(root, path)) t->setText(text);
}

// Sets the picture at its native size; false when the node has no image.
inline bool setPicture(engine::GameObject* root, std::string_view path, const std::string& sprite) {
    auto* image = widget<engine::Image>(root, path);
    if (!image) return false;
    image->setSpritePath(sprite);
    image->setNativeSize();
    return true;
}

// The button's click handlers, cleared: a redrawn cell must not keep the
// handler of what it showed before.
inline engine::UiEvent<>* clearedClick(engine::GameObject* button) {
    auto* b = button ? button->getComponent<engine::Button>() : nullptr;
    if (!b) return nullptr;
    b->onClick().removeAllListeners();
    return &b->onClick();
}

inline engine::UiEvent<>* clearedClick(engine::GameObject* root, std::string_view path) {
    return clearedClick(at(root, path));
}

} // namespace handbooknodes
