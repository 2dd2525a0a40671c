#pragma once
// What the travel dialogs share: the framework's node helpers under the
// names these dialogs use, and "{0}" formatting of the dynamic texts.
#include <initializer_list>
#include <string>
#include <string_view>

#include "data/config/GameData.h"
#include "engine/gameobject.h"
#include "framework/ui/NodeHelpers.h"

namespace travelui {

// The framework's node helpers, by the names these screens call them.
using namespace zorv::UI;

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
