/*
 * Keeps a registry of canvases and fits the screen-space roots among them to the screen or to a
 * camera's view. Whether a canvas is a root is worked out from its enabled ancestors on each
 * query, not stored, so reparenting or disabling a canvas takes effect at the next call. The
 * setters for mode, camera and scale place the canvas again at once, and the placement asks an
 * enabled CanvasScaler for the scale first. Group state is likewise gathered by walking up the
 * tree on demand.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/gameobject.h"
#include "engine/input/input.h"
#include "engine/template.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_template.h"

namespace engine {

namespace {

// Holds raw pointers without owning them: onCreate() adds a canvas once and the destructor removes
// it, with m_registered keeping the two in step.
std::vector<Canvas*>& canvases() {
    static std::vector<Canvas*> list;
    return list;
}

} // namespace

Canvas::~Canvas() {
    if (m_registered) std::erase(canvases(), this);
}

void Canvas::onCreate() {
    if (!m_registered) canvases().push_back(this);
    m_registered = true;
    Input::ensureFrameHook();
    LayoutRebuilder::ensureFrameHook();
    updateRootGeometry();
}

void Canvas::setRenderMode(RenderMode mode) {
    m_renderMode = mode;
    updateRootGeometry();
}

void Canvas::setWorldCamera(Camera* camera) {
    m_camera = camera;
    m_cameraIsMain = false;
    updateRootGeometry();
}

// Zero and negative factors become 1, since the placement divides by this value. On a screen-space
// root with an enabled CanvasScaler, the update below replaces the value straight away.
void Canvas::setScaleFactor(float s) {
    m_scaleFactor = s > 0 ? s : 1;
    updateRootGeometry();
}

bool Canvas::isRootCanvas() const {
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        for (Canvas* c : o->getComponents<Canvas>())
            if (c->enabled()) return false;
    return true;
}

// The walk goes on after a match, so the topmost enabled canvas wins; with none above, the canvas
// is its own root.
Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        for (Canvas* c : o->getComponents<Canvas>())
            if (c->enabled()) root = c;
    return root;
}

RectTransform& Canvas::rectTransform() const { return *RectTransform::of(gameObject()); }

// Mode and camera are taken from the root, so those set on a nested canvas have no effect here.
// The main camera is looked up on each call, not cached.
Camera* Canvas::eventCamera() const {
    const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    Camera* cam = root->m_camera.get();
    if (!cam && root->m_cameraIsMain) cam = Camera::main();
    switch (root->m_renderMode) {
    case RenderMode::ScreenSpaceOverlay: return nullptr;
    case RenderMode::ScreenSpaceCamera: return cam;
    case RenderMode::WorldSpace: return cam ? cam : Camera::main();
    }
    return nullptr;
}

// Climbs from canvas to canvas until one overrides or has no enabled canvas above it. Under a root
// of order 5, a nested canvas of order 2 gives 5, or 2 if it overrides.
int Canvas::effectiveSortingOrder() const {
    if (m_overrideSorting) return m_sortingOrder;
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        for (Canvas* c : o->getComponents<Canvas>())
            if (c->enabled()) return c->effectiveSortingOrder();
    return m_sortingOrder;
}

std::vector<Canvas*> Canvas::rootCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : canvases())
        if (c->alive() && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    return out;
}

void Canvas::forceUpdateCanvases() {
    // Sizes come first because the layout run after them works from the root rectangles.
    for (Canvas* c : rootCanvases()) c->updateRootGeometry();
    LayoutRebuilder::rebuildAll();
}

void Canvas::updateRootGeometry() {
    if (!isRootCanvas() || m_renderMode == RenderMode::WorldSpace) return;
    if (auto* scaler = gameObject().getComponent<CanvasScaler>(); scaler && scaler->enabled())
        m_scaleFactor = scaler->computeScaleFactor();
    // Without a camera, a camera canvas falls through to the screen placement below, just like an
    // overlay.
    Camera* cam = m_renderMode == RenderMode::ScreenSpaceCamera ? eventCamera() : nullptr;

    Vec2 pixels{static_cast<float>(Application::screenWidth()), static_cast<float>(Application::screenHeight())};
    float worldScale = m_scaleFactor;
    Vec3 centre{pixels.x / 2, pixels.y / 2, 0};
    float rotation = 0;
    if (cam && cam->pixelRect().height > 0) {
        Rect px = cam->pixelRect();
        pixels = {px.width, px.height};
        // Converts pixels to world units, as the view is twice the orthographic size high. For
        // size 5, height 1080 and factor 2 the scale is 20/1080; the rectangle is 540 units high,
        // and 540 * 20/1080 = 10, the full view.
        worldScale = m_scaleFactor * 2 * cam->orthographicSize() / px.height;
        centre = cam->viewMatrix().apply({0, 0, m_planeDistance});
        rotation = cam->transform().rotationZ();
    }

    // Anchors, pivot, size, scale, rotation and position are all overwritten, so values set by
    // hand on a screen-space root last only until the next update.
    RectTransform& rt = rectTransform();
    rt.setAnchorMin({0, 0});
    rt.setAnchorMax({0, 0});
    rt.setPivot({0.5f, 0.5f});
    rt.setSizeDelta(pixels / m_scaleFactor);
    Transform& t = transform();
    Transform* parent = t.parent();
    Vec3 ps = parent ? parent->lossyScale() : Vec3::one();
    // The wanted scale is in world terms, so the parent's is divided out: 2 under a parent of 4
    // gives a local 0.5. A zero parent scale is left undivided.
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    t.setLocalScale({div(worldScale, ps.x), div(worldScale, ps.y), 1});
    t.setRotationZ(rotation);
    t.setPosition(centre);
}

void Canvas::configure(const TemplateNode& node) {
    readEnum(node, "renderMode", {"overlay", "camera", "world"}, m_renderMode);
    if (node.str("camera") == "main") {
        m_cameraIsMain = true;
    } else {
        // The callback holds a handle instead of `this`, so a canvas destroyed before the link
        // resolves is not written to.
        Handle<Canvas> self(this);
        node.link("camera", [self](GameObject* o) {
            if (Canvas* c = self.get()) c->m_camera = o ? o->getComponent<Camera>() : nullptr;
        });
    }
    m_sortingOrder = node.integer("sortingOrder", m_sortingOrder);
    m_overrideSorting = node.flag("overrideSorting", m_overrideSorting);
    m_planeDistance = node.number("planeDistance", m_planeDistance);
}

float CanvasScaler::computeScaleFactor() const {
    if (m_mode == ScaleMode::ConstantPixelSize) return m_constant > 0 ? m_constant : 1;
    auto w = static_cast<float>(Application::screenWidth());
    auto h = static_cast<float>(Application::screenHeight());
    if (w <= 0 || h <= 0 || m_reference.x <= 0 || m_reference.y <= 0) return 1;
    // Blending logarithms makes opposite ratios cancel: twice the reference width and half its
    // height at match 0.5 give 1, where a plain average would give 1.25. The check above keeps
    // zero and negative sizes out of the logarithm.
    float logW = std::log2(w / m_reference.x);
    float logH = std::log2(h / m_reference.y);
    return std::exp2(lerp(logW, logH, std::clamp(m_match, 0.0f, 1.0f)));
}

void CanvasScaler::configure(const TemplateNode& node) {
    readEnum(node, "mode", {"constantPixelSize", "scaleWithScreenSize"}, m_mode);
    m_reference = node.vec2("referenceResolution", m_reference);
    m_match = node.number("match", m_match);
    m_constant = node.number("scaleFactor", m_constant);
}

void CanvasGroup::configure(const TemplateNode& node) {
    m_alpha = node.number("alpha", m_alpha);
    m_interactable = node.flag("interactable", m_interactable);
    m_blocksRaycasts = node.flag("blocksRaycasts", m_blocksRaycasts);
    m_ignoreParentGroups = node.flag("ignoreParentGroups", m_ignoreParentGroups);
}

// Alphas multiply, so two nested groups at 0.5 give 0.25, and one enabled group that says no is
// enough to turn a switch off. Disabled groups count for nothing, not even their
// ignoreParentGroups.
GroupState groupStateOf(const GameObject& object) {
    GroupState s;
    for (const GameObject* o = &object; o; o = o->parent()) {
        bool stop = false;
        for (CanvasGroup* g : o->getComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            s.alpha *= g->alpha();
            s.interactable = s.interactable && g->interactable();
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts();
            stop = stop || g->ignoreParentGroups();
        }
        // Tested after the inner loop, so the other groups on the same object still count and only
        // those on ancestors are left out.
        if (stop) break;
    }
    return s;
}

} // namespace engine
