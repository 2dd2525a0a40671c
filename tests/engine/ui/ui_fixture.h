#pragma once
// A clean world at the phone's design size, with helpers to build widgets in
// code and to tap the screen.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/application.h"
#include "engine/components.h"
#include "engine/gameobject.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "tests/engine/core/engine_fixture.h"
#include "tests/support/UiBuilders.h"

namespace engine {
// Readable values in failure messages.
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Vec3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "{x " << r.x << ", y " << r.y << ", w " << r.width << ", h " << r.height << "}";
}
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
} // namespace engine

namespace test {

class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Application::setScreenSize(engine::Application::kDesignWidth, engine::Application::kDesignHeight);
        engine::registerUiComponents();
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Input::reset();
    }

    // An overlay canvas covering the screen in pixels.
    static engine::GameObject* canvas(const char* name, int order = 0) { return testsupport::canvasObject(name, order); }
    // A widget centred on its parent, offset by pos.
    static engine::GameObject* widget(engine::GameObject* parent, const char* name, engine::Vec2 pos,
                                      engine::Vec2 size) {
        return testsupport::offsetWidget(parent, name, pos, size);
    }
    // An image button that counts its clicks.
    static engine::Button* button(engine::GameObject* parent, const char* name, engine::Vec2 pos, int& clicks,
                                  engine::Vec2 size = {100, 100}) {
        return testsupport::countingButton(parent, name, pos, clicks, size);
    }
    static engine::EventSystem* eventSystem() {
        return engine::GameObject::create("EventSystem")->addComponent<engine::EventSystem>();
    }
    void tap(engine::Vec2 screenPoint, int finger = 0) {
        engine::Input::pressFinger(finger, screenPoint);
        driver.step();
        engine::Input::releaseFinger(finger, screenPoint);
        driver.step();
    }

    // The screen centre: where a centred widget of an overlay canvas sits.
    static constexpr engine::Vec2 kCentre{360, 640};
};

} // namespace test
