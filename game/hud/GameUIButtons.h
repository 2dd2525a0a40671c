#pragma once
// The merge mode's bottom-bar buttons and the dialogs they open, and the
// settings pop-up that folds out of "btn_openset". Owned by GameUI; a
// button that belongs to a tutorial step ends or re-runs the step (teach),
// and a tap takes the idle hint's hand away (attention).
#include "data/config/ConfigTypes.h"
#include "engine/object.h"

namespace engine {
class GameObject;
}
class GameUIAttention;
class GameUIScreen;
class GameUITeach;

class GameUIButtons {
public:
    GameUIButtons(const GameUIScreen& screen, GameUITeach& teach, GameUIAttention& attention)
        : m_screen(screen), m_teach(teach), m_attention(attention) {}

    // Finds the settings pop-up, hides its gift-code entry and narrows it to the buttons left.
    void attachSetPanel();

    void keyCage();
    void keyCageUprade();
    void keyCatHandBook();
    void keyOpenOrCloseSet();
    void keyCatShop();
    void keyChangeGame();
    void keyRewardPool();
    void keyTurntable();
    void keySet();
    void keyShare();
    void keyAchivement();
    void keyDaily();
    void keyModfyRack();
    void keyActiveCode();
    void openSetPanel();
    void closeSetPanel();

    engine::Handle<engine::GameObject> m_setPanel;

private:
    // Opens the dialog that completes step; closed with the step still running, it guides here again.
    void openStepDialog(int view, zorv::Common::teach_Idx step);

    const GameUIScreen& m_screen;
    GameUITeach& m_teach;
    GameUIAttention& m_attention;
};
