/*
 * Ties the component names used in screen templates to the classes built for them. One call to
 * registerShopComponents hands the whole table to the registry, so it has to run before a template
 * naming one of these components is loaded.
 */
#include "shop/ShopComponents.h"

#include "engine/template.h"
#include "shop/CatShopView.h"
#include "shop/CubeShopView.h"
#include "shop/DailySignView.h"
#include "shop/PoolDesView.h"
#include "shop/RewardBoxView.h"
#include "shop/RewardPoolView.h"
#include "shop/RewardView.h"
#include "shop/ShopView.h"
#include "shop/turntableView.h"

void registerShopComponents() {
    using engine::ComponentRegistry;
    using engine::ComponentType;
    using engine::makeComponent;
    // Each name is a lookup key, so its spelling and case matter: "catShopView" and "rewardView"
    // start in lower case, "ShopView" does not. Static storage keeps the table alive after the
    // function returns.
    static constexpr ComponentType kTypes[] = {
        {"ShopView", makeComponent<ShopView>},
        {"CubeShopView", makeComponent<CubeShopView>},
        {"catShopView", makeComponent<catShopView>},
        {"catShopPointer", makeComponent<catShopPointer>},
        {"DailySignView", makeComponent<DailySignView>},
        {"RewardPoolView", makeComponent<RewardPoolView>},
        {"PoolDesView", makeComponent<PoolDesView>},
        {"turntableView", makeComponent<turntableView>},
        {"RewardBoxView", makeComponent<RewardBoxView>},
        {"rewardView", makeComponent<rewardView>},
    };
    ComponentRegistry::add(kTypes);
}
