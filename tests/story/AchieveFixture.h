/*
 * Puts each test on emptied item and achievement tables, then adds a few known rewards whose
 * amounts the tests can sum. The base set-up runs first and the base tear-down last, since the
 * tables, the random source and the seams are global and outlive a test. The static helpers read
 * and press widgets by path below a given root, and the two readers turn a missing node into a
 * plain value.
 */
#pragma once
// The set-up of the achievements and wheel tests: the dialog fixture (view
// table, screen manager, scripted adverts, story seam) plus the two screens
// registered, the reward popup installed into the grants, a scripted random
// source and small reward bundles: 900 gold, 901 diamonds, 902 a booster,
// and the wheel's bundles 32..37 as the shipped table has them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "data/config/GameData.h"
#include "data/config/ItemData.h"
#include "data/player/PlayerData.h"
#include "app/composition.h"
#include "data/player/seams/PlayerSeams.h"
#include "engine/gameobject.h"
#include "engine/random.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/bus/BroadcastRecorder.h"
#include "game/hud/GameUI.h"
#include "shop/ShopComponents.h"
#include "dialogs/SharedDialogComponents.h"
#include "story/StoryComponents.h"
#include "tests/game/dialogs/DialogFixture.h"

namespace achievetest {

using namespace zorv::Common;

class AchieveTest : public dialogtest::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        registerSharedDialogComponents();
        registerStoryComponents();
        registerShopComponents(); // the lucky wheel
        app::installHudSeams();
        auto scripted = std::make_unique<engine::ScriptedRandom>();
        // The raw pointer is taken before the move leaves scripted empty. A test can use rnd until
        // TearDown replaces the source.
        rnd = scripted.get();
        engine::Random::setSource(std::move(scripted));
        GameData::m_itemData = {};
        GameData::m_achieveData = {};
        PlayerData::m_achieveMent.clear();
        // The arguments are id, kind, rewId and amount, so a claim of 900 adds 500 gold and one of
        // 901 adds 20 diamonds.
        bundle(900, ITEM_COIN, 0, 500);
        bundle(901, ITEM_DIAMOND, 0, 20);
        bundle(902, ITEM_DAOJU, 0, 1);
        bundle(32, ITEM_MONEY_HOUR, 0, 3600);
        bundle(33, ITEM_DIAMOND, 0, 50);
        bundle(34, ITEM_DAOJU, 0, 1);
        bundle(35, ITEM_DIAMOND, 0, 10);
        bundle(36, ITEM_HEARTMONEY, 0, 3600);
        bundle(37, ITEM_DAOJU, 2, 1);
        redDot = std::make_unique<zorv::BroadcastRecorder>(std::initializer_list<std::string_view>{"Flush_achieveRedDot"});
    }
    void TearDown() override {
        // As a member the recorder would live until the fixture is destroyed, past the base
        // tear-down, so it is dropped here first.
        redDot.reset();
        engine::Random::setSource(nullptr);
        GameData::m_itemData = {};
        GameData::m_achieveData = {};
        PlayerData::m_achieveMent.clear();
        PlayerSeams::clear();
        DialogTest::TearDown();
    }

    static void bundle(int id, ItemType kind, int rewId, int num) {
        ItemData b;
        b.m_id = id;
        b.m_icon = "ui/common/gift_open";
        b.m_RewType = {kind};
        b.m_rewId = {rewId};
        b.m_RewNum = {num};
        GameData::m_itemData.insert(id, b);
    }

    static engine::GameObject* popup() { return engine::GameObject::findGlobal("rewardView(Clone)"); }
    static std::string textOf(engine::GameObject* root, std::string_view path) {
        engine::GameObject* o = root ? root->find(path) : nullptr;
        auto* t = o ? o->getComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    // A node under a hidden parent counts as hidden, and so does a missing node.
    static bool shownAt(engine::GameObject* root, std::string_view path) {
        engine::GameObject* o = root ? root->find(path) : nullptr;
        return o && o->activeInHierarchy();
    }
    // The asserts leave only this helper, not the calling test. A button that is off or hidden
    // swallows the press without a failure, as it would for a player.
    static void click(engine::GameObject* root, std::string_view path) {
        engine::GameObject* o = root ? root->find(path) : nullptr;
        ASSERT_NE(o, nullptr) << path;
        auto* b = o->getComponent<engine::Button>();
        ASSERT_NE(b, nullptr) << path;
        if (b->enabled() && b->interactable() && o->activeInHierarchy()) b->onClick().invoke();
    }

    engine::ScriptedRandom* rnd = nullptr;
    std::unique_ptr<zorv::BroadcastRecorder> redDot;
};

} // namespace achievetest
