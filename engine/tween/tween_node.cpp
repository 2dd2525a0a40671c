/*
 * Moves timeline nodes and shows the pose at each position. goTo() clamps the time, captures start
 * values once the delay has passed and splits the move into loops for renderLoop(); a value node
 * turns a loop into a setter call, a sequence into a sweep that calls goTo() on its children.
 * Getters, setters and callbacks can kill the tween or destroy its target, so halted() is asked
 * again before going on. Silence is looked up through the parent chain, so a silent sequence also
 * quiets its children.
 */
#include "engine/tween/tween_node.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <numeric>

#include "engine/log.h"
#include "engine/math.h"

namespace engine {
namespace {

// Arithmetic on the value types a tween can animate.
inline float tAdd(float a, float b) { return a + b; }
inline float tSub(float a, float b) { return a - b; }
inline float tScale(float a, float s) { return a * s; }
inline Vec2 tAdd(Vec2 a, Vec2 b) { return a + b; }
inline Vec2 tSub(Vec2 a, Vec2 b) { return a - b; }
inline Vec2 tScale(Vec2 a, float s) { return a * s; }
inline Vec3 tAdd(Vec3 a, Vec3 b) { return a + b; }
inline Vec3 tSub(Vec3 a, Vec3 b) { return a - b; }
inline Vec3 tScale(Vec3 a, float s) { return a * s; }
inline Color tAdd(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline Color tSub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline Color tScale(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
template <class T>
T tZero() {
    if constexpr (std::is_same_v<T, Color>) return Color{0, 0, 0, 0};
    else return T{};
}

// More loops than this in one step are not rendered one by one.
constexpr int kMaxLoopsPerStep = 100;

// Runs a copy: the callback may replace itself or kill its tween.
void call(const std::function<void()>& fn) {
    if (!fn) return;
    auto copy = fn;
    copy();
}

} // namespace

float TweenNode::fullLength() const {
    // Loops of zero length add nothing, so even an endless node has a finite length here.
    // Otherwise delay 0.5, duration 1 and 3 loops give 3.5.
    if (duration <= 0) return delay;
    if (loops < 0) return std::numeric_limits<float>::infinity();
    return delay + duration * static_cast<float>(std::max(loops, 1));
}

bool TweenNode::anyTargetDead() const {
    for (auto& t : targets)
        if (t.dead()) return true;
    return false;
}

bool TweenNode::hasTarget(const void* key) const {
    if (!key) return false;
    for (auto& t : targets)
        if (t.key == key) return true;
    return false;
}

bool TweenNode::silent() const {
    for (const TweenNode* n = this; n; n = n->parent)
        if (n->m_silent > 0) return true;
    return false;
}

bool TweenNode::halted() const {
    const TweenNode* root = this;
    while (root->parent) root = root->parent;
    return root->finished || root->anyTargetDead();
}

float TweenNode::progress(int loop, float pos) const {
    if (duration <= 0) return mirrored(loop) ? 0.0f : 1.0f;
    // Backwards loops mirror the time before easing: with duration 2, position 0.5 of loop 1 is
    // evaluated at 1.5 / 2 = 0.75.
    float p = mirrored(loop) ? duration - pos : pos;
    return evaluateEase(ease, p / duration, overshoot, period);
}

void TweenNode::goTo(float t) {
    if (finished || halted()) return;
    float full = fullLength();
    t = std::clamp(t, 0.0f, full);
    float prev = position;
    position = t;
    advanced = true;
    if (!started) {
        if (t < delay) return;
        started = true;
        startup();
        if (halted()) return;
    }
    float a = std::max(prev - delay, 0.0f);
    float b = std::max(t - delay, 0.0f);

    if (duration <= 0) {
        // Zero length: the end pose at once; a sequence of callbacks runs them.
        bool begin = m_loopsBegun < 0;
        m_loopsBegun = 0;
        renderLoop(0, 0, 0, begin);
        if (begin && !halted() && !silent()) call(onStepComplete);
    } else {
        const int lastLoop = loops < 0 ? INT_MAX / 2 : std::max(loops, 1) - 1;
        // Finds the loop and the position in it. With duration 2 and 3 loops, 3 gives loop 1 at 1,
        // 2 gives loop 0 at 2, and 6 or more gives loop 2 at 2.
        auto locate = [&](float x) -> std::pair<int, float> {
            if (loops >= 0 && x >= duration * static_cast<float>(lastLoop + 1)) return {lastLoop, duration};
            double q = std::floor(static_cast<double>(x) / duration);
            int loop = static_cast<int>(std::min(q, static_cast<double>(lastLoop)));
            float p = x - static_cast<float>(loop) * duration;
            if (loop > 0 && p <= 0) {
                // A loop boundary counts as the end of the loop before it.
                --loop;
                p = duration;
            }
            return {loop, std::clamp(p, 0.0f, duration)};
        };
        auto [l0, p0] = locate(a);
        auto [l1, p1] = locate(b);
        if (b >= a) {
            for (int loop = l0; loop <= l1; ++loop) {
                // Renders the first two and last two loops of a very long step. A step from loop 0
                // to loop 200 shows 0, 1, 199 and 200; step callbacks of the loops between are
                // dropped.
                if (l1 - l0 > kMaxLoopsPerStep && loop > l0 + 1 && loop < l1 - 1) loop = l1 - 1;
                float from = loop == l0 ? p0 : 0;
                float to = loop == l1 ? p1 : duration;
                bool begin = m_loopsBegun < loop;
                if (begin) {
                    if (loop > 0 && loopType != LoopType::Yoyo) loopRestarted();
                    m_loopsBegun = loop;
                    if (halted()) return;
                }
                renderLoop(loop, from, to, begin);
                if (halted()) return;
                // A step that stopped exactly on a loop end resumes there with `from` equal to
                // duration, so the same end is not reported twice.
                if (to >= duration && from < duration && !silent()) {
                    call(onStepComplete);
                    if (halted()) return;
                }
            }
        } else {
            for (int loop = l0; loop >= l1; --loop) {
                float from = loop == l0 ? p0 : duration;
                float to = loop == l1 ? p1 : 0;
                renderLoop(loop, from, to, false);
                if (halted()) return;
            }
            m_loopsBegun = std::min(m_loopsBegun, l1);
        }
    }

    if (parent) {
        // Nested: complete each time the parent plays through the end.
        if (t >= full && !m_completedNested) {
            // finish() completes top-level nodes, so nested ones do it here. The flag holds until
            // the node moves back before its end or is rewound.
            m_completedNested = true;
            if (!silent()) call(onComplete);
        } else if (t < full) {
            m_completedNested = false;
        }
    }
    if (!silent() && !halted()) call(onUpdate);
}

void TweenNode::rewind() {
    // Without captured start values there is no start pose to show. `started` stays set, so the
    // replay uses the same start values.
    if (started) {
        ++m_silent;
        showStart();
        --m_silent;
    }
    position = 0;
    m_loopsBegun = -1;
    m_completedNested = false;
}

void TweenNode::jumpToEnd() {
    ++m_silent;
    float target = fullLength();
    if (endless() && duration > 0) {
        // The end of the loop playing now.
        float inLoops = std::max(position - delay, 0.0f);
        float loop = std::floor(inLoops / duration);
        // Exactly on a boundary, the loop just ended is the current one. With duration 2 and no
        // delay, position 5 jumps to 6, but position 4 stays at 4.
        if (inLoops > 0 && inLoops - loop * duration <= 0) loop -= 1;
        target = delay + (loop + 1) * duration;
        // An endless timeline has no end to clamp to: play up to that point.
        int save = loops;
        loops = static_cast<int>(loop) + 1;
        goTo(target);
        loops = save;
    } else {
        goTo(target);
    }
    --m_silent;
}

template <class T>
void ValueTweenNode<T>::startup() {
    startValue = get ? get() : T{};
    T end = relative || blendable ? tAdd(startValue, endValue) : endValue;
    if (prepare) prepare(startValue, end);
    change = tSub(end, startValue);
    m_applied = tZero<T>();
}

template <class T>
void ValueTweenNode<T>::renderLoop(int loop, float, float to, bool) {
    float e = progress(loop, to);
    T offset = tScale(change, e);
    // Adds one whole change per finished loop: change 10, eased halfway through loop 2, gives 5 +
    // 20 = 25.
    if (loopType == LoopType::Incremental) offset = tAdd(offset, tScale(change, static_cast<float>(loop)));
    if (!set) return;
    // Applies just the difference since the last render, so other moves survive: with 3 applied, a
    // new offset of 5 and a current value of 103, it sets 105.
    if (blendable) {
        T now = get ? get() : T{};
        set(tAdd(now, tSub(offset, m_applied)));
        m_applied = offset;
    } else {
        set(tAdd(startValue, offset));
    }
}

template <class T>
void ValueTweenNode<T>::showStart() {
    renderLoop(0, 0, 0, false);
}

// The template bodies are in this file, so a new value type needs a line here, its own arithmetic
// overloads above and a branch in Tween::setRelative().
template class ValueTweenNode<float>;
template class ValueTweenNode<Vec2>;
template class ValueTweenNode<Vec3>;
template class ValueTweenNode<Color>;

// Sequences.

void SequenceNode::insert(float at, std::shared_ptr<TweenNode> tween) {
    at = std::max(at, 0.0f);
    if (tween->endless()) {
        Log::warning("tween: an endless tween inside a sequence plays once");
        tween->loops = 1;
    }
    tween->parent = this;
    Item item;
    item.start = at;
    item.tween = std::move(tween);
    grow(item.end());
    m_items.push_back(std::move(item));
    lastInsert = at;
}

void SequenceNode::insertCallback(float at, std::function<void()> fn) {
    Item item;
    item.start = std::max(at, 0.0f);
    item.callback = std::move(fn);
    grow(item.start);
    m_items.push_back(std::move(item));
}

void SequenceNode::grow(float to) { duration = std::max(duration, to); }

bool SequenceNode::anyTargetDead() const {
    if (TweenNode::anyTargetDead()) return true;
    for (auto& it : m_items)
        if (it.tween && it.tween->anyTargetDead()) return true;
    return false;
}

bool SequenceNode::hasTarget(const void* key) const {
    if (TweenNode::hasTarget(key)) return true;
    for (auto& it : m_items)
        if (it.tween && it.tween->hasTarget(key)) return true;
    return false;
}

float SequenceNode::eased(float pos) const {
    if (ease == Ease::Linear || duration <= 0) return pos;
    return evaluateEase(ease, pos / duration, overshoot, period) * duration;
}

std::vector<std::size_t> SequenceNode::order() const {
    std::vector<std::size_t> idx(m_items.size());
    std::iota(idx.begin(), idx.end(), std::size_t{0});
    std::stable_sort(idx.begin(), idx.end(), [this](std::size_t x, std::size_t y) {
        return m_items[x].start < m_items[y].start;
    });
    return idx;
}

void SequenceNode::renderLoop(int loop, float from, float to, bool begin) {
    // Raised before the sweep, so callbacks may fire once more in the new loop; 0 is left to mean
    // never fired.
    if (begin) ++m_pass;
    float a = mirrored(loop) ? duration - from : from;
    float b = mirrored(loop) ? duration - to : to;
    sweep(eased(a), eased(b), begin);
}

void SequenceNode::sweep(float a, float b, bool inclusiveStart) {
    // Items added by callbacks during this sweep wait for the next one.
    const std::vector<std::size_t> idx = order();
    const bool forward = b >= a;
    const std::size_t n = idx.size();
    for (std::size_t k = 0; k < n; ++k) {
        if (halted()) return;
        std::size_t i = forward ? idx[k] : idx[n - 1 - k];
        float s = m_items[i].start;
        if (!m_items[i].tween) {
            // The start is excluded and the end included, so a callback at 0.5 fires in the step 0
            // to 0.5 and not again in 0.5 to 1. The first render of a loop includes its start, or
            // a callback at 0 would be missed.
            bool passed = forward ? ((s > a || (inclusiveStart && s >= a)) && s <= b)
                                  : ((s < a || (inclusiveStart && s <= a)) && s >= b);
            if (!passed || m_items[i].firedIn == m_pass) continue;
            // Marked even when silent. An ease that swings back over the item does not fire it
            // again in the same loop.
            m_items[i].firedIn = m_pass;
            if (silent()) continue;
            auto fn = m_items[i].callback; // the callback may grow m_items
            if (fn) fn();
            continue;
        }
        std::shared_ptr<TweenNode> child = m_items[i].tween;
        float e = m_items[i].end();
        if (forward) {
            // Children that ended before this step are left alone, so they do not overwrite a
            // later tween of the same value.
            if (b < s || a > e) continue;
        } else {
            if (a < s || b > e || !child->started) continue;
        }
        // Time on the child's own timeline: one starting at 1 with length 2 gets 2 when the sweep
        // reaches 4, so a long step still lands it on its end.
        child->goTo(std::clamp(b - s, 0.0f, child->fullLength()));
    }
}

void SequenceNode::showStart() {
    // Backwards, so the earliest item's start value is what stays.
    const std::vector<std::size_t> idx = order();
    for (auto it = idx.rbegin(); it != idx.rend(); ++it) {
        auto& child = m_items[*it].tween;
        if (child && child->started) child->rewind();
    }
}

// The children go back to their start poses, so the next loop plays them through again and their
// callbacks can fire again.
void SequenceNode::loopRestarted() { showStart(); }

} // namespace engine
