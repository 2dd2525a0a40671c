#pragma once
// A player's hands for whole-game runs: taps, drags and merges at what is
// drawn (a widget's centre on screen, the cat of a board slot), each followed
// by the frames the game needs to take it, and waiting for a state frame by
// frame. The frames are the caller's own (a run moves its clocks on and
// checks its rules with each one), so each player keeps its own timing.
#include <functional>

#include "engine/math.h"

namespace engine {
class GameObject;
}

namespace testsupport {

// The frames after each part of a drag, and how many moves it takes on its way.
struct DragTiming {
    int moves = 1;
    int afterPress = 1;
    int afterMove = 1;
    int afterRelease = 1;
};

class Gestures {
public:
    using Frames = std::function<void(int)>;
    // The desktop mouse (button 0) or the fingers of a touch screen (0, and 1 for a second).
    enum class Pointer { Mouse, Finger };

    explicit Gestures(Frames frames, Pointer pointer = Pointer::Mouse);

    void frames(int n) const { m_frames(n); }
    // Press and release at p, a frame after each.
    void tap(engine::Vec2 p) const;
    void tap(const engine::GameObject& o) const { tap(pointOf(o)); }
    // Press at from, moves in even steps to to, release there.
    void drag(engine::Vec2 from, engine::Vec2 to, DragTiming timing = {}) const;
    // The cat of one slot dragged onto another's; the target is looked up at
    // each move, as a finger follows what it sees.
    void merge(int fromSlot, int toSlot, DragTiming timing = {}) const;
    // Two fingers dragging at once (finger 0 from a0 to a1, finger 1 from b0 to b1).
    void twoFingerDrag(engine::Vec2 a0, engine::Vec2 a1, engine::Vec2 b0, engine::Vec2 b1, int moves) const;
    // Frames until done holds, at most maxFrames; false when it never did.
    bool waitFor(const std::function<bool()>& done, int maxFrames) const;

    // Where o is drawn on screen: a widget's centre, else its position through the main camera.
    static engine::Vec2 pointOf(const engine::GameObject& o);
    // Where the cat of board slot idx (row by row, six a row) is drawn; (-1, -1) without a board.
    static engine::Vec2 slotPoint(int idx);

private:
    void press(int finger, engine::Vec2 p) const;
    void move(int finger, engine::Vec2 p) const;
    void release(int finger, engine::Vec2 p) const;

    Frames m_frames;
    Pointer m_pointer;
};

} // namespace testsupport
