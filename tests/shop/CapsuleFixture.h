#pragma once
// The capsule tests' set-up: a small prize table of both tiers (accessories
// 0 and 1 of cat 1, skins 40 and 41, diamonds and love, and every fixed prize
// of the tutorial and the first day), a player who has reached cat 1 and is
// past the furniture step, on a later day than the first. CapsuleRules runs
// the rules alone; CapsuleScreen adds the screens and their helpers.
#include <gtest/gtest.h>

#include <string>

#include "data/config/GameData.h"
#include "data/config/RewardItemData.h"
#include "data/player/PlayerData.h"
#include "data/player/PlayerDataBase.h"
#include "shop/ShopComponents.h"
#include "shop/PoolDesView.h"
#include "shop/RewardPoolView.h"
#include "tests/data/player/PlayerFixture.h"
#include "tests/game/dialogs/DialogFixture.h"

namespace capsuletest {

using namespace zorv::Common;

inline void addPrize(int id, zorv::pool_type tier, ItemType kind, int rewardId, int num, int weight) {
    RewardItemData r;
    r.m_id = id;
    r.m_name = "prize " + std::to_string(id);
    r.m_parentType = tier;
    r.m_rewardType = kind;
    r.m_rewardId = rewardId;
    r.m_rewardNum = num;
    r.m_weight = weight;
    GameData::m_rewardItemDatas.insert(id, r);
}

// Table order matters: the accessory rows come before the skin rows, so the
// third kind of each tier is the accessory.
inline void loadPrizeTable() {
    using zorv::pool_type;
    GameData::m_rewardItemDatas.clear();
    addPrize(0, pool_type::type_low, ITEM_SHIPING, 0, 1, 10);
    addPrize(1, pool_type::type_low, ITEM_SHIPING, 1, 1, 30);
    addPrize(9, pool_type::type_low, ITEM_DIAMOND, 0, 10, 30);
    addPrize(10, pool_type::type_low, ITEM_LOVE, 0, 500, 30);
    addPrize(12, pool_type::type_low, ITEM_LOVE, 0, 1000, 20);
    addPrize(15, pool_type::type_low, ITEM_DIAMOND, 0, 5, 40);
    addPrize(18, pool_type::type_low, ITEM_DIAMOND, 0, 20, 10);
    addPrize(20, pool_type::type_low, ITEM_LOVE, 0, 2000, 10);
    addPrize(23, pool_type::type_low, ITEM_DIAMOND, 0, 50, 5);
    addPrize(30, pool_type::type_low, ITEM_SKIN, 40, 1, 20);
    addPrize(99, pool_type::type_low, ITEM_LOVE, 0, 300, 40);
    addPrize(50, pool_type::type_high, ITEM_DIAMOND, 0, 100, 10);
    addPrize(51, pool_type::type_high, ITEM_LOVE, 0, 5000, 10);
    addPrize(52, pool_type::type_high, ITEM_SHIPING, 0, 2, 5);
    addPrize(101, pool_type::type_high, ITEM_SKIN, 41, 1, 20);
}

inline void seasonedPlayer(const engine::DateTime& now) {
    PlayerDataBase::setCurOpenedCatId(1);
    PlayerData::m_teachStepVal |= (1 << step_buyFurniture) | (1 << step_rewardPool);
    PlayerData::m_firstLoginTime = now.addSeconds(-3 * 86400.0);
    PlayerData::m_firstLoginRewardNum = 9;
    PlayerData::m_rewardNums = 0;
}

class CapsuleRules : public playertest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        loadPrizeTable();
        seasonedPlayer(m_clock->now());
    }
    // Queues the dice of one kind draw of both tiers, then of the prize picks.
    void dice(std::initializer_list<int> values) {
        for (int v : values) m_dice->pushInt(v);
    }
};

class CapsuleScreen : public dialogtest::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        registerShopComponents();
        loadPrizeTable();
        seasonedPlayer(m_clock->now());
    }

    void dice(std::initializer_list<int> values) {
        for (int v : values) m_dice->pushInt(v);
    }
    RewardPoolView* openMachine() { return openDialog<RewardPoolView>(zorv::ui_view_dialog_rewardPool); }
    static RewardPoolView* machine() {
        engine::GameObject* o = engine::GameObject::findGlobal("RewardPoolView(Clone)");
        return o ? o->getComponent<RewardPoolView>() : nullptr;
    }
    // Lets the capsule animation run until the capsule opens by itself.
    static void runAnimation() { wait(6.5f); }
};

} // namespace capsuletest
