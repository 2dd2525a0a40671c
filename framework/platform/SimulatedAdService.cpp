/*
 * Plays a scripted rewarded video. showRewardedVideo queues the opening events and picks the
 * closing ones from m_outcome; update sends what is queued, counts the video down and, unless
 * m_waitForClose is set, calls finishVideo to report the end. Listeners hear of a show from update
 * or finishVideo, not from showRewardedVideo itself.
 */
#include "framework/platform/SimulatedAdService.h"

namespace zorv {

void SimulatedAdService::start(const std::string& appKey) {
    m_started = true;
    m_appKey = appKey;
}

void SimulatedAdService::setAvailable(bool available) {
    if (available == m_available) return;
    m_available = available;
    if (m_events.availabilityChanged) m_events.availabilityChanged(available);
}

void SimulatedAdService::showRewardedVideo() {
    ++m_shows;
    // Events come on a later frame, as they do from a real service.
    if (m_showing || !m_available || m_outcome == Outcome::ShowFailed) {
        // A refused show leaves a video already playing as it was, with its time left and closing
        // events.
        m_pending.push_back(Event::ShowFailed);
        return;
    }
    m_showing = true;
    m_videoLeft = m_videoSeconds;
    m_pending.push_back(Event::Opened);
    m_pending.push_back(Event::Started);
    m_atEnd = {Event::Ended};
    switch (m_outcome) {
    case Outcome::RewardedThenClosed: m_atEnd.insert(m_atEnd.end(), {Event::Rewarded, Event::Closed}); break;
    case Outcome::ClosedThenRewarded: m_atEnd.insert(m_atEnd.end(), {Event::Closed, Event::Rewarded}); break;
    case Outcome::ClosedWithoutReward: m_atEnd.push_back(Event::Closed); break;
    case Outcome::ShowFailed: break;
    }
}

void SimulatedAdService::update(float dt) {
    flush();
    if (!m_showing) return;
    m_videoLeft -= dt;
    if (m_videoLeft > 0) return;
    m_videoLeft = 0;
    if (!m_waitForClose) finishVideo();
}

void SimulatedAdService::finishVideo() {
    // Opened and Started may still be queued when the video is closed early, and have to go out
    // before Ended. A listener called here may finish the video itself, hence the check that
    // follows.
    flush();
    if (!m_showing) return;
    m_showing = false;
    m_videoLeft = 0;
    m_pending.insert(m_pending.end(), m_atEnd.begin(), m_atEnd.end());
    m_atEnd.clear();
    flush();
}

void SimulatedAdService::flush() {
    while (!m_pending.empty()) {
        Event e = m_pending.front();
        // Popped before it is emitted: a listener may call finishVideo, whose nested flush would
        // otherwise send this event again.
        m_pending.pop_front();
        emit(e);
    }
}

void SimulatedAdService::emit(Event e) {
    switch (e) {
    case Event::Opened:
        if (m_events.opened) m_events.opened();
        break;
    case Event::Started:
        if (m_events.started) m_events.started();
        break;
    case Event::Ended:
        if (m_events.ended) m_events.ended();
        break;
    case Event::Rewarded:
        if (m_events.rewarded) m_events.rewarded("DefaultRewardedVideo");
        break;
    case Event::Closed:
        if (m_events.closed) m_events.closed();
        break;
    case Event::ShowFailed:
        if (m_events.showFailed) m_events.showFailed(m_available ? "show failed" : "no video available");
        break;
    }
}

} // namespace zorv
