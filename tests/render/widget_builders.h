#pragma once
// Widgets made in code for the render tests: a canvas over the whole design
// space, and widgets placed by an offset or by the design point of their centre.
#include "engine/application.h"
#include "engine/gameobject.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace test {

// An overlay root canvas, sorted by order.
inline engine::GameObject* canvasObject(const char* name, int order = 0) {
    engine::GameObject* o = engine::GameObject::create(name);
    o->addComponent<engine::Canvas>()->setSortingOrder(order);
    return o;
}

// A widget of a size, its centre offset by pos from its parent's centre.
inline engine::GameObject* offsetWidget(engine::GameObject* parent, const char* name, engine::Vec2 pos,
                                        engine::Vec2 size) {
    engine::GameObject* o = engine::GameObject::create(name, parent);
    engine::RectTransform* rt = engine::RectTransform::of(*o);
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(pos);
    return o;
}

// A widget whose centre sits at a design point, under a parent that covers the screen.
inline engine::GameObject* centredWidget(engine::GameObject* parent, const char* name, engine::Vec2 centre,
                                         engine::Vec2 size) {
    return offsetWidget(parent, name,
                        {centre.x - engine::Application::kDesignWidth / 2.0f,
                         centre.y - engine::Application::kDesignHeight / 2.0f},
                        size);
}

} // namespace test
