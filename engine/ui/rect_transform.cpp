#include "engine/ui/rect_transform.h"

#include "engine/camera.h"
#include "engine/gameobject.h"
#include "engine/template.h"

namespace engine {

RectTransform::SizeSnapshot RectTransform::snapshot() const { return {m_anchorMin, m_anchorMax, m_sizeDelta}; }

// A move of the position tells the layout by itself; this is for the rest.
void RectTransform::bumpIfResized(const SizeSnapshot& before) const {
    if (!(before.anchorMin == m_anchorMin && before.anchorMax == m_anchorMax && before.sizeDelta == m_sizeDelta))
        LayoutEpoch::bump();
}

namespace {

Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
float& axisOf(Vec2& v, RectAxis axis) { return axis == RectAxis::Horizontal ? v.x : v.y; }

} // namespace

RectTransform::~RectTransform() {
    if (m_bound && m_bound->driver() == this) m_bound->setDriver(nullptr);
}

RectTransform* RectTransform::of(GameObject& object) {
    RectTransform* rt = object.getComponent<RectTransform>();
    if (!rt) rt = object.addComponent<RectTransform>();
    rt->bind();
    return rt;
}

void RectTransform::bind() {
    if (m_bound) return;
    m_bound = &transform();
    m_bound->setDriver(this);
}

void RectTransform::onCreate() { bind(); }

RectTransform* RectTransform::parentRect() const {
    // A new parent or a changed component list bumps the layout count.
    if (m_parentStamp == LayoutEpoch::value) return m_cachedParentRect.get();
    GameObject* p = gameObject().parent();
    if (!p) return nullptr;
    // Asked on every transform read: remember the answer while the parent and
    // its component list stay the same.
    if (p->instanceId() != m_cachedParent || p->componentCount() != m_cachedParentComponents ||
        m_cachedParentRect.expired()) {
        m_cachedParent = p->instanceId();
        m_cachedParentComponents = p->componentCount();
        m_cachedParentRect = p->getComponent<RectTransform>();
    }
    m_parentStamp = LayoutEpoch::value;
    return m_cachedParentRect.get();
}

Rect RectTransform::parentRectangle() const {
    RectTransform* p = parentRect();
    return p ? p->rect() : Rect{};
}

Vec2 RectTransform::anchorReference() const {
    Rect pr = parentRectangle();
    Vec2 lo{pr.x + pr.width * m_anchorMin.x, pr.y + pr.height * m_anchorMin.y};
    Vec2 hi{pr.x + pr.width * m_anchorMax.x, pr.y + pr.height * m_anchorMax.y};
    return lo + mul(hi - lo, m_pivot);
}

void RectTransform::syncTransform() {
    if (m_syncing) return;
    // Every read of the transform asks: nothing to do when nothing that places
    // it changed since the last time (anything that does bumps the count).
    if (m_applied && m_syncedAt == LayoutEpoch::value && localWrites(transform()) == m_appliedWrites) return;
    m_syncing = true;
    Transform& t = transform();
    Vec2 ref = anchorReference();
    std::uint32_t writes = localWrites(t);
    if (!m_applied || writes != m_appliedWrites) {
        // First use, or the transform was moved directly: the move wins.
        m_anchored = rawLocalXY(t) - ref;
        m_appliedWrites = writes;
        m_appliedRef = ref;
        m_applied = true;
    } else if (!(ref == m_appliedRef)) {
        // The parent's rectangle changed: keep the offset from the anchors.
        writeLocalXY(t, ref + m_anchored);
        m_appliedRef = ref;
    }
    m_syncedAt = LayoutEpoch::value;
    m_syncing = false;
}

void RectTransform::capture() {
    bind();
    syncTransform();
}

Vec2 RectTransform::anchoredPosition() const {
    auto* self = const_cast<RectTransform*>(this);
    self->capture();
    return m_anchored;
}

void RectTransform::setAnchoredPosition(Vec2 p) {
    bind();
    Transform& t = transform();
    if (m_applied && p == m_anchored && localWrites(t) == m_appliedWrites && anchorReference() == m_appliedRef)
        return; // already there: layouts set the same place every frame
    Vec2 ref = anchorReference();
    m_anchored = p;
    writeLocalXY(t, ref + p);
    m_appliedRef = ref;
    m_appliedWrites = localWrites(t);
    m_applied = true;
}

void RectTransform::setAnchorMin(Vec2 v) {
    if (v == m_anchorMin) return;
    capture();
    m_anchorMin = v;
    LayoutEpoch::bump(); // after the write: what is remembered of the old value goes
}

void RectTransform::setAnchorMax(Vec2 v) {
    if (v == m_anchorMax) return;
    capture();
    m_anchorMax = v;
    LayoutEpoch::bump(); // after the write: what is remembered of the old value goes
}

void RectTransform::setPivot(Vec2 v) {
    if (v == m_pivot) return;
    capture();
    m_pivot = v;
    LayoutEpoch::bump(); // after the write: what is remembered of the old value goes
}

void RectTransform::setSizeDelta(Vec2 s) {
    if (s == m_sizeDelta) return;
    capture();
    m_sizeDelta = s;
    LayoutEpoch::bump(); // after the write: what is remembered of the old value goes
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition() - mul(m_sizeDelta, m_pivot); }

Vec2 RectTransform::offsetMax() const { return anchoredPosition() + mul(m_sizeDelta, Vec2{1, 1} - m_pivot); }

void RectTransform::setOffsetMin(Vec2 v) {
    const SizeSnapshot before = snapshot();
    Vec2 shift = v - offsetMin();
    Vec2 anchored = anchoredPosition() + mul(shift, Vec2{1, 1} - m_pivot);
    m_sizeDelta = m_sizeDelta - shift;
    setAnchoredPosition(anchored);
    bumpIfResized(before);
}

void RectTransform::setOffsetMax(Vec2 v) {
    const SizeSnapshot before = snapshot();
    Vec2 shift = v - offsetMax();
    Vec2 anchored = anchoredPosition() + mul(shift, m_pivot);
    m_sizeDelta = m_sizeDelta + shift;
    setAnchoredPosition(anchored);
    bumpIfResized(before);
}

Vec2 RectTransform::size() const {
    if (m_anchorMin == m_anchorMax) return m_sizeDelta; // the parent's size does not matter
    Rect pr = parentRectangle();
    return Vec2{pr.width * (m_anchorMax.x - m_anchorMin.x), pr.height * (m_anchorMax.y - m_anchorMin.y)} + m_sizeDelta;
}

Rect RectTransform::rect() const {
    // Asked by every walk and every child's placing; all it depends on bumps the count.
    if (m_rectStamp == LayoutEpoch::value) return m_rect;
    Vec2 s = size();
    m_rect = Rect{-m_pivot.x * s.x, -m_pivot.y * s.y, s.x, s.y};
    m_rectStamp = LayoutEpoch::value;
    return m_rect;
}

void RectTransform::setSizeWithCurrentAnchors(RectAxis axis, float length) {
    const SizeSnapshot before = snapshot();
    capture();
    Rect pr = parentRectangle();
    Vec2 parentSize{pr.width, pr.height};
    Vec2 span = m_anchorMax - m_anchorMin;
    axisOf(m_sizeDelta, axis) = length - axisOf(parentSize, axis) * axisOf(span, axis);
    bumpIfResized(before);
}

void RectTransform::setInsetAndSizeFromParentEdge(RectEdge edge, float inset, float length) {
    const SizeSnapshot before = snapshot();
    RectAxis axis = (edge == RectEdge::Left || edge == RectEdge::Right) ? RectAxis::Horizontal : RectAxis::Vertical;
    bool far = edge == RectEdge::Right || edge == RectEdge::Top; // y grows upward: the top is the far edge
    Vec2 anchored = anchoredPosition();
    float end = far ? 1.0f : 0.0f;
    axisOf(m_anchorMin, axis) = end;
    axisOf(m_anchorMax, axis) = end;
    axisOf(m_sizeDelta, axis) = length;
    float pivot = axisOf(m_pivot, axis);
    axisOf(anchored, axis) = far ? -inset - length * (1 - pivot) : inset + length * pivot;
    setAnchoredPosition(anchored);
    bumpIfResized(before);
}

std::array<Vec3, 4> RectTransform::localCorners() const {
    Rect r = rect();
    return {Vec3{r.x, r.y, 0}, Vec3{r.x, r.y + r.height, 0}, Vec3{r.x + r.width, r.y + r.height, 0},
            Vec3{r.x + r.width, r.y, 0}};
}

std::array<Vec3, 4> RectTransform::worldCorners() const {
    Affine m = transform().worldMatrix();
    auto c = localCorners();
    for (auto& p : c) p = m.apply(p);
    return c;
}

bool RectTransform::screenPointToLocal(Vec2 screenPoint, const Camera* camera, Vec2& local) const {
    Affine m = transform().worldMatrix();
    if (m.determinant() == 0) return false;
    Vec3 world{screenPoint.x, screenPoint.y, m.tz};
    if (camera) {
        if (!camera->screenToWorld(screenPoint, world)) return false;
        world.z = m.tz;
    }
    local = m.inverse().apply(world).xy();
    return true;
}

bool RectTransform::containsScreenPoint(Vec2 screenPoint, const Camera* camera) const {
    Vec2 local;
    return screenPointToLocal(screenPoint, camera, local) && rect().contains(local);
}

void RectTransform::configure(const TemplateNode& node) {
    Vec2 current = anchoredPosition();
    m_anchorMin = node.vec2("anchorMin", m_anchorMin);
    m_anchorMax = node.vec2("anchorMax", m_anchorMax);
    if (node.has("anchor")) m_anchorMin = m_anchorMax = node.vec2("anchor");
    m_pivot = node.vec2("pivot", m_pivot);
    m_sizeDelta = node.vec2("size", m_sizeDelta);
    LayoutEpoch::bump(); // the fields above were written directly
    setAnchoredPosition(node.vec2("pos", current));
    LayoutEpoch::bump();
}

} // namespace engine
