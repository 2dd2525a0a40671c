#pragma once
// The dimming of the tutorial overlay: a full-screen image that draws its
// colour everywhere except inside a hole rectangle, and decides which touches
// it swallows: all of them while disTouch is set, else those outside the hole;
// without a hole it lets every touch pass.
//
// A component on the root of "Prefab/teachPanel", steered by its GuidView.
// Its start hook finds its reference canvas: the canvas it is drawn in (the
// scene object "Canvas" only when it lies under none); while mNeedUpdate is
// set the mesh is rebuilt every frame.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/object.h"
#include "engine/ui/canvas_order.h"
#include "engine/ui/image.h"

namespace engine {
class Camera;
class Canvas;
class GameObject;
class RectTransform;
class Text;
} // namespace engine

namespace zorvUI {

// A world point as a point of a canvas's rectangle: a screen point through
// the canvas's camera first (an overlay canvas has its world points in
// pixels). False when the point misses the rectangle's plane.
bool worldToCanvasLocal(const engine::RectTransform& rect, const engine::Canvas* canvas, engine::Vec3 world,
                        engine::Vec2& local);

// The camera through which an object is seen on screen: its canvas's (none
// for an overlay canvas, whose world points are pixels), or the main camera
// for an object under no canvas.
const engine::Camera* screenCameraOf(const engine::GameObject& obj);

// Where an object shows, in the local space of a rectangle: the centre of its
// own rectangle and its width and height there (a rotation does not change
// them; an object without a rectangle is a point). Whatever canvases and
// scales lie between. False when it cannot be placed in that space.
struct LocalBox {
    engine::Vec2 centre;
    engine::Vec2 size;
};
bool boxIn(const engine::RectTransform& space, const engine::GameObject& obj, LocalBox& out);

// The box, in the text's own space, that its drawn lines take: the lines that
// fit its rectangle (all of them where it lets them overflow), placed by its
// alignment. False when it draws nothing.
bool textInk(const engine::Text& t, engine::Rect& out);

// The place, in drawing order, of the last widget that shades the whole
// screen (a dialog's dimming, an opaque backdrop): what is drawn before it
// lies under a dialog, out of the player's sight. items.size() when none. A
// guide's own dimming, with its hole onto the target, shades nothing; nor
// does one that is fading.
// Only those drawn before `before` are looked at.
std::size_t lastShade(const std::vector<engine::CanvasItem>& items, std::size_t before = SIZE_MAX);

class GuideHighlightMask : public engine::Image {
public:
    engine::Handle<engine::RectTransform> mrectclip; // the hole; none: no hole
    mutable engine::Handle<engine::Canvas> canvas;   // the object "Canvas": the reference space
    mutable bool mNeedUpdate = false;
    bool disTouch = false;
    // The guided widget: a touch on it goes through whatever else holds, so a
    // button that is drawn and pointed at works when tapped.
    engine::Handle<engine::GameObject> mPassTarget;

    // Sets the hole and asks for a new mesh; with update, also on every frame after.
    void setClip(engine::RectTransform* rectclip, bool update);
    // Asks for a new mesh now and on every frame until one is built; so the
    // hole follows its rectangle whichever component updates first.
    void setUpdateClip() {
        mNeedUpdate = true;
        setVerticesDirty();
    }

    // Draws nothing while hidden (its guide waits for its target, or another
    // screen lies over it); it still decides the touches.
    void setHidden(bool hidden) {
        if (hidden == m_hidden) return;
        m_hidden = hidden;
        setVerticesDirty();
    }
    bool hidden() const { return m_hidden; }

    bool hitTest(engine::Vec2 screenPoint, const engine::Camera* eventCamera) const override;
    void onStart() override;
    void onUpdate(float dt) override;
    void configure(const engine::TemplateNode& node) override;

protected:
    void populateMesh(engine::UiMesh& mesh) const override;

private:
    void findCanvas() const;
    mutable engine::UiMesh m_lastMesh; // kept when the hole cannot be placed
    bool m_hidden = false;
};

} // namespace zorvUI
