#pragma once
// What the desktop's mouse means to the game: the left button is one finger
// (id 0) that begins, moves and ends like a touch on the phone; every button is
// also reported as a mouse button (0 left, 1 right, 2 middle). Positions are
// design-space points. The input system implements InputListener; the event
// pump (event_pump.h) feeds it. No SDL here, so tests drive MouseFinger.
#include "engine/input/touch_phase.h"
#include "engine/math.h"

namespace engine {

struct PointerEvent {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position; // design space
};

class InputListener {
public:
    virtual ~InputListener() = default;
    virtual void onPointer(const PointerEvent& event) = 0;
    virtual void onMouseButton(int button, bool down, Vec2 position) = 0;
    // The mouse moved, pressed or not.
    virtual void onMouseMove(Vec2 position) = 0;
};

// Turns button and motion reports into the one-finger stream. Lives as long
// as the pump that owns it; the listener may be swapped or cleared any time.
class MouseFinger {
public:
    static constexpr int kFingerId = 0;

    void setListener(InputListener* listener) { m_listener = listener; }
    InputListener* listener() const { return m_listener; }

    void press(int button, Vec2 position);
    void release(int button, Vec2 position);
    void move(Vec2 position);
    // The finger is lifted without a tap (focus lost mid-drag).
    void cancel();
    bool down() const { return m_down; }
    Vec2 position() const { return m_position; }

private:
    InputListener* m_listener = nullptr;
    bool m_down = false;
    Vec2 m_position;
};

} // namespace engine
