#pragma once
// Which animation each track of a skeleton plays, and what comes next. Tracks
// are numbered from 0; each has a current entry and a queue. Time advances
// through update(dt); events (start, complete, end) are delivered after the
// state has moved, to the entry's own callbacks and then to the listeners.
//
// Complete fires when a non-looping entry reaches its end (once) and at the end
// of every loop of a looping one. An entry queued with addAnimation starts
// `delay` seconds after the entry before it started; a delay <= 0 means "when
// the one before ends" (its duration plus the delay).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/skeleton_data.h"

namespace engine {

enum class AnimationEvent { Start, Complete, End };

class TrackEntry {
public:
    const std::string& animationName() const { return m_name; }
    float animationDuration() const { return m_duration; }
    int trackIndex() const { return m_track; }
    bool loop() const { return m_loop; }
    void setLoop(bool loop) { m_loop = loop; }
    // Seconds played (grows past the duration; loops wrap in animationTime()).
    float trackTime() const { return m_trackTime; }
    void setTrackTime(float t) { m_trackTime = t < 0 ? 0 : t; }
    float animationTime() const;
    // Seconds still to wait before it starts (queued entries: after the one before started).
    float delay() const { return m_delay; }
    float timeScale() const { return m_timeScale; }
    void setTimeScale(float s) { m_timeScale = s < 0 ? 0 : s; }
    bool isComplete() const { return m_duration <= 0 || m_trackTime >= m_duration; }

    std::function<void(TrackEntry&)> onStart;
    std::function<void(TrackEntry&)> onComplete;
    std::function<void(TrackEntry&)> onEnd;

private:
    friend class AnimationState;
    std::string m_name;
    float m_duration = 0;
    int m_track = 0;
    bool m_loop = false;
    float m_trackTime = 0;
    float m_delay = 0;
    float m_timeScale = 1;
    bool m_completed = false; // a non-looping entry reported its end
    std::shared_ptr<TrackEntry> m_next;
};

class AnimationState {
public:
    using Listener = std::function<void(AnimationEvent, TrackEntry&)>;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data = nullptr) : m_data(std::move(data)) {}
    AnimationState(const AnimationState& other); // copies tracks and times, not callbacks
    AnimationState& operator=(const AnimationState& other);

    const std::shared_ptr<const SkeletonData>& data() const { return m_data; }
    // Starts over on new data: no tracks, no listeners.
    void reset(std::shared_ptr<const SkeletonData> data);

    // Plays an animation now, dropping what the track played and queued. An
    // unknown name is logged and plays as an empty animation that completes
    // on the next update, so code waiting for its end goes on.
    std::shared_ptr<TrackEntry> setAnimation(int track, std::string_view name, bool loop);
    std::shared_ptr<TrackEntry> addAnimation(int track, std::string_view name, bool loop, float delay);
    void clearTrack(int track);
    void clearTracks();
    std::shared_ptr<TrackEntry> current(int track) const;
    std::vector<int> tracks() const;

    float timeScale() const { return m_timeScale; }
    void setTimeScale(float s) { m_timeScale = s < 0 ? 0 : s; }

    int addListener(Listener listener);
    void removeListener(int id);

    // Moves every track by dt and delivers the events. alive (when given) is
    // asked before each delivery: once false, the rest is dropped.
    void update(float dt, const std::function<bool()>& alive = {});

private:
    struct Pending {
        AnimationEvent kind;
        std::shared_ptr<TrackEntry> entry;
    };
    static std::shared_ptr<TrackEntry> copyChain(const std::shared_ptr<TrackEntry>& from);
    std::shared_ptr<TrackEntry> makeEntry(int track, std::string_view name, bool loop);
    void queue(AnimationEvent kind, const std::shared_ptr<TrackEntry>& entry);
    void drain(const std::function<bool()>& alive);
    void advance(int track, float dt);

    std::shared_ptr<const SkeletonData> m_data;
    std::map<int, std::shared_ptr<TrackEntry>> m_tracks;
    float m_timeScale = 1;
    std::vector<std::pair<int, Listener>> m_listeners;
    int m_nextListener = 1;
    std::vector<Pending> m_pending;
    bool m_draining = false;
};

} // namespace engine
