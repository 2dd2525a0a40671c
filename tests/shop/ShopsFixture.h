#pragma once
// The shop tests' set-up: the dialog fixture plus the main camera's script
// (so the simulated host's purchase replies travel the whole way to the bus),
// three diamond packs (60 diamonds paying double on the first purchase, a
// 100 + 20 pack without a first-purchase flag, a gift pack), the boosters
// named and priced, a cube-shop table of five boosters and three skins, and
// a phone as the platform. Helpers read the list cells by position.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/composition.h"
#include "data/config/CubeShopData.h"
#include "data/config/DecorationSkilData.h"
#include "data/config/GameData.h"
#include "data/config/RechargeData.h"
#include "engine/application.h"
#include "engine/ui/image.h"
#include "framework/platform/MobileMethd.h"
#include "framework/platform/SimulatedHost.h"
#include "game/flow/MianCamera.h"
#include "shop/CubeShopView.h"
#include "shop/PurchaseService.h"
#include "shop/ShopView.h"
#include "shop/ShopComponents.h"
#include "tests/game/dialogs/DialogFixture.h"

namespace shopstest {

using namespace zorv::Common;

inline RechargeData makePack(int id, std::string name, int price, std::vector<int> nums, std::string key,
                             zorv::recharge_type type = zorv::recharge_type::type_normal) {
    RechargeData r;
    r.m_id = id;
    r.m_name = std::move(name);
    r.m_price = price;
    r.m_icon = "ui/common/shopView/diamond_pack_" + std::to_string(id);
    r.m_getTypes = std::vector<ItemType>(nums.size(), ITEM_DIAMOND);
    r.m_getNums = std::move(nums);
    r.m_key = std::move(key);
    r.m_type = type;
    return r;
}

inline void loadPacks() {
    GameData::m_rechargeItemDatas.clear();
    GameData::m_rechargeItemDatas.insert(0, makePack(0, "60", 99, {60}, "sku.60"));
    GameData::m_rechargeItemDatas.insert(5, makePack(5, "120", 1000, {100, 20}, "sku.120"));
    GameData::m_rechargeItemDatas.insert(2, makePack(2, "Gift", 199, {300}, "sku.gift", zorv::recharge_type::type_gift));
    PlayerData::m_playerHasBuy = {{0, false}}; // pack 5 has no flag: never doubled
}

// Props 100 + type: name "Prop <id>", price 10 x (type + 1) diamonds; the
// double-gold prop 100 costs 500 gold instead.
inline void priceProps() {
    for (int type = 0; type < 8; ++type) {
        const int id = 100 + type;
        for (Prop* p : {BaseData::m_props.find(id), BaseData::m_props1.find(static_cast<Prop_type>(type))}) {
            if (!p) continue;
            p->m_name = "Prop " + std::to_string(id);
            p->m_icon = "ui/common/propicon/prop_" + std::to_string(type);
            p->m_price = type == 0 ? 500 : 10 * (type + 1);
            p->m_payType = type == 0 ? 0 : 1;
        }
    }
}

inline void addCubeRow(int id, ItemType kind, int rewardId, int cost) {
    CubeShopData r;
    r.m_id = id;
    r.m_rewardType = kind;
    r.m_rewardId = rewardId;
    r.m_cost = cost;
    GameData::m_cubeShopData.insert(id, r);
}

// Boosters: rows 0..4 (props 100, 101, 102, 105, 106); skins: rows 10, 11
// (skins 40 and 41 of the sofa, decoration 4) and 12 (skin 42 of no piece).
inline void loadCubeTable() {
    GameData::m_cubeShopData.clear();
    const int props[] = {100, 101, 102, 105, 106};
    for (int i = 0; i < 5; ++i) addCubeRow(i, ITEM_DAOJU, props[i], 20 + 10 * i);
    addCubeRow(10, ITEM_SKIN, 40, 120);
    addCubeRow(11, ITEM_SKIN, 41, 150);
    addCubeRow(12, ITEM_SKIN, 42, 90);
    GameData::m_decorationSkinDatas.clear();
    for (int id = 40; id <= 42; ++id) {
        DecorationSkilData s;
        s.m_id = id;
        s.m_name = "Skin " + std::to_string(id);
        s.m_icon = "skin_" + std::to_string(id);
        GameData::m_decorationSkinDatas.insert(id, s);
    }
}

// The player owns the sofa (decoration 4, skins 40 and 41) in room 0.
inline void ownSofa() {
    PlayerDecoration sofa;
    sofa.m_id = 4;
    PlayerData::m_playerDecorationsDic[zorv::room_type::type_livingRoom].push_back(sofa);
}

class ShopsTest : public dialogtest::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        registerShopComponents();
        app::installPurchaseSeams(); // the camera hands the host's replies on through them
        zorv::BroadcastCenter::registerBroadcast(BaseData::BROADCAST_PauchesComplete);
        zorv::Global::m_initRes = true; // the camera's one-time start-up is not under test
        engine::GameObject::findGlobal("Main Camera")->addComponent<MianCamera>();
        engine::Application::setPlatform(engine::RuntimePlatform::Android);
        loadPacks();
        priceProps();
        loadCubeTable();
        host()->clearCalls();
    }
    void TearDown() override {
        engine::Application::setPlatform(engine::RuntimePlatform::LinuxPlayer);
        zorv::Global::m_initRes = false;
        DialogTest::TearDown();
    }

    static zorv::SimulatedHost* host() { return zorv::Common::MobileMethd::simulatedHost(); }
    ShopView* openShop() { return openDialog<ShopView>(zorv::ui_view_dialog_shop); }
    CubeShopView* openCubeShop() { return openDialog<CubeShopView>(zorv::ui_view_cubeShop); }

    // The n-th cell of the shop's list.
    static engine::GameObject* cell(ShopView* view, std::size_t n) {
        engine::GameObject* content = node(view, "scrollRect/content");
        return content && n < content->childCount() ? content->child(n) : nullptr;
    }
    static std::size_t cellCount(ShopView* view) {
        engine::GameObject* content = node(view, "scrollRect/content");
        return content ? content->childCount() : 0;
    }
    // The cell of the list that shows prop id (the props are listed in id order from 100).
    static engine::GameObject* propCell(ShopView* view, int propId) {
        return cell(view, static_cast<std::size_t>(propId - 100));
    }
    static engine::GameObject* offer(CubeShopView* view, std::size_t n) {
        engine::GameObject* panel = node(view, "itemPanel");
        return panel && n < panel->childCount() ? panel->child(n) : nullptr;
    }

    // The same readings on any object.
    static std::string textOf(engine::GameObject* root, std::string_view path) {
        engine::GameObject* o = root ? root->find(path) : nullptr;
        auto* t = o ? o->getComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    static bool shownOf(engine::GameObject* root, std::string_view path) {
        engine::GameObject* o = root ? root->find(path) : nullptr;
        return o && o->activeInHierarchy();
    }
    static bool canTap(engine::GameObject* root, std::string_view path) {
        engine::GameObject* o = root ? root->find(path) : nullptr;
        auto* b = o ? o->getComponent<engine::Button>() : nullptr;
        return b && b->enabled() && b->interactable() && o->activeInHierarchy();
    }
    static void tapOn(engine::GameObject* root, std::string_view path) {
        engine::GameObject* o = root ? root->find(path) : nullptr;
        ASSERT_NE(o, nullptr) << path;
        auto* b = o->getComponent<engine::Button>();
        ASSERT_NE(b, nullptr) << path;
        if (canTap(root, path)) b->onClick().invoke();
    }
    static std::string spriteOf(engine::GameObject* root, std::string_view path);
    static std::string msg(const std::string& key) {
        const zorv::Common::ConfigText* t = BaseData::m_msg.find(key);
        return t ? t->str() : "<no " + key + ">";
    }
};

inline std::string ShopsTest::spriteOf(engine::GameObject* root, std::string_view path) {
    engine::GameObject* o = root ? root->find(path) : nullptr;
    auto* img = o ? o->getComponent<engine::Image>() : nullptr;
    return img ? img->spritePath() : "<none>";
}

} // namespace shopstest
