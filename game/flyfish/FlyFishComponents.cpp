/*
 * Enters three flying-bonus classes in the engine's component registry, each under the string name
 * that stands for it.
 */
#include "game/flyfish/FlyFishComponents.h"

#include "engine/template.h"
#include "game/flyfish/FlyCat.h"
#include "game/flyfish/FlyCatView.h"
#include "game/flyfish/flyFish.h"

void registerFlyFishComponents() {
    engine::ComponentRegistry::add<flyFish>("flyFish");
    engine::ComponentRegistry::add<FlyCatView>("FlyCatView");
    engine::ComponentRegistry::add<FlyCat>("FlyCat");
}
