#pragma once
// The gift-code dialog (view 2019): the player types a promotion code, the
// dialog asks the gift-code service and credits diamonds for a valid answer;
// a second button leads to the player group (the social-network page in
// English, the messenger group elsewhere). One request at a time in the
// whole game, run on the screen manager: a reply that arrives after the
// dialog was closed is still credited, once (closing hides the host's busy
// indicator). Lives until its close button.
#include <string>

#include "engine/object.h"
#include "framework/platform/HttpUtils.h"
#include "framework/ui/BaseUI.h"

namespace engine {
class Button;
class InputField;
class RectTransform;
} // namespace engine

class ActiveCodeView : public zorv::UI::BaseUI {
public:
    static constexpr const char* kServicePath = "/zorvWeb/servlet/getCodeReward";
    // The service answers a prize number or a short error text.
    static constexpr std::size_t kMaxReplyBytes = 1024;

    void onStart() override;
    void onDestroyed() override;

    void keyConfirm();
    void keyJoin();
    void keyClose();
    // The dialog's part of a reply: the busy indicator, the error toast.
    void onReply(int state, const std::string& data);
    // Credits a reply whether or not its dialog is still open.
    static void creditReply(engine::Handle<ActiveCodeView> dialog, const std::string& code, int state,
                            const std::string& data);
    // A request sent and not answered yet, from any gift-code dialog.
    inline static bool s_requestInFlight = false;

    // "android" on the phone's system and in the desktop editor, "ios" elsewhere.
    static std::string platformName();
    // The service's address (a setting, read as HttpUtils::serviceBase reads
    // it; "" when it is not usable, and the request then fails) and the query
    // it is sent with; the query map percent-encodes every value, so no typed
    // text can reshape it.
    static std::string serviceUrl();
    static zorv::HttpUtils::QueryMap requestQuery(const std::string& code);

    engine::Handle<engine::GameObject> m_bg;
    engine::Handle<engine::RectTransform> mCanvas;
    engine::Handle<engine::InputField> m_input;
    engine::Handle<engine::Button> m_exitBtn;
    engine::Handle<engine::Button> m_joinBtn;
    engine::Handle<engine::Button> m_confirmBtn;
    std::string m_code;
    bool isRequesting = false;
    std::string m_url;

private:
    void showToast(const std::string& text);
    // While a request runs the claim button is off and says so.
    void showRequesting(bool running);
};
