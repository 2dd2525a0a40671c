/*
 * Lets box and circle shapes answer point and ray tests, and keeps each created collider in a
 * registry shared with the queries. Creation adds a raw pointer and a rising order number, and
 * destruction takes the pointer out again, so the list never holds a dead collider. The box test
 * moves the query into the object's local space, while the circle test moves the circle into world
 * space.
 */
#include "engine/physics2d/collider2d.h"

#include <algorithm>
#include <cmath>

#include "engine/gameobject.h"
#include "engine/physics2d/collider_registry.h"
#include "engine/template.h"

namespace engine {

namespace {
std::uint64_t nextOrder = 1;
} // namespace

Collider2D::~Collider2D() {
    if (m_registered) std::erase(colliderRegistry(), this);
}

void Collider2D::onCreate() {
    // A second entry in the registry would make one collider show up twice in query results.
    if (m_registered) return;
    m_registered = true;
    m_order = nextOrder++;
    colliderRegistry().push_back(this);
}

void Collider2D::configure(const TemplateNode& node) {
    m_offset = node.vec2("offset", m_offset);
    m_trigger = node.flag("isTrigger", m_trigger);
}

bool BoxCollider2D::overlapPoint(Vec2 p) const {
    Affine m = transform().worldMatrix();
    if (m.determinant() == 0) return false; // flattened to nothing
    Vec2 local = m.inverse().apply({p.x, p.y, 0}).xy() - offset();
    return std::fabs(local.x) <= m_size.x / 2 && std::fabs(local.y) <= m_size.y / 2;
}

bool BoxCollider2D::raycast(Vec2 origin, Vec2 dir, float maxDistance, float& distance) const {
    Affine m = transform().worldMatrix();
    if (m.determinant() == 0) return false;
    Affine inv = m.inverse();
    // In local space the box is axis-aligned: clip the ray against its slabs.
    Vec2 o = inv.apply({origin.x, origin.y, 0}).xy() - offset();
    // Not normalised again: under a scale of 2 a unit direction becomes 0.5 long, which keeps the
    // ray parameter in world units.
    Vec2 d = inv.applyVector({dir.x, dir.y, 0}).xy();
    float lo = 0, hi = maxDistance;
    const float half[2] = {m_size.x / 2, m_size.y / 2};
    const float os[2] = {o.x, o.y};
    const float ds[2] = {d.x, d.y};
    for (int a = 0; a < 2; ++a) {
        if (std::fabs(ds[a]) < 1e-12f) {
            if (std::fabs(os[a]) > half[a]) return false;
            continue;
        }
        float t1 = (-half[a] - os[a]) / ds[a];
        float t2 = (half[a] - os[a]) / ds[a];
        if (t1 > t2) std::swap(t1, t2);
        // The ray is inside the box between the latest entry and the earliest exit. With half size
        // 0.5, start -2 and direction 1, it enters at 1.5 and leaves at 2.5.
        lo = std::max(lo, t1);
        hi = std::min(hi, t2);
        if (lo > hi) return false;
    }
    distance = lo; // the map is linear, so the local parameter is the world distance
    return true;
}

void BoxCollider2D::configure(const TemplateNode& node) {
    Collider2D::configure(node);
    m_size = node.vec2("size", m_size);
}

Vec2 CircleCollider2D::worldCentre(float& worldRadius) const {
    Vec3 s = transform().lossyScale();
    worldRadius = m_radius * std::max(std::fabs(s.x), std::fabs(s.y));
    return transform().transformPoint({offset().x, offset().y, 0}).xy();
}

bool CircleCollider2D::overlapPoint(Vec2 p) const {
    float r;
    Vec2 c = worldCentre(r);
    return (p - c).length() <= r;
}

bool CircleCollider2D::raycast(Vec2 origin, Vec2 dir, float maxDistance, float& distance) const {
    float r;
    Vec2 c = worldCentre(r);
    Vec2 oc = origin - c;
    if (oc.length() <= r) {
        distance = 0;
        return true;
    }
    // Solves t*t + 2*b*t + cc = 0, which needs a unit direction. From (-3,0) along +x at a unit
    // circle on the origin: b = -3, cc = 8, disc = 1, so t = 2.
    float b = oc.x * dir.x + oc.y * dir.y;
    float cc = oc.x * oc.x + oc.y * oc.y - r * r;
    float disc = b * b - cc;
    if (disc < 0) return false;
    float t = -b - std::sqrt(disc);
    if (t < 0 || t > maxDistance) return false;
    distance = t;
    return true;
}

void CircleCollider2D::configure(const TemplateNode& node) {
    Collider2D::configure(node);
    m_radius = node.number("radius", m_radius);
}

} // namespace engine
