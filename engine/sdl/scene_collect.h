#pragma once
// Reads the live scene into a DrawList, back to front:
//   1. the lowest camera's background over its viewport;
//   2. for each camera, lowest depth first: the world's skeletons and particles
//      (those under no canvas; farther z first, then tree order), then the
//      camera and world canvases seen through it;
//   3. the overlay canvases, in design space.
// Canvas widgets go in the order pointer events meet them reversed
// (canvas_order.h); skeletons and particles under a canvas go after the
// widgets of their own object and before its children. CanvasGroup alpha
// multiplies, rect masks clip, a Mask with showMaskGraphic off hides its own
// picture. Screen pixels map onto the 720x1280 design space.
//
// Sizes: a skeleton's art is its data size in pixels; in the world
// kSkeletonPixelsPerUnit of them make one unit, under a canvas one pixel is
// one canvas unit. Particles are in their object's local units.
#include "engine/sdl/draw_list.h"

namespace engine {

inline constexpr float kSkeletonPixelsPerUnit = 100;

// Clears out and fills it with the current frame.
void collectScene(DrawList& out);

} // namespace engine
