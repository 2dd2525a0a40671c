/*
 * Turns the frame's touches or mouse state into handler calls on widgets. process() casts the
 * pointers against the raycast targets and passes them to press(), release() or move(). These
 * share one PointerEventData per pointer, kept in m_pointers across frames: press() records what
 * was pressed and what may be dragged, move() turns that into a drag, and release() into a click,
 * a drop or a drag end, then clears it. Handlers run between the steps and may change the scene,
 * so many steps read their object again from its handle.
 */
#include "engine/input/event_system.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/gameobject.h"
#include "engine/input/execute_events.h"
#include "engine/input/input.h"
#include "engine/template.h"
#include "engine/ui/canvas_order.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

std::vector<EventSystem*>& systems() {
    static std::vector<EventSystem*> list;
    return list;
}

constexpr float kDoubleClickSeconds = 0.3f;

} // namespace

EventSystem::~EventSystem() {
    if (m_registered) std::erase(systems(), this);
}

// m_registered keeps a second call from listing the system twice. The frame hook is asked for here
// because process() runs from it.
void EventSystem::onCreate() {
    if (!m_registered) systems().push_back(this);
    m_registered = true;
    Input::ensureFrameHook();
}

void EventSystem::configure(const TemplateNode& node) {
    m_dragThreshold = node.integer("dragThreshold", m_dragThreshold);
}

// Dead or disabled systems are passed over, so while the newest one is disabled the next older
// active one routes.
EventSystem* EventSystem::current() {
    auto& list = systems();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->alive() && (*it)->isActiveAndEnabled()) return *it;
    return nullptr;
}

bool EventSystem::isPointerOverGameObject(int pointerId) const {
    auto it = m_pointers.find(pointerId);
    return it != m_pointers.end() && it->second.pointerCurrentRaycast.valid();
}

const PointerEventData* EventSystem::pointerData(int pointerId) const {
    auto it = m_pointers.find(pointerId);
    return it == m_pointers.end() ? nullptr : &it->second;
}

// m_selected changes before either handler runs, so both see the new focus. If onDeselect itself
// selects something else, the second comparison fails and object gets no onSelect.
void EventSystem::setSelectedGameObject(GameObject* object) {
    GameObject* old = m_selected.get();
    if (old == object) return;
    m_selected = object;
    if (old) events::execute<DeselectHandler>(old, [](DeselectHandler& h) { h.onDeselect(); });
    if (object && m_selected.get() == object)
        events::execute<SelectHandler>(object, [](SelectHandler& h) { h.onSelect(); });
}

std::vector<RaycastResult> EventSystem::raycastAll(Vec2 screenPoint) {
    std::vector<RaycastResult> out;
    raycastAll(screenPoint, out);
    return out;
}

void EventSystem::raycastAll(Vec2 screenPoint, std::vector<RaycastResult>& out) {
    out.clear();
    // One list for every cast: a drag casts each frame.
    static std::vector<CanvasItem> candidates;
    collectRaycastCandidates(screenPoint, candidates);
    for (const CanvasItem& item : candidates) {
        if (!item.graphic->hitTest(screenPoint, item.eventCamera)) continue;
        RaycastResult r;
        r.gameObject = &item.graphic->gameObject();
        r.screenPosition = screenPoint;
        r.eventCamera = item.eventCamera;
        r.sortingOrder = item.sortingOrder;
        r.depth = item.depth;
        out.push_back(r);
    }
    candidates.clear(); // keeps its room, holds nothing past the cast
}

void EventSystem::raycast(PointerEventData& data) {
    raycastAll(data.position, m_hits);
    data.pointerCurrentRaycast = m_hits.empty() ? RaycastResult{} : m_hits.front();
    if (m_hits.empty()) data.pointerCurrentRaycast.screenPosition = data.position;
}

// A frame whose touches are all ending still counts as a touch frame: Input keeps an ended touch
// listed for one frame, so its release is routed before the loop below forgets the pointer.
void EventSystem::process() {
    if (Input::touchCount() > 0) processTouches();
    else processMouse();
    // Forget pointers whose finger is gone; keep the mouse.
    for (auto it = m_pointers.begin(); it != m_pointers.end();) {
        bool keep = it->first == PointerEventData::kMousePointerId;
        for (const Touch& t : Input::touches())
            if (t.fingerId == it->first) keep = true;
        it = keep ? std::next(it) : m_pointers.erase(it);
    }
}

void EventSystem::processTouches() {
    auto touches = Input::touches(); // handlers may inject more
    for (const Touch& t : touches) {
        Handle<EventSystem> self(this);
        PointerEventData& data = m_pointers[t.fingerId];
        data.pointerId = t.fingerId;
        data.button = PointerButton::Left;
        // A finger may press and move within one frame and then has Began with a nonzero delta:
        // pressed at (10, 10) and moved to (14, 10), it carries (4, 0). Its routing still starts
        // from rest.
        data.delta = t.phase == TouchPhase::Began ? Vec2{} : t.deltaPosition;
        data.position = t.position;
        raycast(data);
        bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        if (t.phase == TouchPhase::Began) press(data, true);
        if (!self) return;
        if (ended) release(data, true, t.phase == TouchPhase::Canceled);
        else if (t.phase != TouchPhase::Began) move(data);
        if (!self) return;
    }
    // The mouse keeps its hover answer up to date without routing.
    if (Input::mousePresent()) {
        PointerEventData& mouse = m_pointers[PointerEventData::kMousePointerId];
        // Also the base for the delta in processMouse(), which then leaves out the distance
        // covered while touches were routed.
        mouse.position = Input::mousePosition();
        raycast(mouse);
    }
}

void EventSystem::processMouse() {
    if (!Input::mousePresent()) return;
    Handle<EventSystem> self(this);
    PointerEventData& data = m_pointers[PointerEventData::kMousePointerId];
    data.pointerId = PointerEventData::kMousePointerId;
    data.button = PointerButton::Left;
    Vec2 now = Input::mousePosition();
    data.delta = now - data.position;
    data.position = now;
    raycast(data);
    // press() sends no enter for the mouse; move() follows in the same frame and does it.
    if (Input::getMouseButtonDown(0)) press(data, false);
    if (!self) return;
    if (Input::getMouseButtonUp(0)) release(data, false, false);
    else move(data);
}

void EventSystem::press(PointerEventData& data, bool touch) {
    data.eligibleForClick = true;
    data.delta = {};
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    GameObject* hit = data.pointerCurrentRaycast.gameObject.get();

    if (touch) enterExit(data, hit);

    // A press elsewhere takes the focus away from the selected widget.
    if (events::handlerOf<SelectHandler>(hit) != m_selected.get()) setSelectedGameObject(nullptr);

    // Comes after the focus is dropped, so a selection made inside onPointerDown stays.
    GameObject* pressed =
        events::executeHierarchy<PointerDownHandler>(hit, [&](PointerDownHandler& h) { h.onPointerDown(data); });
    // A widget that handles clicks but not pointer down must still be recorded as pressed, or
    // release() would find nothing to click.
    if (!pressed) pressed = events::handlerOf<PointerClickHandler>(hit);

    auto now = static_cast<float>(Time::unscaledTime());
    if (pressed && pressed == data.pointerPress.get() && now - data.clickTime < kDoubleClickSeconds)
        ++data.clickCount;
    else
        data.clickCount = 1;
    data.clickTime = now;

    data.pointerPress = pressed;
    data.rawPointerPress = hit;
    data.pressEventCamera = data.pointerCurrentRaycast.eventCamera;
    // Looked up apart from the pressed object: with a button inside a scrolling list, the button
    // can be pressed and the list dragged.
    data.pointerDrag = events::handlerOf<DragHandler>(hit);
    if (GameObject* drag = data.pointerDrag.get())
        events::execute<InitializePotentialDragHandler>(
            drag, [&](InitializePotentialDragHandler& h) { h.onInitializePotentialDrag(data); });
}

// Sends up, then click or drop, then drag end, then exits. A cancelled pointer still sends up and
// drag end, so that a widget can leave its pressed or dragged state, but neither click nor drop.
void EventSystem::release(PointerEventData& data, bool touch, bool cancelled) {
    GameObject* hit = data.pointerCurrentRaycast.gameObject.get();
    if (GameObject* pressed = data.pointerPress.get())
        events::execute<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.onPointerUp(data); });

    GameObject* clickHandler = events::handlerOf<PointerClickHandler>(hit);
    GameObject* pressed = data.pointerPress.get();
    // The pressed object must be the nearest click handler under the pointer now, so pressing one
    // button and releasing over another gives no click.
    if (!cancelled && pressed && pressed == clickHandler && data.eligibleForClick) {
        events::execute<PointerClickHandler>(pressed, [&](PointerClickHandler& h) { h.onPointerClick(data); });
    } else if (!cancelled && data.pointerDrag && data.dragging) {
        events::executeHierarchy<DropHandler>(hit, [&](DropHandler& h) { h.onDrop(data); });
    }
    if (GameObject* drag = data.pointerDrag.get(); drag && data.dragging)
        events::execute<EndDragHandler>(drag, [&](EndDragHandler& h) { h.onEndDrag(data); });

    // move() runs for the mouse on later frames too, and a pointerDrag left here would go on
    // dragging with the button up.
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
    data.dragging = false;
    // A lifted finger hovers over nothing; the mouse keeps hovering.
    enterExit(data, touch ? nullptr : hit);
}

void EventSystem::move(PointerEventData& data) {
    enterExit(data, data.pointerCurrentRaycast.gameObject.get());
    GameObject* drag = data.pointerDrag.get();
    if (!drag) return;
    if (!data.dragging) {
        Vec2 moved = data.position - data.pressPosition;
        // Measured from the press point, not per frame. With a threshold of 10, a press at (100,
        // 100) begins a drag at (106, 108), distance 10, but not at (106, 107), about 9.2.
        if (data.useDragThreshold && moved.length() < static_cast<float>(m_dragThreshold)) return;
        events::execute<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.onBeginDrag(data); });
        data.dragging = true;
    }
    // Once a drag runs, the press no longer turns into a click.
    if (GameObject* pressed = data.pointerPress.get(); pressed && pressed != drag) {
        // A button pressed inside a dragged list hears up without a click. When the pressed object
        // is the drag object itself, it keeps its press and can still be clicked on release.
        events::execute<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.onPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    if (data.isPointerMoving()) {
        if (GameObject* d = data.pointerDrag.get())
            events::execute<DragHandler>(d, [&](DragHandler& h) { h.onDrag(data); });
    }
}

// pointerEnter holds the deepest entered object, and its ancestors count as entered with it.
// Moving from button A to button B in the same panel sends exit to A and enter to B, while the
// panel hears nothing.
void EventSystem::enterExit(PointerEventData& data, GameObject* target) {
    GameObject* old = data.pointerEnter.get();
    if (old == target) return;
    // The deepest object that contains both stays entered.
    GameObject* common = nullptr;
    for (GameObject* a = old; a && !common; a = a->parent())
        for (GameObject* b = target; b; b = b->parent())
            if (a == b) {
                common = a;
                break;
            }
    for (GameObject* o = old; o && o != common; o = o->parent())
        events::execute<PointerExitHandler>(o, [&](PointerExitHandler& h) { h.onPointerExit(data); });
    data.pointerEnter = target;
    data.enterEventCamera = data.pointerCurrentRaycast.eventCamera;
    std::vector<GameObject*> chain;
    for (GameObject* o = target; o && o != common; o = o->parent()) chain.push_back(o);
    for (GameObject* o : chain)
        events::execute<PointerEnterHandler>(o, [&](PointerEnterHandler& h) { h.onPointerEnter(data); });
}

} // namespace engine
