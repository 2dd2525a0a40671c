#pragma once
// What a share button shows while its share runs: a small panel over the
// screen that says "Signing in…" or "Sharing…" until the social network
// answers, then how it went ("Shared!", "Signed in. Tap share again to
// post", a failure or a cancel) for a moment. Texts from the message table,
// in the game's language. The panel keeps out of the shared screenshot: it
// shows only once the screen has been read.
#include <string>

#include "engine/component.h"

namespace zorv::UI {
class BaseUI;
}

class SharePanel : public engine::Component {
public:
    static constexpr const char* kName = "sharePanel";
    static constexpr float kOutcomeSeconds = 1.8f;
    static constexpr float kGiveUpSeconds = 20.0f; // a service that never answers

    // The share buttons' tap: starts the screenshot share on the screen and
    // shows the panel on the screen's canvas (its first child).
    static void share(zorv::UI::BaseUI& screen);

    void onUpdate(float dt) override;

    // The message key shown now; "" while nothing shows.
    const std::string& shownKey() const { return m_key; }

private:
    void show(const std::string& key);
    bool m_sawWork = false;
    float m_outcomeLeft = kOutcomeSeconds;
    float m_age = 0;
    std::string m_key;
};
