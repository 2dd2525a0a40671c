#pragma once
// The merge board: the scripted component on the root of the merge-mode panel
// "Prefab/GamePanel/CatCompound_panel". It lays the player's slots out as
// shelves (a grid of pillars and stages under "cat_rack/racks"), takes the
// board's pointer input (open cages, drag cats, drop to merge, swap or move)
// and runs the restyling mode; the merge-mode manager calls it after every
// slot change. Lives with the panel, from the mode's start to its exit.
#include <memory>
#include <string>
#include <vector>

#include "data/config/RackConfig.h"
#include "engine/component.h"
#include "engine/gameobject.h"
#include "engine/math.h"
#include "engine/object.h"
#include "framework/bus/BroadcastConnection.h"
#include "game/board/CageOpened.h"

namespace zorv {
class DataBundle;
}
namespace engine {
class ParticleSystem;
class Transform;
}
class PlayerCatRack;

class CatProductLogic : public engine::Component {
public:
    void onCreate() override;
    void onUpdate(float dt) override;
    void onAppPause(bool isPaused) override;
    void onDestroyed() override;

    // The event raised when the player taps a closed cage open.
    void setCageOpenedListener(std::shared_ptr<CageOpened> event) { m_onCageOpened = std::move(event); }
    CageOpened* cageOpenedEvent() const { return m_onCageOpened.get(); }

    // Lays out and redraws the whole board from the player's slots for that level.
    void flushRack(int playerLevel);
    // Refreshes the item shown on one stage.
    void flushRackStage(engine::GameObject* stage, PlayerCatRack& pcr);
    // Redraws so far and the level of the last one (the board's tests and benchmarks read them).
    int flushCount() const { return m_flushCount; }
    int lastFlushLevel() const { return m_lastFlushLevel; }

    // The rack root "cat_rack/racks" (found on first use).
    engine::Transform* RackTransform();
    engine::GameObject* pillarAt(int row, int column) const;
    engine::GameObject* stageAt(int row, int column) const;
    // The layout used for a level; a level no configuration row covers takes
    // the nearest row below it (or the first), never a zero column count or scale.
    static zorv::Common::RackConfig layoutConfig(int level);
    // Column pitch and the first column's x for a layout and bottom width.
    static float columnPitch(const zorv::Common::RackConfig& cfg, float bottomW);
    static float firstColumnX(const zorv::Common::RackConfig& cfg, float bottomW);

    // Board input.
    void ItemSelected(engine::GameObject* obj);
    void excuteSelectedEnd(engine::GameObject* endTouchObj);
    void showCanMergeCat();
    void disCanMergeCat();
    bool IsTouchedUI() const;
    void showOpenBoxEft(engine::Vec3 pos);
    // Ends a running drag: highlight off, the cat back to full colour, the
    // copy gone; with a drop target the drop follows.
    void endDrag(engine::GameObject* dropOn = nullptr, bool drop = false);
    bool isDragging() const { return static_cast<bool>(m_curSelectedCatObj); }
    engine::GameObject* draggedCopy() const { return m_touMovedObj.get(); }
    // The "stage" under a screen point, or null.
    engine::GameObject* stageAtScreen(engine::Vec2 screen) const;

    // The restyling mode, entered from the restyling dialog uiObject, which
    // hears "modifySelected" / "modifySelectedCancel" for every stage toggled.
    void InModifySatge(engine::GameObject* uiObject);
    void exitModifyStage();
    void changeSelectedStageStyle(int stageId);
    bool isInModify() const { return m_isInModify; }
    engine::GameObject* modifyUI() const { return m_modifyUI.get(); }
    // Toggles one stage in or out of the restyling selection.
    void setectItemInModify(engine::GameObject* obj);
    // Replaces every selected stage with a stage of that style (keeping its
    // slot, name, place and item) and redraws the board.
    void changeStage(int stageid);
    // The wrench marks of the restyling mode on every shown stage, and off.
    void showModifyState();
    void disModifyState();
    // The selected stages still alive, in selection order.
    std::vector<engine::GameObject*> selectedStages() const;
    // "BROADCAST_Notify_Rackmodify": restyling driven through the bus.
    void listenRackModify(const std::string& key, zorv::DataBundle* db);

    // "Flush_CatRack": the player's level or slots changed elsewhere.
    void rackFlushListaner(const std::string& key, zorv::DataBundle* bundle);

    float bottomPillar_h = -1;
    float normalPillar_h = -1;

private:
    void touchBegan(engine::Vec2 screen);
    void touchMoved(engine::Vec2 screen);
    void touchEnded(engine::Vec2 screen);
    // The slot a stage stands for: its content's slot, else its own.
    static PlayerCatRack* slotOfStage(engine::GameObject* stage);

    std::shared_ptr<CageOpened> m_onCageOpened;
    bool m_isInModify = false;
    engine::Handle<engine::GameObject> m_modifyUI;
    std::vector<engine::Handle<engine::GameObject>> m_selectedModyObject;
    std::vector<zorv::BroadcastConnection> m_busListeners;
    // Ends the mode without asking whether it runs.
    void leaveModify();
    // Tells the restyling dialog, when there is one, about a stage.
    void tellModifyUI(const char* message, engine::GameObject* stage) const;
    int m_flushCount = 0;
    int m_lastFlushLevel = -1;

    engine::Handle<engine::GameObject> m_rackRoot;
    engine::Handle<engine::GameObject> m_particelObj;
    engine::Handle<engine::GameObject> m_curSelectedCatObj;
    engine::Handle<engine::GameObject> m_touMovedObj;
    engine::Handle<engine::GameObject> m_lastTouchObj;
    int m_curSelectedCatId = -1;
};
