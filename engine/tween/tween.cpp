/*
 * Keeps the running tweens, feeds them frame time and carries out what the Tween handles ask. A
 * new node waits in `added` until the next update(), which moves it to `active`, passes its
 * clamped time to goTo() and calls finish() at the end or when a target has died. Killing just
 * marks a node finished, and update() drops it from the lists at its end, so code that walks them
 * tests the flag. Callers go through sync() first, because an engine reset makes the shared lists
 * stale.
 */
#include "engine/tween/tween.h"

#include <algorithm>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/tween/tween_node.h"

namespace engine {
namespace {

struct TweenWorld {
    std::vector<std::shared_ptr<TweenNode>> active;
    std::vector<std::shared_ptr<TweenNode>> added; // made since the last update began
    int hook = 0;
    std::uint64_t generation = 0;
    bool installed = false;
};

TweenWorld& world() {
    static TweenWorld w;
    return w;
}

// After a reset the old hook is gone and the old tweens belong to a dead world.
void sync() {
    TweenWorld& w = world();
    if (w.installed && w.generation == Engine::generation()) return;
    if (w.installed) {
        // Handles may still hold these nodes, so the flag is what tells them the tween is over.
        // finish() is not used, so no completion or kill callback runs for a reset.
        for (auto& n : w.active) n->finished = true;
        for (auto& n : w.added) n->finished = true;
        w.active.clear();
        w.added.clear();
    }
    w.generation = Engine::generation();
    w.hook = Engine::addHook(FramePhase::Animate, [] { TweenSystem::update(); });
    w.installed = true;
}

// A node inserted into a sequence has a parent and is moved by it, so it must not also be fed time
// from the lists.
bool isTopLevelLive(const TweenNode& n) { return !n.finished && !n.parent; }

int killWhere(const void* key, bool complete) {
    int count = 0;
    // live() returns a copy, so callbacks run by kill() may add or kill tweens during the walk.
    // The second test skips a node that an earlier callback has finished.
    for (auto& n : TweenSystem::live()) {
        if (!n->hasTarget(key) || n->finished) continue;
        Tween::adopt(n).kill(complete);
        ++count;
    }
    return count;
}

bool tweening(const void* key) {
    for (auto& n : TweenSystem::live())
        if (n->hasTarget(key) && !n->anyTargetDead()) return true;
    return false;
}

} // namespace

TweenTarget targetOf(Transform& t) { return TweenTarget{&t, t.gameObject().lifeline()}; }
TweenTarget targetOf(Component& c) { return TweenTarget{&c, c.lifeline()}; }
// The null key never matches in hasTarget(), so a link ends the tween with its object but is not
// found by kill or isTweening.
TweenTarget linkOf(const Object& o) { return TweenTarget{nullptr, o.lifeline()}; }

void TweenSystem::install() { sync(); }

void TweenSystem::add(std::shared_ptr<TweenNode> node) {
    sync();
    world().added.push_back(std::move(node));
}

std::vector<std::shared_ptr<TweenNode>> TweenSystem::live() {
    sync();
    std::vector<std::shared_ptr<TweenNode>> out;
    for (auto& n : world().active)
        if (isTopLevelLive(*n)) out.push_back(n);
    for (auto& n : world().added)
        if (isTopLevelLive(*n)) out.push_back(n);
    return out;
}

void TweenSystem::finish(const std::shared_ptr<TweenNode>& node, bool complete) {
    if (node->finished) return;
    // Set before the callbacks, so one that kills this same tween returns at the test above and
    // nothing runs twice.
    node->finished = true;
    // Moved out so that captures, perhaps a handle to this very tween, are released when this call
    // returns instead of keeping the node alive. A moved-from std::function is unspecified, hence
    // the explicit nullptr.
    auto onComplete = std::move(node->onComplete);
    auto onKill = std::move(node->onKill);
    node->onComplete = nullptr;
    node->onKill = nullptr;
    if (complete && onComplete) onComplete();
    if (onKill) onKill();
}

void TweenSystem::update() {
    sync();
    TweenWorld& w = world();
    for (auto& n : w.added) w.active.push_back(std::move(n));
    w.added.clear();
    const float dt = Time::deltaTime();
    const float udt = Time::unscaledDeltaTime();
    const std::uint64_t generation = w.generation;
    // Tweens made by callbacks go to `added` and first move next frame.
    const std::size_t n = w.active.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Own reference: a callback may reset the engine, and the next sync() then clears
        // `active`.
        std::shared_ptr<TweenNode> node = w.active[i];
        if (!isTopLevelLive(*node)) continue;
        if (node->anyTargetDead()) {
            finish(node, false);
            continue;
        }
        if (node->paused) continue;
        // Left unclamped so that no time is lost if the end moves. A 1 s sequence fed 1.1 s is
        // shown at 1.0; if a callback grows it to 1.5 s, it plays on and the next 0.1 s frame
        // renders 1.0 to 1.2.
        node->elapsed += node->unscaled ? udt : dt;
        node->goTo(std::min(node->elapsed, node->fullLength()));
        if (generation != Engine::generation()) return; // a callback reset the engine
        if (node->finished) continue;
        if (node->anyTargetDead()) {
            finish(node, false);
            continue;
        }
        // The end may have moved: callbacks can grow a running sequence.
        if (!node->endless() && node->elapsed >= node->fullLength()) finish(node, true);
        if (generation != Engine::generation()) return;
    }
    std::erase_if(w.active, [](const std::shared_ptr<TweenNode>& x) { return !isTopLevelLive(*x); });
}

// Handles.

Tween Tween::adopt(std::shared_ptr<TweenNode> node) { return Tween(std::move(node)); }

Tween& Tween::setEase(Ease ease, float overshoot, float period) {
    if (m_node) {
        m_node->ease = ease;
        m_node->overshoot = overshoot;
        m_node->period = period;
    }
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    if (m_node) m_node->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::setLoops(int loops, LoopType type) {
    if (m_node) {
        // Any negative count means endless, and 0 becomes 1.
        m_node->loops = loops < 0 ? -1 : std::max(loops, 1);
        m_node->loopType = type;
    }
    return *this;
}

Tween& Tween::setUnscaled(bool unscaled) {
    if (m_node) m_node->unscaled = unscaled;
    return *this;
}

Tween& Tween::setRelative(bool relative) {
    if (!m_node) return *this;
    if (auto* f = dynamic_cast<ValueTweenNode<float>*>(m_node.get())) f->relative = relative;
    else if (auto* v2 = dynamic_cast<ValueTweenNode<Vec2>*>(m_node.get())) v2->relative = relative;
    else if (auto* v = dynamic_cast<ValueTweenNode<Vec3>*>(m_node.get())) v->relative = relative;
    else if (auto* c = dynamic_cast<ValueTweenNode<Color>*>(m_node.get())) c->relative = relative;
    return *this;
}

Tween& Tween::setTarget(Transform& target) {
    if (m_node) m_node->targets.push_back(targetOf(target));
    return *this;
}

Tween& Tween::setTarget(Component& target) {
    if (m_node) m_node->targets.push_back(targetOf(target));
    return *this;
}

Tween& Tween::setLink(const Object& owner) {
    if (m_node) m_node->targets.push_back(linkOf(owner));
    return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
    if (m_node) m_node->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::onStepComplete(std::function<void()> fn) {
    if (m_node) m_node->onStepComplete = std::move(fn);
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> fn) {
    if (m_node) m_node->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::onKill(std::function<void()> fn) {
    if (m_node) m_node->onKill = std::move(fn);
    return *this;
}

void Tween::kill(bool complete) {
    if (!m_node || m_node->finished) return;
    if (m_node->parent) {
        Log::warning("tween: a tween inside a sequence is killed with its sequence");
        return;
    }
    // The callbacks may overwrite or destroy this handle, so a local reference keeps the node
    // until finish() returns.
    std::shared_ptr<TweenNode> keep = m_node;
    if (keep->anyTargetDead()) complete = false;
    if (complete) keep->jumpToEnd();
    // The jump runs setters, and one of them may have destroyed a target; then the tween ends
    // without completing.
    if (keep->anyTargetDead()) complete = false;
    TweenSystem::finish(keep, complete);
}

void Tween::pause() {
    if (m_node) m_node->paused = true;
}

void Tween::play() {
    if (m_node) m_node->paused = false;
}

bool Tween::isActive() const {
    if (!m_node) return false;
    sync(); // a reset since the tween was made ends it
    const TweenNode* root = m_node.get();
    while (root->parent) root = root->parent;
    return !m_node->finished && !root->finished;
}

bool Tween::isPlaying() const { return isActive() && !m_node->paused; }
float Tween::duration() const { return m_node ? m_node->duration : 0; }
float Tween::fullDuration() const { return m_node ? m_node->fullLength() : 0; }
float Tween::elapsed() const {
    if (!m_node) return 0;
    // update() feeds `elapsed` to top-level nodes, so a nested one reports the position its
    // sequence gave it. At top level the result can exceed fullDuration().
    return m_node->parent ? m_node->position : m_node->elapsed;
}

bool Tween::isTweening(const Transform& target) { return tweening(&target); }
bool Tween::isTweening(const Component& target) { return tweening(&target); }
bool Tween::isTweening(const GameObject& target) { return tweening(&target.transform()); }
int Tween::killTweensOf(const Transform& target, bool complete) { return killWhere(&target, complete); }
int Tween::killTweensOf(const Component& target, bool complete) { return killWhere(&target, complete); }
int Tween::killTweensOf(const GameObject& target, bool complete) {
    return killWhere(&target.transform(), complete);
}

int Tween::killAll(bool complete) {
    int count = 0;
    // Tweens made by the callbacks of this loop are not in the copy and survive.
    for (auto& n : TweenSystem::live()) {
        if (n->finished) continue;
        adopt(n).kill(complete);
        ++count;
    }
    return count;
}

std::size_t Tween::activeCount() { return TweenSystem::live().size(); }

} // namespace engine
