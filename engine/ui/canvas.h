#pragma once
// Canvas: the root of a tree of widgets and how it meets the screen.
// A root canvas (no canvas above it) is placed by the engine every frame:
// overlay canvases cover the screen in pixels, camera canvases fill their
// camera's view, world canvases stay where their transform puts them. A canvas
// under another canvas draws with it unless it overrides the sort order.
// CanvasScaler sizes a root canvas to the design size; CanvasGroup fades and
// locks a subtree.
#include <vector>

#include "engine/application.h"
#include "engine/camera.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
public:
    ~Canvas() override;

    RenderMode renderMode() const { return m_renderMode; }
    void setRenderMode(RenderMode mode);
    // The camera of a camera or world canvas; null lets a camera canvas act
    // as an overlay and a world canvas use the main camera for events.
    Camera* worldCamera() const { return m_camera.get(); }
    void setWorldCamera(Camera* camera);
    int sortingOrder() const { return m_sortingOrder; }
    void setSortingOrder(int order) { m_sortingOrder = order; }
    // A nested canvas that sorts by its own order instead of its root's.
    bool overrideSorting() const { return m_overrideSorting; }
    void setOverrideSorting(bool on) { m_overrideSorting = on; }
    // Distance in front of the camera of a camera canvas.
    float planeDistance() const { return m_planeDistance; }
    void setPlaneDistance(float d) { m_planeDistance = d; }

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    RectTransform& rectTransform() const;
    // Design units per screen pixel of a root canvas (set by its CanvasScaler).
    float scaleFactor() const { return m_scaleFactor; }
    void setScaleFactor(float s);
    // The camera that pointer events see this canvas through; null for overlays.
    Camera* eventCamera() const;
    // The sort order it draws with: its own when root or overriding, else its parent canvas's.
    int effectiveSortingOrder() const;

    // Root canvases alive and enabled, in creation order.
    static std::vector<Canvas*> rootCanvases();
    // Places every root canvas on the screen and runs the layout now.
    static void forceUpdateCanvases();
    // Places this canvas (when it is a root) on the screen.
    void updateRootGeometry();

    void onCreate() override;
    void configure(const TemplateNode& node) override;
    CanvasRole canvasRole() const override { return CanvasRole::Canvas; }

private:
    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
    Handle<Camera> m_camera;
    bool m_cameraIsMain = false; // template asked for the main camera
    int m_sortingOrder = 0;
    bool m_overrideSorting = false;
    float m_planeDistance = 100;
    float m_scaleFactor = 1;
    bool m_registered = false;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// Scales a root canvas so that the design resolution fills the screen.
class CanvasScaler : public Component {
public:
    ScaleMode scaleMode() const { return m_mode; }
    void setScaleMode(ScaleMode m) { m_mode = m; }
    Vec2 referenceResolution() const { return m_reference; }
    void setReferenceResolution(Vec2 r) { m_reference = r; }
    // 0 matches the width, 1 the height, between them a blend (in log space).
    float matchWidthOrHeight() const { return m_match; }
    void setMatchWidthOrHeight(float m) { m_match = m; }
    float constantScaleFactor() const { return m_constant; }
    void setConstantScaleFactor(float s) { m_constant = s; }

    // The scale factor for the current screen.
    float computeScaleFactor() const;

    void configure(const TemplateNode& node) override;

private:
    ScaleMode m_mode = ScaleMode::ScaleWithScreenSize;
    Vec2 m_reference{static_cast<float>(Application::kDesignWidth), static_cast<float>(Application::kDesignHeight)};
    float m_match = 0;
    float m_constant = 1;
};

// Alpha, interaction and hit switches for a subtree of widgets.
class CanvasGroup : public Component {
public:
    float alpha() const { return m_alpha; }
    void setAlpha(float a) { m_alpha = a; }
    bool interactable() const { return m_interactable; }
    void setInteractable(bool on) { m_interactable = on; }
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void setBlocksRaycasts(bool on) { m_blocksRaycasts = on; }
    // Ignore the groups above this one.
    bool ignoreParentGroups() const { return m_ignoreParentGroups; }
    void setIgnoreParentGroups(bool on) { m_ignoreParentGroups = on; }

    void configure(const TemplateNode& node) override;
    CanvasRole canvasRole() const override { return CanvasRole::Group; }

private:
    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

// What the enabled CanvasGroups on an object and above it add up to.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState groupStateOf(const GameObject& object);

} // namespace engine
