#pragma once
// Social sharing: the single object through which the game starts the social
// network, signs the player in, remembers the signed-in user id (preference
// "m_fbUserId") and uploads a screenshot as a photo. Outcomes show as native
// toasts through the host. Sharing rewards do not depend on it: they follow
// the host's "shareSuccess" message. Made on first use, lives for the process.
#include <functional>
#include <memory>
#include <string>

#include "engine/task.h"
#include "framework/platform/SocialNetwork.h"

namespace zorv {

class FaceBookUtils {
public:
    using FBInitComplete = std::function<void(bool islogin, bool isinit)>;
    using FBLoginComplete = std::function<void(const std::string& result)>;
    using ShareResult = std::function<void(bool success, const std::string& result)>;

    // A share that waits for a sign-in; nothing in the game enables one.
    struct PendingShare {
        bool enable = false;
        std::string link;
        std::string title;
        std::string description;
        std::string picture;
    };

    static constexpr const char* kUserIdKey = "m_fbUserId";
    static constexpr const char* kPhotoFileName = "InteractiveConsole.png";
    static constexpr const char* kPhotoCaption = "herp derp.  I did a thing!  Did I do this right?";

    // Where the last share tap stands, for the screens to show.
    enum class ShareState {
        Idle,
        Capturing, // waiting for the end of the frame: the screen is not yet read
        SigningIn, // the tap started a sign-in; nothing goes up this time
        Uploading,
    };
    enum class ShareOutcome { None, SignedIn, Shared, Failed, Cancelled };
    ShareState shareState() const { return m_shareState; }
    ShareOutcome shareOutcome() const { return m_shareOutcome; }

    // The single instance; the first use starts the service.
    static FaceBookUtils& FaceBookInstance();
    // A task for the share buttons' screen: at the end of the frame, uploads a
    // screenshot, or starts a sign-in when the player is not signed in.
    static engine::Task TakeScreenshot();

    void Login();
    const std::string& getFBuserId() const { return m_fbUserId; }
    // param is "name,value": sent as an app event with that one parameter.
    void LogEvent(const std::string& key, const std::string& param);
    void LogPuches(float price);
    void FollowFaceBook();
    void shareLink();
    void shareFeed();

    FBInitComplete mInitCallBack;
    FBLoginComplete mLoginCallBack;
    ShareResult mShareCallBack;
    ShareResult mInviteCallBack;
    bool isInit = false;
    bool isLogin = false;
    bool initWithLogin = false;
    PendingShare mShareLinkData;
    PendingShare mShareFeedData;
    PendingShare mInviteData;
    std::string m_fbUserId;

    static void setService(std::shared_ptr<SocialNetwork> service); // null puts a simulated one back
    static SocialNetwork& service();
    // Forgets the instance (tests); the next use makes a new one.
    static void resetInstance();
    // The instance if one was made, without making one.
    static FaceBookUtils* existing() { return mInstance.get(); }

private:
    FaceBookUtils() = default;
    void start();
    void OnInitComplete();
    void onLoginResult(const SocialNetwork::LoginResult& result);
    void onShareResult(const SocialNetwork::GraphResult* result);
    static void onGraphResult(const SocialNetwork::GraphResult* result);
    void postShare(const PendingShare& share, const char* graphPath);

    void finishShare(ShareOutcome outcome);

    ShareState m_shareState = ShareState::Idle;
    ShareOutcome m_shareOutcome = ShareOutcome::None;
    inline static std::unique_ptr<FaceBookUtils> mInstance;
};

} // namespace zorv
