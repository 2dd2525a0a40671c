#pragma once
// The stand-in ad service. A show plays a placeholder video for a few seconds
// (StandInVideoPanel draws it while isShowingVideo()), then reports its events
// in the scripted order: at once, or, while m_waitForClose is set, when the
// player closes it. Tests pick the outcome, switch availability and step time.
#include <deque>
#include <string>

#include "framework/platform/AdMediation.h"

namespace zorv {

class SimulatedAdService : public AdMediation {
public:
    enum class Outcome {
        RewardedThenClosed,
        ClosedThenRewarded,
        ClosedWithoutReward, // the player closed the video early
        ShowFailed,
    };

    std::string name() const override { return "SimAds"; }
    void start(const std::string& appKey) override;
    bool isRewardedVideoAvailable() override { return m_available; }
    void showRewardedVideo() override;
    void loadInterstitial() override { ++m_interstitialLoads; }
    void update(float dt) override;

    void setAvailable(bool available);
    Outcome m_outcome = Outcome::RewardedThenClosed;
    float m_videoSeconds = 3.0f;
    // The video stays on screen after its seconds until finishVideo() (the
    // panel's close button); set by the panel that shows it.
    bool m_waitForClose = false;

    bool started() const { return m_started; }
    // The app key it was started with, for tests only; never log it.
    const std::string& appKey() const { return m_appKey; }
    int showCount() const { return m_shows; }
    int interstitialLoads() const { return m_interstitialLoads; }
    bool isShowingVideo() const { return m_showing; }
    float videoSecondsLeft() const { return m_showing ? m_videoLeft : 0; }
    // The video has played its seconds and waits to be closed.
    bool canClose() const { return m_showing && m_videoLeft <= 0; }
    // Ends the placeholder video now and reports its events.
    void finishVideo();

private:
    enum class Event { Opened, Started, Ended, Rewarded, Closed, ShowFailed };
    void emit(Event e);
    void flush();

    bool m_started = false;
    std::string m_appKey;
    bool m_available = true;
    bool m_showing = false;
    float m_videoLeft = 0;
    int m_shows = 0;
    int m_interstitialLoads = 0;
    std::deque<Event> m_pending; // reported at the next update
    std::deque<Event> m_atEnd;   // reported when the video ends
};

} // namespace zorv
