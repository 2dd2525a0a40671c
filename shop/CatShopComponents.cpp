/*
 * Adds three component types to the registry, each under its own class name, for templates to look
 * up.
 */
#include "shop/CatShopComponents.h"

#include "engine/template.h"
#include "shop/CatShopView.h"
#include "shop/DailySignView.h"

void registerCatShopComponents() {
    engine::ComponentRegistry::add<catShopView>("catShopView");
    engine::ComponentRegistry::add<catShopPointer>("catShopPointer");
    engine::ComponentRegistry::add<DailySignView>("DailySignView");
}
