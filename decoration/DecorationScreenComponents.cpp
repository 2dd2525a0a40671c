/*
 * Lets templates create the decoration screen by the name "DecorationMainView".
 */
#include "decoration/DecorationScreenComponents.h"

#include "decoration/DecorationMainView.h"
#include "engine/template.h"

void registerDecorationScreenComponents() {
    engine::ComponentRegistry::add<DecorationMainView>("DecorationMainView");
}
