#pragma once
// A timeline of tweens, pauses and callbacks that plays as one tween:
//
//   Sequence s;                       // a new, empty sequence; it starts by itself
//   s.append(Tween::scaleY(t, 0.9f, 0.24f))
//    .append(Tween::scaleY(t, 1, 0.24f))
//    .join(Tween::localMoveY(t, 5, 0.24f))   // together with the last appended
//    .appendInterval(1)
//    .appendCallback([] { ... });
//   s.setLoops(-1);
//
// Nested tweens stop running on their own and play at their place in the
// sequence; each reads its start value when the sequence first reaches it.
// The sequence's ease (linear unless set) shapes the whole timeline. Items may
// be added while it runs, even from its own callbacks: it grows, and completes
// only when the new end is reached. A sequence dies when a nested target dies.
#include <functional>

#include "engine/tween/tween.h"

namespace engine {

class SequenceNode;

class Sequence : public Tween {
public:
    Sequence();

    // At the end of the sequence.
    Sequence& append(const Tween& tween);
    // At the same time as the item appended or inserted last.
    Sequence& join(const Tween& tween);
    // At a given time from the sequence's start.
    Sequence& insert(float at, const Tween& tween);
    Sequence& appendInterval(float seconds);
    Sequence& appendCallback(std::function<void()> fn);
    Sequence& insertCallback(float at, std::function<void()> fn);

    // The settings of Tween, returning the sequence.
    Sequence& setEase(Ease ease, float overshoot = kDefaultOvershoot, float period = 0);
    Sequence& setDelay(float seconds);
    Sequence& setLoops(int loops, LoopType type = LoopType::Restart);
    Sequence& setUnscaled(bool unscaled = true);
    Sequence& setTarget(Transform& target);
    Sequence& setTarget(Component& target);
    Sequence& setLink(const Object& owner);
    Sequence& onComplete(std::function<void()> fn);
    Sequence& onStepComplete(std::function<void()> fn);
    Sequence& onUpdate(std::function<void()> fn);
    Sequence& onKill(std::function<void()> fn);

private:
    SequenceNode& seq() const;
    bool adoptable(const Tween& tween) const;
};

} // namespace engine
