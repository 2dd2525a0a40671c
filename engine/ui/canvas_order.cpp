#include "engine/ui/canvas_order.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/camera.h"
#include "engine/gameobject.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

bool drawnBefore(const CanvasItem& a, const CanvasItem& b) {
    if (a.overlay != b.overlay) return !a.overlay;
    if (a.cameraDepth != b.cameraDepth) return a.cameraDepth < b.cameraDepth;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.depth < b.depth;
}

// The parts of one object that a walk reads, found in one pass over its components.
struct Parts {
    const RectTransform* rect = nullptr;
    bool masked = false;
    bool hasGraphic = false;
};

// What the walk of one root canvas carries down the tree.
struct RootWalk {
    Canvas* root;
    const Camera* camera;
    bool overlay;
    float cameraDepth;
    int depth;

    CanvasItem item(Graphic* g, int order, const GroupState& group, const Affine& world) {
        return {g, root, camera, overlay, cameraDepth, order, depth++, group, world};
    }

    // The sort order and group state at `o`, given its parent's, and what else it holds.
    Parts enter(const GameObject& o, int& order, GroupState& group) const {
        Parts parts;
        o.forEachCanvasPart([&](Component::CanvasRole role, Component* c) {
            switch (role) {
            case Component::CanvasRole::Canvas:
            case Component::CanvasRole::Group: enterOrderAndGroup(role, c, root, order, group); break;
            case Component::CanvasRole::Mask: parts.masked = parts.masked || c->enabled(); break;
            case Component::CanvasRole::Graphic: parts.hasGraphic = true; break;
            case Component::CanvasRole::Rect: parts.rect = static_cast<const RectTransform*>(c); break;
            case Component::CanvasRole::None: break;
            }
        });
        return parts;
    }

    // Calls f for each enabled graphic of `o`, in component order.
    template <class F>
    static void eachGraphic(const GameObject& o, F&& f) {
        o.forEachCanvasPart([&](Component::CanvasRole role, Component* c) {
            if (role == Component::CanvasRole::Graphic && c->enabled()) f(static_cast<Graphic*>(c));
        });
    }
};

// Every drawn graphic, in tree order.
struct DrawWalk : RootWalk {
    std::vector<CanvasItem>& out;

    void visit(const GameObject& o, int order, GroupState group, const Affine& parentWorld) {
        if (!o.activeSelf()) return;
        Affine world = parentWorld * o.transform().localMatrix();
        if (enter(o, order, group).hasGraphic)
            eachGraphic(o, [&](Graphic* g) { out.push_back(item(g, order, group, world)); });
        for (std::size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i), order, group, world);
    }
};

// A box on the axes in a walk's world; empty until something is added.
struct Box {
    float x0 = std::numeric_limits<float>::infinity(), y0 = x0;
    float x1 = -std::numeric_limits<float>::infinity(), y1 = x1;

    // Comparisons, not min and max: a corner that is not a number is left out
    // (such a rectangle holds no point).
    void add(float x, float y) {
        if (x < x0) x0 = x;
        if (x > x1) x1 = x;
        if (y < y0) y0 = y;
        if (y > y1) y1 = y;
    }
    void add(const Box& b) {
        if (b.x0 > b.x1) return; // an empty box would stretch this one to infinity
        add(b.x0, b.y0);
        add(b.x1, b.y1);
    }
    void add(const Rect& r, const Affine& world) {
        for (Vec2 corner : {Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y}, Vec2{r.x, r.y + r.height},
                            Vec2{r.x + r.width, r.y + r.height}})
            add(world.a * corner.x + world.c * corner.y + world.tx, world.b * corner.x + world.d * corner.y + world.ty);
    }
    bool holds(Vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

// Only the raycast targets whose rectangle holds the point. A subtree under a
// mask that does not hold the point is skipped whole: nothing in it can be hit.
// So is one whose remembered box (see RectTransform::hitBounds) does not hold
// it: a busy screen is walked down only along the point.
struct HitWalk : RootWalk {
    std::vector<CanvasItem>& out;
    Vec2 worldPoint; // the point in the root's world (the screen for an overlay)
    SceneStamp stamp = SceneStamp::now();

    bool holds(const RectTransform* rect, const Affine& world) const {
        if (!rect || world.determinant() == 0) return false;
        return rect->rect().contains(world.inverse().apply(Vec3{worldPoint.x, worldPoint.y, world.tz}).xy());
    }

    static Box boxOf(const RectTransform::HitBounds& b) { return {b.x0, b.y0, b.x1, b.y1}; }

    // Remembers the box of a subtree, widened a little: the walk tests points
    // in each rectangle's own space, where rounding differs from the corners'.
    void remember(const RectTransform& rect, Box box) const {
        if (box.x0 <= box.x1 && box.y0 <= box.y1) {
            float pad = 1e-3f + 1e-4f * std::max({std::fabs(box.x0), std::fabs(box.x1), std::fabs(box.y0),
                                                  std::fabs(box.y1)});
            box.x0 -= pad, box.y0 -= pad, box.x1 += pad, box.y1 += pad;
        }
        rect.hitBounds() = {box.x0, box.y0, box.x1, box.y1, stamp};
    }

    // A box stays good while no layout changed and nothing in the subtree, nor
    // above it (`placedAbove`, the latest own move of an ancestor), moved since.
    bool fresh(const RectTransform::HitBounds& b, const Transform& t, std::uint64_t placedAbove) const {
        return b.stamp.layout == stamp.layout && b.stamp.place >= std::max(placedAbove, t.placedUnderAt());
    }

    // Returns the box of all that can be hit in the subtree of `o`.
    Box visit(const GameObject& o, int order, GroupState group, const Affine& parentWorld, std::uint64_t placedAbove) {
        if (!o.activeSelf()) return {};
        Parts parts = enter(o, order, group);
        const bool known = parts.rect && fresh(parts.rect->hitBounds(), o.transform(), placedAbove);
        if (known && !boxOf(parts.rect->hitBounds()).holds(worldPoint)) return boxOf(parts.rect->hitBounds());
        Affine world = parentWorld * o.transform().localMatrix();
        bool inside = false, tested = false;
        auto insideHere = [&] {
            if (!tested) inside = holds(parts.rect, world), tested = true;
            return inside;
        };
        Box box;
        if (parts.masked) {
            // What lies under a mask is hit only inside it.
            if (parts.rect && !known) box.add(parts.rect->rect(), world), remember(*parts.rect, box);
            if (!insideHere()) return known ? boxOf(parts.rect->hitBounds()) : box;
        }
        if (parts.hasGraphic) {
            eachGraphic(o, [&](Graphic* g) {
                CanvasItem it = item(g, order, group, world); // keeps the depth count in tree order
                if (g->raycastTarget() && group.blocksRaycasts && insideHere()) out.push_back(it);
            });
        }
        placedAbove = std::max(placedAbove, o.transform().placedAt());
        for (std::size_t i = 0; i < o.childCount(); ++i)
            box.add(visit(*o.child(i), order, group, world, placedAbove));
        if (known || parts.masked) return parts.rect ? boxOf(parts.rect->hitBounds()) : box;
        if (parts.rect) {
            box.add(parts.rect->rect(), world);
            remember(*parts.rect, box);
        }
        return box;
    }
};

// Calls f(walk-start values) for each active, enabled root canvas in creation order.
template <class F>
void forEachRoot(F&& f) {
    int depth = 0;
    for (Canvas* root : Canvas::rootCanvases()) {
        const Camera* cam = root->eventCamera();
        bool overlay = root->renderMode() == RenderMode::ScreenSpaceOverlay ||
                       (root->renderMode() == RenderMode::ScreenSpaceCamera && !cam);
        GameObject* parent = root->gameObject().parent();
        GroupState above = parent ? groupStateOf(*parent) : GroupState{};
        Affine parentWorld = parent ? parent->transform().worldMatrix() : Affine{};
        RootWalk start{root, cam, overlay, cam ? cam->depth() : 0.0f, depth};
        depth = f(start, above, parentWorld);
    }
}

} // namespace

std::vector<CanvasItem> collectCanvasItems() {
    std::vector<CanvasItem> out;
    forEachRoot([&](const RootWalk& start, GroupState above, const Affine& parentWorld) {
        DrawWalk walk{start, out};
        walk.visit(start.root->gameObject(), start.root->sortingOrder(), above, parentWorld);
        return walk.depth;
    });
    std::stable_sort(out.begin(), out.end(), drawnBefore);
    return out;
}

void collectRaycastCandidates(Vec2 screenPoint, std::vector<CanvasItem>& out) {
    out.clear();
    forEachRoot([&](const RootWalk& start, GroupState above, const Affine& parentWorld) {
        if (start.camera && !start.camera->pixelRect().contains(screenPoint)) {
            return start.depth; // this canvas's camera does not see the point
        }
        Vec3 world{screenPoint.x, screenPoint.y, 0};
        if (start.camera) start.camera->screenToWorld(screenPoint, world);
        HitWalk walk{start, out, world.xy()};
        // The boxes are in the world of the root's parent: its moves, and those above it, count.
        std::uint64_t placedAbove = 0;
        for (const GameObject* p = start.root->gameObject().parent(); p; p = p->parent())
            placedAbove = std::max(placedAbove, p->transform().placedAt());
        walk.visit(start.root->gameObject(), start.root->sortingOrder(), above, parentWorld, placedAbove);
        return walk.depth;
    });
    std::sort(out.begin(), out.end(), [](const CanvasItem& a, const CanvasItem& b) { return drawnBefore(b, a); });
}

} // namespace engine
