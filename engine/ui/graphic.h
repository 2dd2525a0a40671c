#pragma once
// The base of everything a canvas draws (Image, Text, custom meshes): a colour,
// a raycast-target flag and the rectangle it fills. A component of a widget
// object; it is drawn and hit while active and enabled under a Canvas.
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Camera;
class Canvas;
class RectMask2D;
class RectTransform;

// One vertex of a widget's mesh, in the widget's local space.
struct UiVertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

// Triangles in the widget's local space, with a colour per vertex.
struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<int> indices; // three per triangle

    void clear() {
        vertices.clear();
        indices.clear();
    }
    int addVertex(Vec2 position, Color color, Vec2 uv = {}) {
        vertices.push_back({position, color, uv});
        return static_cast<int>(vertices.size()) - 1;
    }
    void addTriangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
    // A quad from its lower-left and upper-right corners and uv corners.
    void addQuad(Vec2 lo, Vec2 hi, Color color, Vec2 uvLo = {0, 0}, Vec2 uvHi = {1, 1});
};

class Graphic : public Component {
public:
    Color color() const { return m_color; }
    void setColor(Color c);
    float alpha() const { return m_color.a; }
    void setAlpha(float a);

    // Whether pointer events may stop at this graphic.
    bool raycastTarget() const { return m_raycastTarget; }
    void setRaycastTarget(bool on) { m_raycastTarget = on; }

    // A colour multiplied in at drawing time by state transitions (a pressed
    // or disabled button); separate from color() so fades and tints compose.
    Color tint() const { return m_tint; }
    void setTint(Color c);

    // The object's rect transform, added with defaults when it has none.
    RectTransform& rectTransform() const;
    // The nearest enabled canvas on this object or above; null outside any canvas.
    Canvas* canvas() const;
    // Whether a screen point hits this graphic: inside its rectangle and inside
    // every RectMask2D above it. Ignores the raycast-target flag. Widgets with
    // their own idea of a hit (a mask with a hole) override it.
    virtual bool hitTest(Vec2 screenPoint, const Camera* eventCamera) const;
    // The alpha a renderer draws with: own alpha times every CanvasGroup above.
    float inheritedAlpha() const;
    // The enabled rect masks above this graphic, nearest first.
    std::vector<const RectMask2D*> clippers() const;

    // The mesh to draw, rebuilt when something changed since the last call.
    const UiMesh& mesh() const;
    // Asks for the mesh to be built again (a custom mesh whose inputs moved).
    void setVerticesDirty() { ++m_version; }
    // Bumped whenever what is drawn changes; renderers rebuild on a change.
    std::uint64_t version() const { return m_version; }

    void onCreate() override;
    void configure(const TemplateNode& node) override;
    CanvasRole canvasRole() const override { return CanvasRole::Graphic; }

protected:
    // Fills the mesh in local space; the default is one quad over the rectangle.
    virtual void populateMesh(UiMesh& mesh) const;
    // The colour vertices take: color() (tint is applied by the renderer).
    Color vertexColor() const { return m_color; }

private:
    Color m_color = Color::white();
    Color m_tint = Color::white();
    bool m_raycastTarget = true;
    std::uint64_t m_version = 1;
    mutable UiMesh m_mesh;
    mutable std::uint64_t m_meshVersion = 0;
    mutable Vec2 m_meshSize{-1, -1};
};

} // namespace engine
