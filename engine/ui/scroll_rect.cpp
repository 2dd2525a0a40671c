/*
 * Scrolls a content rectangle inside a viewport by dragging, by gliding on after release and by
 * normalized positions set from code. Both rectangles are compared in the viewport's local space,
 * and calculateOffset tells how far a proposed move would leave the content off the edge; dragging
 * and the frame update both build on it. A drag places the content from where pointer and content
 * stood at its start, while onUpdate measures the speed, and after release the same update spends
 * that speed or springs the content back. Moves are reported through notifyIfMoved, which compares
 * against the last reported position.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/gameobject.h"
#include "engine/template.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_template.h"

namespace engine {

namespace {

float& at(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far a pull past the edge moves the content: less and less the further it goes.
float rubberDelta(float overStretching, float viewSize) {
    // Also avoids dividing by zero below. The result stays under the view size however far the
    // pull goes: 100 past the edge of a 100 wide view gives (1 - 1/1.55) * 100, about 35.
    if (viewSize <= 0) return 0;
    float sign = overStretching < 0 ? -1.0f : 1.0f;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign;
}

// A critically damped approach to target (the common game "smooth damp").
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // An elasticity of zero would otherwise divide by zero on the next line.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Compares the side the motion started from with the side it ended on, so the spring does not
    // swing past the target.
    if ((target - current > 0) == (out > target)) { // overshot: stop on the target
        out = target;
        velocity = 0;
    }
    return out;
}

} // namespace

// The new content's current place becomes the baseline, so swapping content does not by itself
// count as a move for notifyIfMoved.
void ScrollRect::setContent(RectTransform* rt) {
    m_content = rt;
    m_havePosition = false;
    if (rt) {
        m_lastPosition = m_prevFramePosition = rt->anchoredPosition();
        m_havePosition = true;
    }
}

// Without a viewport of its own the scroll rect's object serves as one, gaining a RectTransform if
// it has none.
RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = m_viewport.get()) return v;
    return RectTransform::of(gameObject());
}

ScrollRect::Bounds ScrollRect::viewBounds() const {
    Rect r = viewport()->rect();
    return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

// The content's box in the viewport's local space. Going through world corners takes scale and
// rotation into account; a rotated content gives the upright box around it. Without content it
// equals the view, so nothing appears out of place.
ScrollRect::Bounds ScrollRect::contentBounds() const {
    RectTransform* c = m_content.get();
    if (!c) return viewBounds();
    Affine toView = viewport()->transform().worldMatrix().inverse();
    Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (Vec3 corner : c->worldCorners()) {
        Vec2 p = toView.apply(corner).xy();
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // Content smaller than the view counts as view-sized, around its pivot.
    Bounds v = viewBounds();
    Vec2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // With a view 100 high and content 40 high whose pivot y is 1, all 60 of the excess goes
        // below, which keeps the content at the top. A pivot of 0.5 would centre it.
        float excess = (at(v.max, axis) - at(v.min, axis)) - (at(b.max, axis) - at(b.min, axis));
        if (excess > 0) {
            at(b.min, axis) -= excess * at(pivot, axis);
            at(b.max, axis) += excess * (1 - at(pivot, axis));
        }
    }
    return b;
}

// The correction to add after moving the content by delta so that no gap shows at an edge; zero
// means the move is fine. For a view of 0 to 100 and content of 0 to 300, a delta of 20 leaves a
// gap at the low side and gives -20.
Vec2 ScrollRect::calculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (m_movement == MovementType::Unrestricted) return offset;
    Bounds c = contentBounds();
    Bounds v = viewBounds();
    const bool enabled[2] = {m_horizontal, m_vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) continue;
        float lo = at(c.min, axis) + at(delta, axis);
        float hi = at(c.max, axis) + at(delta, axis);
        // One side is enough: contentBounds is at least as large as the view, so gaps cannot open
        // on both sides at once.
        if (lo > at(v.min, axis)) at(offset, axis) = at(v.min, axis) - lo;
        else if (hi < at(v.max, axis)) at(offset, axis) = at(v.max, axis) - hi;
    }
    return offset;
}

void ScrollRect::setContentPosition(Vec2 anchored) {
    RectTransform* c = m_content.get();
    if (!c) return;
    Vec2 now = c->anchoredPosition();
    // A disabled axis keeps its present value, whatever the caller worked out for it.
    if (!m_horizontal) anchored.x = now.x;
    if (!m_vertical) anchored.y = now.y;
    if (anchored == now) return;
    c->setAnchoredPosition(anchored);
    notifyIfMoved();
}

void ScrollRect::notifyIfMoved() {
    RectTransform* c = m_content.get();
    if (!c) return;
    Vec2 now = c->anchoredPosition();
    if (m_havePosition && now == m_lastPosition) return;
    // Stored before the listeners run, so a listener that moves the content is compared with the
    // new place, and one that sets the same place again does not loop.
    m_lastPosition = now;
    m_havePosition = true;
    m_onValueChanged.invoke(normalizedPosition());
}

// 0 means the low edges of content and view meet, 1 the high edges. A view of 0 to 100 over
// content of -50 to 250 gives 50 / 200 = 0.25.
Vec2 ScrollRect::normalizedPosition() const {
    Bounds c = contentBounds();
    Bounds v = viewBounds();
    Vec2 out;
    for (int axis = 0; axis < 2; ++axis) {
        float cs = at(c.max, axis) - at(c.min, axis);
        float vs = at(v.max, axis) - at(v.min, axis);
        // Nothing is hidden here and the division would be by zero, so the answer is one end or
        // the other.
        if (cs <= vs) at(out, axis) = at(v.min, axis) > at(c.min, axis) ? 1.0f : 0.0f;
        else at(out, axis) = (at(v.min, axis) - at(c.min, axis)) / (cs - vs);
    }
    return out;
}

// The inverse of normalizedPosition: 0.25 with 200 hidden puts the content's low edge 50 below the
// view's. The value is not clamped, and the axis moves even when dragging on it is disabled.
void ScrollRect::setNormalized(float value, int axis) {
    RectTransform* c = m_content.get();
    if (!c) return;
    Bounds cb = contentBounds();
    Bounds vb = viewBounds();
    float hidden = (at(cb.max, axis) - at(cb.min, axis)) - (at(vb.max, axis) - at(vb.min, axis));
    float contentMin = at(vb.min, axis) - value * hidden;
    Vec2 anchored = c->anchoredPosition();
    float target = at(anchored, axis) + contentMin - at(cb.min, axis);
    if (std::fabs(target - at(anchored, axis)) <= 0.01f) return;
    at(anchored, axis) = target;
    // Otherwise a leftover glide would carry the content away from the place just set.
    at(m_velocity, axis) = 0;
    c->setAnchoredPosition(anchored);
    notifyIfMoved();
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
    // Each axis moves and notifies by itself, so listeners can hear two changes, the first with
    // only x updated.
    setNormalized(p.x, 0);
    setNormalized(p.y, 1);
}

void ScrollRect::setHorizontalNormalizedPosition(float v) { setNormalized(v, 0); }

void ScrollRect::setVerticalNormalizedPosition(float v) { setNormalized(v, 1); }

void ScrollRect::onInitializePotentialDrag(PointerEventData& data) {
    // Halts a glide still under way, so the content holds still under the press.
    if (data.button == PointerButton::Left) m_velocity = {};
}

void ScrollRect::onBeginDrag(PointerEventData& data) {
    if (data.button != PointerButton::Left || !isActiveAndEnabled() || !m_content) return;
    // Measured in the viewport, which does not move with the content, so the start point stays
    // valid for the whole drag.
    if (!viewport()->screenPointToLocal(data.position, data.pressEventCamera, m_pointerStart)) return;
    m_contentStart = m_content->anchoredPosition();
    m_dragging = true;
}

void ScrollRect::onDrag(PointerEventData& data) {
    if (!m_dragging || data.button != PointerButton::Left || !isActiveAndEnabled() || !m_content) return;
    Vec2 local;
    if (!viewport()->screenPointToLocal(data.position, data.pressEventCamera, local)) return;
    // Worked out from the start of the drag rather than the last event, so errors do not add up
    // and pulling back from past an edge retraces the same path.
    Vec2 position = m_contentStart + (local - m_pointerStart);
    Vec2 offset = calculateOffset(position - m_content->anchoredPosition());
    // This alone puts the content exactly at the edge. Elastic movement then gives part of the
    // pull back: 100 too far in a 100 wide view ends about 35 past the edge.
    position = position + offset;
    if (m_movement == MovementType::Elastic) {
        Bounds v = viewBounds();
        if (offset.x != 0) position.x -= rubberDelta(offset.x, v.max.x - v.min.x);
        if (offset.y != 0) position.y -= rubberDelta(offset.y, v.max.y - v.min.y);
    }
    setContentPosition(position);
}

void ScrollRect::onEndDrag(PointerEventData& data) {
    // The velocity is kept, for onUpdate to glide on with.
    if (data.button == PointerButton::Left) m_dragging = false;
}

void ScrollRect::onCreate() {
    if (RectTransform* c = m_content.get()) {
        m_lastPosition = m_prevFramePosition = c->anchoredPosition();
        m_havePosition = true;
    }
}

void ScrollRect::onUpdate(float) {
    RectTransform* c = m_content.get();
    if (!c) return;
    // A view scaled to nothing (a dialog's scale-in starts at 0) has no bounds
    // to keep the content in: wait until it has a size again.
    if (std::fabs(viewport()->transform().worldMatrix().determinant()) < 1e-12f) return;
    float dt = Time::unscaledDeltaTime();
    Vec2 offset = calculateOffset({});
    if (!m_dragging && dt > 0 && (!(offset == Vec2{}) || !(m_velocity == Vec2{}))) {
        Vec2 pos = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (m_movement == MovementType::Elastic && at(offset, axis) != 0) {
                // Springs toward the edge, starting from the velocity the drag left; below one
                // unit per second it is set to zero so the motion can end.
                float speed = at(m_velocity, axis);
                at(pos, axis) = smoothDamp(at(pos, axis), at(pos, axis) + at(offset, axis), speed, m_elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                at(m_velocity, axis) = speed;
            } else if (m_inertia) {
                // Raising the rate to the power of dt makes the slowdown independent of the frame
                // rate: two half-second steps leave the same speed as a single one-second step.
                at(m_velocity, axis) *= std::pow(m_deceleration, dt);
                if (std::fabs(at(m_velocity, axis)) < 1) at(m_velocity, axis) = 0;
                at(pos, axis) += at(m_velocity, axis) * dt;
            } else {
                at(m_velocity, axis) = 0;
            }
        }
        // Checked again for the new place, since the glide may have crossed an edge that the
        // offset above did not yet see.
        if (m_movement == MovementType::Clamped) pos = pos + calculateOffset(pos - c->anchoredPosition());
        setContentPosition(pos);
    }
    if (m_dragging && m_inertia && dt > 0) {
        Vec2 now = (c->anchoredPosition() - m_prevFramePosition) / dt;
        // Blends toward this frame's speed so one jerky frame does not decide the throw: a dt of
        // 0.02 takes in a fifth of it, and from 0.1 up the new speed replaces the old.
        m_velocity = m_velocity + (now - m_velocity) * std::min(dt * 10, 1.0f);
    }
    // Must come after the speed is measured, which needs the previous frame's place.
    m_prevFramePosition = c->anchoredPosition();
    notifyIfMoved(); // someone else may have moved the content
}

void ScrollRect::configure(const TemplateNode& node) {
    // The link callbacks hold a handle, not a bare pointer, and do nothing if this component is
    // gone when they run.
    Handle<ScrollRect> self(this);
    node.link("content", [self](GameObject* o) {
        if (ScrollRect* s = self.get()) s->setContent(o ? RectTransform::of(*o) : nullptr);
    });
    node.link("viewport", [self](GameObject* o) {
        if (ScrollRect* s = self.get()) s->m_viewport = o ? RectTransform::of(*o) : nullptr;
    });
    m_horizontal = node.flag("horizontal", m_horizontal);
    m_vertical = node.flag("vertical", m_vertical);
    readEnum(node, "movementType", {"unrestricted", "elastic", "clamped"}, m_movement);
    m_elasticity = node.number("elasticity", m_elasticity);
    m_inertia = node.flag("inertia", m_inertia);
    m_deceleration = node.number("decelerationRate", m_deceleration);
    bindTemplateListeners(node, "onValueChanged", m_onValueChanged);
}

} // namespace engine
