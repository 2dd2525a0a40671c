#pragma once
// Tweens: a value of a scene object animated over time, built fluently:
//
//   Tween::localMoveY(transform, 120, 0.5f).setEase(Ease::OutBack).onComplete([] { ... });
//
// A tween starts by itself and is advanced in the Animate phase of every frame
// (docs/tweens.md), on scaled time unless setUnscaled(). Its start value is
// read when it starts, after its delay. It is bound to its target through the
// target's lifeline: when the object dies, the tween dies with it, silently.
// Its completion runs exactly once; a killed tween does not complete unless
// killed with complete = true. A Tween is a handle: copies refer to the same
// tween, and dropping every handle does not stop it.
#include <cstddef>
#include <functional>
#include <memory>

#include "engine/math.h"
#include "engine/tween/ease.h"

namespace engine {

class Component;
class GameObject;
class Object;
class Transform;
class TweenNode;

enum class LoopType {
    Restart,     // every loop starts again from the start value
    Yoyo,        // every other loop plays backwards
    Incremental, // every loop continues from where the last one ended
};

enum class RotateMode {
    Fast,          // the short way round, never more than 180 degrees
    FastBeyond360, // straight to the given angle: 720 turns twice
};

class Tween {
public:
    Tween() = default; // refers to nothing

    // Transforms. The target is the transform; it dies with its object.
    static Tween move(Transform& t, Vec3 world, float duration);
    static Tween moveX(Transform& t, float x, float duration);
    static Tween moveY(Transform& t, float y, float duration);
    static Tween localMove(Transform& t, Vec3 local, float duration);
    static Tween localMoveX(Transform& t, float x, float duration);
    static Tween localMoveY(Transform& t, float y, float duration);
    static Tween localMoveZ(Transform& t, float z, float duration);
    // Moves by an offset, adding to whatever else moves the object meanwhile.
    static Tween localMoveBy(Transform& t, Vec3 offset, float duration);
    static Tween scale(Transform& t, Vec3 scale, float duration);
    static Tween scale(Transform& t, float uniform, float duration);
    static Tween scaleX(Transform& t, float x, float duration);
    static Tween scaleY(Transform& t, float y, float duration);
    static Tween scaleZ(Transform& t, float z, float duration);
    // Degrees about z, world or local.
    static Tween rotateZ(Transform& t, float degrees, float duration, RotateMode mode = RotateMode::Fast);
    static Tween localRotateZ(Transform& t, float degrees, float duration, RotateMode mode = RotateMode::Fast);
    // Shakes around the position (x, y) or rotation the object has when the
    // shake starts and ends there. vibrato: direction changes per second;
    // randomness: degrees (0..180) a new direction may stray from the opposite
    // of the last one. Directions come from engine::Random.
    static Tween shakePosition(Transform& t, float duration, Vec3 strength, int vibrato = 10,
                               float randomness = 90, bool snapping = false, bool fadeOut = true);
    static Tween shakePosition(Transform& t, float duration, float strength, int vibrato = 10,
                               float randomness = 90, bool snapping = false, bool fadeOut = true);
    static Tween shakeRotation(Transform& t, float duration, float degrees, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);

    // Any value. Without a target it lives until it ends or is killed: give it
    // setLink(owner) when the setter touches an object.
    static Tween to(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    static Tween to(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
    static Tween to(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
    // Runs fn after delay seconds (a tween of that length that only completes).
    static Tween delayedCall(float delay, std::function<void()> fn);

    // Settings: meant before the tween starts (the frame it was made in).
    Tween& setEase(Ease ease, float overshoot = kDefaultOvershoot, float period = 0);
    Tween& setDelay(float seconds);
    // loops: 1 plays once, -1 plays without end.
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);
    // Runs on unscaled time: goes on while Time::timeScale() is 0.
    Tween& setUnscaled(bool unscaled = true);
    // The end value is an offset from the start value.
    Tween& setRelative(bool relative = true);
    // Adds a target: kill and isTweening of that target find this tween, and
    // the tween dies with it.
    Tween& setTarget(Transform& target);
    Tween& setTarget(Component& target);
    // The tween dies with this object, which is not made a target.
    Tween& setLink(const Object& owner);
    Tween& onComplete(std::function<void()> fn);
    Tween& onStepComplete(std::function<void()> fn); // the end of every loop
    Tween& onUpdate(std::function<void()> fn);       // after every frame it moved
    Tween& onKill(std::function<void()> fn);         // completed, killed or its target died

    // Stops the tween; with complete, it first jumps to its end pose (the end
    // of the current loop when endless) and runs its completion.
    void kill(bool complete = false);
    void complete() { kill(true); }
    void pause();
    void play();

    bool valid() const { return m_node != nullptr; }
    // Neither completed nor killed (its target may still die this frame).
    bool isActive() const;
    bool isPlaying() const;
    // Length of one loop and of the whole timeline (delay and loops; infinite when endless).
    float duration() const;
    float fullDuration() const;
    float elapsed() const;

    // Tweens of a target (tweens nested in a sequence count for the sequence).
    // A GameObject stands for its transform.
    static bool isTweening(const Transform& target);
    static bool isTweening(const Component& target);
    static bool isTweening(const GameObject& target);
    // Kills every tween (and every sequence holding one) of a target; returns how many.
    static int killTweensOf(const Transform& target, bool complete = false);
    static int killTweensOf(const Component& target, bool complete = false);
    static int killTweensOf(const GameObject& target, bool complete = false);
    static int killAll(bool complete = false);
    static std::size_t activeCount();

    // Wraps a node made by the facility's own files (widget tweens).
    static Tween adopt(std::shared_ptr<TweenNode> node);
    const std::shared_ptr<TweenNode>& node() const { return m_node; }

protected:
    explicit Tween(std::shared_ptr<TweenNode> node) : m_node(std::move(node)) {}
    std::shared_ptr<TweenNode> m_node;
};

} // namespace engine
