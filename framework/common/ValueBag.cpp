/*
 * Stores and finds the boxed entries behind the put and get templates, which do the typing, and
 * turns their failures into log lines.
 */
#include "framework/common/ValueBag.h"

#include "engine/log.h"

namespace zorv {

bool ValueBag::insert(std::string_view key, Entry entry) {
    if (has(key)) {
        engine::Log::error("重复的key值");
        return false;
    }
    m_values.emplace(std::string(key), std::move(entry));
    return true;
}

const ValueBag::Entry* ValueBag::lookup(std::string_view key) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        engine::Log::info("没有key值为：" + std::string(key) + "的相关内容");
        return nullptr;
    }
    // Points into the map: later inserts leave it valid, clear() does not.
    return &it->second;
}

void ValueBag::logTypeMismatch(std::string_view key) {
    engine::Log::warning("the value under key \"" + std::string(key) +
                         "\" was stored with another type; the default is returned");
}

} // namespace zorv
