// The Tween factories for transforms and plain values.
#include <cmath>

#include "engine/gameobject.h"
#include "engine/random.h"
#include "engine/transform.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_node.h"

namespace engine {
namespace {

using Getter = Vec3 (Transform::*)() const;
using Setter = void (Transform::*)(Vec3);

// The getter and setter given by the helpers below hold a plain pointer to the transform, so they
// must not run after it is gone; targetOf(t) records which transform the tween belongs to.
Tween onTransform(Transform& t, std::function<float()> get, std::function<void(float)> set, float end,
                  float duration) {
    return makeValueTween<float>(std::move(get), std::move(set), end, duration, {targetOf(t)});
}

// A whole vector of the transform (position, local position or scale).
Tween wholeVector(Transform& t, Getter get, Setter set, Vec3 end, float duration) {
    // The member functions are called at each step, so a world move is converted through the
    // parent's matrix of that moment and still heads for the world end while the parent moves.
    Transform* p = &t;
    return makeValueTween<Vec3>([p, get] { return (p->*get)(); }, [p, set](Vec3 v) { (p->*set)(v); }, end,
                                duration, {targetOf(t)});
}

// One axis of such a vector; the other two stay as they are at each step.
Tween axis(Transform& t, Getter get, Setter set, int index, float end, float duration) {
    Transform* p = &t;
    auto pickAxis = [index](Vec3 v) { return index == 0 ? v.x : index == 1 ? v.y : v.z; };
    return onTransform(
        t, [p, get, pickAxis] { return pickAxis((p->*get)()); },
        [p, get, set, index](float value) {
            // The vector is read afresh at each step, so an x tween and a y tween can run on one
            // transform without undoing each other.
            Vec3 v = (p->*get)();
            (index == 0 ? v.x : index == 1 ? v.y : v.z) = value;
            (p->*set)(v);
        },
        end, duration);
}

float normalizedDegrees(float d) {
    // fmod keeps the sign of its first argument, hence the correction: 370 gives 10, and -30 gives
    // 330.
    float r = std::fmod(d, 360.0f);
    return r < 0 ? r + 360.0f : r;
}

Tween rotation(Transform& t, float degrees, float duration, RotateMode mode, bool local) {
    Transform* tp = &t;
    std::function<float()> get = local ? std::function<float()>([tp] { return tp->localRotationZ(); })
                                       : std::function<float()>([tp] { return tp->rotationZ(); });
    std::function<void(float)> set = local ? std::function<void(float)>([tp](float v) { tp->setLocalRotationZ(v); })
                                           : std::function<void(float)>([tp](float v) { tp->setRotationZ(v); });
    Tween tween = onTransform(t, get, set, degrees, duration);
    // onTransform makes a value tween of floats, which is what this cast relies on. The lambda
    // stored in the node holds it by plain pointer; a shared one would make the node own itself
    // and never be freed.
    auto* node = static_cast<ValueTweenNode<float>*>(tween.node().get());
    // The angle the object shows is read as 0..360, like a fresh rotation.
    node->prepare = [node, mode](float& start, float& end) {
        // The distance must be taken before start is normalized. A relative turn from 370 to 400
        // has by = 30 and becomes 10 to 40.
        float by = end - start;
        start = normalizedDegrees(start);
        if (node->relative) {
            end = start + by;
        } else if (mode == RotateMode::Fast) {
            // Takes the shorter way round: from 350 to 10 the difference is -340, which becomes
            // 20, so the tween runs to 370. Both angles lie within one turn, so a single
            // correction is enough. The other modes keep end as given and can make several turns.
            float diff = normalizedDegrees(end) - start;
            if (diff > 180) diff -= 360;
            if (diff < -180) diff += 360;
            end = start + diff;
        }
    };
    return tween;
}

// A shake: a path of offsets around the start, each leg a little longer and
// (fading out) weaker than the last, ending back at the start.
class ShakeNode : public TweenNode {
public:
    Transform* transform = nullptr;
    bool rotation = false;
    // A position shake uses x and y, a rotation shake only x, in degrees; z is not used.
    Vec3 strength;
    // Legs per second, since startup multiplies it by the duration.
    int vibrato = 10;
    // Degrees by which each leg may stray to either side from straight back.
    float randomness = 90;
    bool snapping = false;
    bool fadeOut = true;

protected:
    void startup() override {
        // The origin is read when the tween starts, not when it is made; for a rotation its x
        // holds the angle.
        m_origin = rotation ? Vec3(transform->localRotationZ(), 0, 0) : transform->localPosition();
        // Two legs at least, one out and one back, which also keeps the divisor n - 1 below from
        // being zero. Ten per second over 0.5 s make five.
        int n = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
        float angle = 0;
        m_points.assign(static_cast<std::size_t>(n), Vec3{});
        // The last point is left at zero, and this brings the shake back to its origin.
        for (int i = 0; i < n - 1; ++i) {
            // The first direction is free; each later one turns back by half a circle, give or
            // take randomness. With randomness 0 the shake stays on one line.
            angle = i == 0 ? Random::range(0.0f, 360.0f)
                           : angle - 180 + Random::range(-randomness, randomness);
            // With five legs the fading strengths are 1, 0.75, 0.5 and 0.25, followed by the zero
            // point.
            float f = fadeOut ? static_cast<float>(n - 1 - i) / static_cast<float>(n - 1) : 1.0f;
            float rad = angle * kDegToRad;
            Vec3 p = rotation ? Vec3(strength.x * f * std::cos(rad), 0, 0)
                              : Vec3(strength.x * f * std::cos(rad), strength.y * f * std::sin(rad), 0);
            if (snapping) p = Vec3(std::round(p.x), std::round(p.y), 0);
            m_points[static_cast<std::size_t>(i)] = p;
        }
        // Leg lengths grow as 1, 2, 3 and so on, divided by their sum. Five legs have the sum 15
        // and end at about 0.067, 0.2, 0.4, 0.667 and 1.
        float sum = static_cast<float>(n * (n + 1)) / 2;
        m_ends.clear();
        float acc = 0;
        for (int i = 0; i < n; ++i) {
            acc += static_cast<float>(i + 1) / sum;
            m_ends.push_back(acc);
        }
        // Rounding in the running sum could leave the last end slightly off 1.
        m_ends.back() = 1;
    }

    void renderLoop(int loop, float, float to, bool) override {
        // The place depends on the time reached alone, not on the previous step, so skipped frames
        // do no harm. A zero duration counts as finished and shows the origin.
        float p = duration > 0 ? (mirrored(loop) ? duration - to : to) / duration : 1;
        std::size_t i = 0;
        while (i + 1 < m_ends.size() && p > m_ends[i]) ++i;
        float begin = i == 0 ? 0 : m_ends[i - 1];
        float span = m_ends[i] - begin;
        // With five legs, p = 0.3 falls in the third, from 0.2 to 0.4, so local is 0.5.
        float local = span > 0 ? (p - begin) / span : 1;
        // The ease shapes each leg by itself rather than the whole shake.
        float e = evaluateEase(ease, local, overshoot, period);
        Vec3 from = i == 0 ? Vec3{} : m_points[i - 1];
        Vec3 offset = from + (m_points[i] - from) * e;
        // Values are written as origin plus offset, so whatever else moves this transform
        // meanwhile is overwritten, z included.
        if (rotation) transform->setLocalRotationZ(m_origin.x + offset.x);
        else transform->setLocalPosition(Vec3(m_origin.x + offset.x, m_origin.y + offset.y, m_origin.z));
    }

    void showStart() override {
        // m_origin is set by startup, so this has a meaning only after it has run.
        if (rotation) transform->setLocalRotationZ(m_origin.x);
        else transform->setLocalPosition(m_origin);
    }

private:
    Vec3 m_origin;
    std::vector<Vec3> m_points;
    std::vector<float> m_ends; // end of each leg, as a fraction of the duration
};

Tween shake(Transform& t, float duration, Vec3 strength, int vibrato, float randomness, bool snapping,
            bool fadeOut, bool rotationShake) {
    auto node = std::make_shared<ShakeNode>();
    node->transform = &t;
    node->rotation = rotationShake;
    node->strength = strength;
    // A negative vibrato becomes 0, which still gives the two legs that startup insists on.
    node->vibrato = std::max(vibrato, 0);
    // 180 to either side already covers the whole circle.
    node->randomness = std::clamp(randomness, 0.0f, 180.0f);
    node->snapping = snapping;
    node->fadeOut = fadeOut;
    node->duration = std::max(duration, 0.0f);
    node->targets = {targetOf(t)};
    TweenSystem::add(node);
    return Tween::adopt(node);
}

// A tween that only waits and completes.
class WaitNode : public TweenNode {
protected:
    // Nothing is shown; the node exists for its duration and its completion callback.
    void renderLoop(int, float, float, bool) override {}
};

} // namespace

Tween Tween::move(Transform& t, Vec3 world, float duration) {
    return wholeVector(t, &Transform::position, &Transform::setPosition, world, duration);
}
Tween Tween::moveX(Transform& t, float x, float duration) {
    return axis(t, &Transform::position, &Transform::setPosition, 0, x, duration);
}
Tween Tween::moveY(Transform& t, float y, float duration) {
    return axis(t, &Transform::position, &Transform::setPosition, 1, y, duration);
}
Tween Tween::localMove(Transform& t, Vec3 local, float duration) {
    return wholeVector(t, &Transform::localPosition, &Transform::setLocalPosition, local, duration);
}
Tween Tween::localMoveX(Transform& t, float x, float duration) {
    return axis(t, &Transform::localPosition, &Transform::setLocalPosition, 0, x, duration);
}
Tween Tween::localMoveY(Transform& t, float y, float duration) {
    return axis(t, &Transform::localPosition, &Transform::setLocalPosition, 1, y, duration);
}
Tween Tween::localMoveZ(Transform& t, float z, float duration) {
    return axis(t, &Transform::localPosition, &Transform::setLocalPosition, 2, z, duration);
}

Tween Tween::localMoveBy(Transform& t, Vec3 offset, float duration) {
    Tween tween = localMove(t, offset, duration);
    // The offset sits in the place of the end value, and this flag is all that tells the tween
    // apart from a plain localMove. The cast relies on localMove making a value tween of Vec3.
    static_cast<ValueTweenNode<Vec3>*>(tween.node().get())->blendable = true;
    return tween;
}

Tween Tween::scale(Transform& t, Vec3 s, float duration) {
    return wholeVector(t, &Transform::localScale, &Transform::setLocalScale, s, duration);
}
Tween Tween::scale(Transform& t, float uniform, float duration) {
    // The depth scale is set along with x and y.
    return scale(t, Vec3(uniform, uniform, uniform), duration);
}
Tween Tween::scaleX(Transform& t, float x, float duration) {
    return axis(t, &Transform::localScale, &Transform::setLocalScale, 0, x, duration);
}
Tween Tween::scaleY(Transform& t, float y, float duration) {
    return axis(t, &Transform::localScale, &Transform::setLocalScale, 1, y, duration);
}
Tween Tween::scaleZ(Transform& t, float z, float duration) {
    return axis(t, &Transform::localScale, &Transform::setLocalScale, 2, z, duration);
}

Tween Tween::rotateZ(Transform& t, float degrees, float duration, RotateMode mode) {
    // The world angle is the sum of the angles up the chain, so each step subtracts the parent's
    // current one before writing.
    return rotation(t, degrees, duration, mode, false);
}

Tween Tween::localRotateZ(Transform& t, float degrees, float duration, RotateMode mode) {
    return rotation(t, degrees, duration, mode, true);
}

Tween Tween::shakePosition(Transform& t, float duration, Vec3 strength, int vibrato, float randomness,
                           bool snapping, bool fadeOut) {
    return shake(t, duration, strength, vibrato, randomness, snapping, fadeOut, false);
}

Tween Tween::shakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                           bool snapping, bool fadeOut) {
    return shake(t, duration, Vec3(strength, strength, strength), vibrato, randomness, snapping, fadeOut, false);
}

Tween Tween::shakeRotation(Transform& t, float duration, float degrees, int vibrato, float randomness,
                           bool fadeOut) {
    // The angle travels in strength.x. Snapping is off, so the angles are not rounded.
    return shake(t, duration, Vec3(degrees, 0, 0), vibrato, randomness, false, fadeOut, true);
}

Tween Tween::to(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    // The target list is empty, so nothing here ties the tween to what the functions capture; the
    // caller must see that it lives long enough.
    return makeValueTween<float>(std::move(get), std::move(set), end, duration, {});
}

Tween Tween::to(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
    return makeValueTween<Vec3>(std::move(get), std::move(set), end, duration, {});
}

Tween Tween::to(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    return makeValueTween<Color>(std::move(get), std::move(set), end, duration, {});
}

Tween Tween::delayedCall(float delay, std::function<void()> fn) {
    auto node = std::make_shared<WaitNode>();
    // A negative delay counts as none.
    node->duration = std::max(delay, 0.0f);
    node->ease = Ease::Linear;
    // fn takes the node's onComplete slot, so it is called as the completion of the wait.
    node->onComplete = std::move(fn);
    TweenSystem::add(node);
    return adopt(node);
}

} // namespace engine
