/*
 * Shows the progress of one share as a small message panel. share() starts the screenshot task and
 * builds a hidden panel on the screen's canvas; from then on the panel lives by itself. Its
 * onUpdate polls the service's state, turns it into a message key for show(), and destroys the
 * panel after the outcome, after the time limit, or when no share work was seen.
 */
#include "game/hud/SharePanel.h"

#include "data/config/GameData.h"
#include "engine/gameobject.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/platform/FaceBookUtils.h"
#include "framework/ui/BaseUI.h"

using zorv::FaceBookUtils;

namespace {

constexpr float kWidth = 600;
constexpr float kHeight = 72;
constexpr float kFromTop = 150; // below the title bar, above a dialog's own title

// None has no text of its own and gets the failure message, as Failed does.
const char* keyFor(FaceBookUtils::ShareOutcome outcome) {
    switch (outcome) {
    case FaceBookUtils::ShareOutcome::Shared: return "key_share_done";
    case FaceBookUtils::ShareOutcome::SignedIn: return "key_share_signed_in";
    case FaceBookUtils::ShareOutcome::Cancelled: return "key_share_cancelled";
    case FaceBookUtils::ShareOutcome::Failed:
    case FaceBookUtils::ShareOutcome::None: break;
    }
    return "key_share_failed";
}

engine::GameObject* makePanel(engine::GameObject& canvas) {
    engine::GameObject* panel = engine::GameObject::create(SharePanel::kName, &canvas);
    engine::RectTransform* rt = engine::RectTransform::of(*panel);
    const float half = canvas.getComponent<engine::RectTransform>()
                           ? canvas.getComponent<engine::RectTransform>()->rect().height / 2
                           : 640;
    rt->setSizeDelta({kWidth, kHeight});
    // With no RectTransform on the canvas, half is 640 and the panel sits at local y 640 - 150 =
    // 490.
    panel->transform().setLocalPosition({0, half - kFromTop, 0});
    auto* bg = panel->addComponent<engine::Image>();
    bg->setType(engine::ImageType::Sliced);
    bg->setSpritePath("ui/common/shopView/bg4");
    bg->setRaycastTarget(false); // read, not touched
    bg->setEnabled(false);       // nothing in the frame the screenshot reads
    engine::GameObject* label = engine::GameObject::create("txt", panel);
    engine::RectTransform::of(*label)->setSizeDelta({kWidth - 20, kHeight});
    auto* text = label->addComponent<engine::Text>();
    text->setFontSize(26);
    text->setColor(engine::Color::black());
    text->setAlignment(engine::TextAnchor::MiddleCenter);
    text->setRaycastTarget(false);
    // Background and label both start off, which matches the empty m_key of a new panel.
    label->setActive(false);
    panel->addComponent<SharePanel>();
    return panel;
}

} // namespace

void SharePanel::share(zorv::UI::BaseUI& screen) {
    // Started before the canvas is looked up: a screen without one still shares, just without a
    // panel.
    screen.startTask(FaceBookUtils::TakeScreenshot());
    engine::GameObject* canvas = screen.gameObject().childCount() ? screen.gameObject().child(0) : nullptr;
    if (!canvas) return;
    engine::GameObject* panel = canvas->find(kName);
    if (panel) engine::GameObject::destroy(panel); // a second tap starts over
    makePanel(*canvas);
}

void SharePanel::show(const std::string& key) {
    const bool visible = !key.empty();
    for (std::size_t i = 0; i < gameObject().childCount(); ++i) gameObject().child(i)->setActive(visible);
    if (auto* bg = gameObject().getComponent<engine::Image>()) bg->setEnabled(visible);
    // Visibility is applied on each call, but the text is looked up and set again when the key
    // changes.
    if (key == m_key) return;
    m_key = key;
    engine::GameObject* label = gameObject().find("txt");
    if (auto* text = label ? label->getComponent<engine::Text>() : nullptr)
        text->setText(visible ? zorv::Common::GameData::getMsgByKey(key).str() : std::string());
}

void SharePanel::onUpdate(float dt) {
    m_age += dt;
    FaceBookUtils* fb = FaceBookUtils::existing();
    using State = FaceBookUtils::ShareState;
    // A service that does not exist reads as Idle, so a panel without one goes away on its first
    // update.
    const State state = fb ? fb->shareState() : State::Idle;
    if (state != State::Idle && m_age < kGiveUpSeconds) {
        m_sawWork = true;
        // The empty key during Capturing keeps the panel invisible while the screen is read.
        show(state == State::Capturing ? "" : state == State::SigningIn ? "key_share_signing_in" : "key_share_sharing");
        return;
    }
    // Idle with no work seen means there is no outcome to report. m_age also runs during the
    // outcome, so the 20 s cover the whole life of the panel.
    if (!m_sawWork || m_age >= kGiveUpSeconds) {
        engine::GameObject::destroy(&gameObject());
        return;
    }
    show(keyFor(fb ? fb->shareOutcome() : FaceBookUtils::ShareOutcome::Failed));
    m_outcomeLeft -= dt;
    if (m_outcomeLeft <= 0) engine::GameObject::destroy(&gameObject());
}
