#pragma once
// The ad-mediation service the game shows rewarded videos through: started
// once with the platform's app key, asked whether a video is available, told
// to show one, and reporting the seven rewarded-video events on the frame
// thread. A show always ends with closed or show failed.
#include <functional>
#include <string>

namespace zorv {

class AdMediation {
public:
    struct RewardedVideoEvents {
        std::function<void()> opened;
        std::function<void()> closed;
        std::function<void(bool available)> availabilityChanged;
        std::function<void()> started;
        std::function<void()> ended;
        std::function<void(const std::string& placement)> rewarded;
        std::function<void(const std::string& error)> showFailed;
    };

    virtual ~AdMediation() = default;
    // The service's fixed name; the game reports it in lower case.
    virtual std::string name() const = 0;
    virtual void start(const std::string& appKey) = 0;
    virtual bool isRewardedVideoAvailable() = 0;
    virtual void showRewardedVideo() = 0;
    virtual void loadInterstitial() {}
    // Advances the service's own clock; the frame loop calls it.
    virtual void update(float /*dt*/) {}

    void setRewardedVideoEvents(RewardedVideoEvents events) { m_events = std::move(events); }
    const RewardedVideoEvents& rewardedVideoEvents() const { return m_events; }

protected:
    RewardedVideoEvents m_events;
};

} // namespace zorv
