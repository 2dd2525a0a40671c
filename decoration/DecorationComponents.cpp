#include "decoration/DecorationComponents.h"

#include "decoration/AdventureBox.h"
#include "decoration/AdventureEvent.h"
#include "decoration/DecorationMainView.h"
#include "decoration/TravelView.h"
#include "engine/template.h"

void registerDecorationComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::add<DecorationMainView>("DecorationMainView");
    ComponentRegistry::add<TravelView>("TravelView");
    ComponentRegistry::add<AdventureBox>("AdventureBox");
    ComponentRegistry::add<AdventureEvent>("AdventureEvent");
}
