#pragma once
// The node helpers every screen uses: find a node or its widget, show or hide
// it, set its text, text key or sprite, and set up its button. Each does
// nothing when the node or its widget is missing, so a screen whose template
// lacks a node keeps working (the template tests catch the missing node).
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/gameobject.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/platform/AudioManager.h"
#include "framework/widgets/CustomText.h"

namespace zorv::UI {

inline engine::GameObject* at(engine::GameObject* parent, std::string_view path) {
    return parent ? parent->find(path) : nullptr;
}

inline engine::GameObject* firstChild(engine::GameObject* o) { return o && o->childCount() ? o->child(0) : nullptr; }

template <class T>
T* widget(engine::GameObject* o) {
    return o ? o->getComponent<T>() : nullptr;
}

template <class T>
T* widget(engine::GameObject* parent, std::string_view path) {
    return widget<T>(at(parent, path));
}

inline void show(engine::GameObject* o, bool on) {
    if (o) o->setActive(on);
}

inline void show(engine::GameObject* parent, std::string_view path, bool on) { show(at(parent, path), on); }

inline bool shown(const engine::GameObject* o) { return o && o->activeSelf(); }

inline void setText(engine::GameObject* o, const std::string& text) {
    if (auto* t = widget<engine::Text>(o)) t->setText(text);
}

inline void setText(engine::GameObject* parent, std::string_view path, const std::string& text) {
    setText(at(parent, path), text);
}

// A label that follows the language: through its localised text widget.
inline void setKey(engine::GameObject* o, std::string_view key) {
    if (auto* t = widget<CustomText>(o)) t->flushTextKey(key);
}

// False when the node has no image.
inline bool setSprite(engine::GameObject* o, const std::string& path, bool nativeSize = false) {
    auto* img = widget<engine::Image>(o);
    if (!img) return false;
    img->setSpritePath(path);
    if (nativeSize) img->setNativeSize();
    return true;
}

inline engine::Button* button(engine::GameObject* o) { return widget<engine::Button>(o); }

// The button's click handlers, cleared: a redrawn button must not keep the
// handler of what it showed before. Null when the node has no button.
inline engine::UiEvent<>* clearedClick(engine::GameObject* o) {
    engine::Button* b = button(o);
    if (!b) return nullptr;
    b->onClick().removeAllListeners();
    return &b->onClick();
}

inline engine::UiEvent<>* clearedClick(engine::GameObject* parent, std::string_view path) {
    return clearedClick(at(parent, path));
}

// Replaces every click handler of the node's button with action; an empty
// action leaves the button without one.
inline void onClick(engine::GameObject* o, std::function<void()> action) {
    engine::UiEvent<>* click = clearedClick(o);
    if (click && action) click->addListener(std::move(action));
}

// action, after the ordinary button sound.
inline std::function<void()> withClickSound(std::function<void()> action) {
    return [action = std::move(action)] {
        AudioManager::playAudio("click_normal");
        if (action) action();
    };
}

inline void setInteractable(engine::GameObject* o, bool on) {
    if (engine::Button* b = button(o)) b->setInteractable(on);
}

} // namespace zorv::UI
