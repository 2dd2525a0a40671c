#pragma once
// Base of everything that lives in a scene, and the weak handle to it.
//
// Anything that keeps a scene object beyond one call holds a Handle: it reads
// as null from the moment the object is destroyed, so listeners, tasks, tweens
// and callbacks never touch a dead object.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

// Shared between an object and the handles to it; cleared on destroy.
struct Lifeline {
    Object* target = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint64_t instanceId() const { return m_id; }
    // False from the moment destroy() was called on the object or an ancestor.
    bool alive() const { return m_lifeline->target != nullptr; }
    const std::shared_ptr<Lifeline>& lifeline() const { return m_lifeline; }

protected:
    void markDestroyed() { m_lifeline->target = nullptr; }

private:
    std::uint64_t m_id;
    std::shared_ptr<Lifeline> m_lifeline;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) {
        if (object && object->alive()) m_lifeline = object->lifeline();
    }
    T* get() const {
        if (!m_lifeline || !m_lifeline->target) return nullptr;
        return static_cast<T*>(m_lifeline->target);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    void reset() { m_lifeline.reset(); }
    // True when the handle once pointed at something that is gone now.
    bool expired() const { return m_lifeline && !m_lifeline->target; }

private:
    std::shared_ptr<Lifeline> m_lifeline;
};

} // namespace engine
