#pragma once
// Queries over the live 2D colliders of the scene.
//
// Result order, fixed: by the collider object's world z, smallest first (a
// camera looks toward +z, so the nearest first); ties by distance along the
// ray for ray casts; then the most recently created collider first (what was
// made last is taken to lie on top).
#include <limits>
#include <vector>

#include "engine/math.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    static constexpr int kAllLayers = -1;

    // Colliders containing a world point; layerMask bit n admits layer n.
    static std::vector<Collider2D*> overlapPointAll(Vec2 point, int layerMask = kAllLayers);
    static Collider2D* overlapPoint(Vec2 point, int layerMask = kAllLayers);
    // Colliders a ray meets within distance. A zero direction tests the origin
    // point alone (distance 0 for every hit).
    static std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction,
                                                float distance = std::numeric_limits<float>::infinity(),
                                                int layerMask = kAllLayers);
    static RaycastHit2D raycast(Vec2 origin, Vec2 direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                int layerMask = kAllLayers);
};

} // namespace engine
