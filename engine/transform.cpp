/*
 * Composes, inverts and applies 2D affine maps with a separate depth, and derives the world place
 * of a transform from its local values. World reads climb the parent chain at each call and
 * nothing is cached, so their cost grows with depth. Reads of the local position first let the
 * driver bring it up to date, while a driver's own writes go through a path that leaves the write
 * count alone. Turns, scalings and world moves stamp place epochs up the chain.
 */
#include "engine/transform.h"

#include "engine/gameobject.h"

namespace engine {

// The product applies o first and then this map, so a parent's matrix stands on the left. Depth
// composes on its own: tz 5 and sz 2 with o.tz 3 give 11.
Affine Affine::operator*(const Affine& o) const {
    Affine r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    r.tz = tz + sz * o.tz;
    r.sz = sz * o.sz;
    return r;
}

Vec3 Affine::apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, sz * p.z + tz}; }
Vec3 Affine::applyVector(Vec3 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y, sz * v.z}; }

Affine Affine::inverse() const {
    Affine r;
    float det = a * d - b * c;
    if (det == 0) det = 1e-12f; // a zero scale collapses the plane; keep the result finite
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    // The offset is turned by the already inverted linear part, so r.a to r.d must be set before
    // this.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    r.sz = sz == 0 ? 1 : 1 / sz;
    r.tz = -tz * r.sz;
    return r;
}

Transform* Transform::parent() const {
    GameObject* p = m_owner.parent();
    return p ? &p->transform() : nullptr;
}

void TransformDriver::writeLocalXY(Transform& t, Vec2 xy) {
    if (t.m_localPosition.x == xy.x && t.m_localPosition.y == xy.y) return;
    // Only the layout epoch moves; m_localWrites stays, which lets a driver tell its own writes
    // from those of others.
    t.m_localPosition.x = xy.x;
    t.m_localPosition.y = xy.y;
    LayoutEpoch::bump();
}

Vec2 TransformDriver::rawLocalXY(const Transform& t) { return t.m_localPosition.xy(); }

std::uint32_t TransformDriver::localWrites(const Transform& t) { return t.m_localWrites; }

Affine Transform::localMatrix() const {
    sync();
    // Most objects are not turned: no trigonometry for them (every walk asks).
    float cs = 1, sn = 0;
    if (m_localRotationZ != 0) {
        float rad = m_localRotationZ * kDegToRad;
        cs = std::cos(rad);
        sn = std::sin(rad);
    }
    Affine m;
    m.a = cs * m_localScale.x;
    m.b = sn * m_localScale.x;
    m.c = -sn * m_localScale.y;
    m.d = cs * m_localScale.y;
    m.tx = m_localPosition.x;
    m.ty = m_localPosition.y;
    m.tz = m_localPosition.z;
    m.sz = m_localScale.z;
    return m;
}

Affine Transform::worldMatrix() const {
    Transform* p = parent();
    return p ? p->worldMatrix() * localMatrix() : localMatrix();
}

Vec3 Transform::position() const {
    sync();
    Transform* p = parent();
    return p ? p->worldMatrix().apply(m_localPosition) : m_localPosition;
}

void Transform::setPosition(Vec3 world) {
    Transform* p = parent();
    // The parent's inverse turns the world point into a local one: under a parent at x 100 with
    // scale 2, world 120 becomes local 10.
    Vec3 local = p ? p->worldMatrix().inverse().apply(world) : world;
    if (!(local.x == m_localPosition.x && local.y == m_localPosition.y && local.z == m_localPosition.z)) placed();
    m_localPosition = local;
    ++m_localWrites;
}

void Transform::placed() {
    PlaceEpoch::bump();
    // This object and its ancestors get the same epoch value; children are not touched, so a
    // reader must also check the ancestors' placedAt.
    m_placedAt = PlaceEpoch::value;
    // Up the chain only: the boxes of those above hold this one's.
    for (Transform* t = this; t; t = t->parent()) t->m_placedUnderAt = PlaceEpoch::value;
}

float Transform::rotationZ() const {
    Transform* p = parent();
    return (p ? p->rotationZ() : 0.0f) + m_localRotationZ;
}

void Transform::setRotationZ(float degrees) {
    Transform* p = parent();
    setLocalRotationZ(degrees - (p ? p->rotationZ() : 0.0f));
}

Vec3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? p->lossyScale().scaled(m_localScale) : m_localScale;
}

} // namespace engine
