#pragma once
// Listeners bound in object templates: a child element such as
//   <onClick target="/Panel" method="keyExit"/>
// adds a listener that sends the named message to the target object (a node
// path: relative to this object, or from the template root with "/"; this
// object when target is missing). The event's value, if any, is the message's
// argument. A missing receiver is logged when the event fires.
#include <any>
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/gameobject.h"
#include "engine/template.h"
#include "engine/ui/ui_event.h"

namespace engine {

// Reads an attribute that names one value of an enum, the names listed in the
// enum's order. A missing attribute leaves the value; an unknown name is a
// template error that lists the names.
template <class E, class Names>
void readEnum(const TemplateNode& node, std::string_view attr, const Names& names, E& value) {
    if (!node.has(attr)) return;
    std::string given = node.str(attr);
    int i = 0;
    for (std::string_view n : names) {
        if (n == given) {
            value = static_cast<E>(i);
            return;
        }
        ++i;
    }
    std::string list;
    for (std::string_view n : names) list += (list.empty() ? "" : ", ") + std::string(n);
    node.fail(std::string(attr) + " must be one of " + list + ", not '" + given + "'");
}

template <class E>
void readEnum(const TemplateNode& node, std::string_view attr, std::initializer_list<std::string_view> names,
              E& value) {
    readEnum<E, std::initializer_list<std::string_view>>(node, attr, names, value);
}

// The names of TextAnchor, in its order.
inline constexpr std::array<std::string_view, 9> kTextAnchorNames{
    "upperLeft", "upperCenter", "upperRight", "middleLeft", "middleCenter",
    "middleRight", "lowerLeft", "lowerCenter", "lowerRight"};

template <class... Args>
void bindTemplateListeners(const TemplateNode& node, std::string_view element, UiEvent<Args...>& event) {
    static_assert(sizeof...(Args) <= 1, "a template listener passes at most one value");
    for (const TemplateNode& l : node.children(element)) {
        std::string method = l.str("method");
        if (method.empty()) {
            l.fail("a listener needs a 'method'");
            continue;
        }
        auto target = std::make_shared<Handle<GameObject>>(&node.object());
        if (l.has("target")) l.link("target", [target](GameObject* o) { *target = o; });
        event.addListener([target, method](Args... args) {
            GameObject* o = target->get();
            if (!o) return;
            if constexpr (sizeof...(Args) == 0) o->sendMessage(method);
            else o->sendMessage(method, std::any(args...));
        });
    }
}

} // namespace engine
