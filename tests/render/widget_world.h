#pragma once
// A clean world at the design size with an event system and one overlay
// canvas over the whole screen: where the input tests tap and drag. No drawing.
#include <gtest/gtest.h>

#include "engine/application.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/gameobject.h"
#include "engine/input/event_system.h"
#include "tests/support/UiBuilders.h"

namespace test {

class WidgetWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::reset();
        engine::registerEngineComponents();
        engine::Application::setScreenSize(engine::Application::kDesignWidth, engine::Application::kDesignHeight);
        engine::GameObject::create("EventSystem")->addComponent<engine::EventSystem>();
        m_canvas = testsupport::canvasObject(canvasName());
    }
    void TearDown() override {
        engine::Engine::reset(); // input forgets its state with it
        engine::Application::setScreenSize(engine::Application::kDesignWidth, engine::Application::kDesignHeight);
    }
    virtual const char* canvasName() const { return "Canvas"; }

    // A widget whose centre sits at a design point, under parent (the canvas when null).
    engine::GameObject* widgetAt(const char* name, engine::Vec2 centre, engine::Vec2 size,
                                 engine::GameObject* parent = nullptr) {
        return testsupport::centredWidget(parent ? parent : m_canvas, name, centre, size);
    }

    engine::HeadlessDriver driver{1.0f / 60};
    engine::GameObject* m_canvas = nullptr;
};

} // namespace test
