#pragma once
// Routes touches and the mouse to widgets, once a frame in the Input phase:
// each pointer meets the topmost raycast target under it (see canvas_order.h
// for the order) and the handlers on that widget or the nearest one above it
// hear down, up, click, enter, exit, drag begin, drag, drag end and drop.
//
// A component on a scene object (usually one object "EventSystem" per scene);
// the most recently created live one is current. Without one, no widget hears
// the pointer. Touches are routed when there are any, the mouse otherwise.
#include <map>
#include <vector>

#include "engine/component.h"
#include "engine/input/pointer_event.h"

namespace engine {

class EventSystem : public Component {
public:
    ~EventSystem() override;

    static EventSystem* current();

    // How far (pixels) a pointer must move before a drag begins.
    int pixelDragThreshold() const { return m_dragThreshold; }
    void setPixelDragThreshold(int pixels) { m_dragThreshold = pixels; }

    // Whether a pointer (finger id, or the mouse) is over a widget that takes
    // hits, as of this frame's routing.
    bool isPointerOverGameObject(int pointerId = PointerEventData::kMousePointerId) const;
    // The routing state of a pointer that is down or known; null otherwise.
    const PointerEventData* pointerData(int pointerId) const;

    // The focused widget (an input field being typed into).
    GameObject* currentSelectedGameObject() const { return m_selected.get(); }
    void setSelectedGameObject(GameObject* object);

    // Every raycast target under a screen point, topmost first.
    static std::vector<RaycastResult> raycastAll(Vec2 screenPoint);
    // The same into `out` (cleared first), so a caller can keep one list.
    static void raycastAll(Vec2 screenPoint, std::vector<RaycastResult>& out);

    // One frame of routing; the Input frame hook calls it.
    void process();

    void onCreate() override;
    void configure(const TemplateNode& node) override;

private:
    void processTouches();
    void processMouse();
    void raycast(PointerEventData& data);
    void press(PointerEventData& data, bool touch);
    void release(PointerEventData& data, bool touch, bool cancelled);
    void move(PointerEventData& data);
    void enterExit(PointerEventData& data, GameObject* target);

    std::map<int, PointerEventData> m_pointers;
    std::vector<RaycastResult> m_hits; // the last cast's, kept for its room
    Handle<GameObject> m_selected;
    int m_dragThreshold = 10;
    bool m_registered = false;
};

} // namespace engine
