/*
 * Turns a world point into 0..1 viewport fractions, then into an offset from the rectangle's
 * centre.
 */
#include "engine/ui/canvas_point.h"

#include <algorithm>

#include "engine/application.h"
#include "engine/camera.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Vec2 worldToRectCentre(const RectTransform& rect, const Camera* camera, Vec3 world) {
    Vec3 v = camera ? camera->worldToViewportPoint(world)
                    : Vec3{world.x / static_cast<float>(std::max(Application::screenWidth(), 1)),
                           world.y / static_cast<float>(std::max(Application::screenHeight(), 1)), 0};
    const Vec2 size = rect.size();
    // A fraction of 0.75 across a width of 200 gives 150 - 100 = 50.
    return {v.x * size.x - size.x * 0.5f, v.y * size.y - size.y * 0.5f};
}

} // namespace engine
