/*
 * Keeps a current entry per numbered track and turns its progress into Start, Complete and End
 * events. setAnimation replaces what a track plays, addAnimation links followers behind it through
 * m_next, and update moves the tracks before it delivers events. Events collect in m_pending as
 * they happen and drain hands them out in that order. Callbacks may call back into the state: a
 * nested drain returns at once, and the running one delivers what they queued.
 */
#include "engine/skeleton/animation_state.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace engine {
// A looping entry wraps: 2.5 seconds into a 1 second animation gives 0.5, where a non-looping one
// stays at 1. The first test also keeps fmod from dividing by zero.
float TrackEntry::animationTime() const {
    if (m_duration <= 0) return 0;
    if (m_loop) return std::fmod(m_trackTime, m_duration);
    return std::min(m_trackTime, m_duration);
}

AnimationState::AnimationState(const AnimationState& other)
    : m_data(other.m_data), m_timeScale(other.m_timeScale) {
    for (auto& [track, entry] : other.m_tracks) m_tracks[track] = copyChain(entry);
}

AnimationState& AnimationState::operator=(const AnimationState& other) {
    if (this == &other) return *this;
    m_data = other.m_data;
    m_timeScale = other.m_timeScale;
    m_tracks.clear();
    for (auto& [track, entry] : other.m_tracks) m_tracks[track] = copyChain(entry);
    // Undelivered events belong to the old entries. The listeners stay, being registered on this
    // object and not on its contents.
    m_pending.clear();
    return *this;
}

void AnimationState::reset(std::shared_ptr<const SkeletonData> data) {
    m_data = std::move(data);
    m_tracks.clear();
    m_pending.clear();
    m_listeners.clear();
}

// Copies an entry and the queue behind it, so the two states share no entry and advance
// independently.
std::shared_ptr<TrackEntry> AnimationState::copyChain(const std::shared_ptr<TrackEntry>& from) {
    if (!from) return nullptr;
    auto e = std::make_shared<TrackEntry>(*from);
    e->onStart = nullptr;
    e->onComplete = nullptr;
    e->onEnd = nullptr;
    e->m_next = copyChain(from->m_next);
    return e;
}

std::shared_ptr<TrackEntry> AnimationState::makeEntry(int track, std::string_view name, bool loop) {
    auto e = std::make_shared<TrackEntry>();
    e->m_name = std::string(name);
    e->m_track = track;
    e->m_loop = loop;
    const AnimationData* anim = m_data ? m_data->findAnimation(name) : nullptr;
    if (anim) {
        e->m_duration = anim->duration;
    } else {
        Log::error("skeleton '" + (m_data ? m_data->name() : std::string("(none)")) + "' has no animation '" +
                   std::string(name) + "'");
        // With no duration, advance reports Complete on the first step, even for a looping entry.
        e->m_duration = 0;
    }
    return e;
}

void AnimationState::queue(AnimationEvent kind, const std::shared_ptr<TrackEntry>& entry) {
    m_pending.push_back({kind, entry});
}

std::shared_ptr<TrackEntry> AnimationState::setAnimation(int track, std::string_view name, bool loop) {
    auto entry = makeEntry(track, name, loop);
    auto& cur = m_tracks[track];
    if (cur) {
        cur->m_next = nullptr;
        queue(AnimationEvent::End, cur);
    }
    cur = entry;
    queue(AnimationEvent::Start, entry);
    drain({});
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::addAnimation(int track, std::string_view name, bool loop, float delay) {
    auto entry = makeEntry(track, name, loop);
    auto& cur = m_tracks[track];
    if (!cur) {
        entry->m_delay = std::max(delay, 0.0f);
        cur = entry;
        queue(AnimationEvent::Start, entry);
        drain({});
        return entry;
    }
    TrackEntry* last = cur.get();
    while (last->m_next) last = last->m_next.get();
    // Turns a relative delay into seconds since the last entry started. Behind a looping entry of
    // 2 seconds at time 3, a delay of 0 becomes 4, the end of the running loop. Behind a
    // non-looping one of 2 seconds, a delay of -0.5 becomes 1.5.
    if (delay <= 0) {
        float d = last->m_duration;
        if (d > 0) {
            if (last->m_loop) delay += d * (1 + std::floor(last->m_trackTime / d));
            else delay += std::max(d, last->m_trackTime);
        } else {
            delay = last->m_trackTime;
        }
    }
    entry->m_delay = std::max(delay, 0.0f);
    last->m_next = entry;
    return entry;
}

void AnimationState::clearTrack(int track) {
    auto it = m_tracks.find(track);
    if (it == m_tracks.end()) return;
    auto entry = it->second;
    m_tracks.erase(it);
    if (entry) {
        entry->m_next = nullptr;
        queue(AnimationEvent::End, entry);
    }
    drain({});
}

void AnimationState::clearTracks() {
    for (int t : tracks()) clearTrack(t);
}

std::shared_ptr<TrackEntry> AnimationState::current(int track) const {
    auto it = m_tracks.find(track);
    return it == m_tracks.end() ? nullptr : it->second;
}

std::vector<int> AnimationState::tracks() const {
    std::vector<int> out;
    for (auto& [t, e] : m_tracks)
        if (e) out.push_back(t);
    return out;
}

int AnimationState::addListener(Listener listener) {
    int id = m_nextListener++;
    m_listeners.emplace_back(id, std::move(listener));
    return id;
}

void AnimationState::removeListener(int id) {
    std::erase_if(m_listeners, [id](const auto& l) { return l.first == id; });
}

void AnimationState::advance(int track, float dt) {
    std::shared_ptr<TrackEntry> entry = current(track);
    if (!entry) return;
    float d = dt * m_timeScale * entry->m_timeScale;
    // Only the part of the step beyond the wait is played: a wait of 0.1 and a step of 0.25 leave
    // 0.15.
    if (entry->m_delay > 0) {
        entry->m_delay -= d;
        if (entry->m_delay > 0) return;
        d = -entry->m_delay;
        entry->m_delay = 0;
    }
    // Each pass hands over to one queued entry, and the bound limits how many can follow in a
    // single step.
    for (int guard = 0; guard < 1000; ++guard) {
        float prev = entry->m_trackTime;
        entry->m_trackTime += d;
        float dur = entry->m_duration;
        if (dur <= 0 || !entry->m_loop) {
            if (!entry->m_completed && entry->m_trackTime >= dur) {
                entry->m_completed = true;
                queue(AnimationEvent::Complete, entry);
            }
        } else if (std::floor(entry->m_trackTime / dur) > std::floor(prev / dur)) {
            // From 0.9 to 1.1 with a duration of 1, the count of whole loops goes from 0 to 1, so
            // a loop has ended.
            queue(AnimationEvent::Complete, entry);
        }
        std::shared_ptr<TrackEntry> next = entry->m_next;
        if (!next || entry->m_trackTime < next->m_delay) return;
        // The queued entry's start was inside this step: it plays the rest.
        d = entry->m_trackTime - next->m_delay;
        // The wait is used up. Left in place, it would be waited out again on the next update.
        next->m_delay = 0;
        entry->m_next = nullptr;
        queue(AnimationEvent::End, entry);
        m_tracks[track] = next;
        queue(AnimationEvent::Start, next);
        entry = next;
    }
}

void AnimationState::update(float dt, const std::function<bool()>& alive) {
    if (dt < 0) dt = 0;
    for (int t : tracks()) advance(t, dt);
    drain(alive);
}

void AnimationState::drain(const std::function<bool()>& alive) {
    if (m_draining) return;
    m_draining = true;
    auto stillAlive = [&] { return !alive || alive(); };
    for (std::size_t i = 0; i < m_pending.size() && stillAlive(); ++i) {
        Pending p = m_pending[i]; // listeners may queue more
        std::function<void(TrackEntry&)> own = p.kind == AnimationEvent::Start      ? p.entry->onStart
                                               : p.kind == AnimationEvent::Complete ? p.entry->onComplete
                                                                                    : p.entry->onEnd;
        if (own) own(*p.entry);
        // Callbacks may add or remove listeners, so the loop runs over a copy. One removed
        // meanwhile is skipped by the check below, and one added meanwhile first hears the next
        // event.
        auto listeners = m_listeners;
        for (auto& [id, fn] : listeners) {
            if (!stillAlive()) break;
            bool registered = std::any_of(m_listeners.begin(), m_listeners.end(),
                                          [lid = id](const auto& l) { return l.first == lid; });
            if (registered && fn) fn(p.kind, *p.entry);
        }
    }
    m_pending.clear();
    m_draining = false;
}

} // namespace engine
