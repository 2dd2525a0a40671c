#include "engine/ui/canvas_order.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/gameobject.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace {

struct Walk {
    std::vector<CanvasItem>& out;
    Canvas* root;
    const Camera* camera;
    bool overlay;
    float cameraDepth;
    int depth;

    void visit(const GameObject& o, int order, GroupState group, const Affine& parentWorld) {
        if (!o.activeSelf()) return;
        Affine world = parentWorld * o.transform().localMatrix();
        for (Canvas* c : o.getComponents<Canvas>())
            if (c != root && c->enabled() && c->overrideSorting()) order = c->sortingOrder();
        for (CanvasGroup* g : o.getComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (g->ignoreParentGroups()) group = GroupState{};
            group.alpha *= g->alpha();
            group.interactable = group.interactable && g->interactable();
            group.blocksRaycasts = group.blocksRaycasts && g->blocksRaycasts();
        }
        for (Graphic* g : o.getComponents<Graphic>())
            if (g->enabled()) out.push_back({g, root, camera, overlay, cameraDepth, order, depth++, group, world});
        for (std::size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i), order, group, world);
    }
};

} // namespace

std::vector<CanvasItem> collectCanvasItems() {
    std::vector<CanvasItem> out;
    int depth = 0;
    for (Canvas* root : Canvas::rootCanvases()) {
        const Camera* cam = root->eventCamera();
        bool overlay = root->renderMode() == RenderMode::ScreenSpaceOverlay ||
                       (root->renderMode() == RenderMode::ScreenSpaceCamera && !cam);
        GameObject* parent = root->gameObject().parent();
        GroupState above = parent ? groupStateOf(*parent) : GroupState{};
        Walk walk{out, root, cam, overlay, cam ? cam->depth() : 0.0f, depth};
        Affine parentWorld = parent ? parent->transform().worldMatrix() : Affine{};
        walk.visit(root->gameObject(), root->sortingOrder(), above, parentWorld);
        depth = walk.depth;
    }
    std::stable_sort(out.begin(), out.end(), [](const CanvasItem& a, const CanvasItem& b) {
        if (a.overlay != b.overlay) return !a.overlay;
        if (a.cameraDepth != b.cameraDepth) return a.cameraDepth < b.cameraDepth;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.depth < b.depth;
    });
    return out;
}

} // namespace engine
