#pragma once
// Small node helpers the travel dialogs share: texts, pictures, buttons and
// visibility by path, each a no-op on a missing node, and "{0}" formatting of
// the dynamic texts.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "data/config/GameData.h"
#include "engine/gameobject.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace travelui {

inline engine::GameObject* at(engine::GameObject* parent, std::string_view path) {
    return parent ? parent->find(path) : nullptr;
}

inline void show(engine::GameObject* o, bool on) {
    if (o) o->setActive(on);
}

inline bool shown(const engine::GameObject* o) { return o && o->activeSelf(); }

inline void setText(engine::GameObject* o, const std::string& text) {
    if (auto* t = o ? o->getComponent<engine::Text>() : nullptr) t->setText(text);
}

inline void setPicture(engine::GameObject* o, const std::string& path, bool nativeSize) {
    auto* img = o ? o->getComponent<engine::Image>() : nullptr;
    if (!img) return;
    img->setSpritePath(path);
    if (nativeSize) img->setNativeSize();
}

inline engine::Button* button(engine::GameObject* o) { return o ? o->getComponent<engine::Button>() : nullptr; }

// Replaces every click handler of the node's button with action.
inline void onClick(engine::GameObject* o, std::function<void()> action) {
    if (engine::Button* b = button(o)) {
        b->onClick().removeAllListeners();
        b->onClick().addListener(std::move(action));
    }
}

inline void setInteractable(engine::GameObject* o, bool on) {
    if (engine::Button* b = button(o)) b->setInteractable(on);
}

// Fills "{0}", "{1}"... of text with values in order.
inline std::string format(std::string text, std::initializer_list<std::string> values) {
    int i = 0;
    for (const std::string& v : values) {
        const std::string mark = "{" + std::to_string(i++) + "}";
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + v.size()))
            text.replace(at, mark.size(), v);
    }
    return text;
}

inline std::string msg(std::string_view key, std::initializer_list<std::string> values = {}) {
    return format(zorv::Common::GameData::getMsgByKey(key), values);
}

inline void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace travelui
