/*
 * Ties three component names to their classes in the engine's component registry, so that each
 * class can be found by name.
 */
#include "decoration/TravelComponents.h"

#include "decoration/AdventureBox.h"
#include "decoration/AdventureEvent.h"
#include "decoration/TravelView.h"
#include "engine/template.h"

void registerTravelComponents() {
    engine::ComponentRegistry::add<TravelView>("TravelView");
    engine::ComponentRegistry::add<AdventureBox>("AdventureBox");
    engine::ComponentRegistry::add<AdventureEvent>("AdventureEvent");
}
