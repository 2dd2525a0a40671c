/*
 * Drives sign-in and sharing through a replaceable social network service, whose answers come back
 * as callbacks. The first use of the instance starts the service; Login waits for that start if
 * necessary, and onLoginResult then settles a share tap that caused the sign-in and sends a
 * pending link or feed post. TakeScreenshot moves m_shareState through its stages, and finishShare
 * returns it to Idle with an outcome. Callbacks check that the instance still exists, since it can
 * be reset while a request is under way.
 */
#include "framework/platform/FaceBookUtils.h"

#include "engine/log.h"
#include "engine/prefs.h"
#include "framework/common/ServiceSlot.h"
#include "framework/platform/MobileMethd.h"
#include "framework/platform/ScreenCapture.h"
#include "framework/platform/Settings.h"
#include "framework/platform/SimulatedSocialNetwork.h"

namespace zorv {
namespace {

using Slot = ServiceSlot<SocialNetwork, SimulatedSocialNetwork>;

// Copies the text's bytes into a form field and leaves the file name empty, unlike the photo
// field, which carries one.
SocialNetwork::FormField textField(std::string name, const std::string& text) {
    return {std::move(name), {}, std::vector<std::uint8_t>(text.begin(), text.end()), "text/plain"};
}

// Runs fn on the instance only when it is still the one that asked.
template <class Fn>
auto guarded(FaceBookUtils* self, Fn fn) {
    // The captured pointer is compared with the current instance before it is used, so an answer
    // arriving after resetInstance() is dropped. The generic argument list lets one wrapper serve
    // the init, login and graph callbacks.
    return [self, fn](auto&&... args) {
        if (FaceBookUtils::existing() == self) fn(*self, args...);
    };
}

} // namespace

// An instance that already exists is not started again on the new service.
void FaceBookUtils::setService(std::shared_ptr<SocialNetwork> service) { Slot::set(std::move(service)); }

SocialNetwork& FaceBookUtils::service() { return Slot::get(); }

void FaceBookUtils::resetInstance() { mInstance.reset(); }

FaceBookUtils& FaceBookUtils::FaceBookInstance() {
    if (!mInstance) {
        // The instance is stored before start() runs: the guarded init callback compares against
        // mInstance, and a service that answers at once would otherwise be ignored.
        mInstance.reset(new FaceBookUtils());
        mInstance->start();
    }
    return *mInstance;
}

void FaceBookUtils::start() {
    SocialNetwork& net = service();
    if (!net.isInitialized()) {
        SocialNetwork::InitSettings settings;
        settings.appId = Settings::get(Settings::SocialAppId);
        settings.clientToken = Settings::get(Settings::SocialClientToken);
        net.init(settings, guarded(this, [](FaceBookUtils& fb) { fb.OnInitComplete(); }));
    } else {
        // On the other branch OnInitComplete makes this call, once the initialization has
        // answered.
        net.activateApp();
    }
}

void FaceBookUtils::OnInitComplete() {
    SocialNetwork& net = service();
    isLogin = net.isLoggedIn();
    isInit = net.isInitialized();
    // The saved id is restored only for a player who is still signed in; otherwise the member is
    // left as it was.
    if (isLogin) m_fbUserId = engine::Prefs::getString(kUserIdKey);
    if (mInitCallBack) mInitCallBack(isLogin, isInit);
    if (isInit && initWithLogin) {
        // Cleared before Login() so that one postponed request leads to one sign-in. If
        // initialization failed, the flag stays set and a later successful one picks it up.
        initWithLogin = false;
        Login();
    }
    net.activateApp();
}

// Signs in at once when the service is ready. Otherwise it sets initWithLogin and starts the
// initialization, and OnInitComplete calls back here when that succeeds.
void FaceBookUtils::Login() {
    SocialNetwork& net = service();
    if (!net.isInitialized()) {
        initWithLogin = true;
        SocialNetwork::InitSettings settings;
        settings.appId = Settings::get(Settings::SocialAppId);
        settings.clientToken = Settings::get(Settings::SocialClientToken);
        net.init(settings, guarded(this, [](FaceBookUtils& fb) { fb.OnInitComplete(); }));
        return;
    }
    net.logInWithReadPermissions({"public_profile", "email"},
                                 guarded(this, [](FaceBookUtils& fb, const SocialNetwork::LoginResult& r) {
                                     fb.onLoginResult(r);
                                 }));
}

void FaceBookUtils::onLoginResult(const SocialNetwork::LoginResult& result) {
    // The service decides whether the player is signed in; the result only supplies the user id
    // and the text.
    isLogin = service().isLoggedIn();
    std::string text;
    // Success needs a non-empty raw result as well as no error and no cancel. A cancelled result
    // that also carries an error is reported as "Cancelled:", because that test comes before the
    // error branch.
    if (result.error.empty() && !result.cancelled && !result.rawResult.empty()) {
        m_fbUserId = result.userId;
        engine::Log::info("m_fbUserId:" + m_fbUserId);
        if (!m_fbUserId.empty()) {
            engine::Prefs::setString(kUserIdKey, m_fbUserId);
            engine::Prefs::save();
        }
        text = "Success" + result.rawResult;
    } else if (result.cancelled) {
        text = "Cancelled:" + result.rawResult;
    } else {
        text = "Error:" + result.error;
    }
    // Only a sign-in started by a share tap ends a share; an ordinary Login() leaves the share
    // state and outcome untouched.
    if (m_shareState == ShareState::SigningIn)
        finishShare(isLogin ? ShareOutcome::SignedIn
                            : (result.cancelled ? ShareOutcome::Cancelled : ShareOutcome::Failed));
    if (mLoginCallBack) mLoginCallBack(text);
    if (isLogin) {
        // At most one pending post goes out, the link before the feed.
        if (mShareLinkData.enable)
            shareLink();
        else if (mShareFeedData.enable)
            shareFeed();
    }
    // Cleared after the posts, because shareLink and shareFeed test these flags themselves. A
    // failed sign-in clears them too, so an old request does not go out after a later one.
    mShareLinkData.enable = mShareFeedData.enable = mInviteData.enable = false;
}

void FaceBookUtils::finishShare(ShareOutcome outcome) {
    m_shareState = ShareState::Idle;
    m_shareOutcome = outcome;
}

engine::Task FaceBookUtils::TakeScreenshot() {
    FaceBookInstance().m_shareState = ShareState::Capturing;
    co_await engine::endOfFrame();
    // The instance is fetched again after the wait, as the one seen before it may have been reset
    // meanwhile.
    FaceBookUtils& fb = FaceBookInstance();
    if (!fb.isLogin) {
        // Set before Login(), because onLoginResult looks for SigningIn and the service may answer
        // within the call.
        fb.m_shareState = ShareState::SigningIn;
        fb.Login(); // nothing goes up this time; the player taps share again once signed in
        co_return;
    }
    auto png = ScreenCapture::capturePng();
    if (!png) {
        engine::Log::warning("share: no screen capture available, nothing uploaded");
        fb.finishShare(ShareOutcome::Failed);
        co_return;
    }
    // Set before the request, so that an answer given at once can bring the state back to Idle
    // without being overwritten.
    fb.m_shareState = ShareState::Uploading;
    SocialNetwork::Form form;
    form.push_back({"image", kPhotoFileName, std::move(*png), "image/png"});
    form.push_back(textField("cat", kPhotoCaption));
    service().api("me/photos", "POST", form, &FaceBookUtils::onGraphResult);
}

// Takes the first match of no result, error, cancel and empty response; of these only an error
// shows a toast. Being static, it still shows toasts when the instance is gone, and then skips
// just the state change.
void FaceBookUtils::onGraphResult(const SocialNetwork::GraphResult* result) {
    FaceBookUtils* fb = existing();
    auto finish = [fb](ShareOutcome outcome) {
        if (fb) fb->finishShare(outcome);
    };
    if (!result) return finish(ShareOutcome::Failed);
    if (!result->error.empty()) {
        Common::MobileMethd::showMobileToast("Error," + result->error);
        return finish(ShareOutcome::Failed);
    }
    if (result->cancelled) return finish(ShareOutcome::Cancelled);
    if (!result->rawResult.empty()) Common::MobileMethd::showMobileToast("Success");
    finish(result->rawResult.empty() ? ShareOutcome::Failed : ShareOutcome::Shared);
}

void FaceBookUtils::LogEvent(const std::string& key, const std::string& param) {
    // Splits at the first comma only: "level,3,hard" gives the name "level" and the value
    // "3,hard", while "level" alone gives an empty value.
    std::size_t comma = param.find(',');
    std::string name = param.substr(0, comma);
    std::string value = comma == std::string::npos ? std::string() : param.substr(comma + 1);
    service().logAppEvent(key, {{name, value}});
}

void FaceBookUtils::LogPuches(float price) { service().logPurchase(price, "USD"); }

void FaceBookUtils::FollowFaceBook() { Common::MobileMethd::toWeb(Settings::get(Settings::SocialPageUrl)); }

void FaceBookUtils::shareLink() {
    if (mShareLinkData.enable) postShare(mShareLinkData, "me/feed");
}

void FaceBookUtils::shareFeed() {
    if (mShareFeedData.enable) postShare(mShareFeedData, "me/feed");
}

void FaceBookUtils::postShare(const PendingShare& share, const char* graphPath) {
    SocialNetwork::Form form{textField("link", share.link), textField("name", share.title),
                             textField("description", share.description), textField("picture", share.picture)};
    service().api(graphPath, "POST", form,
                  guarded(this, [](FaceBookUtils& fb, const SocialNetwork::GraphResult* r) { fb.onShareResult(r); }));
}

// A cancelled post counts as no success but still passes on the raw result; a missing result gives
// an empty text.
void FaceBookUtils::onShareResult(const SocialNetwork::GraphResult* result) {
    if (!mShareCallBack) return;
    if (!result)
        mShareCallBack(false, "");
    else if (!result->error.empty())
        mShareCallBack(false, result->error);
    else
        mShareCallBack(!result->cancelled, result->rawResult);
}

} // namespace zorv
