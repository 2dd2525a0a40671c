/*
 * Follows signing in and sharing a screenshot through a simulated social network that answers only
 * when told to. The first use of the FaceBookUtils instance starts the service; a login asked for
 * before that is held until the start is answered. A share runs as a task on a screen component:
 * it waits for the end of the frame, captures the picture, posts it and turns the answer into a
 * toast and an outcome. Since answers are released by hand, each state in between can be checked.
 * Prefs carry the user id from one run to the next.
 */
#include <gtest/gtest.h>

#include "engine/component.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "framework/bus/BroadcastRecorder.h"
#include "platform_fixture.h"

using zorv::FaceBookUtils;
using Outcome = zorv::SimulatedSocialNetwork::Outcome;

namespace test {
namespace {

class FaceBookTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Four bytes take the place of a real picture; the upload test looks for the same four in
        // the posted form.
        zorv::ScreenCapture::setCapturer([] { return std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'}; });
        // The share task runs on this component, so it lives no longer than the screen does.
        screen = engine::GameObject::create("NewCatView")->addComponent<engine::Component>();
    }
    void share() { screen->startTask(FaceBookUtils::TakeScreenshot()); }
    void signIn() {
        // Login is called before the service has started, so it is only remembered. The first
        // round of answers completes the start, which sends the sign-in request, and the second
        // round answers that request.
        FaceBookUtils::FaceBookInstance().Login();
        social->answerAll(); // start
        social->answerAll(); // sign-in
    }
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        // The host records arguments as variants; std::get throws if the first one is not a
        // string.
        for (const auto& c : host->callsTo("showToast")) out.push_back(std::get<std::string>(c.args[0]));
        return out;
    }
    engine::Component* screen = nullptr;
};

TEST_F(FaceBookTest, FirstUseStartsTheServiceWithTheSettings) {
    // Both settings must be in place before the first FaceBookInstance call, because that call
    // hands them to the service.
    zorv::Settings::set(zorv::Settings::SocialAppId, "app-1");
    zorv::Settings::set(zorv::Settings::SocialClientToken, "token-1");
    engine::LogCapture log;
    FaceBookUtils::FaceBookInstance();
    EXPECT_EQ(social->initCount(), 1);
    EXPECT_EQ(social->initSettings().appId, "app-1");
    EXPECT_EQ(social->initSettings().clientToken, "token-1");
    social->answerAll();
    EXPECT_TRUE(FaceBookUtils::FaceBookInstance().isInit);
    EXPECT_EQ(social->activations(), 1);
    // The client token goes to the service but must not show up in the log.
    EXPECT_FALSE(log.contains("token-1"));
}

TEST_F(FaceBookTest, ShareWhileNotSignedInStartsTheSignInAndUploadsNothing) {
    FaceBookUtils::FaceBookInstance();
    social->answerAll();
    // Nobody is signed in, so the tap leads to a sign-in request instead of a post.
    share();
    driver.step();
    ASSERT_EQ(social->loginRequests().size(), 1u);
    EXPECT_EQ(social->loginRequests()[0], (std::vector<std::string>{"public_profile", "email"}));
    EXPECT_TRUE(social->posts().empty());
}

TEST_F(FaceBookTest, LoginBeforeTheStartSignsInOnceStarted) {
    FaceBookUtils::FaceBookInstance().Login();
    EXPECT_TRUE(FaceBookUtils::FaceBookInstance().initWithLogin);
    social->answerAll();
    EXPECT_EQ(social->loginRequests().size(), 1u);
    EXPECT_FALSE(FaceBookUtils::FaceBookInstance().initWithLogin);
}

TEST_F(FaceBookTest, SuccessfulSignInKeepsTheUserIdAcrossARestart) {
    social->m_userId = "4242";
    std::string loginText;
    // The callback refers to a local string, so it must not be called after this test has ended.
    FaceBookUtils::FaceBookInstance().mLoginCallBack = [&](const std::string& t) { loginText = t; };
    signIn();
    EXPECT_TRUE(FaceBookUtils::FaceBookInstance().isLogin);
    EXPECT_EQ(FaceBookUtils::FaceBookInstance().getFBuserId(), "4242");
    // rfind with position 0 matches only at the very start, so this is a prefix test that leaves
    // the rest of the text open.
    EXPECT_EQ(loginText.rfind("Success", 0), 0u);
    engine::Prefs::reload(); // the saved file, not memory
    EXPECT_EQ(engine::Prefs::getString("m_fbUserId"), "4242");

    // Next run: the service remembers the sign-in, the id comes from the preferences.
    FaceBookUtils::resetInstance();
    auto next = std::make_shared<zorv::SimulatedSocialNetwork>();
    next->m_startSignedIn = true;
    // The new service has to be set before the next FaceBookInstance call, which builds a new
    // instance and starts whichever service it finds. From here on the answers come from next, not
    // from social.
    FaceBookUtils::setService(next);
    FaceBookUtils::FaceBookInstance();
    next->answerAll();
    EXPECT_EQ(FaceBookUtils::FaceBookInstance().getFBuserId(), "4242");
}

TEST_F(FaceBookTest, CancelledSignInStoresNothing) {
    social->m_loginOutcome = Outcome::Cancelled;
    std::string loginText;
    FaceBookUtils::FaceBookInstance().mLoginCallBack = [&](const std::string& t) { loginText = t; };
    signIn();
    EXPECT_FALSE(FaceBookUtils::FaceBookInstance().isLogin);
    EXPECT_EQ(loginText.rfind("Cancelled:", 0), 0u);
    // The key itself must be absent; an empty id saved under it would fail here.
    EXPECT_FALSE(engine::Prefs::hasKey("m_fbUserId"));
}

TEST_F(FaceBookTest, SignedInShareUploadsTheScreenAtTheEndOfTheFrame) {
    signIn();
    share();
    EXPECT_TRUE(social->posts().empty()); // waits for the frame to be drawn
    driver.step();
    ASSERT_EQ(social->posts().size(), 1u);
    const auto& post = social->posts()[0];
    EXPECT_EQ(post.graphPath, "me/photos");
    EXPECT_EQ(post.method, "POST");
    ASSERT_EQ(post.form.size(), 2u);
    EXPECT_EQ(post.form[0].name, "image");
    EXPECT_EQ(post.form[0].fileName, "InteractiveConsole.png");
    EXPECT_EQ(post.form[0].bytes.size(), 4u);
    EXPECT_EQ(post.form[1].name, "cat");
    EXPECT_EQ(std::string(post.form[1].bytes.begin(), post.form[1].bytes.end()), FaceBookUtils::kPhotoCaption);
}

TEST_F(FaceBookTest, TwoQuickSharesUploadTwoPhotosWithTwoToastsAndGrantNothing) {
    zorv::BroadcastRecorder rec{"share_success"};
    signIn();
    share();
    share();
    // One frame is enough for both tasks, since each waits for the end of that same frame.
    driver.step();
    social->answerAll();
    EXPECT_EQ(social->posts().size(), 2u);
    EXPECT_EQ(toasts(), (std::vector<std::string>{"Success", "Success"}));
    // The service's answer only brings a toast. The share_success broadcast is not sent from here,
    // so uploading twice grants nothing.
    EXPECT_EQ(rec.count("share_success"), 0u);
}

struct UploadCase {
    Outcome outcome;
    std::vector<std::string> toasts;
    FaceBookUtils::ShareOutcome shown;
};
// FaceBookTest is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class UploadOutcomes : public FaceBookTest, public ::testing::WithParamInterface<UploadCase> {};

TEST_P(UploadOutcomes, ToastAndOutcomePerAnswer) {
    signIn();
    // Set after signing in and before the answers are released, so it decides the upload alone.
    social->m_uploadOutcome = GetParam().outcome;
    share();
    // The state changes as soon as the task starts, before a frame has passed. It becomes
    // Uploading once the picture is posted and Idle when the answer arrives.
    EXPECT_EQ(FaceBookUtils::FaceBookInstance().shareState(), FaceBookUtils::ShareState::Capturing);
    driver.step();
    EXPECT_EQ(FaceBookUtils::FaceBookInstance().shareState(), FaceBookUtils::ShareState::Uploading);
    social->answerAll();
    EXPECT_EQ(toasts(), GetParam().toasts);
    EXPECT_EQ(FaceBookUtils::FaceBookInstance().shareState(), FaceBookUtils::ShareState::Idle);
    EXPECT_EQ(FaceBookUtils::FaceBookInstance().shareOutcome(), GetParam().shown);
}

using Shown = FaceBookUtils::ShareOutcome;
// Only success and error show a toast. A cancelled upload and one without a result are both
// silent, but they differ in outcome: the first counts as Cancelled, the second as Failed.
INSTANTIATE_TEST_SUITE_P(Table, UploadOutcomes,
                         ::testing::Values(UploadCase{Outcome::Success, {"Success"}, Shown::Shared},
                                           UploadCase{Outcome::Error, {"Error,upload failed"}, Shown::Failed},
                                           UploadCase{Outcome::Cancelled, {}, Shown::Cancelled},
                                           UploadCase{Outcome::NoResult, {}, Shown::Failed}));

// The desktop's stand-in plays the phone's whole share: answers after a
// moment, and a posted photo brings the host's "shareSuccess" as on a phone.
class DesktopShare : public FaceBookTest, public ::testing::WithParamInterface<Outcome> {};

TEST_P(DesktopShare, APostedPhotoIsConfirmedByTheHostAfterTheServiceAnswers) {
    signIn();
    // The delay is set after signing in, which releases its answers by hand; from here time passed
    // to update brings them.
    social->m_answerDelay = 1.0f;
    social->m_hostConfirmsShares = true;
    social->m_uploadOutcome = GetParam();
    share();
    driver.step();
    ASSERT_EQ(social->posts().size(), 1u);
    // Half a second is short of the delay of 1; the next 0.6 makes 1.1 and releases the answer.
    social->update(0.5f);
    EXPECT_EQ(FaceBookUtils::FaceBookInstance().shareState(), FaceBookUtils::ShareState::Uploading) << "not yet";
    EXPECT_EQ(host->queuedCount(), 0u);
    social->update(0.6f);
    EXPECT_EQ(FaceBookUtils::FaceBookInstance().shareState(), FaceBookUtils::ShareState::Idle);
    // The confirmation is a separate message waiting in the host's queue, so the share is already
    // Idle while it is still undelivered.
    const auto queued = host->queuedCount();
    EXPECT_EQ(queued, GetParam() == Outcome::Success ? 1u : 0u) << "only a posted photo is confirmed";
}

INSTANTIATE_TEST_SUITE_P(Answers, DesktopShare, ::testing::Values(Outcome::Success, Outcome::Error, Outcome::Cancelled));

TEST_F(FaceBookTest, AShareTapThatSignsInSaysSo) {
    FaceBookUtils::FaceBookInstance();
    social->answerAll();
    share();
    driver.step();
    EXPECT_EQ(FaceBookUtils::FaceBookInstance().shareState(), FaceBookUtils::ShareState::SigningIn);
    // The answer completes the sign-in and ends the tap there. The picture is not posted
    // afterwards, so sharing it takes another tap.
    social->answerAll();
    EXPECT_EQ(FaceBookUtils::FaceBookInstance().shareOutcome(), FaceBookUtils::ShareOutcome::SignedIn);
    EXPECT_TRUE(social->posts().empty());
}

TEST_F(FaceBookTest, NoScreenCaptureUploadsNothing) {
    signIn();
    // Removed after signing in, so the share gets as far as the capture and then gives up with
    // exactly one warning.
    zorv::ScreenCapture::setCapturer(nullptr);
    engine::LogCapture log;
    share();
    driver.step();
    EXPECT_TRUE(social->posts().empty());
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1u);
}

TEST_F(FaceBookTest, ShareTaskEndsWithItsScreen) {
    signIn();
    share();
    // The task is waiting for the end of the frame when its screen is destroyed, so it never
    // reaches the capture or the post.
    engine::GameObject::destroy(&screen->gameObject());
    driver.step();
    EXPECT_TRUE(social->posts().empty());
}

TEST_F(FaceBookTest, EventsAndPurchasesAndThePage) {
    FaceBookUtils& fb = FaceBookUtils::FaceBookInstance();
    // The second argument holds a name and a value split at the comma, so "level,5" becomes the
    // parameter level with the text 5.
    fb.LogEvent("level_up", "level,5");
    // Only the amount is passed; the currency recorded with it is USD.
    fb.LogPuches(0.99f);
    fb.FollowFaceBook();
    ASSERT_EQ(social->appEvents().size(), 1u);
    EXPECT_EQ(social->appEvents()[0].name, "level_up");
    EXPECT_EQ(social->appEvents()[0].parameters.at("level"), "5");
    ASSERT_EQ(social->purchases().size(), 1u);
    EXPECT_EQ(social->purchases()[0].second, "USD");
    ASSERT_EQ(host->callsTo("toWebView").size(), 1u);
    // The page opens through the host's web view, with the address taken from the settings.
    EXPECT_EQ(std::get<std::string>(host->callsTo("toWebView")[0].args[0]),
              zorv::Settings::get(zorv::Settings::SocialPageUrl));
}

} // namespace
} // namespace test
