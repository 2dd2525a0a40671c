#include "shop/ShopComponents.h"

#include "engine/template.h"
#include "shop/RewardBoxView.h"

void registerShopComponents() { engine::ComponentRegistry::add<RewardBoxView>("RewardBoxView"); }
