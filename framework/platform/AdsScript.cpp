/*
 * Turns the ad service's separate rewarded-video events into an answer for the screen waiting in
 * mVideoCallback. RequestVideo clears doReward and doClose, mutes the sound and starts the show;
 * the rewarded and closed handlers each set their own flag and report success when they find the
 * other's already set. A failed show or an unavailable video reports false instead. startMediation
 * has to run before the first request, because it starts the service and subscribes these handlers
 * to it.
 */
#include "framework/platform/AdsScript.h"

#include <algorithm>
#include <cctype>

#include "engine/application.h"
#include "engine/log.h"
#include "framework/common/RunState.h"
#include "framework/common/ServiceSlot.h"
#include "framework/bus/BroadcastCenter.h"
#include "framework/platform/AudioManager.h"
#include "framework/platform/Settings.h"
#include "framework/platform/SimulatedAdService.h"

namespace zorv {
namespace {

// The flying bonus's bus key and its "fixed" shortening type (read as int by its listener).
constexpr const char* kFlushFlyTime = "flush_flyTime";
constexpr int kFlyFishReduceFixed = 1;

using Slot = ServiceSlot<AdMediation, SimulatedAdService>;

} // namespace

// The event handlers are stored in the service object itself, so a replacement reports nothing
// here until initAds() has run on it.
void AdsScript::setService(std::shared_ptr<AdMediation> service) { Slot::set(std::move(service)); }

AdMediation& AdsScript::service() { return Slot::get(); }

std::string AdsScript::serviceLabel() {
    std::string label = service().name();
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(label.begin(), label.end(), label.begin(), [](unsigned char c) { return std::tolower(c); });
    return label;
}

void AdsScript::reset() {
    mVideoCallback = nullptr;
    m_hasVideo = doReward = doClose = false;
}

// Screens add to mVideoCallback rather than assign it, so the leftover is cleared here; otherwise
// an earlier screen's callback would also hear the next advert's result.
bool AdsScript::canplayVideo() {
    if (m_hasVideo && mVideoCallback) return false;
    mVideoCallback = nullptr;
    return true;
}

void AdsScript::RequestVideo(const std::string& /*platom*/) {
    doReward = false;
    doClose = false;
    // In the editor no advert is shown: success is reported at once and neither the mute nor the
    // first-advert step takes place.
    if (engine::Application::platform() == engine::RuntimePlatform::LinuxEditor) {
        if (mVideoCallback) mVideoCallback(true, serviceLabel());
        return;
    }
    AdMediation& ads = service();
    if (ads.isRewardedVideoAvailable()) {
        // Set before the show, as the failure handler may run inside showRewardedVideo() and must
        // have the last word on this flag.
        m_hasVideo = true;
        setMuted(true); // before the show, so that a failure reported at once unmutes again
        ads.showRewardedVideo();
        return;
    }
    if (mVideoCallback) mVideoCallback(false, serviceLabel());
}

void AdsScript::initAds() {
    AdMediation::RewardedVideoEvents e;
    e.opened = &onRewardedVideoAdOpenedEvent;
    e.closed = &onRewardedVideoAdClosedEvent;
    e.availabilityChanged = &onRewardedVideoAvailabilityChangedEvent;
    e.started = &onRewardedVideoAdStartedEvent;
    e.ended = &onRewardedVideoAdEndedEvent;
    e.rewarded = &onRewardedVideoAdRewardedEvent;
    e.showFailed = &onRewardedVideoAdShowFailedEvent;
    // The whole set of handlers is replaced, so calling this again does not make an event arrive
    // twice.
    service().setRewardedVideoEvents(std::move(e));
}

void AdsScript::startMediation() {
    const bool ios = engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer;
    AdMediation& ads = service();
    ads.start(Settings::get(ios ? Settings::AdsAppKeyIos : Settings::AdsAppKeyAndroid));
    ads.loadInterstitial();
    initAds();
}

// Pays out only if the advert has already closed. With the order rewarded, closed, doClose is
// still false here, so only doReward is recorded and the closed handler pays; with closed,
// rewarded, this handler does.
void AdsScript::onRewardedVideoAdRewardedEvent(const std::string& /*placement*/) {
    engine::Log::info(std::string("RewardedVideoAdRewardedEvent ") + (doClose ? "True" : "False"));
    m_hasVideo = false;
    if (doClose && mVideoCallback) {
        mVideoCallback(true, serviceLabel());
        firstAdvertStep();
    }
    doReward = true;
}

void AdsScript::onRewardedVideoAdClosedEvent() {
    engine::Log::info(std::string("RewardedVideoAdClosedEvent ") + (doReward ? "True" : "False"));
    m_hasVideo = false;
    if (doReward && mVideoCallback) {
        mVideoCallback(true, "");
        mVideoCallback = nullptr;
        firstAdvertStep();
    }
    doClose = true;
    setMuted(false);
}

void AdsScript::onRewardedVideoAdShowFailedEvent(const std::string& /*error*/) {
    m_hasVideo = false;
    setMuted(false);
    if (mVideoCallback) mVideoCallback(false, serviceLabel());
}

void AdsScript::firstAdvertStep() {
    // The flag is shared run state and is set before the broadcast, so the bonus is shortened by
    // the first completed advert only, even if a listener leads back here.
    if (RunState::watchedAd) return;
    RunState::watchedAd = true;
    BroadcastCenter::BoradCast(kFlushFlyTime, DataBundle::getDefaultBundle()->setValue("type", kFlyFishReduceFixed));
}

void AdsScript::setMuted(bool muted) {
    if (engine::AudioSource* player = AudioManager::defaultPlayer()) player->setMute(muted);
}

} // namespace zorv
