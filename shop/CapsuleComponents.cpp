/*
 * Adds two shop screens to the component registry under the names that templates look up.
 */
#include "shop/CapsuleComponents.h"

#include "engine/template.h"
#include "shop/PoolDesView.h"
#include "shop/RewardPoolView.h"

void registerCapsuleComponents() {
    engine::ComponentRegistry::add<RewardPoolView>("RewardPoolView");
    engine::ComponentRegistry::add<PoolDesView>("PoolDesView");
}
