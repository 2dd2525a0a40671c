#pragma once
// Rewarded videos for the game's screens. A screen asks canplayVideo(), adds
// its completion callback to mVideoCallback and calls RequestVideo(""); the
// game's sound is muted while the video shows, and the callback hears
// success once the advert has both rewarded the player and been closed, in
// whichever order the service reports the two. Static state for the process.
#include <memory>
#include <string>

#include "framework/common/Multicast.h"
#include "framework/platform/AdMediation.h"

namespace zorv {

class AdsScript {
public:
    AdsScript() = delete;

    // (issuccess, paltom): whether the reward was earned, and a label: the
    // service's name in lower case, or empty.
    using VideoComplete = Multicast<bool, const std::string&>;

    inline static VideoComplete mVideoCallback;
    inline static bool m_hasVideo = false;
    inline static bool doReward = false;
    inline static bool doClose = false;

    // False while a video shows with a callback pending; otherwise drops any
    // callback left from an earlier advert and returns true.
    static bool canplayVideo();
    // The argument is not used.
    static void RequestVideo(const std::string& platom);
    // Subscribes the handlers below to the service's seven rewarded-video events.
    static void initAds();
    // Start-up: starts the service with this platform's app key (a setting),
    // asks it to load an interstitial and subscribes the events.
    static void startMediation();

    static void setService(std::shared_ptr<AdMediation> service); // null puts a simulated one back
    static AdMediation& service();
    static std::string serviceLabel();
    // Back to the start values, keeping the service (tests).
    static void reset();

    // The service's events.
    static void onRewardedVideoAdOpenedEvent() {}
    static void onRewardedVideoAvailabilityChangedEvent(bool) {}
    static void onRewardedVideoAdStartedEvent() {}
    static void onRewardedVideoAdEndedEvent() { m_hasVideo = false; }
    static void onRewardedVideoAdRewardedEvent(const std::string& placement);
    static void onRewardedVideoAdClosedEvent();
    static void onRewardedVideoAdShowFailedEvent(const std::string& error);

private:
    static void firstAdvertStep();
    static void setMuted(bool muted);
};

} // namespace zorv
