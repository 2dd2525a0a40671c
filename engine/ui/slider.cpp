/*
 * Turns pointer positions and setter calls into one stored number and shows it by moving anchors.
 * A press or drag goes through followPointer, which finds the fraction along the track, then
 * setNormalizedValue and setValue to set, where the value is limited, stored, drawn and announced.
 * updateVisuals writes the fraction into the anchors of the fill and handle, so both keep their
 * place when their parent is resized.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/gameobject.h"
#include "engine/template.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_template.h"

namespace engine {

namespace {

// Returns a reference into v, so updateVisuals can assign through it and leave the other axis as
// it was.
float& comp(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

} // namespace

void Slider::setMinValue(float v) {
    m_min = v;
    set(m_value, true);
    updateVisuals();
}

void Slider::setMaxValue(float v) {
    m_max = v;
    set(m_value, true);
    updateVisuals();
}

void Slider::setWholeNumbers(bool on) {
    m_whole = on;
    set(m_value, true);
    updateVisuals();
}

void Slider::setValue(float v) { set(v, true); }

void Slider::setValueWithoutNotify(float v) { set(v, false); }

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero. Bounds in reverse order still work: minimum 10, maximum 0
    // and value 2.5 give -7.5 / -10 = 0.75.
    if (m_max == m_min) return 0;
    return std::clamp((m_value - m_min) / (m_max - m_min), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float v) { setValue(lerp(m_min, m_max, std::clamp(v, 0.0f, 1.0f))); }

void Slider::setDirection(SliderDirection d) {
    m_direction = d;
    updateVisuals();
}

void Slider::setFillRect(RectTransform* r) {
    m_fill = r;
    updateVisuals();
}

void Slider::setHandleRect(RectTransform* r) {
    m_handle = r;
    updateVisuals();
}

void Slider::set(float v, bool notify) {
    // std::clamp needs its lower bound first, and the minimum may be set above the maximum.
    float lo = std::min(m_min, m_max), hi = std::max(m_min, m_max);
    v = std::clamp(v, lo, hi);
    if (m_whole) v = std::round(v);
    // An unchanged value raises no event but is redrawn, because the range may have changed: value
    // 5 moves from 0.5 to 0.25 when the maximum goes from 10 to 20.
    if (v == m_value) {
        updateVisuals();
        return;
    }
    // Stored before the event, so a listener that reads value() gets the new number.
    m_value = v;
    updateVisuals();
    if (notify) m_onValueChanged.invoke(v);
}

bool Slider::reversed() const {
    return m_direction == SliderDirection::RightToLeft || m_direction == SliderDirection::TopToBottom;
}

int Slider::axis() const {
    return (m_direction == SliderDirection::LeftToRight || m_direction == SliderDirection::RightToLeft) ? 0 : 1;
}

void Slider::updateVisuals() {
    float n = normalizedValue();
    int a = axis();
    if (RectTransform* fill = m_fill.get()) {
        Vec2 lo = fill->anchorMin(), hi = fill->anchorMax();
        // Reversed directions grow from the far end: at 0.25 the fill spans 0.75 to 1 and the
        // handle sits at 0.75.
        if (reversed()) {
            comp(lo, a) = 1 - n;
            comp(hi, a) = 1;
        } else {
            comp(lo, a) = 0;
            comp(hi, a) = n;
        }
        fill->setAnchorMin(lo);
        fill->setAnchorMax(hi);
    }
    if (RectTransform* handle = m_handle.get()) {
        Vec2 lo = handle->anchorMin(), hi = handle->anchorMax();
        comp(lo, a) = comp(hi, a) = reversed() ? 1 - n : n;
        handle->setAnchorMin(lo);
        handle->setAnchorMax(hi);
    }
}

void Slider::followPointer(const PointerEventData& data) {
    // The track is the handle's parent (or the fill's), else the slider itself.
    RectTransform* track = nullptr;
    if (RectTransform* h = m_handle.get()) track = h->parentRect();
    if (!track)
        if (RectTransform* f = m_fill.get()) track = f->parentRect();
    if (!track) track = RectTransform::of(gameObject());
    Vec2 local;
    if (!track->screenPointToLocal(data.position, data.pressEventCamera, local)) return;
    Rect r = track->rect();
    int a = axis();
    float extent = a == 0 ? r.width : r.height;
    if (extent <= 0) return;
    // The rectangle's origin is subtracted first: with r.x -100, width 200 and local.x 50 this is
    // 150 / 200 = 0.75, which a reversed slider turns into 0.25.
    float t = ((a == 0 ? local.x - r.x : local.y - r.y)) / extent;
    t = std::clamp(t, 0.0f, 1.0f);
    setNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::onPointerDown(PointerEventData& data) {
    Selectable::onPointerDown(data);
    if (data.button != PointerButton::Left || !isInteractable()) return;
    followPointer(data);
}

void Slider::onDrag(PointerEventData& data) {
    // Tested on each drag event, since interaction may be withdrawn while the pointer is held.
    if (data.button != PointerButton::Left || !isInteractable()) return;
    followPointer(data);
}

void Slider::onInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Slider::onCreate() {
    Selectable::onCreate();
    updateVisuals();
}

// The range and whole-number flag are read before the value because set applies them; a value of 5
// would otherwise be cut to the default maximum of 1.
void Slider::configure(const TemplateNode& node) {
    Selectable::configure(node);
    m_min = node.number("minValue", m_min);
    m_max = node.number("maxValue", m_max);
    m_whole = node.flag("wholeNumbers", m_whole);
    readEnum(node, "direction", {"leftToRight", "rightToLeft", "bottomToTop", "topToBottom"}, m_direction);
    set(node.number("value", m_value), false);
    Handle<Slider> self(this);
    node.link("fillRect", [self](GameObject* o) {
        if (Slider* s = self.get()) s->setFillRect(o ? RectTransform::of(*o) : nullptr);
    });
    node.link("handleRect", [self](GameObject* o) {
        if (Slider* s = self.get()) s->setHandleRect(o ? RectTransform::of(*o) : nullptr);
    });
    bindTemplateListeners(node, "onValueChanged", m_onValueChanged);
}

} // namespace engine
