/*
 * Turns taps, drags and slot merges into presses, moves and releases on engine::Input, with the
 * caller's frame callback run in between. The gestures go through press, move and release, which
 * choose the mouse or a finger by the pointer kind fixed at construction. Game time moves on only
 * through that callback, so its frame counts decide what the game has seen before the next event.
 * Board slots become screen points through slotPoint, which asks the board afresh at each call.
 */
#include "tests/support/Gestures.h"

#include <utility>

#include "app/script_player.h"
#include "engine/gameobject.h"
#include "engine/input/input.h"
#include "game/board/CatProductLogic.h"
#include "game/board/ICatCompoundManager.h"

namespace testsupport {
namespace {

constexpr int kColumns = 6;

// The division is done in floats, so step 1 of 4 lies a quarter of the way and step n arrives at
// b. n must not be 0; the loops here start at 1 and so never call it with 0.
engine::Vec2 along(engine::Vec2 a, engine::Vec2 b, int i, int n) {
    return a + (b - a) * (static_cast<float>(i) / static_cast<float>(n));
}

} // namespace

Gestures::Gestures(Frames frames, Pointer pointer) : m_frames(std::move(frames)), m_pointer(pointer) {}

void Gestures::press(int finger, engine::Vec2 p) const {
    // The mouse has no finger number, so the two drags of twoFingerDrag stay apart only with
    // Pointer::Finger.
    if (m_pointer == Pointer::Mouse)
        engine::Input::pressMouse(0, p);
    else
        engine::Input::pressFinger(finger, p);
}

void Gestures::move(int finger, engine::Vec2 p) const {
    if (m_pointer == Pointer::Mouse)
        engine::Input::moveMouse(p);
    else
        engine::Input::moveFinger(finger, p);
}

void Gestures::release(int finger, engine::Vec2 p) const {
    if (m_pointer == Pointer::Mouse)
        engine::Input::releaseMouse(0, p);
    else
        engine::Input::releaseFinger(finger, p);
}

void Gestures::tap(engine::Vec2 p) const {
    press(0, p);
    frames(1);
    release(0, p);
    frames(1);
}

void Gestures::drag(engine::Vec2 from, engine::Vec2 to, DragTiming timing) const {
    press(0, from);
    frames(timing.afterPress);
    for (int i = 1; i <= timing.moves; ++i) {
        move(0, along(from, to, i, timing.moves));
        frames(timing.afterMove);
    }
    release(0, to);
    frames(timing.afterRelease);
}

void Gestures::merge(int fromSlot, int toSlot, DragTiming timing) const {
    const engine::Vec2 from = slotPoint(fromSlot);
    press(0, from);
    frames(timing.afterPress);
    for (int i = 1; i <= timing.moves; ++i) {
        // The start stays where the press was, so the steps are even only while the target cat
        // stands still.
        move(0, along(from, slotPoint(toSlot), i, timing.moves));
        frames(timing.afterMove);
    }
    release(0, slotPoint(toSlot));
    frames(timing.afterRelease);
}

void Gestures::twoFingerDrag(engine::Vec2 a0, engine::Vec2 a1, engine::Vec2 b0, engine::Vec2 b1, int moves) const {
    press(0, a0);
    press(1, b0);
    frames(1);
    for (int i = 1; i <= moves; ++i) {
        move(0, along(a0, a1, i, moves));
        move(1, along(b0, b1, i, moves));
        frames(1);
    }
    release(0, a1);
    frames(1);
    release(1, b1);
    frames(1);
}

bool Gestures::waitFor(const std::function<bool()>& done, int maxFrames) const {
    // done is asked before the first frame and again after the last: a state that already holds
    // costs no frame, and maxFrames 2 asks up to three times.
    for (int i = 0; !done(); ++i) {
        if (i >= maxFrames) return false;
        frames(1);
    }
    return true;
}

engine::Vec2 Gestures::pointOf(const engine::GameObject& o) { return app::screenPointOf(o); }

engine::Vec2 Gestures::slotPoint(int idx) {
    ICatCompoundManager* m = ICatCompoundManager::Instance();
    CatProductLogic* board = m ? m->catProductLogic() : nullptr;
    // Slot 8 is row 1, column 2. A null at one lookup passes down the chain and ends as (-1, -1).
    engine::GameObject* stage = board ? board->stageAt(idx / kColumns, idx % kColumns) : nullptr;
    engine::GameObject* pos = stage ? stage->find("cat_pos") : nullptr;
    return pos ? pointOf(*pos) : engine::Vec2{-1, -1};
}

} // namespace testsupport
