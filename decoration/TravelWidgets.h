#pragma once
// What the travel dialogs share: the framework's node helpers under the
// names these dialogs use, and "{0}" formatting of the dynamic texts.
#include <string>
#include <string_view>

#include "dialogs/MessageText.h"
#include "engine/gameobject.h"
#include "framework/ui/NodeHelpers.h"

namespace travelui {

// The framework's node helpers, by the names these screens call them.
using namespace zorv::UI;

using msgtext::format;
using msgtext::msg;

inline void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace travelui
