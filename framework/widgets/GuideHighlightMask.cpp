/*
 * Draws a dimming layer with a rectangular hole and decides which touches it swallows, with
 * geometry helpers that compare objects living under different canvases and cameras. The helpers
 * go through screen points: world to screen with the object's own camera, then screen to local
 * with the camera of the space asked for. setClip names the hole and marks the mesh dirty;
 * populateMesh then measures the hole afresh and builds the bands around it, while hitTest tests
 * the same rectangle directly. The canvas has to be found before a hole can be drawn, so onStart
 * looks it up and populateMesh tries again if it is still null.
 */
#include "framework/widgets/GuideHighlightMask.h"

#include <algorithm>
#include <array>

#include "engine/application.h"
#include "engine/camera.h"
#include "engine/gameobject.h"
#include "engine/template.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace zorvUI {

using engine::Vec2;
using engine::Vec3;

// One camera serves both steps here, so world must be seen through the same canvas as rect; boxIn
// handles the case where the two differ. Without a camera the world position already counts as the
// screen point. On false, local is not to be used.
bool worldToCanvasLocal(const engine::RectTransform& rect, const engine::Canvas* canvas, Vec3 world, Vec2& local) {
    const engine::Camera* camera = canvas ? canvas->eventCamera() : nullptr;
    const Vec2 screen = camera ? camera->worldToScreenPoint(world).xy() : world.xy();
    return rect.screenPointToLocal(screen, camera, local);
}

// A null result is meaningful: a canvas without an event camera has its world positions taken as
// screen points. Only an object under no canvas at all falls back to the main camera.
const engine::Camera* screenCameraOf(const engine::GameObject& obj) {
    if (const engine::Canvas* c = obj.getComponentInParent<engine::Canvas>()) return c->eventCamera();
    return engine::Camera::main();
}

bool boxIn(const engine::RectTransform& space, const engine::GameObject& obj, LocalBox& out) {
    const engine::Camera* spaceCamera = screenCameraOf(space.gameObject());
    const engine::Camera* objCamera = screenCameraOf(obj);
    auto toSpace = [&](Vec3 world, Vec2& local) {
        const Vec2 screen = objCamera ? objCamera->worldToScreenPoint(world).xy() : world.xy();
        return space.screenPointToLocal(screen, spaceCamera, local);
    };
    const engine::RectTransform* rt = obj.getComponent<engine::RectTransform>();
    // An object without a rectangle still has a place, so it gives a box of no size at its
    // position.
    if (!rt) {
        out.size = {0, 0};
        return toSpace(obj.transform().position(), out.centre);
    }
    const auto corners = rt->worldCorners(); // bottom-left, top-left, top-right, bottom-right
    Vec2 l[4];
    for (int i = 0; i < 4; ++i)
        if (!toSpace(corners[static_cast<std::size_t>(i)], l[i])) return false;
    // The centre is the middle of the diagonal and the size comes from edge lengths, so a turned
    // rectangle keeps its own width and height rather than those of its bounding box.
    out.centre = (l[0] + l[2]) / 2;
    out.size = {(l[3] - l[0]).length(), (l[1] - l[0]).length()};
    return true;
}

// Searches downwards from just below index before and returns the first full-screen shade it
// meets, or items.size() if there is none, so callers must compare with the size before indexing.
// Alpha counts with what is inherited: 0.5 under a parent at 0.5 gives 0.25, which is below the
// limit and ignored.
std::size_t lastShade(const std::vector<engine::CanvasItem>& items, std::size_t before) {
    // A dimming of 30 % or more leaves what lies under it dull and out of play.
    constexpr float kShading = 0.3f, kEdge = 2;
    constexpr float w = engine::Application::kDesignWidth, h = engine::Application::kDesignHeight;
    for (std::size_t i = std::min(before, items.size()); i-- > 0;) {
        const engine::Graphic& g = *items[i].graphic;
        if (dynamic_cast<const GuideHighlightMask*>(&g) || dynamic_cast<const engine::Text*>(&g)) continue;
        // One that fades (the screen's opening fade from black) is passing:
        // what lies under it comes back into sight.
        if (!g.gameObject().activeInHierarchy() || !g.enabled() || g.color().a * g.inheritedAlpha() < kShading ||
            engine::Tween::isTweening(g))
            continue;
        // Its corners on the screen, in design pixels (an overlay canvas has them so already).
        const engine::Camera* cam = items[i].eventCamera;
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (Vec3 c : g.rectTransform().worldCorners()) {
            Vec3 p = cam ? cam->worldToScreenPoint(c) : c;
            if (cam) {
                // Camera results are in real screen pixels; scaling by design over actual size
                // makes a point halfway across land at w / 2. The max keeps a zero screen size
                // from dividing by zero.
                p.x *= w / static_cast<float>(std::max(engine::Application::screenWidth(), 1));
                p.y *= h / static_cast<float>(std::max(engine::Application::screenHeight(), 1));
            }
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        if (x0 <= kEdge && y0 <= kEdge && x1 >= w - kEdge && y1 >= h - kEdge) return i;
    }
    return items.size();
}

// Gives the box of the drawn lines, in the text's local space, instead of its whole rectangle.
// Returns false and leaves out untouched when nothing has any extent.
bool textInk(const engine::Text& t, engine::Rect& out) {
    const engine::Rect r = t.rectTransform().rect();
    const bool truncate = t.verticalOverflow() == engine::VerticalWrapMode::Truncate;
    float width = 0, height = 0;
    for (const engine::TextLine& l : t.layoutLines()) {
        // The first line counts even if it is too tall. In a rectangle 50 high with lines of 20,
        // two fit and the third would reach 60, so the height stays 40.
        if (truncate && height > 0 && height + l.height > r.height + 0.5f) break;
        width = std::max(width, l.width);
        height += l.height;
    }
    if (width <= 0 || height <= 0) return false;
    // Alignment values run row by row, three columns each: 5 gives column 2 and row 1, which is
    // right-aligned at mid-height.
    const int column = static_cast<int>(t.alignment()) % 3, row = static_cast<int>(t.alignment()) / 3;
    const float left = column == 0 ? r.x : column == 1 ? r.x + (r.width - width) / 2 : r.x + r.width - width;
    const float bottom = row == 0 ? r.y + r.height - height : row == 1 ? r.y + (r.height - height) / 2 : r.y;
    out = {left, bottom, width, height};
    return true;
}

void GuideHighlightMask::setClip(engine::RectTransform* rectclip, bool update) {
    mrectclip = rectclip;
    setVerticesDirty();
    // The flag makes onUpdate ask for a rebuild each frame until populateMesh completes a mesh
    // with a hole, which clears it; the early returns there leave it set.
    if (update) mNeedUpdate = true;
}

void GuideHighlightMask::findCanvas() const {
    // The canvas it is drawn in: a dialog's child named "Canvas" is often a
    // plain rectangle, and another screen's "Canvas" measures another space.
    engine::Canvas* own = gameObject().getComponentInParent<engine::Canvas>();
    if (!own) {
        engine::GameObject* o = engine::GameObject::findGlobal("Canvas");
        own = o ? o->getComponent<engine::Canvas>() : nullptr;
    }
    canvas = own;
}

void GuideHighlightMask::onStart() { findCanvas(); }

void GuideHighlightMask::onUpdate(float /*dt*/) {
    if (mNeedUpdate) setVerticesDirty();
}

// True means the mask takes the touch. The pass target is asked first so that it wins even over
// disTouch, and it is tested with its own camera because it may sit under another canvas than the
// mask.
bool GuideHighlightMask::hitTest(Vec2 screenPoint, const engine::Camera* eventCamera) const {
    if (const engine::GameObject* target = mPassTarget.get(); target && target->activeInHierarchy())
        if (const auto* rt = target->getComponent<engine::RectTransform>();
            rt && rt->containsScreenPoint(screenPoint, screenCameraOf(*target)))
            return false;
    if (disTouch) return true;
    engine::RectTransform* hole = mrectclip.get();
    // With neither a hole nor disTouch the mask lets every touch through, although populateMesh
    // still dims its whole area.
    if (!hole) return false;
    return !hole->containsScreenPoint(screenPoint, eventCamera);
}

// Triangle indices count from 0, so mesh has to arrive empty.
void GuideHighlightMask::populateMesh(engine::UiMesh& mesh) const {
    if (m_hidden) return;
    const engine::Color c = vertexColor();
    const Vec2 size = rectTransform().size();
    const float w = size.x, h = size.y;
    engine::RectTransform* hole = mrectclip.get();
    const engine::Canvas* reference = canvas.get();
    if (!hole || !reference) {
        if (!reference) findCanvas(); // for the next build
        mesh.addVertex({-w / 2, h / 2}, c);
        mesh.addVertex({w / 2, h / 2}, c);
        mesh.addVertex({w / 2, -h / 2}, c);
        mesh.addVertex({-w / 2, -h / 2}, c);
        mesh.addTriangle(0, 1, 2);
        mesh.addTriangle(2, 3, 0);
        m_lastMesh = mesh;
        return;
    }
    // Both rectangles in the mask's own space, so the hole lies over its
    // rectangle on screen whatever the panel is parented to; a hole larger
    // than the mask (early in the shrink) leaves empty bands, not folded ones.
    LocalBox box;
    if (!boxIn(rectTransform(), hole->gameObject(), box)) {
        // When the hole cannot be projected, the last mesh built is shown again rather than none.
        mesh = m_lastMesh;
        return;
    }
    const engine::Rect r = rectTransform().rect();
    const Vec2 cp{r.x + w / 2, r.y + h / 2};
    // Clamping also covers a hole outside the mask. With the mask from -640 to 640 and a hole 100
    // wide centred at 900, left and right both become 640, the hole has no width and the dimming
    // is unbroken.
    const float left = std::clamp(box.centre.x - box.size.x / 2, r.x, r.x + w);
    const float right = std::clamp(box.centre.x + box.size.x / 2, r.x, r.x + w);
    const float top = std::clamp(box.centre.y + box.size.y / 2, r.y, r.y + h);
    const float bottom = std::clamp(box.centre.y - box.size.y / 2, r.y, r.y + h);
    const Vec2 hp{(left + right) / 2, (top + bottom) / 2};
    const float hw = right - left, hh = top - bottom;
    // Vertices 0, 1, 8 and 9 are the mask's corners, 4, 5, 10 and 11 the hole's; 2, 3, 6 and 7 lie
    // on the mask's sides at the height of the hole's edges. The top and bottom bands span the
    // full width and the side bands only the hole's height, so no two overlap and darken a
    // translucent colour twice.
    const Vec2 v[12] = {
        {cp.x - w / 2, cp.y + h / 2},   {cp.x + w / 2, cp.y + h / 2},   {cp.x + w / 2, hp.y + hh / 2},
        {cp.x - w / 2, hp.y + hh / 2},  {hp.x - hw / 2, hp.y + hh / 2}, {hp.x - hw / 2, hp.y - hh / 2},
        {cp.x - w / 2, hp.y - hh / 2},  {cp.x + w / 2, hp.y - hh / 2},  {cp.x + w / 2, cp.y - h / 2},
        {cp.x - w / 2, cp.y - h / 2},   {hp.x + hw / 2, hp.y + hh / 2}, {hp.x + hw / 2, hp.y - hh / 2},
    };
    for (const Vec2& p : v) mesh.addVertex(p, c);
    // Four bands around the hole: top, left, bottom, right.
    for (auto [a, b, d] : {std::array{0, 1, 2}, std::array{2, 3, 0}, std::array{3, 4, 5}, std::array{5, 6, 3},
                           std::array{6, 7, 8}, std::array{8, 9, 6}, std::array{10, 2, 7}, std::array{7, 11, 10}})
        mesh.addTriangle(a, b, d);
    m_lastMesh = mesh;
    mNeedUpdate = false;
}

void GuideHighlightMask::configure(const engine::TemplateNode& node) {
    Image::configure(node);
    // The current value is passed as the default, so a template without this flag leaves it
    // unchanged.
    disTouch = node.flag("disTouch", disTouch);
}

} // namespace zorvUI
