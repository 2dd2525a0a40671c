/*
 * Ties two view classes to the names templates use, so call it before loading those templates.
 */
#include "story/AchieveComponents.h"

#include "engine/template.h"
#include "shop/turntableView.h"
#include "story/AchieveView.h"

void registerAchieveComponents() {
    engine::ComponentRegistry::add<AchieveView>("AchieveView");
    engine::ComponentRegistry::add<turntableView>("turntableView");
}
