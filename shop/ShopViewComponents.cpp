/*
 * Makes the shop dialog and the cube shop known to templates by name.
 */
#include "shop/ShopViewComponents.h"

#include "engine/template.h"
#include "shop/CubeShopView.h"
#include "shop/ShopView.h"

void registerShopsComponents() {
    engine::ComponentRegistry::add<ShopView>("ShopView");
    engine::ComponentRegistry::add<CubeShopView>("CubeShopView");
}
