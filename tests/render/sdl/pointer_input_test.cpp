// The window's mouse reaching widgets: the event pump's finger, through
// PointerInput, becomes engine/input's finger 0 at the matching screen point.
#include "engine/sdl/pointer_input.h"

#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "tests/render/widget_world.h"

namespace test {
namespace {

using engine::GameObject;
using engine::Vec2;

class PointerInputTest : public WidgetWorldTest {
protected:
    void SetUp() override {
        WidgetWorldTest::SetUp();
        m_finger.setListener(&m_input);
    }

    // A button of 100x100 centred at a design point; counts its clicks.
    engine::Button* button(Vec2 centre) {
        GameObject* o = widgetAt("button", centre, {100, 100});
        o->addComponent<engine::Image>();
        auto* b = o->addComponent<engine::Button>();
        b->onClick().addListener([this] { ++m_clicks; });
        return b;
    }
    void step(int frames = 1) { driver.step(frames); }

    engine::PointerInput m_input;
    engine::MouseFinger m_finger;
    int m_clicks = 0;
};

TEST_F(PointerInputTest, LeftClickTapsTheButtonUnderIt) {
    button({200, 300});
    m_finger.press(0, {205, 310});
    step();
    m_finger.release(0, {205, 310});
    step();
    EXPECT_EQ(m_clicks, 1);
    m_finger.press(0, {500, 900}); // beside it
    m_finger.release(0, {500, 900});
    step(2);
    EXPECT_EQ(m_clicks, 1);
}

TEST_F(PointerInputTest, RightButtonIsNotAFinger) {
    button({200, 300});
    m_finger.press(1, {200, 300});
    m_finger.release(1, {200, 300});
    step(2);
    EXPECT_EQ(m_clicks, 0);
}

TEST_F(PointerInputTest, CancelledFingerDoesNotClick) {
    button({200, 300});
    m_finger.press(0, {200, 300});
    step();
    m_finger.cancel(); // the window lost focus mid-press
    step();
    m_finger.release(0, {200, 300});
    step();
    EXPECT_EQ(m_clicks, 0);
}

TEST_F(PointerInputTest, DesignPointsBecomeScreenPointsOfAnyScreenSize) {
    engine::Application::setScreenSize(360, 640); // half the design size
    engine::Canvas::forceUpdateCanvases();
    // The canvas covers 360x640 pixels now: a button at its middle sits around
    // the screen point (180, 320), which is the design point (360, 640).
    button({360, 640});
    m_finger.press(0, {360, 640});
    m_finger.release(0, {360, 640});
    step(2);
    EXPECT_EQ(m_clicks, 1);
}

TEST_F(PointerInputTest, DragMovesAScrollArea) {
    GameObject* view = GameObject::create("view", m_canvas);
    engine::RectTransform::of(*view)->setSizeDelta({400, 400});
    view->addComponent<engine::Image>();
    GameObject* content = GameObject::create("content", view);
    engine::RectTransform* crt = engine::RectTransform::of(*content);
    crt->setSizeDelta({400, 1200});
    auto* scroll = view->addComponent<engine::ScrollRect>();
    scroll->setContent(crt);
    scroll->setHorizontal(false);
    scroll->setInertia(false);
    float before = crt->anchoredPosition().y;
    m_finger.press(0, {360, 600});
    step();
    for (int i = 1; i <= 5; ++i) {
        m_finger.move({360, 600.0f + 20.0f * static_cast<float>(i)});
        step();
    }
    m_finger.release(0, {360, 700});
    step();
    EXPECT_GT(crt->anchoredPosition().y, before + 50);
}

} // namespace
} // namespace test
