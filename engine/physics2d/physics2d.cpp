/*
 * Answers point and ray queries by walking the collider registry, filtering by state and layer,
 * and sorting what was hit. The other queries are built on raycastAll(), so they share one filter
 * and one order; a point query is a ray of no length.
 */
#include "engine/physics2d/physics2d.h"

#include <algorithm>
#include <cmath>

#include "engine/gameobject.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/collider_registry.h"

namespace engine {

std::vector<Collider2D*>& colliderRegistry() {
    static std::vector<Collider2D*> list;
    return list;
}

namespace {

bool admitted(const Collider2D& c, int layerMask) {
    if (!c.alive() || !c.isActiveAndEnabled()) return false;
    int layer = c.gameObject().layer();
    // Layer 3 tests bit value 8. Layers outside 0 to 30 have no usable bit here, so only
    // kAllLayers admits them.
    return layerMask == Physics2D::kAllLayers || (layer >= 0 && layer < 31 && (layerMask & (1 << layer)) != 0);
}

void sortHits(std::vector<RaycastHit2D>& hits) {
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        float za = a.collider->transform().position().z, zb = b.collider->transform().position().z;
        if (za != zb) return za < zb;
        if (a.distance != b.distance) return a.distance < b.distance;
        // Order numbers are unique among created colliders, so this last tie-break leaves no two
        // hits equal.
        return a.collider->order() > b.collider->order();
    });
}

} // namespace

std::vector<RaycastHit2D> Physics2D::raycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    std::vector<RaycastHit2D> hits;
    float len = direction.length();
    bool point = len == 0 || distance <= 0;
    // The shapes expect a unit direction: (3,4) becomes (0.6,0.8), and distance then counts in
    // world units whatever length the caller passed.
    Vec2 dir = point ? Vec2{} : direction / len;
    for (Collider2D* c : colliderRegistry()) {
        if (!admitted(*c, layerMask)) continue;
        float d = 0;
        if (point ? c->overlapPoint(origin) : c->raycast(origin, dir, distance, d))
            hits.push_back({c, origin + dir * d, d});
    }
    sortHits(hits);
    return hits;
}

RaycastHit2D Physics2D::raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    auto hits = raycastAll(origin, direction, distance, layerMask);
    // Depth wins over distance: a hit at z 0 and distance 9 comes before one at z 1 and distance
    // 2.
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<Collider2D*> Physics2D::overlapPointAll(Vec2 point, int layerMask) {
    std::vector<Collider2D*> out;
    for (const RaycastHit2D& h : raycastAll(point, {}, 0, layerMask)) out.push_back(h.collider);
    return out;
}

Collider2D* Physics2D::overlapPoint(Vec2 point, int layerMask) {
    auto all = overlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

} // namespace engine
