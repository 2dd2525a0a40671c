/*
 * Adds the two component types to the engine's registry under their names, guarded by a flag
 * against repeated calls.
 */
#include "game/flow/GameFlowComponents.h"

#include "engine/template.h"
#include "game/board/CatProductLogic.h"
#include "game/flow/GameManager.h"

void registerGameFlowComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::ComponentRegistry::add<GameManager>("GameManager");
    engine::ComponentRegistry::add<CatProductLogic>("CatProductLogic");
}
