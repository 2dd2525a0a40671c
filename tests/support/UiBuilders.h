#pragma once
// Widgets made in code for the tests: a canvas over the whole design space,
// widgets placed by an offset from their parent's centre, by the design
// point of their centre or stretched over their parent, and a button that
// counts its clicks.
#include "engine/application.h"
#include "engine/gameobject.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace testsupport {

// An overlay root canvas covering the screen in pixels, sorted by order.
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

// A widget stretched over the whole of its parent.
inline engine::GameObject* stretchedWidget(engine::GameObject* parent, const char* name) {
    engine::GameObject* o = engine::GameObject::create(name, parent);
    engine::RectTransform* rt = engine::RectTransform::of(*o);
    rt->setAnchorMin({0, 0});
    rt->setAnchorMax({1, 1});
    rt->setSizeDelta({0, 0});
    return o;
}

// An image button that counts its clicks into clicks.
inline engine::Button* countingButton(engine::GameObject* parent, const char* name, engine::Vec2 pos, int& clicks,
                                      engine::Vec2 size = {100, 100}) {
    engine::GameObject* o = offsetWidget(parent, name, pos, size);
    o->addComponent<engine::Image>();
    engine::Button* b = o->addComponent<engine::Button>();
    b->onClick().addListener([&clicks] { ++clicks; });
    return b;
}

} // namespace testsupport
