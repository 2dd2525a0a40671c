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

// The raycast targets whose rectangle holds a screen point, topmost first,
// into `out` (cleared first, so a caller can keep one list for every cast).
// Subtrees clipped away by a mask are not walked. The graphics' own hit tests
// are the caller's to run on these few.
void collectRaycastCandidates(Vec2 screenPoint, std::vector<CanvasItem>& out);

} // namespace engine
