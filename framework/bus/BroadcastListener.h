#pragma once
// One listener of the event bus: a method bound to a target object.
//
// Two listeners are equal when their target and method are the same, so a
// freshly bound listener removes the one added earlier. Identity is the
// target's instance id (scene objects) or address (plain objects) plus the
// method pointer; it does not go through the handle, so it still matches
// after the target was destroyed (components remove theirs in onDestroyed).
// A scene-object target is held weakly: once destroyed, it is never called.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/object.h"

namespace zorv {

class DataBundle;

class BroadcastListener {
public:
    using Fn = std::function<void(const std::string& key, DataBundle* bundle)>;

    // C is the class that declares the method: T itself or one of its bases.
    template <class T, class C>
    static BroadcastListener bind(T* target, void (C::*method)(const std::string&, DataBundle*)) {
        static_assert(std::is_base_of_v<C, T>, "the method must belong to the target's class");
        static_assert(sizeof(method) <= kMethodBytes, "member function pointer larger than expected");
        BroadcastListener l(typeid(method));
        std::memcpy(l.m_method.data(), &method, sizeof(method));
        l.setTarget(target);
        l.m_call = [target, method](const std::string& key, DataBundle* bundle) { (target->*method)(key, bundle); };
        return l;
    }
    static BroadcastListener bind(void (*fn)(const std::string&, DataBundle*));
    // A callable that cannot be compared, named by an identity token of the caller's choice.
    static BroadcastListener withToken(const void* token, Fn fn);

    bool operator==(const BroadcastListener& o) const;
    // False once a scene-object target was destroyed.
    bool alive() const { return !m_tracked || static_cast<bool>(m_handle); }
    void operator()(const std::string& key, DataBundle* bundle) const {
        if (alive() && m_call) m_call(key, bundle);
    }

private:
    static constexpr std::size_t kMethodBytes = 2 * sizeof(void*);
    explicit BroadcastListener(std::type_index methodType) : m_methodType(methodType) {}

    template <class T>
    void setTarget(T* target) {
        m_target = target;
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            m_tracked = true;
            m_targetId = target ? target->instanceId() : 0;
            m_handle = engine::Handle<engine::Object>(target);
        }
    }

    const void* m_target = nullptr;
    std::uint64_t m_targetId = 0; // scene objects: addresses may be reused, ids are not
    bool m_tracked = false;
    engine::Handle<engine::Object> m_handle;
    std::type_index m_methodType;
    std::array<unsigned char, kMethodBytes> m_method{};
    Fn m_call;
};

} // namespace zorv
