#pragma once
// The window's mouse as the game's input: the event pump's finger (the left
// button) becomes finger 0 of engine/input, which also drives mouse button 0
// as a phone's touch does; the other buttons and hovering are the mouse.
// Design-space positions become screen points. One per event pump, set as
// its listener for as long as both live.
#include "engine/sdl/input_events.h"

namespace engine {

class PointerInput final : public InputListener {
public:
    void onPointer(const PointerEvent& event) override;
    void onMouseButton(int button, bool down, Vec2 position) override;
    void onMouseMove(Vec2 position) override;
};

} // namespace engine
