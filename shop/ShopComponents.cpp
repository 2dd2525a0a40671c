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
    ComponentRegistry::add<ShopView>("ShopView");
    ComponentRegistry::add<CubeShopView>("CubeShopView");
    ComponentRegistry::add<catShopView>("catShopView");
    ComponentRegistry::add<catShopPointer>("catShopPointer");
    ComponentRegistry::add<DailySignView>("DailySignView");
    ComponentRegistry::add<RewardPoolView>("RewardPoolView");
    ComponentRegistry::add<PoolDesView>("PoolDesView");
    ComponentRegistry::add<turntableView>("turntableView");
    ComponentRegistry::add<RewardBoxView>("RewardBoxView");
    ComponentRegistry::add<rewardView>("rewardView");
}
