#pragma once
// The widgets of every root canvas in drawing order, back to front: what a
// renderer draws and, reversed, what pointer events meet first.
//
// Order: camera and world canvases before overlays; among camera canvases the
// lower camera depth first; then the lower sort order (a nested canvas that
// overrides sorting uses its own); then tree order (depth first, parents
// before children, siblings in order), root canvases in creation order.
#include <vector>

#include "engine/transform.h"
#include "engine/ui/canvas.h"

namespace engine {

class Camera;
class Graphic;

struct CanvasItem {
    Graphic* graphic = nullptr;
    Canvas* rootCanvas = nullptr;
    const Camera* eventCamera = nullptr;
    bool overlay = true;
    float cameraDepth = 0;
    int sortingOrder = 0;
    int depth = 0;    // position in tree order over all canvases
    GroupState group; // the CanvasGroups above the graphic
    Affine world;     // the graphic's local-to-world map
};

// Every active, enabled graphic under an active, enabled root canvas.
std::vector<CanvasItem> collectCanvasItems();

// One component's share in the sort order and group state a walk under the
// root canvas `root` carries down: a nested canvas that overrides sorting
// sets the order; an enabled canvas group multiplies its own in, or starts
// afresh when it ignores the groups above. Components of other roles leave both.
inline void enterOrderAndGroup(Component::CanvasRole role, Component* c, const Canvas* root, int& order,
                               GroupState& group) {
    if (role == Component::CanvasRole::Canvas) {
        auto* canvas = static_cast<Canvas*>(c);
        if (canvas != root && canvas->enabled() && canvas->overrideSorting()) order = canvas->sortingOrder();
    } else if (role == Component::CanvasRole::Group) {
        auto* g = static_cast<CanvasGroup*>(c);
        if (!g->enabled()) return;
        if (g->ignoreParentGroups()) group = GroupState{};
        group.alpha *= g->alpha();
        group.interactable = group.interactable && g->interactable();
        group.blocksRaycasts = group.blocksRaycasts && g->blocksRaycasts();
    }
}

// The raycast targets whose rectangle holds a screen point, topmost first,
// into `out` (cleared first, so a caller can keep one list for every cast).
// Subtrees clipped away by a mask are not walked. The graphics' own hit tests
// are the caller's to run on these few.
void collectRaycastCandidates(Vec2 screenPoint, std::vector<CanvasItem>& out);

} // namespace engine
