/*
 * Ties three dialog names to their classes, so the template loader can build each dialog by its
 * name.
 */
#include "story/ProfileComponents.h"

#include "engine/template.h"
#include "story/AccountView.h"
#include "story/ActiveCodeView.h"
#include "story/SettingView.h"

void registerProfileComponents() {
    engine::ComponentRegistry::add<AccountView>("AccountView");
    engine::ComponentRegistry::add<SettingView>("SettingView");
    engine::ComponentRegistry::add<ActiveCodeView>("ActiveCodeView");
}
