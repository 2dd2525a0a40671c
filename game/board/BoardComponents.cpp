/*
 * Registers the board's components together with the screen, game flow and hud groups they are
 * used with, once per program run.
 */
#include "game/board/BoardComponents.h"

#include "engine/template.h"
#include "framework/ui/ScreenComponents.h"
#include "game/board/CatInRackLogic.h"
#include "game/board/RackEditData.h"
#include "game/board/RackSprite.h"
#include "game/flow/GameFlowComponents.h"
#include "game/flow/MianCamera.h"
#include "game/hud/GameUI.h"
#include "game/hud/MainView.h"
#include "game/hud/effectItem.h"
#include "game/hud/effectManager.h"

void registerBoardComponents() {
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a call that comes back here from one of the group functions
    // returns at once instead of recursing.
    done = true;
    zorv::UI::registerScreenComponents();
    registerGameFlowComponents();
    // These names also stand in the table of registerGameComponents, so a renamed string must
    // change in both.
    engine::ComponentRegistry::add<RackSprite>("RackSprite");
    engine::ComponentRegistry::add<RackEditData>("RackEditData");
    engine::ComponentRegistry::add<RackItemLogic>("RackItemLogic");
    engine::ComponentRegistry::add<CatInRackLogic>("CatInRackLogic");
    engine::ComponentRegistry::add<MianCamera>("MianCamera");
    engine::ComponentRegistry::add<MainView>("MainView");
    engine::ComponentRegistry::add<effectManager>("effectManager");
    engine::ComponentRegistry::add<effectItem>("effectItem");
    registerHudComponents();
}
