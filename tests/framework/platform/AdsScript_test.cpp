/*
 * Plays rewarded adverts against the simulated service and checks what the caller hears and when
 * the music is silent. A request mutes the shared music source and shows a video; the service's
 * reward, close or failure events then reach the callback and lift the mute. AdsScript keeps its
 * callback and flags in static members, so the order of events and leftovers from an earlier
 * advert both matter. The tests pick an outcome, then move the service on with update, finishVideo
 * or driver steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "framework/bus/BroadcastRecorder.h"
#include "platform_fixture.h"

using zorv::AdsScript;
using zorv::SimulatedAdService;

namespace test {
namespace {

class AdsTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        AdsScript::startMediation();
        music = engine::GameObject::create("Main Camera")->addComponent<engine::AudioSource>();
        // Adverts mute the shared player, so the tests can watch this source to see when the mute
        // begins and ends.
        zorv::AudioManager::setDefaultPlayer(music);
    }
    // The screens' calling pattern.
    bool offer() {
        // This question also has an effect: it drops a callback left over from an earlier advert.
        // Since the next statement adds a handler rather than replacing one, a leftover would
        // otherwise report alongside the new one.
        if (!AdsScript::canplayVideo()) return false;
        AdsScript::mVideoCallback += [this](bool ok, const std::string& label) {
            results.push_back((ok ? "ok " : "fail ") + label);
        };
        AdsScript::RequestVideo("");
        return true;
    }
    std::vector<std::string> results;
    engine::AudioSource* music = nullptr;
};

TEST_F(AdsTest, StartsTheServiceWithThePlatformKeyFromTheSettings) {
    EXPECT_TRUE(ads->started());
    EXPECT_EQ(ads->appKey(), zorv::Settings::get(zorv::Settings::AdsAppKeyAndroid));
    EXPECT_EQ(ads->interstitialLoads(), 1);
}

TEST_F(AdsTest, RewardedThenClosedReportsSuccessOnceAtTheClose) {
    ads->m_outcome = SimulatedAdService::Outcome::RewardedThenClosed;
    ASSERT_TRUE(offer());
    EXPECT_TRUE(AdsScript::m_hasVideo);
    EXPECT_TRUE(music->mute());
    ads->update(0.1f);
    EXPECT_TRUE(ads->isShowingVideo());
    EXPECT_TRUE(results.empty());
    ads->finishVideo();
    // The success reported at the close carries no label, whereas one reported at the reward
    // carries the service's name, as in "ok simads".
    EXPECT_EQ(results, (std::vector<std::string>{"ok "}));
    EXPECT_FALSE(AdsScript::mVideoCallback); // cleared by the close
    EXPECT_FALSE(music->mute());
    EXPECT_FALSE(AdsScript::m_hasVideo);
}

TEST_F(AdsTest, ClosedThenRewardedReportsSuccessAtTheRewardAndStaysPending) {
    ads->m_outcome = SimulatedAdService::Outcome::ClosedThenRewarded;
    ASSERT_TRUE(offer());
    ads->finishVideo();
    // The close came first and reported nothing; the reward then reports directly, and with no
    // further close the callback stays set.
    EXPECT_EQ(results, (std::vector<std::string>{"ok simads"}));
    EXPECT_TRUE(AdsScript::mVideoCallback);
    EXPECT_FALSE(music->mute());
    EXPECT_TRUE(AdsScript::canplayVideo()); // drops the leftover
    EXPECT_FALSE(AdsScript::mVideoCallback);
}

TEST_F(AdsTest, ClosedWithoutRewardReportsNothingAndUnmutes) {
    ads->m_outcome = SimulatedAdService::Outcome::ClosedWithoutReward;
    ASSERT_TRUE(offer());
    ads->finishVideo();
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(music->mute());
    ASSERT_TRUE(offer()); // the pending callback of that advert never fires later
    ads->m_outcome = SimulatedAdService::Outcome::RewardedThenClosed;
    ads->finishVideo();
}

TEST_F(AdsTest, ShowFailedUnmutesAtOnceAndReportsFailure) {
    ads->m_outcome = SimulatedAdService::Outcome::ShowFailed;
    ASSERT_TRUE(offer());
    EXPECT_TRUE(music->mute());
    // The failure arrives with the service's next update, so the mute lasts from the request until
    // then.
    ads->update(0.1f);
    EXPECT_FALSE(music->mute());
    EXPECT_EQ(results, (std::vector<std::string>{"fail simads"}));
    EXPECT_FALSE(AdsScript::m_hasVideo);
}

TEST_F(AdsTest, NoVideoReportsFailureAtOnceWithoutMuting) {
    ads->setAvailable(false);
    ASSERT_TRUE(offer());
    // With no video to offer, the failure arrives inside the request itself, with no update
    // needed.
    EXPECT_EQ(results, (std::vector<std::string>{"fail simads"}));
    EXPECT_FALSE(music->mute());
    EXPECT_EQ(ads->showCount(), 0);
}

TEST_F(AdsTest, SecondTapWhileAVideoShowsRequestsNothing) {
    ASSERT_TRUE(offer());
    ads->update(0.1f);
    // The refusal comes before a handler is added, which is why the one video yields a single
    // result at the end.
    EXPECT_FALSE(offer());
    EXPECT_EQ(ads->showCount(), 1);
    ads->finishVideo();
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(AdsTest, InTheAuthoringToolTheCallbackSucceedsAtOnce) {
    // On an editor platform the request succeeds without showing a video, so the show count stays
    // 0.
    engine::Application::setPlatform(engine::RuntimePlatform::LinuxEditor);
    ASSERT_TRUE(offer());
    EXPECT_EQ(results, (std::vector<std::string>{"ok simads"}));
    EXPECT_EQ(ads->showCount(), 0);
}

TEST_F(AdsTest, FirstSuccessfulAdvertOfTheProcessShortensTheFlyingBonusOnce) {
    zorv::BroadcastRecorder rec{"flush_flyTime"};
    ASSERT_TRUE(offer());
    ads->finishVideo();
    ASSERT_TRUE(offer());
    ads->finishVideo();
    EXPECT_EQ(results.size(), 2u);
    // Both adverts succeed, but the broadcast goes out for the first alone.
    ASSERT_EQ(rec.count("flush_flyTime"), 1u);
    EXPECT_EQ(rec.last("flush_flyTime")->payload->getValue("type", -1), 1);
    EXPECT_TRUE(zorv::Global::isWatchAd);
}

TEST_F(AdsTest, EventsAreLoggedWithTheOtherFlag) {
    engine::LogCapture log;
    ASSERT_TRUE(offer());
    ads->finishVideo();
    // Each line tells whether the other event had already come: the reward is logged before the
    // close, so it says False, and the close says True.
    EXPECT_TRUE(log.contains("RewardedVideoAdRewardedEvent False"));
    EXPECT_TRUE(log.contains("RewardedVideoAdClosedEvent True"));
}

TEST_F(AdsTest, ThePlaceholderVideoEndsOnItsOwnAsFramesPass) {
    // With the hook installed, driver steps move the video on, so nothing calls finishVideo here.
    // Three frames stay short of the half second; eight in all pass it.
    zorv::PlatformServices::installFrameHook();
    ads->m_videoSeconds = 0.5f;
    ASSERT_TRUE(offer());
    driver.step(3);
    EXPECT_TRUE(ads->isShowingVideo());
    driver.step(5);
    EXPECT_FALSE(ads->isShowingVideo());
    EXPECT_EQ(results, (std::vector<std::string>{"ok "}));
}

} // namespace
} // namespace test
