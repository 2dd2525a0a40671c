#pragma once
// Where a world point appears in a canvas rectangle: the point seen through a
// camera (or, with none, taken as screen pixels, as an overlay canvas sees the
// world), as a position relative to the rectangle's centre.
#include "engine/math.h"

namespace engine {

class Camera;
class RectTransform;

Vec2 worldToRectCentre(const RectTransform& rect, const Camera* camera, Vec3 world);

} // namespace engine
