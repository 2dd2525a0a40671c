#pragma once
// Message texts with values: "{0}", "{1}"... of a text filled in order, and
// the dynamic text of a key filled so.
#include <initializer_list>
#include <string>
#include <string_view>

#include "data/config/GameData.h"

namespace msgtext {

// Fills "{0}", "{1}"... of text with values in order.
inline std::string format(std::string text, std::initializer_list<std::string> values) {
    int i = 0;
    for (const std::string& v : values) {
        // Built by appending: GCC 12 warns falsely (-Wrestrict) on "{" + std::string&&.
        std::string mark = "{";
        mark += std::to_string(i++);
        mark += '}';
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + v.size()))
            text.replace(at, mark.size(), v);
    }
    return text;
}

inline std::string msg(std::string_view key, std::initializer_list<std::string> values = {}) {
    return format(zorv::Common::GameData::getMsgByKey(key), values);
}

} // namespace msgtext
