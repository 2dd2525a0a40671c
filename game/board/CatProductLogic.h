#pragma once
// The merge board: the scripted component on the root of the merge-mode panel
// "Prefab/GamePanel/CatCompound_panel". It draws the player's slots, takes the
// board's input and runs the restyling mode; the merge-mode manager calls it
// after every slot change. Lives with the panel, from the mode's start to its
// exit. This file holds what the merge-mode manager reaches; the layout, the
// slot views and the input fill in around it.
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/gameobject.h"
#include "engine/object.h"
#include "game/board/CageOpened.h"

namespace zorv {
class DataBundle;
}

class CatProductLogic : public engine::Component {
public:
    void onCreate() override;
    void onDestroyed() override;

    // The event raised when the player taps a closed cage open.
    void setCageOpenedListener(std::shared_ptr<CageOpened> event) { m_onCageOpened = std::move(event); }
    CageOpened* cageOpenedEvent() const { return m_onCageOpened.get(); }

    // Redraws the whole board from the player's slots for that level.
    void flushRack(int playerLevel);
    // Redraws so far and the level of the last one (the board's tests and benchmarks read them).
    int flushCount() const { return m_flushCount; }
    int lastFlushLevel() const { return m_lastFlushLevel; }

    // The restyling mode, entered from the restyling dialog uiObject.
    void InModifySatge(engine::GameObject* uiObject);
    void exitModifyStage();
    void changeSelectedStageStyle(int stageId);
    bool isInModify() const { return m_isInModify; }

    // "Flush_CatRack": the player's level or slots changed elsewhere.
    void rackFlushListaner(const std::string& key, zorv::DataBundle* bundle);

private:
    std::shared_ptr<CageOpened> m_onCageOpened;
    bool m_isInModify = false;
    engine::Handle<engine::GameObject> m_modifyUI;
    int m_flushCount = 0;
    int m_lastFlushLevel = -1;
};
