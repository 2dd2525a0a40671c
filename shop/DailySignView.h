#pragma once
// The daily sign-in dialog (view 2006): the seven rewards of the player's
// current sign-in group with the days already taken marked, and today's
// reward taken once. It also runs the sign-in tutorial step and hands over to
// the advert step. The day and the group only move in the daily reset.
//
// Opened by UIManager::LoadDialg(2006) without parameters (main screen,
// off-line earnings dialog, cat shop during the sign-in step); reads the
// player's state in its start hook and is destroyed when closed.
#include "engine/object.h"
#include "framework/ui/BaseUI.h"

namespace engine {
class GameObject;
}

namespace zorv::Common {
class DailySign;
}

class DailySignView : public zorv::UI::BaseUI {
public:
    engine::Handle<engine::GameObject> m_root;
    engine::Handle<engine::GameObject> m_rewardPawn;
    engine::Handle<engine::GameObject> m_showRewardPawn;
    engine::Handle<engine::GameObject> mTeachPanel;

    void onCreate() override;
    void onStart() override;

    void refreshData();
    void getReward();
    void keyExit();
    void keyExitTip();
    void excuteTeach();
    void updateTeachClip();

    // Day d of the current group; null when the table lacks it.
    static const zorv::Common::DailySign* dayRow(int day);
};
