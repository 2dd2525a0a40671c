/*
 * Keeps a widget's colour, tint and cached mesh, and walks up the object tree for its canvas, rect
 * masks and group alpha. Setters that change what is drawn raise m_version; mesh() compares it
 * with the version it last built from and calls populateMesh, which subclasses may replace. Hit
 * tests use the same enabled masks that clippers() reports.
 */
#include "engine/ui/graphic.h"

#include "engine/gameobject.h"
#include "engine/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void UiMesh::addQuad(Vec2 lo, Vec2 hi, Color color, Vec2 uvLo, Vec2 uvHi) {
    // Corners run clockwise from the lower left, and the two triangles share the diagonal from lo
    // to hi.
    int a = addVertex(lo, color, uvLo);
    int b = addVertex({lo.x, hi.y}, color, {uvLo.x, uvHi.y});
    int c = addVertex(hi, color, uvHi);
    int d = addVertex({hi.x, lo.y}, color, {uvHi.x, uvLo.y});
    addTriangle(a, b, c);
    addTriangle(c, d, a);
}

void Graphic::setColor(Color c) {
    if (c == m_color) return;
    m_color = c;
    setVerticesDirty();
}

void Graphic::setAlpha(float a) {
    Color c = m_color;
    c.a = a;
    setColor(c);
}

void Graphic::setTint(Color c) {
    if (c == m_tint) return;
    m_tint = c;
    // The tint is not stored in the vertices, but the version must still rise so that renderers
    // notice it.
    setVerticesDirty();
}

RectTransform& Graphic::rectTransform() const { return *RectTransform::of(gameObject()); }

Canvas* Graphic::canvas() const {
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        for (Canvas* c : o->getComponents<Canvas>())
            if (c->enabled()) return c;
    return nullptr;
}

bool Graphic::hitTest(Vec2 screenPoint, const Camera* eventCamera) const {
    if (!rectTransform().containsScreenPoint(screenPoint, eventCamera)) return false;
    for (const RectMask2D* m : clippers())
        if (!m->contains(screenPoint, eventCamera)) return false;
    return true;
}

float Graphic::inheritedAlpha() const { return m_color.a * groupStateOf(gameObject()).alpha; }

std::vector<const RectMask2D*> Graphic::clippers() const {
    std::vector<const RectMask2D*> out;
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        for (RectMask2D* m : o->getComponents<RectMask2D>())
            if (m->enabled()) out.push_back(m);
    return out;
}

const UiMesh& Graphic::mesh() const {
    Vec2 size = rectTransform().size();
    // m_meshVersion starts at 0 and m_version at 1, so the first call builds. The size is compared
    // separately because it lives in the rect transform.
    if (m_meshVersion != m_version || !(size == m_meshSize)) {
        m_mesh.clear();
        populateMesh(m_mesh);
        m_meshVersion = m_version;
        m_meshSize = size;
    }
    return m_mesh;
}

void Graphic::populateMesh(UiMesh& mesh) const {
    Rect r = rectTransform().rect();
    mesh.addQuad({r.x, r.y}, {r.x + r.width, r.y + r.height}, vertexColor());
}

void Graphic::onCreate() { RectTransform::of(gameObject()); }

void Graphic::configure(const TemplateNode& node) {
    m_color = node.color("color", m_color);
    // Read after the colour, so a separate alpha replaces the one inside it.
    if (node.has("alpha")) m_color.a = node.number("alpha");
    m_raycastTarget = node.flag("raycastTarget", m_raycastTarget);
    setVerticesDirty();
}

} // namespace engine
