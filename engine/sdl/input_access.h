#pragma once
// engine/input's injection for code that also includes the back end's input
// events header: both declare a TouchPhase (the same enumerators) in namespace
// engine, so they cannot meet in one translation unit.
#include "engine/math.h"

namespace engine::input_access {

// A design-space point as a screen point (pixels from the lower left).
Vec2 screenPoint(Vec2 design);
void pressFinger(int fingerId, Vec2 screen);
void moveFinger(int fingerId, Vec2 screen);
void releaseFinger(int fingerId, Vec2 screen);
void cancelFinger(int fingerId);
void mouseButton(int button, bool down, Vec2 screen);
void moveMouse(Vec2 screen);

} // namespace engine::input_access
