/*
 * Pairs four component names with the functions that make them, in one static table handed to the
 * registry; a class missing from this table is not registered by this call.
 */
#include "decoration/DecorationComponents.h"

#include "decoration/AdventureBox.h"
#include "decoration/AdventureEvent.h"
#include "decoration/DecorationMainView.h"
#include "decoration/TravelView.h"
#include "engine/template.h"

void registerDecorationComponents() {
    using engine::ComponentRegistry;
    using engine::ComponentType;
    using engine::makeComponent;
    static constexpr ComponentType kTypes[] = {
        {"DecorationMainView", makeComponent<DecorationMainView>},
        {"TravelView", makeComponent<TravelView>},
        {"AdventureBox", makeComponent<AdventureBox>},
        {"AdventureEvent", makeComponent<AdventureEvent>},
    };
    ComponentRegistry::add(kTypes);
}
