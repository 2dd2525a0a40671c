#pragma once
// The created 2D colliders, in creation order (shared by colliders and queries).
#include <vector>

namespace engine {

class Collider2D;
std::vector<Collider2D*>& colliderRegistry();

} // namespace engine
