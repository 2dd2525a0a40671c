#pragma once
// The dimming of the tutorial overlay: a full-screen image that draws its
// colour everywhere except inside a hole rectangle, and decides which touches
// it swallows: all of them while disTouch is set, else those outside the hole;
// without a hole it lets every touch pass.
//
// A component on the root of "Prefab/teachPanel", steered by its GuidView.
// Its start hook finds the scene object "Canvas", the space positions are
// measured in; while mNeedUpdate is set the mesh is rebuilt every frame.
#include "engine/object.h"
#include "engine/ui/image.h"

namespace engine {
class Canvas;
class RectTransform;
} // namespace engine

namespace zorvUI {

// A world point as a point of a canvas's rectangle: a screen point through
// the canvas's camera first (an overlay canvas has its world points in
// pixels). False when the point misses the rectangle's plane.
bool worldToCanvasLocal(const engine::RectTransform& rect, const engine::Canvas* canvas, engine::Vec3 world,
                        engine::Vec2& local);

class GuideHighlightMask : public engine::Image {
public:
    engine::Handle<engine::RectTransform> mrectclip; // the hole; none: no hole
    mutable engine::Handle<engine::Canvas> canvas;   // the object "Canvas": the reference space
    mutable bool mNeedUpdate = false;
    bool disTouch = false;

    // Sets the hole and asks for a new mesh; with update, also on every frame after.
    void setClip(engine::RectTransform* rectclip, bool update);
    // Asks for a new mesh now and on every frame until one is built; so the
    // hole follows its rectangle whichever component updates first.
    void setUpdateClip() {
        mNeedUpdate = true;
        setVerticesDirty();
    }

    bool hitTest(engine::Vec2 screenPoint, const engine::Camera* eventCamera) const override;
    void onStart() override;
    void onUpdate(float dt) override;
    void configure(const engine::TemplateNode& node) override;

protected:
    void populateMesh(engine::UiMesh& mesh) const override;

private:
    void findCanvas() const;
    mutable engine::UiMesh m_lastMesh; // kept when the hole cannot be placed
};

} // namespace zorvUI
