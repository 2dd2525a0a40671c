#pragma once
// The reward popup (view 2010): shows the lines of one reward bundle one at a
// time, each with a scale-in and, for gold and diamonds, two bursts of coins.
// Opened by the reward grant, which sets the bundle right after loading; a
// confirm tap (accepted 1.5 s after a line appears, the button greyed until
// then) shows the next line and closes the popup after the last. It grants
// nothing itself.
#include <string>

#include "engine/object.h"
#include "framework/ui/BaseUI.h"

namespace engine {
class Text;
class Transform;
} // namespace engine

class rewardView : public zorv::UI::BaseUI {
public:
    // Opens the popup for the bundle; null when it cannot open.
    static rewardView* show(int itemId);

    void setRewardId(int itemId, bool showTx, engine::Transform* endPos);
    void onCreate() override;
    // Its own start: the screen base's start-up does not run.
    void onStart() override;
    void showTip();
    void showTx();
    // Taps are accepted again; the confirm button lights up with them.
    void canClick();
    void keyExit();

    int m_itemId = 0;
    int m_curId = 0;
    engine::Handle<engine::GameObject> m_root;
    engine::Handle<engine::GameObject> m_icon;
    engine::Handle<engine::Text> m_numTxt;
    bool isCanClick = true;

private:
    // The number of lines of the bundle (0 for an unknown bundle).
    int lineCount() const;

    bool m_showTx = false;
    engine::Handle<engine::GameObject> m_endPos; // the owner of the end transform; kept, not read
};

// Installs the popup into the player's reward grant.
void installRewardPopup();
