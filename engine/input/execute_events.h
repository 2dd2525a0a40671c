#pragma once
// Sending one kind of pointer event to the handlers on an object, or to the
// nearest object up the tree that has a handler for it. Handlers may destroy
// objects while they run; the next handler is then skipped safely.
#include <vector>

#include "engine/gameobject.h"

namespace engine {

namespace events {

template <class H>
bool canHandle(const GameObject* object) {
    if (!object || !object->activeInHierarchy()) return false;
    for (std::size_t i = 0; i < object->componentCount(); ++i) {
        Component* c = object->componentAt(i);
        if (c->alive() && c->enabled() && dynamic_cast<H*>(c)) return true;
    }
    return false;
}

// The object itself or its nearest ancestor with a handler of kind H.
template <class H>
GameObject* handlerOf(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent())
        if (canHandle<H>(o)) return o;
    return nullptr;
}

// Calls fn on every active, enabled handler of kind H on the object.
template <class H, class Fn>
bool execute(GameObject* object, Fn&& fn) {
    if (!object || !object->alive() || !object->activeInHierarchy()) return false;
    std::vector<Handle<Component>> targets;
    for (std::size_t i = 0; i < object->componentCount(); ++i)
        if (dynamic_cast<H*>(object->componentAt(i))) targets.emplace_back(object->componentAt(i));
    bool any = false;
    for (auto& h : targets) {
        Component* c = h.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        fn(*dynamic_cast<H*>(c));
        any = true;
    }
    return any;
}

// Sends to the nearest handler up the tree; returns the object that took it.
template <class H, class Fn>
GameObject* executeHierarchy(GameObject* object, Fn&& fn) {
    GameObject* target = handlerOf<H>(object);
    if (target) execute<H>(target, fn);
    return target;
}

} // namespace events

} // namespace engine
