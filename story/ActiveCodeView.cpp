/*
 * Sends a typed gift code to a web service and adds the diamonds it grants to the player's
 * balance. keyConfirm starts the request, and creditReply handles the answer whether or not the
 * dialog is still open. Two flags guard this: isRequesting belongs to one dialog and goes with its
 * busy indicator, while s_requestInFlight outlives the dialog, so a reopened one cannot send a
 * second code before the first is answered.
 */
#include "framework/ui/NodeHelpers.h"
#include "story/ActiveCodeView.h"

#include <optional>

#include "data/config/BaseData.h"
#include "data/config/GameBaseConfig.h"
#include "data/config/GameData.h"
#include "data/player/PlayerData.h"
#include "dialogs/WaringView.h"
#include "engine/application.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/bus/BroadcastCenter.h"
#include "framework/platform/AudioManager.h"
#include "framework/platform/MobileMethd.h"
#include "framework/platform/Settings.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/CustomText.h"
#include "framework/widgets/TextFit.h"
#include "story/GiftCodeReply.h"

using zorv::AudioManager;
using zorv::Settings;
using zorv::Common::MobileMethd;

namespace {

// Shown both for an empty field and for an answer that grants no diamonds.
constexpr const char* kErrorKey = "key_activecode_error";

using zorv::UI::firstChild;

} // namespace

std::string ActiveCodeView::platformName() {
    // The Linux editor counts as Android; every other platform is reported as "ios".
    const engine::RuntimePlatform p = engine::Application::platform();
    return p == engine::RuntimePlatform::Android || p == engine::RuntimePlatform::LinuxEditor ? "android" : "ios";
}

std::string ActiveCodeView::serviceUrl() {
    const std::string base = zorv::HttpUtils::serviceBase(Settings::get(Settings::GiftCodeServer));
    if (base.empty()) {
        // Not the value: settings are never logged. The request then fails at once.
        engine::Log::warning(zorv::HttpUtils::whyNoServiceBase("gift-code") + ": codes cannot be sent");
        return {};
    }
    return base + kServicePath;
}

zorv::HttpUtils::QueryMap ActiveCodeView::requestQuery(const std::string& code) {
    // Code ABC on an Android device gives pf=android, code=ABC and the application's identifier as
    // pkg.
    return {{"pf", platformName()}, {"pkg", engine::Application::identifier()}, {"code", code}};
}

void ActiveCodeView::onStart() {
    BaseUI::onStart();
    m_url = serviceUrl();
    engine::GameObject* canvas = firstChild(&gameObject());
    // Set before the frame check because the toasts are placed on this canvas.
    mCanvas = engine::Handle<engine::RectTransform>(canvas ? canvas->getComponent<engine::RectTransform>() : nullptr);
    engine::GameObject* bg = firstChild(firstChild(canvas));
    m_bg = engine::Handle<engine::GameObject>(bg);
    if (!bg) {
        engine::Log::error("ActiveCodeView: the dialog has no frame two levels under its first child");
        return;
    }
    if (engine::GameObject* input = Find(bg, "inf_code", true))
        m_input = engine::Handle<engine::InputField>(input->getComponent<engine::InputField>());
    if (engine::InputField* field = m_input.get())
        if (engine::Text* shown = field->textComponent()) {
            // A typed code is shown as typed, and a long one shrinks to stay inside the field.
            shown->setSupportRichText(false);
            // The listener holds a handle, not the raw pointer, so it does nothing if the text is
            // gone when the field changes.
            engine::Handle<engine::Text> text(shown);
            field->onValueChanged().addListener([text](const std::string&) {
                if (engine::Text* t = text.get()) zorv::UI::fitTextToWidth(*t);
            });
        }
    m_exitBtn = engine::Handle<engine::Button>(registButtonEvent(bg, "btn_close", [this] { keyClose(); }));
    m_joinBtn = engine::Handle<engine::Button>(registButtonEvent(bg, "btn_join", [this] { keyJoin(); }));
    m_confirmBtn = engine::Handle<engine::Button>(registButtonEvent(bg, "btn_confirm", [this] { keyConfirm(); }));
}

void ActiveCodeView::onDestroyed() {
    // The reply is still credited, by the screen manager's task; the busy
    // indicator belongs to the dialog and goes with it.
    if (isRequesting) {
        // Only the dialog's own flag is reset. s_requestInFlight stays set until the reply
        // arrives.
        isRequesting = false;
        MobileMethd::DisProgress();
    }
    BaseUI::onDestroyed();
}

void ActiveCodeView::keyConfirm() {
    if (isRequesting || s_requestInFlight) return;
    AudioManager::playAudio("click_normal");
    // A dialog without an input field yields an empty code and so ends in the same error toast.
    m_code = m_input ? m_input->text() : std::string();
    if (m_code.empty()) {
        showToast(zorv::Common::GameData::getMsgByKey(kErrorKey));
        return;
    }
    MobileMethd::showProgress();
    isRequesting = true;
    showRequesting(true);
    // Must be set before the task starts: the callback clears it, and a request that fails at once
    // could otherwise leave it set for good.
    s_requestInFlight = true;
    // A code the service answers is used up: its reply must be credited even
    // when the dialog is closed first, so the request runs on the screen
    // manager, which lives as long as the game's scene.
    engine::Handle<ActiveCodeView> self(this);
    // Captures a handle and its own copy of the code, never this, because the dialog may be
    // destroyed before the reply comes.
    auto done = [self, code = m_code](int state, const std::string& data) { creditReply(self, code, state, data); };
    engine::Component* owner = zorv::UI::UIManager::instance.get();
    // Without a screen manager the dialog runs the request itself.
    if (!owner) owner = this;
    owner->startTask(zorv::HttpUtils::GET(m_url, requestQuery(m_code), std::move(done), kMaxReplyBytes));
}

void ActiveCodeView::creditReply(engine::Handle<ActiveCodeView> dialog, const std::string& code, int state,
                                 const std::string& data) {
    // Cleared before any of the early returns, so a failed request does not block the next one.
    s_requestInFlight = false;
    engine::Log::debug("state:" + std::to_string(state));
    // The code goes along with the reply so that logText, not the raw data, decides what is
    // logged.
    engine::Log::debug("data:" + GiftCodeReply::logText(data, code));
    ActiveCodeView* view = dialog.get();
    // Runs for failures too, since it also ends the busy state.
    if (view) view->onReply(state, data);
    if (state != 1) return;
    const std::optional<int> diamonds = GiftCodeReply::diamondsFor(data);
    if (!diamonds) return;
    // A balance of 120 and a reply worth 50 give 170. The sum is saved at once because the code
    // cannot be used again, and the broadcast comes last so that listeners read the new balance.
    PlayerData::setDiamond(PlayerData::Diamond() + *diamonds);
    PlayerData::saveToFile();
    zorv::BroadcastCenter::BoradCast(BaseData::BROADCAST_Flush_Money);
    const std::string text = zorv::Common::GameData::getMsgByKey("key_diamond") + " X" + std::to_string(*diamonds);
    if (view) {
        view->showToast(text);
    } else if (WaringView* box = WaringView::showMsgByKey("key_diamond")) {
        box->m_contentText = text; // the dialog is gone: say it on a message box
    }
}

void ActiveCodeView::onReply(int state, const std::string& data) {
    MobileMethd::DisProgress();
    isRequesting = false;
    showRequesting(false);
    if (state != 1) return;
    // Reports only an answer without diamonds; creditReply shows the success message, so the
    // player sees one message and not two. A failed request shows none.
    if (!GiftCodeReply::diamondsFor(data)) showToast(zorv::Common::GameData::getMsgByKey(kErrorKey));
}

void ActiveCodeView::keyJoin() {
    AudioManager::playAudio("click_normal");
    // English opens the social page and both Chinese settings open the messenger group; in any
    // other language the button only clicks.
    switch (GameBaseConfig::m_curLanguage) {
    case res_Location_en:
        // The host opens web pages in the system's browser.
        MobileMethd::toWeb(Settings::get(Settings::SocialPageUrl));
        break;
    case res_Location_cht:
    case res_Location_ch:
        MobileMethd::toWeb(Settings::get(Settings::MessengerGroupLink));
        break;
    default: break;
    }
}

void ActiveCodeView::keyClose() { zorv::UI::UIManager::DestoryView(this); }

void ActiveCodeView::showRequesting(bool running) {
    engine::Button* button = m_confirmBtn.get();
    if (!button) return;
    // The button is locked while a request runs, and its label changes with it and back again.
    button->setInteractable(!running);
    zorv::UI::setKey(button->gameObject().find("label"), running ? "key_giftcode_checking" : "key_lingqu");
}

void ActiveCodeView::showToast(const std::string& text) {
    ShowToast(mCanvas.get(), text, engine::Color::black(), "ui/common/shopView/bg4", 20, false);
}
