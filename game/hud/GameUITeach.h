#pragma once
// The tutorial steps the merge mode's main screen runs: the start-up check
// that picks the next story scene or step, each step's guide over the
// screen, and the completions that happen on it. Owned by GameUI; the
// buttons a step shows are the screen's, redrawn through the hook it gives.
#include <functional>
#include <vector>

#include "data/config/ConfigTypes.h"
#include "engine/object.h"
#include "engine/tween/tween.h"

namespace engine {
class GameObject;
}
namespace zorv::UI {
class GuidView;
}
class CatInRackLogic;
class GameUIScreen;

class GameUITeach {
public:
    // refreshButtons shows the buttons the completed steps have unlocked.
    GameUITeach(const GameUIScreen& screen, std::function<void()> refreshButtons)
        : m_screen(screen), m_refreshButtons(std::move(refreshButtons)) {}

    void excuteTeach(zorv::Common::teach_Idx idx);
    bool checkCatRackTeach();
    void checkCatCompundTeach();
    std::vector<CatInRackLogic*> getAllCatLogic() const;
    void startTeach();
    void achieveTeach();

    // The story scene or step a return to the screen starts with.
    void startUpTeachCheck();
    // Each frame: keeps the guide's mask on this canvas and lets a pick-up end the merge guide.
    void onUpdate();
    // The screen's buttons were redrawn; the merge step moves on to step next (-1: none).
    void onButtonsRefreshed(int next);
    void onSetPanelOpened();
    void cageTeachOnOpened();
    void cageTeachOnPlaced();

    bool hasPanel() const { return static_cast<bool>(mTeachPanel); }
    void destroyTeachPanel();

    engine::Handle<engine::GameObject> mTeachPanel;
    engine::Handle<engine::GameObject> m_teachImg;

private:
    engine::GameObject* makeTeachPanel();
    engine::GameObject* newGuidePanel(zorv::Common::teach_Idx step, engine::GameObject* target);
    void clearMask(zorv::UI::GuidView& guide);
    void keepGuideOnCanvas();

    const GameUIScreen& m_screen;
    std::function<void()> m_refreshButtons;
    engine::Tween m_dimTween; // darkens a new guide's mask
};
