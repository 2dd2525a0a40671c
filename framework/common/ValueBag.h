#pragma once
// The string-keyed bag of boxed values behind DataBundle and uiParam.
//
// A value reads back with the type it was stored with; an enumeration also
// reads as int. Text is kept as std::string (string literals included).
// Pointers to scene objects (anything derived from engine::Object) are kept
// as weak handles: they read null once the object is destroyed, and may be
// read as any type the object really is. A stored null stays null.
// Failures never throw: a second value under a key is refused, a missing key
// or a value of another type gives the caller's default; each is logged.
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/object.h"

namespace zorv {

class ValueBag {
public:
    // Returns false (and logs "重复的key值") when the key is taken; the old value stays.
    template <class T>
    bool put(std::string_view key, T&& value);

    // The stored value, or def (logged) when the key is missing or holds another type.
    template <class T>
    T get(std::string_view key, T def) const;
    std::string get(std::string_view key, const char* def) const { return get<std::string>(key, std::string(def)); }

    bool has(std::string_view key) const { return m_values.find(key) != m_values.end(); }
    void clear() { m_values.clear(); }
    bool empty() const { return m_values.empty(); }
    std::size_t size() const { return m_values.size(); }

private:
    // A reference to a scene object; null stays null, a destroyed object reads null.
    struct ObjectRef {
        engine::Handle<engine::Object> handle;
    };
    struct NullRef {};
    struct Entry {
        std::any value;
        std::optional<long long> enumValue; // set for enumerations
    };

    template <class T>
    struct IsSharedPtr : std::false_type {};
    template <class T>
    struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

    template <class T>
    static constexpr bool isObjectPointer =
        std::is_pointer_v<T> && std::is_base_of_v<engine::Object, std::remove_cv_t<std::remove_pointer_t<T>>>;

    bool insert(std::string_view key, Entry entry);
    const Entry* lookup(std::string_view key) const; // logs a missing key
    static void logTypeMismatch(std::string_view key);

    std::map<std::string, Entry, std::less<>> m_values;
};

// The typed face of a ValueBag that the payload and parameter bags share.
// Self is the bag's own type; setValue returns it so that calls chain.
template <class Self>
class ValueBagFront {
public:
    template <class T>
    Self* setValue(std::string_view key, T&& value) {
        m_dicParams.put(key, std::forward<T>(value));
        return static_cast<Self*>(this);
    }
    template <class T>
    T getValue(std::string_view key, T def) const {
        return m_dicParams.template get<T>(key, std::move(def));
    }
    std::string getValue(std::string_view key, const char* def) const { return m_dicParams.get(key, def); }
    bool haskey(std::string_view key) const { return m_dicParams.has(key); }

protected:
    ValueBag m_dicParams;
};

template <class T>
bool ValueBag::put(std::string_view key, T&& value) {
    using V = std::decay_t<T>;
    Entry e;
    if constexpr (std::is_same_v<V, std::nullptr_t>) {
        e.value = NullRef{};
    } else if constexpr (std::is_array_v<std::remove_reference_t<T>>) {
        e.value = std::string(value); // a string literal
    } else if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*>) {
        e.value = value ? std::string(value) : std::string();
    } else if constexpr (std::is_same_v<V, std::string_view>) {
        e.value = std::string(value);
    } else if constexpr (isObjectPointer<V>) {
        e.value = ObjectRef{engine::Handle<engine::Object>(const_cast<engine::Object*>(
            static_cast<const engine::Object*>(value)))};
    } else {
        if constexpr (std::is_enum_v<V>) e.enumValue = static_cast<long long>(value);
        e.value = V(std::forward<T>(value));
    }
    return insert(key, std::move(e));
}

template <class T>
T ValueBag::get(std::string_view key, T def) const {
    const Entry* e = lookup(key);
    if (!e) return def;
    if constexpr (std::is_pointer_v<T> || IsSharedPtr<T>::value) {
        if (e->value.type() == typeid(NullRef)) return T{};
    }
    if constexpr (isObjectPointer<T>) {
        if (const auto* ref = std::any_cast<ObjectRef>(&e->value)) {
            engine::Object* o = ref->handle.get();
            if (!o) return nullptr; // destroyed: reads null, like a stored null
            if (auto* t = dynamic_cast<T>(o)) return t;
            logTypeMismatch(key);
            return def;
        }
    }
    if (const T* v = std::any_cast<T>(&e->value)) return *v;
    if constexpr (std::is_same_v<T, int>) {
        if (e->enumValue) return static_cast<T>(*e->enumValue);
    }
    logTypeMismatch(key);
    return def;
}

} // namespace zorv
