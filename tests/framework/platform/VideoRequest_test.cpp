/*
 * Checks that the result of a rewarded video reaches the screen that asked for it, or a fallback
 * callback when that screen has been destroyed meanwhile. The fixture asks through requestVideoFor
 * with a handle to the screen, and the simulated ad service then plays out the chosen outcome when
 * finishVideo is called. Both callbacks write to their own list, so a result delivered twice or to
 * the wrong side shows up. The last test covers a second request made while a video is showing.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/gameobject.h"
#include "framework/platform/VideoRequest.h"
#include "platform_fixture.h"

using zorv::AdsScript;
using zorv::SimulatedAdService;

namespace test {
namespace {

struct Case {
    const char* name;
    SimulatedAdService::Outcome outcome;
    bool screenDiesFirst;
    std::vector<std::string> toScreen;
    std::vector<std::string> toGone;
};
// GoogleTest finds this by overload and prints the case's name in place of the raw bytes of the
// struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class VideoRequestTest : public PlatformTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        AdsScript::startMediation();
        screen = engine::GameObject::create("Screen");
    }
    bool ask() {
        return zorv::requestVideoFor(
            engine::Handle<engine::GameObject>(screen),
            [this](engine::GameObject& s, bool ok, const std::string&) {
                toScreen.push_back(s.name() + (ok ? " ok" : " fail"));
                // With a live screen, the check that no callback remains relies on this line. With
                // a dead one this handler does not run, so the request has to clear the callback
                // by itself.
                AdsScript::mVideoCallback = nullptr; // as every screen's handler does
            },
            [this](bool ok) { toGone.push_back(ok ? "ok" : "fail"); });
    }
    engine::GameObject* screen = nullptr;
    std::vector<std::string> toScreen, toGone;
};

TEST_P(VideoRequestTest, TheResultGoesToTheLiveScreenOrElseIsForgotten) {
    const Case& c = GetParam();
    ads->m_outcome = c.outcome;
    ASSERT_TRUE(ask());
    if (c.screenDiesFirst) {
        engine::GameObject::destroy(screen);
        // Destruction is deferred, so the flush is needed for the handle to be empty before the
        // result arrives.
        engine::Engine::flushDestroyed();
    }
    ads->finishVideo();
    EXPECT_EQ(toScreen, c.toScreen);
    EXPECT_EQ(toGone, c.toGone);
    // Nothing of the request is left behind: the next offer may ask again.
    EXPECT_FALSE(AdsScript::mVideoCallback);
    EXPECT_FALSE(AdsScript::m_hasVideo);
}

using O = SimulatedAdService::Outcome;
// Each outcome runs once with a live and once with a dead screen, and exactly one list gets an
// entry. A reward that comes after the close still counts as "ok".
INSTANTIATE_TEST_SUITE_P(
    Outcomes, VideoRequestTest,
    ::testing::Values(Case{"LiveRewarded", O::RewardedThenClosed, false, {"Screen ok"}, {}},
                      Case{"LiveClosedThenRewarded", O::ClosedThenRewarded, false, {"Screen ok"}, {}},
                      Case{"LiveFailed", O::ShowFailed, false, {"Screen fail"}, {}},
                      Case{"DeadRewarded", O::RewardedThenClosed, true, {}, {"ok"}},
                      Case{"DeadClosedThenRewarded", O::ClosedThenRewarded, true, {}, {"ok"}},
                      Case{"DeadFailed", O::ShowFailed, true, {}, {"fail"}}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

TEST_F(PlatformTest, AVideoRequestWhileOneShowsAsksNothingAndKeepsTheFirst) {
    AdsScript::startMediation();
    engine::GameObject* first = engine::GameObject::create("First");
    std::vector<std::string> heard;
    // Both requests share this recorder, and the screen's name tells whose result came in. The
    // callback for a dead screen is left out here, as it is optional.
    auto record = [&heard](engine::GameObject& s, bool ok, const std::string&) {
        heard.push_back(s.name() + (ok ? " ok" : " fail"));
        AdsScript::mVideoCallback = nullptr;
    };
    ASSERT_TRUE(zorv::requestVideoFor(engine::Handle<engine::GameObject>(first), record));
    ads->update(0.1f);
    engine::GameObject* second = engine::GameObject::create("Second");
    EXPECT_FALSE(zorv::requestVideoFor(engine::Handle<engine::GameObject>(second), record));
    // The refused request must not start another show; the first one's callback stays in place and
    // gets the result.
    EXPECT_EQ(ads->showCount(), 1);
    ads->finishVideo();
    EXPECT_EQ(heard, (std::vector<std::string>{"First ok"}));
}

} // namespace
} // namespace test
