#pragma once
// ScrollRect: a scroll area. Dragging moves its content inside the viewport
// (horizontally, vertically or both); past the edges the content stretches
// back (elastic), stops (clamped) or runs free (unrestricted); after a release
// it glides on (inertia) and slows down. onValueChanged reports the normalized
// position whenever the content moved, by a drag or by anyone setting it.
// Drag begin and end are virtual so scroll areas with extra events can add them.
#include "engine/component.h"
#include "engine/input/pointer_event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"

namespace engine {

class RectTransform;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
public:
    RectTransform* content() const { return m_content.get(); }
    void setContent(RectTransform* rt);
    // The visible window; its own rectangle when none is set.
    RectTransform* viewport() const;
    void setViewport(RectTransform* rt) { m_viewport = rt; }
    bool horizontal() const { return m_horizontal; }
    void setHorizontal(bool on) { m_horizontal = on; }
    bool vertical() const { return m_vertical; }
    void setVertical(bool on) { m_vertical = on; }
    MovementType movementType() const { return m_movement; }
    void setMovementType(MovementType m) { m_movement = m; }
    float elasticity() const { return m_elasticity; }
    void setElasticity(float e) { m_elasticity = e; }
    bool inertia() const { return m_inertia; }
    void setInertia(bool on) { m_inertia = on; }
    // The fraction of speed kept after one second of gliding.
    float decelerationRate() const { return m_deceleration; }
    void setDecelerationRate(float r) { m_deceleration = r; }
    Vec2 velocity() const { return m_velocity; }
    void setVelocity(Vec2 v) { m_velocity = v; }
    void stopMovement() { m_velocity = {}; }
    bool dragging() const { return m_dragging; }

    // 0 shows the content's left (bottom) edge, 1 its right (top) edge.
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float v);

    UiEvent<Vec2>& onValueChanged() { return m_onValueChanged; }

    void onInitializePotentialDrag(PointerEventData& data) override;
    void onBeginDrag(PointerEventData& data) override;
    void onDrag(PointerEventData& data) override;
    void onEndDrag(PointerEventData& data) override;

    void onCreate() override;
    void onUpdate(float dt) override;
    void configure(const TemplateNode& node) override;

private:
    struct Bounds {
        Vec2 min, max;
    };
    Bounds viewBounds() const;
    Bounds contentBounds() const;
    // How far the content must move to be back within the edges after moving by delta.
    Vec2 calculateOffset(Vec2 delta) const;
    void setContentPosition(Vec2 anchored);
    void setNormalized(float value, int axis);
    void notifyIfMoved();

    Handle<RectTransform> m_content;
    Handle<RectTransform> m_viewport;
    bool m_horizontal = true;
    bool m_vertical = true;
    MovementType m_movement = MovementType::Elastic;
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_deceleration = 0.135f;
    Vec2 m_velocity;
    bool m_dragging = false;
    Vec2 m_pointerStart;
    Vec2 m_contentStart;
    Vec2 m_lastPosition;
    bool m_havePosition = false;
    Vec2 m_prevFramePosition;
    UiEvent<Vec2> m_onValueChanged;
};

} // namespace engine
