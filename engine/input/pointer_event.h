#pragma once
// What the event system tells a widget about one pointer (a finger or the
// mouse), and the interfaces widgets implement to hear it. A component
// implements a handler by deriving from it; only active, enabled components
// are called.
#include "engine/gameobject.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {

class Camera;
class GameObject;

enum class PointerButton { Left, Right, Middle };

// The topmost widget under a pointer.
struct RaycastResult {
    Handle<GameObject> gameObject;
    Vec2 screenPosition;
    const Camera* eventCamera = nullptr;
    int sortingOrder = 0;
    int depth = 0; // drawing order: higher is drawn later, on top
    bool valid() const { return gameObject.get() != nullptr; }
};

class PointerEventData {
public:
    static constexpr int kMousePointerId = -1;

    int pointerId = kMousePointerId; // finger id, or -1 for the mouse
    PointerButton button = PointerButton::Left;
    Vec2 position;      // screen pixels, origin lower left
    Vec2 delta;         // since the last frame
    Vec2 pressPosition; // where the press began
    float clickTime = 0;
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    // A drag begins only after the pointer moved this far; a handler of
    // onInitializePotentialDrag may turn it off (sliders follow at once).
    bool useDragThreshold = true;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Handle<GameObject> pointerEnter;    // the widget the pointer is over
    Handle<GameObject> pointerPress;    // the widget that took the press
    Handle<GameObject> rawPointerPress; // the widget hit at the press
    Handle<GameObject> pointerDrag;     // the widget that takes the drag
    const Camera* pressEventCamera = nullptr;
    const Camera* enterEventCamera = nullptr;

    bool isPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

class PointerDownHandler {
public:
    virtual void onPointerDown(PointerEventData& data) = 0;

protected:
    ~PointerDownHandler() = default;
};

class PointerUpHandler {
public:
    virtual void onPointerUp(PointerEventData& data) = 0;

protected:
    ~PointerUpHandler() = default;
};

class PointerClickHandler {
public:
    virtual void onPointerClick(PointerEventData& data) = 0;

protected:
    ~PointerClickHandler() = default;
};

class PointerEnterHandler {
public:
    virtual void onPointerEnter(PointerEventData& data) = 0;

protected:
    ~PointerEnterHandler() = default;
};

class PointerExitHandler {
public:
    virtual void onPointerExit(PointerEventData& data) = 0;

protected:
    ~PointerExitHandler() = default;
};

class InitializePotentialDragHandler {
public:
    virtual void onInitializePotentialDrag(PointerEventData& data) = 0;

protected:
    ~InitializePotentialDragHandler() = default;
};

class BeginDragHandler {
public:
    virtual void onBeginDrag(PointerEventData& data) = 0;

protected:
    ~BeginDragHandler() = default;
};

class DragHandler {
public:
    virtual void onDrag(PointerEventData& data) = 0;

protected:
    ~DragHandler() = default;
};

class EndDragHandler {
public:
    virtual void onEndDrag(PointerEventData& data) = 0;

protected:
    ~EndDragHandler() = default;
};

class DropHandler {
public:
    virtual void onDrop(PointerEventData& data) = 0;

protected:
    ~DropHandler() = default;
};

// The event system's selection (the focused input field) moved to or away
// from this widget.
class SelectHandler {
public:
    virtual void onSelect() = 0;

protected:
    ~SelectHandler() = default;
};

class DeselectHandler {
public:
    virtual void onDeselect() = 0;

protected:
    ~DeselectHandler() = default;
};

} // namespace engine
