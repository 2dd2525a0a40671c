#pragma once
// The string-keyed parameters an opener hands to a screen; the screen holds
// them for as long as it lives. Not pooled: each opener makes a new one.
// Same value rules as DataBundle: a second value under a key is refused and
// logged ("重复的key值"), a missing key gives the default and logs a line, a
// value read with another type than it was stored with gives the default.
#include <string>
#include <string_view>

#include "framework/common/ValueBag.h"

namespace zorv::UI {

class uiParam : public ValueBagFront<uiParam> {
public:
    uiParam* PutIntValue(std::string_view key, int value) { return setValue(key, value); }
    uiParam* PutFloatValue(std::string_view key, float value) { return setValue(key, value); }
    uiParam* PutStringValue(std::string_view key, std::string value) { return setValue(key, std::move(value)); }
    uiParam* PutBoolValue(std::string_view key, bool value) { return setValue(key, value); }
    uiParam* PutCharValue(std::string_view key, char16_t value) { return setValue(key, value); }
    template <class T>
    uiParam* PutObjectValue(std::string_view key, T&& value) {
        return setValue(key, std::forward<T>(value));
    }

    int GetIntValue(std::string_view key, int def) const { return getValue(key, def); }
    float GetFloatValue(std::string_view key, float def) const { return getValue(key, def); }
    std::string GetStringValue(std::string_view key, std::string def) const { return getValue(key, std::move(def)); }
    bool GetBoolValue(std::string_view key, bool def) const { return getValue(key, def); }
    char16_t GetCharValue(std::string_view key, char16_t def) const { return getValue(key, def); }
    template <class T>
    T GetObjectValue(std::string_view key, T def) const {
        return getValue(key, std::move(def));
    }

    void Claer() { m_dicParams.clear(); }
};

} // namespace zorv::UI
