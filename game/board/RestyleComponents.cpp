/*
 * Maps the template name "ModifyView" to the class behind it.
 */
#include "game/board/RestyleComponents.h"

#include "engine/template.h"
#include "game/board/ModifyView.h"

void registerRestyleComponents() { engine::ComponentRegistry::add<ModifyView>("ModifyView"); }
