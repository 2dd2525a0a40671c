// Which widget a touch reaches, and what it hears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/event_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "tests/engine/ui/ui_fixture.h"

using engine::Button;
using engine::GameObject;
using engine::Image;
using engine::Input;
using engine::PointerEventData;
using engine::Vec2;

namespace {

class PointerRouting : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        eventSystem();
    }
};

TEST_F(PointerRouting, ButtonUnderAHigherOrderCanvasWins) {
    int low = 0, high = 0;
    // The higher canvas is created first: order decides, not creation.
    button(canvas("top", 5), "high", {0, 0}, high);
    button(canvas("bottom", 1), "low", {0, 0}, low);
    tap(kCentre);
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 0);
}

TEST_F(PointerRouting, SiblingOrderDecidesWithinACanvas) {
    GameObject* root = canvas("Canvas");
    int first = 0, second = 0;
    Button* a = button(root, "first", {0, 0}, first);
    button(root, "second", {0, 0}, second);
    tap(kCentre);
    EXPECT_EQ(second, 1); // the later sibling draws on top
    a->gameObject().setAsLastSibling();
    tap(kCentre);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(PointerRouting, ImageThatIsNoRaycastTargetLetsTheTapThrough) {
    GameObject* root = canvas("Canvas");
    int clicks = 0;
    button(root, "btn", {0, 0}, clicks);
    GameObject* cover = widget(root, "cover", {0, 0}, {400, 400});
    Image* img = cover->addComponent<Image>();
    tap(kCentre);
    EXPECT_EQ(clicks, 0); // the cover takes it
    img->setRaycastTarget(false);
    tap(kCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouting, NonInteractableOrDisabledButtonGetsNothingAndBlocksWhatIsBelow) {
    GameObject* root = canvas("Canvas");
    int below = 0, top = 0;
    button(root, "below", {0, 0}, below);
    Button* b = button(root, "top", {0, 0}, top);
    b->setInteractable(false);
    tap(kCentre);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(b->targetGraphic()->tint(), b->colors().disabled);
    b->setInteractable(true);
    tap(kCentre);
    EXPECT_EQ(top, 1);
    b->setEnabled(false); // the component is off; its picture still takes the tap
    tap(kCentre);
    EXPECT_EQ(top, 1);
    EXPECT_EQ(below, 0);
}

TEST_F(PointerRouting, CanvasGroupLocksOrPassesASubtree) {
    GameObject* root = canvas("Canvas");
    int below = 0, top = 0;
    button(root, "below", {0, 0}, below);
    GameObject* panel = widget(root, "panel", {0, 0}, {300, 300});
    auto* group = panel->addComponent<engine::CanvasGroup>();
    button(panel, "top", {0, 0}, top);
    group->setInteractable(false);
    tap(kCentre);
    EXPECT_EQ(top + below, 0);
    group->setBlocksRaycasts(false);
    tap(kCentre);
    EXPECT_EQ(below, 1);
}

TEST_F(PointerRouting, ReleaseElsewhereIsNoClickAndInactiveWidgetsAreNotHit) {
    GameObject* root = canvas("Canvas");
    int clicks = 0;
    Button* b = button(root, "btn", {0, 0}, clicks);
    Input::pressFinger(0, kCentre);
    driver.step();
    Input::moveFinger(0, {50, 50});
    driver.step();
    Input::releaseFinger(0, {50, 50});
    driver.step();
    EXPECT_EQ(clicks, 0);
    b->gameObject().setActive(false);
    tap(kCentre);
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerRouting, PressAndReleaseInjectedInOneFrameStillClick) {
    int clicks = 0;
    button(canvas("Canvas"), "btn", {0, 0}, clicks);
    Input::pressFinger(0, kCentre);
    Input::releaseFinger(0, kCentre);
    driver.step();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, engine::TouchPhase::Began);
    driver.step();
    EXPECT_EQ(Input::getTouch(0).phase, engine::TouchPhase::Ended);
    EXPECT_EQ(clicks, 1);
    driver.step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(PointerRouting, CancelledTouchNeverClicks) {
    int clicks = 0;
    button(canvas("Canvas"), "btn", {0, 0}, clicks);
    Input::pressFinger(0, kCentre);
    driver.step();
    Input::cancelFinger(0);
    driver.step();
    EXPECT_EQ(Input::getTouch(0).phase, engine::TouchPhase::Canceled);
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerRouting, MouseClicksWhenNoFingerIsDown) {
    int clicks = 0;
    button(canvas("Canvas"), "btn", {0, 0}, clicks);
    Input::setTouchAsMouse(false);
    Input::moveMouse(kCentre);
    driver.step();
    EXPECT_TRUE(engine::EventSystem::current()->isPointerOverGameObject());
    Input::pressMouse(0, kCentre);
    driver.step();
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    Input::releaseMouse(0, kCentre);
    driver.step();
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouting, DesktopMouseActsAsOneFingerWithoutDoubleClicks) {
    int clicks = 0;
    button(canvas("Canvas"), "btn", {0, 0}, clicks);
    Input::setMouseAsTouch(true);
    Input::pressMouse(0, kCentre);
    driver.step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).fingerId, 0);
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    Input::releaseMouse(0, kCentre);
    driver.step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouting, PointerOverWidgetIsAnsweredPerFinger) {
    int clicks = 0;
    button(canvas("Canvas"), "btn", {0, 0}, clicks);
    Input::pressFinger(3, kCentre);
    Input::pressFinger(4, {10, 10});
    driver.step();
    auto* es = engine::EventSystem::current();
    EXPECT_TRUE(es->isPointerOverGameObject(3));
    EXPECT_FALSE(es->isPointerOverGameObject(4));
    Input::releaseFinger(3, kCentre);
    driver.step();
    EXPECT_TRUE(es->isPointerOverGameObject(3)); // the release frame still knows
    driver.step();
    EXPECT_FALSE(es->isPointerOverGameObject(3));
}

// Records what the pointer tells one widget.
class Probe : public engine::Component,
              public engine::PointerDownHandler,
              public engine::PointerUpHandler,
              public engine::PointerEnterHandler,
              public engine::PointerExitHandler,
              public engine::BeginDragHandler,
              public engine::DragHandler,
              public engine::EndDragHandler {
public:
    std::vector<std::string> seen;
    void onPointerDown(PointerEventData&) override { seen.push_back("down"); }
    void onPointerUp(PointerEventData&) override { seen.push_back("up"); }
    void onPointerEnter(PointerEventData&) override { seen.push_back("enter"); }
    void onPointerExit(PointerEventData&) override { seen.push_back("exit"); }
    void onBeginDrag(PointerEventData&) override { seen.push_back("begin"); }
    void onDrag(PointerEventData& d) override { seen.push_back("drag " + std::to_string(static_cast<int>(d.delta.x))); }
    void onEndDrag(PointerEventData&) override { seen.push_back("end"); }
};

TEST_F(PointerRouting, DragBeginsPastTheThresholdAndEventsBubbleToTheParent) {
    GameObject* root = canvas("Canvas");
    GameObject* panel = widget(root, "panel", {0, 0}, {400, 400});
    panel->addComponent<Image>();
    Probe* probe = panel->addComponent<Probe>();
    GameObject* icon = widget(panel, "icon", {0, 0}, {50, 50});
    icon->addComponent<Image>(); // hit, but without handlers: the panel hears it
    Input::pressFinger(0, kCentre);
    driver.step();
    Input::moveFinger(0, kCentre + Vec2{5, 0});
    driver.step();
    Input::moveFinger(0, kCentre + Vec2{30, 0});
    driver.step();
    Input::releaseFinger(0, kCentre + Vec2{30, 0});
    driver.step();
    EXPECT_EQ(probe->seen,
              (std::vector<std::string>{"enter", "down", "begin", "drag 25", "up", "end", "exit"}));
}

TEST_F(PointerRouting, DraggingAScrollAreaCancelsTheClickOfTheCellUnderIt) {
    GameObject* root = canvas("Canvas");
    GameObject* view = widget(root, "view", {0, 0}, {400, 400});
    view->addComponent<Image>();
    auto* scroll = view->addComponent<engine::ScrollRect>();
    GameObject* content = widget(view, "content", {0, 0}, {400, 1000});
    scroll->setContent(engine::RectTransform::of(*content));
    scroll->setHorizontal(false);
    scroll->setInertia(false);
    int clicks = 0;
    button(content, "cell", {0, 0}, clicks);
    int changes = 0;
    scroll->onValueChanged().addListener([&](Vec2) { ++changes; });

    Input::pressFinger(0, kCentre);
    driver.step();
    Input::moveFinger(0, kCentre + Vec2{0, 20}); // the drag begins here
    driver.step();
    Input::moveFinger(0, kCentre + Vec2{0, 80});
    driver.step();
    Input::releaseFinger(0, kCentre + Vec2{0, 80});
    driver.step();
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(changes, 0);
    EXPECT_FLOAT_EQ(engine::RectTransform::of(*content)->anchoredPosition().y, 60);
    tap(kCentre + Vec2{0, 60});
    EXPECT_EQ(clicks, 1); // the cell moved up with the content
}

} // namespace

namespace {

// What a cast returns, topmost first: masks clip what lies outside them, a
// nested canvas that sorts itself comes above its parent's later widgets.
TEST_F(PointerRouting, CastListsTheHitsTopmostFirstAndMasksClipTheirSubtrees) {
    GameObject* root = canvas("Canvas");
    int under = 0, clipped = 0, above = 0;
    button(root, "under", {0, 0}, under);
    GameObject* window = widget(root, "window", {200, 0}, {100, 100});
    window->addComponent<engine::RectMask2D>();
    button(window, "clipped", {-200, 0}, clipped); // sticks out of its mask over the centre
    GameObject* popup = widget(root, "popup", {0, 0}, {10, 10});
    popup->addComponent<engine::Canvas>()->setOverrideSorting(true);
    popup->getComponent<engine::Canvas>()->setSortingOrder(3);
    button(popup, "above", {0, 0}, above);
    GameObject* later = widget(root, "later", {0, 0}, {400, 400});
    later->addComponent<Image>()->setRaycastTarget(false);

    auto hits = engine::EventSystem::raycastAll(kCentre);
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.gameObject->name());
    EXPECT_EQ(names, (std::vector<std::string>{"above", "under"}));
    tap(kCentre);
    EXPECT_EQ(above, 1);
    EXPECT_EQ(clipped, 0);
    EXPECT_EQ(under, 0);
}

} // namespace

namespace {

// The desktop plays the phone's build with the mouse: that choice, made once at
// start-up, holds over the engine resets of later runs in the same process.
TEST_F(PointerRouting, APhoneBuildPlayedWithTheMouseStaysSoAfterAnEngineReset) {
    const engine::RuntimePlatform platform = engine::Application::platform();
    engine::Application::setPlatform(engine::RuntimePlatform::Android);
    EXPECT_TRUE(Input::isMobile());
    engine::Engine::reset(); // a run ends; the next one sets its input up again
    Input::setMobile(false);
    EXPECT_FALSE(Input::isMobile());
    Input::clearMobileOverride();
    engine::Application::setPlatform(platform);
}

} // namespace

namespace {

// Whether a cast at the screen point finds `o` among its hits.
bool castReaches(Vec2 screenPoint, const GameObject* o) {
    for (const auto& h : engine::EventSystem::raycastAll(screenPoint))
        if (h.gameObject == o) return true;
    return false;
}

// A cast remembers where each subtree lies so that the next one can pass it
// by; every kind of change must make the next cast see the new places.
TEST_F(PointerRouting, CastsSeeEveryChangeSinceTheLastCast) {
    using engine::RectTransform;
    using engine::Vec3;
    struct Row {
        const char* what;
        void (*change)(GameObject& panel, GameObject& target);
        Vec2 point; // from the screen centre
        bool before, after;
    };
    // The panel sits 200 right of the centre; the 20x20 target 30 right of the panel's centre.
    const Row rows[] = {
        {"panel placed", [](GameObject& p, GameObject&) { RectTransform::of(p)->setAnchoredPosition({0, 0}); },
         {30, 0}, false, true},
        {"panel moved", [](GameObject& p, GameObject&) { p.transform().setLocalPosition(p.transform().localPosition() - Vec3{200, 0, 0}); },
         {30, 0}, false, true},
        {"panel turned", [](GameObject& p, GameObject&) { p.transform().setLocalRotationZ(180); }, {170, 0}, false, true},
        {"panel scaled", [](GameObject& p, GameObject&) { p.transform().setLocalScale({2, 2, 1}); }, {260, 0}, false, true},
        {"panel anchored on the left edge",
         [](GameObject& p, GameObject&) {
             RectTransform::of(p)->setAnchorMin({0, 0.5f});
             RectTransform::of(p)->setAnchorMax({0, 0.5f});
         },
         {230 - 360, 0}, false, true},
        {"target resized", [](GameObject&, GameObject& t) { RectTransform::of(t)->setSizeDelta({80, 80}); },
         {260, 0}, false, true},
        {"target hidden", [](GameObject&, GameObject& t) { t.setActive(false); }, {230, 0}, true, false},
        {"target put in world place", [](GameObject&, GameObject& t) { t.transform().setPosition({360, 640, 0}); },
         {0, 0}, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        engine::Engine::reset();
        GameObject* root = canvas("Canvas");
        GameObject* panel = widget(root, "panel", {200, 0}, {100, 100});
        GameObject* target = widget(panel, "target", {30, 0}, {20, 20});
        target->addComponent<Image>();
        engine::Canvas::forceUpdateCanvases();
        auto hits = [&](Vec2 at) { return castReaches(kCentre + at, target); };
        EXPECT_EQ(hits(row.point), row.before);
        EXPECT_TRUE(hits({230, 0})); // the walk has remembered the boxes
        row.change(*panel, *target);
        EXPECT_EQ(hits(row.point), row.after);
    }
}

// A move marks only the moved object's line of boxes and, through its own
// place, all under it: a cast elsewhere first must not leave a stale box
// behind, not even one under a mask that the cast did not enter.
TEST_F(PointerRouting, CastsAfterAMoveInOneSubtreeSeeBothSubtreesRight) {
    GameObject* root = canvas("Canvas");
    GameObject* left = widget(root, "left", {-200, 0}, {200, 200});
    GameObject* clip = widget(left, "clip", {0, 0}, {100, 100});
    clip->addComponent<engine::RectMask2D>();
    GameObject* inner = widget(clip, "inner", {0, 0}, {60, 60});
    GameObject* deep = widget(inner, "deep", {30, 0}, {20, 20});
    deep->addComponent<Image>();
    GameObject* right = widget(root, "right", {200, 0}, {200, 200});
    GameObject* other = widget(right, "other", {30, 0}, {20, 20});
    other->addComponent<Image>();
    engine::Canvas::forceUpdateCanvases();
    auto hits = [](Vec2 at, const GameObject* o) { return castReaches(kCentre + at, o); };
    EXPECT_TRUE(hits({-170, 0}, deep));
    EXPECT_TRUE(hits({230, 0}, other)); // every box remembered

    inner->transform().setLocalRotationZ(180); // deep now 30 left of the panel's centre
    EXPECT_TRUE(hits({230, 0}, other));
    EXPECT_FALSE(hits({230, 0}, deep));
    EXPECT_FALSE(hits({-170, 0}, deep));
    EXPECT_TRUE(hits({-230, 0}, deep));

    // The panel's own scaling moves all under it; the cast on the right
    // passes the mask by without going in.
    left->transform().setLocalScale({2, 2, 1}); // deep 60 left of the centre, the mask 200 wide
    EXPECT_TRUE(hits({230, 0}, other));
    EXPECT_FALSE(hits({-230, 0}, deep));
    EXPECT_TRUE(hits({-260, 0}, deep));

    // Moved under the mask, keeping its place: now outside what the mask shows.
    other->setParent(inner);
    EXPECT_FALSE(hits({230, 0}, other));
    EXPECT_TRUE(hits({-260, 0}, deep));
    other->setParent(right);
    EXPECT_TRUE(hits({230, 0}, other));

    // A world move of the deep one, into the right panel's area.
    deep->transform().setPosition({kCentre.x + 150, kCentre.y, 0});
    EXPECT_FALSE(hits({-260, 0}, deep));
    EXPECT_FALSE(hits({150, 0}, deep)); // outside the mask now
    EXPECT_TRUE(hits({230, 0}, other));
}

// A turned mask's box is wider than what it shows: a cast into the box but
// outside the mask still leaves the whole box in its parent's.
TEST_F(PointerRouting, ACastBesideATurnedMaskKeepsItsBoxInTheParents) {
    GameObject* root = canvas("Canvas");
    GameObject* holder = widget(root, "holder", {-200, 0}, {10, 10});
    GameObject* mover = widget(holder, "mover", {0, 0}, {10, 10});
    GameObject* clip = widget(holder, "clip", {0, 0}, {100, 100});
    clip->addComponent<engine::RectMask2D>();
    clip->transform().setLocalRotationZ(45);
    GameObject* shown = widget(clip, "shown", {0, 0}, {100, 100});
    shown->addComponent<Image>();
    engine::Canvas::forceUpdateCanvases();
    auto hits = [&](Vec2 at) { return castReaches(kCentre + at, shown); };
    EXPECT_TRUE(hits({-200, 0})); // every box remembered
    mover->transform().setLocalRotationZ(90); // the holder's box is out of date, the mask's is not
    EXPECT_FALSE(hits({-140, 60}));           // in the mask's box, outside the turned mask
    EXPECT_TRUE(hits({-160, 0}));
}

} // namespace
