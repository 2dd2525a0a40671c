#pragma once
// The rectangle of a widget, laid out inside its parent's rectangle by anchors
// and a pivot. One per widget object, added by hand, by a template element
// <RectTransform .../> or on first use by any widget (RectTransform::of).
//
// The object's Transform local position is where the pivot sits in the parent
// and stays in step with the anchored position: moving one moves the other.
// When the parent's rectangle changes (size, anchors, reparenting), the
// anchored position is kept and the local position follows on the next read.
#include <array>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace engine {

class Camera;
class GameObject;

enum class RectAxis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left, Right, Top, Bottom };

class RectTransform : public Component, private TransformDriver {
public:
    RectTransform() = default;
    ~RectTransform() override;

    // The rect transform of an object, added when it has none.
    static RectTransform* of(GameObject& object);

    Vec2 anchorMin() const { return m_anchorMin; }
    void setAnchorMin(Vec2 v);
    Vec2 anchorMax() const { return m_anchorMax; }
    void setAnchorMax(Vec2 v);
    Vec2 pivot() const { return m_pivot; }
    void setPivot(Vec2 v);

    // The pivot's offset from the anchor reference point (the anchors' point
    // at the pivot's fraction).
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);
    // Size minus the anchors' span of the parent: the size itself when both
    // anchors are one point.
    Vec2 sizeDelta() const { return m_sizeDelta; }
    void setSizeDelta(Vec2 s);
    // Lower-left and upper-right corners relative to their anchors.
    Vec2 offsetMin() const;
    void setOffsetMin(Vec2 v);
    Vec2 offsetMax() const;
    void setOffsetMax(Vec2 v);

    // The rectangle in local space, relative to the pivot.
    Rect rect() const;
    Vec2 size() const;
    // Sets the size on one axis and keeps the anchors.
    void setSizeWithCurrentAnchors(RectAxis axis, float size);
    // Puts the rectangle at an inset from one edge of the parent with a size,
    // anchoring it to that edge.
    void setInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // World corners: lower-left, upper-left, upper-right, lower-right.
    std::array<Vec3, 4> worldCorners() const;
    std::array<Vec3, 4> localCorners() const;
    // The rect transform of the parent object, if it has one.
    RectTransform* parentRect() const;

    // Whether a screen point falls inside the rectangle, seen through a camera
    // (null: screen-space overlay, world units are pixels).
    bool containsScreenPoint(Vec2 screenPoint, const Camera* camera) const;
    // A screen point in this rectangle's local space (relative to the pivot).
    // False when the ray misses the rectangle's plane.
    bool screenPointToLocal(Vec2 screenPoint, const Camera* camera, Vec2& local) const;

    void onCreate() override;
    void configure(const TemplateNode& node) override;
    CanvasRole canvasRole() const override { return CanvasRole::Rect; }

    // What the pointer's walk remembers of this object and all under it
    // (canvas_order.cpp): a box in its root canvas's world holding every
    // rectangle there that can be hit, good while nothing moved since `stamp`.
    struct HitBounds {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        SceneStamp stamp;
    };
    HitBounds& hitBounds() const { return m_hitBounds; }

private:
    struct SizeSnapshot {
        Vec2 anchorMin, anchorMax, sizeDelta;
    };
    SizeSnapshot snapshot() const;
    void bumpIfResized(const SizeSnapshot& before) const;
    void syncTransform() override;
    Vec2 anchorReference() const; // where a zero anchored position puts the pivot
    Rect parentRectangle() const;
    void bind();
    void capture(); // brings the anchored position up to date before a change

    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    Vec2 m_sizeDelta{100, 100};
    // The anchored position, with the anchor reference it was applied at and
    // the transform's write count then: a newer count means someone moved the
    // transform directly, and the anchored position follows that move.
    Vec2 m_anchored;
    Vec2 m_appliedRef;
    std::uint32_t m_appliedWrites = 0;
    bool m_applied = false;
    bool m_syncing = false;
    Transform* m_bound = nullptr;
    mutable std::uint64_t m_cachedParent = 0;
    mutable std::size_t m_cachedParentComponents = 0;
    mutable Handle<RectTransform> m_cachedParentRect;
    mutable HitBounds m_hitBounds;
    // Remembered while the layout count stays where it was (layout_epoch.h).
    std::uint64_t m_syncedAt = ~std::uint64_t{0};
    mutable std::uint64_t m_parentStamp = ~std::uint64_t{0};
    mutable std::uint64_t m_rectStamp = ~std::uint64_t{0};
    mutable Rect m_rect;
};

} // namespace engine
