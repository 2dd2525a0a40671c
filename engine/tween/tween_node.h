#pragma once
// The inside of the tween facility: one timeline node per tween or sequence.
// Game code uses the handles of tween.h and sequence.h; this header is for the
// facility's own files.
//
// A node's timeline runs from 0 to delay + duration * loops. goTo(t) moves the
// node to t, capturing its start values the first time it passes its delay,
// and renders every loop it crosses, so a long frame never skips a loop end
// or a sequence callback.
#include <functional>
#include <memory>
#include <vector>

#include "engine/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {

class SequenceNode;

// What a tween animates (or is linked to): a key for kill/isTweening and the
// lifeline of the object whose death ends the tween.
struct TweenTarget {
    const void* key = nullptr;
    std::shared_ptr<Lifeline> life;
    bool dead() const { return !life || !life->target; }
};

class TweenNode : public std::enable_shared_from_this<TweenNode> {
public:
    virtual ~TweenNode() = default;

    float duration = 0;
    float delay = 0;
    int loops = 1; // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = kDefaultOvershoot;
    float period = 0;
    bool unscaled = false;
    bool paused = false;
    std::vector<TweenTarget> targets; // keyed targets and plain links
    std::function<void()> onComplete, onStepComplete, onUpdate, onKill;

    SequenceNode* parent = nullptr;
    bool started = false;  // start values captured
    bool finished = false; // completed or killed: nothing more happens
    bool advanced = false; // has moved at least once (too late to nest it)
    float position = 0;    // on its own timeline
    float elapsed = 0;     // top level only: time fed so far, unclamped

    float fullLength() const;
    bool endless() const { return loops < 0; }

    // A target of this node or of a nested one died.
    virtual bool anyTargetDead() const;
    virtual bool hasTarget(const void* key) const;

    void goTo(float t);
    // Back to the start pose without callbacks (a parent's restart loop).
    void rewind();
    // Shows the end pose (of the current loop when endless), without callbacks.
    void jumpToEnd();
    // The top-level tween this node belongs to was killed or lost a target.
    bool halted() const;

protected:
    virtual void startup() {}
    // Shows one loop between two of its play positions (0..duration, in time
    // order; yoyo mirroring is the node's business). begin: this is the first
    // render of that loop.
    virtual void renderLoop(int loop, float from, float to, bool begin) = 0;
    // A new loop of a restart-looping node starts (sequences rewind children).
    virtual void loopRestarted() {}
    // Shows the start pose (loop 0, position 0).
    virtual void showStart() {}
    bool mirrored(int loop) const { return loopType == LoopType::Yoyo && (loop % 2) == 1; }
    float progress(int loop, float pos) const; // eased 0..1 of a loop position
    // Callbacks are held back while rewinding or jumping.
    bool silent() const;

    int m_loopsBegun = -1; // last loop whose start was rendered
    int m_silent = 0;
    bool m_completedNested = false;
};

// A tween of one value through a getter and a setter. Blendable tweens add
// their change to the current value instead of setting it, so several of them
// (and other moves) combine.
template <class T>
class ValueTweenNode : public TweenNode {
public:
    std::function<T()> get;
    std::function<void(T)> set;
    T endValue{};
    bool relative = false;
    bool blendable = false;
    // Adjusts start and end when the tween starts (rotation modes).
    std::function<void(T& start, T& end)> prepare;

    T startValue{};
    T change{};

protected:
    void startup() override;
    void renderLoop(int loop, float from, float to, bool begin) override;
    void showStart() override;

private:
    T m_applied{}; // what a blendable tween has added so far
};

class SequenceNode : public TweenNode {
public:
    struct Item {
        float start = 0;
        std::shared_ptr<TweenNode> tween; // null for a callback
        std::function<void()> callback;
        std::uint64_t firedIn = 0; // serial of the loop pass it last fired in
        float end() const { return tween ? start + tween->fullLength() : start; }
    };

    SequenceNode() { ease = Ease::Linear; }
    void insert(float at, std::shared_ptr<TweenNode> tween);
    void insertCallback(float at, std::function<void()> fn);
    void grow(float to);
    float lastInsert = 0;

    bool anyTargetDead() const override;
    bool hasTarget(const void* key) const override;

protected:
    void renderLoop(int loop, float from, float to, bool begin) override;
    void loopRestarted() override;
    void showStart() override;

private:
    float eased(float pos) const;
    void sweep(float a, float b, bool inclusiveStart);
    std::vector<std::size_t> order() const;

    std::vector<Item> m_items;
    std::uint64_t m_pass = 0;
};

} // namespace engine

namespace engine {

class Transform;
class Component;

// The running tweens and their frame hook. The hook is installed on first use
// and again after Engine::reset() (which clears hooks and drops every tween).
class TweenSystem {
public:
    // Starts a new top-level node: it first moves in the next Animate phase.
    static void add(std::shared_ptr<TweenNode> node);
    static void install();
    static void update();
    static void finish(const std::shared_ptr<TweenNode>& node, bool complete);
    static std::vector<std::shared_ptr<TweenNode>> live();
};

TweenTarget targetOf(Transform& t);
TweenTarget targetOf(Component& c);
TweenTarget linkOf(const Object& o);

// A started tween of one value.
template <class T>
Tween makeValueTween(std::function<T()> get, std::function<void(T)> set, T end, float duration,
                     std::vector<TweenTarget> targets) {
    auto node = std::make_shared<ValueTweenNode<T>>();
    node->get = std::move(get);
    node->set = std::move(set);
    node->endValue = end;
    node->duration = duration < 0 ? 0 : duration;
    node->targets = std::move(targets);
    TweenSystem::add(node);
    return Tween::adopt(node);
}

} // namespace engine
