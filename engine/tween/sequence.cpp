/*
 * Builds a timeline by placing tweens and callbacks at times inside one SequenceNode, which is
 * registered with the tween system on construction and so plays like another tween. Each call that
 * adds a tween passes through adoptable first; a refused tween is logged and left as it was, and
 * the chain goes on. The settings forward to Tween and return the sequence, so that append and its
 * kin can still follow them.
 */
#include "engine/tween/sequence.h"

#include "engine/log.h"
#include "engine/tween/tween_node.h"

namespace engine {

Sequence::Sequence() : Tween(std::make_shared<SequenceNode>()) { TweenSystem::add(m_node); }

// The cast holds because the constructor makes the node a SequenceNode. m_node must not be null,
// so callers test it first.
SequenceNode& Sequence::seq() const { return static_cast<SequenceNode&>(*m_node); }

bool Sequence::adoptable(const Tween& tween) const {
    const std::shared_ptr<TweenNode>& n = tween.node();
    if (!m_node || m_node->finished) {
        Log::warning("tween: cannot add to a sequence that has ended");
        return false;
    }
    if (!n || n->finished) {
        Log::warning("tween: cannot add an ended or empty tween to a sequence");
        return false;
    }
    // A tween that has already advanced has its own progress, and one with a parent has its place
    // on another timeline, so only fresh, free tweens are taken.
    if (n->parent || n->advanced) {
        Log::warning("tween: a tween that already runs or sits in a sequence cannot be added to another");
        return false;
    }
    // Walks from this sequence up through those that hold it, since adding an outer sequence to an
    // inner one would close a loop just as adding it to itself would.
    for (const TweenNode* p = m_node.get(); p; p = p->parent)
        if (p == n.get()) {
            Log::warning("tween: a sequence cannot contain itself");
            return false;
        }
    return true;
}

Sequence& Sequence::append(const Tween& tween) {
    // The current duration is the end of the timeline, so a second tween after one of 0.24 s
    // starts at 0.24; a join after it starts at 0.24 too.
    if (adoptable(tween)) seq().insert(seq().duration, tween.node());
    return *this;
}

Sequence& Sequence::join(const Tween& tween) {
    if (adoptable(tween)) seq().insert(seq().lastInsert, tween.node());
    return *this;
}

Sequence& Sequence::insert(float at, const Tween& tween) {
    if (adoptable(tween)) seq().insert(at, tween.node());
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    // A pause is only a later end. Zero or negative seconds, or an ended sequence, change nothing
    // and log nothing.
    if (m_node && !m_node->finished && seconds > 0) seq().grow(seq().duration + seconds);
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn) {
    if (m_node && !m_node->finished) seq().insertCallback(seq().duration, std::move(fn));
    return *this;
}

Sequence& Sequence::insertCallback(float at, std::function<void()> fn) {
    if (m_node && !m_node->finished) seq().insertCallback(at, std::move(fn));
    return *this;
}

Sequence& Sequence::setEase(Ease ease, float overshoot, float period) {
    Tween::setEase(ease, overshoot, period);
    return *this;
}
Sequence& Sequence::setDelay(float seconds) {
    Tween::setDelay(seconds);
    return *this;
}
Sequence& Sequence::setLoops(int loops, LoopType type) {
    Tween::setLoops(loops, type);
    return *this;
}
Sequence& Sequence::setUnscaled(bool unscaled) {
    Tween::setUnscaled(unscaled);
    return *this;
}
Sequence& Sequence::setTarget(Transform& target) {
    Tween::setTarget(target);
    return *this;
}
Sequence& Sequence::setTarget(Component& target) {
    Tween::setTarget(target);
    return *this;
}
Sequence& Sequence::setLink(const Object& owner) {
    Tween::setLink(owner);
    return *this;
}
Sequence& Sequence::onComplete(std::function<void()> fn) {
    Tween::onComplete(std::move(fn));
    return *this;
}
Sequence& Sequence::onStepComplete(std::function<void()> fn) {
    Tween::onStepComplete(std::move(fn));
    return *this;
}
Sequence& Sequence::onUpdate(std::function<void()> fn) {
    Tween::onUpdate(std::move(fn));
    return *this;
}
Sequence& Sequence::onKill(std::function<void()> fn) {
    Tween::onKill(std::move(fn));
    return *this;
}

} // namespace engine
