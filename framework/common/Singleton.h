#pragma once
// Base of scene components of which one may exist at a time (T is the derived
// type). The first one created registers itself; a later one, while the first
// still lives, destroys its own scene object at creation. The instance leaves
// with its scene: a destroyed instance counts as absent.
#include "engine/component.h"
#include "engine/gameobject.h"
#include "framework/common/Multicast.h"

namespace zorv {

template <class T>
class Singleton : public engine::Component {
public:
    // The registered instance, or null.
    static T* s_Instance() { return s_instance.get(); }
    static void s_Instance(T* instance) {
        s_instance = engine::Handle<T>(instance);
        s_raw = instance;
    }
    // An instance is registered and its scene object still exists.
    static bool s_InstanceExists() { return static_cast<bool>(s_instance); }

    // Raised when an instance registers; nothing in the game subscribes.
    inline static Multicast<> InstanceSet;

    // A derived class with its own creation hook calls this first.
    void onCreate() override {
        if (T* other = s_instance.get(); other && other != this) {
            engine::GameObject::destroy(&gameObject());
            return;
        }
        s_Instance(static_cast<T*>(this));
        if (InstanceSet) InstanceSet();
    }
    void onDestroyed() override {
        // By now the handle reads null; the address tells whether this one was registered.
        if (s_raw == this) {
            s_instance.reset();
            s_raw = nullptr;
        }
    }

private:
    inline static engine::Handle<T> s_instance;
    inline static const void* s_raw = nullptr;
};

} // namespace zorv
