#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/composition.h"
#include "data/config/GameData.h"
#include "data/config/ItemData.h"
#include "data/player/seams/PlayerSeams.h"
#include "engine/resources.h"
#include "engine/ui/selectable.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "shop/RewardView.h"
#include "tests/game/hud/HudFixture.h"

namespace hudtest {
namespace {

using namespace zorv::Common;

class RewardPopup : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        ItemData b;
        b.m_id = 500;
        b.m_icon = "ui/common/gift_open";
        b.m_RewType = {ITEM_COIN, ITEM_DIAMOND, ITEM_MONEY_HOUR, ITEM_CHUNK};
        b.m_rewId = {0, 0, 0, 0};
        b.m_RewNum = {1500, 20, 1, 3};
        GameData::m_itemData.insert(500, b);
        app::installHudSeams();
    }
    void TearDown() override {
        GameData::m_itemData = {};
        PlayerSeams::clear();
        HudTest::TearDown();
    }

    rewardView* popup() {
        engine::GameObject* o = engine::GameObject::findGlobal("rewardView(Clone)");
        return o ? o->getComponent<rewardView>() : nullptr;
    }
    std::string amount() { return popup()->m_numTxt->text(); }
    std::shared_ptr<const engine::Sprite> icon() { return popup()->m_icon->getComponent<engine::Image>()->sprite(); }
    int bursts() {
        int n = 0;
        engine::GameObject* root = popup()->m_root.get();
        for (std::size_t i = 0; i < root->childCount(); ++i)
            if (root->child(i)->name() == "effectItem(Clone)") ++n;
        return n;
    }
    // Whether the confirm button is drawn lit, ready for a tap.
    bool sureLit() {
        engine::GameObject* sure = popup()->m_root->find("sureBtn");
        return sure && sure->getComponent<engine::Button>()->isInteractable();
    }
    static void wait(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) frame();
    }
};

TEST_F(RewardPopup, ShowsABundleLineByLineOneAcceptedTapEach) {
    PlayerData::addItemByIdx(500, true, false); // the grant opens the popup
    frame();
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(amount(), "x1.5k");
    EXPECT_EQ(icon(), engine::Resources::loadSprite("ui/common/battle_gold_1"));
    EXPECT_EQ(bursts(), 1);
    wait(0.35f);
    EXPECT_EQ(bursts(), 2); // the second burst 0.3 s later

    popup()->keyExit(); // too early: ignored, and the button says so
    EXPECT_EQ(popup()->m_curId, 0);
    EXPECT_FALSE(sureLit());
    wait(1.3f);
    EXPECT_TRUE(sureLit());
    popup()->keyExit();
    EXPECT_EQ(popup()->m_curId, 1);
    EXPECT_FALSE(sureLit()); // greyed again for the new line
    EXPECT_EQ(amount(), "x20");
    EXPECT_EQ(icon(), engine::Resources::loadSprite("ui/common/battle_jewl_1"));

    wait(1.6f);
    const int before = bursts();
    popup()->keyExit();
    // An hour of gold shows the current production, not the table amount.
    EXPECT_EQ(amount(), "x" + GameBaseConfig::getNumberWithUnit(PlayerData::getAllCatProduct() * 3600));
    wait(0.5f);
    EXPECT_EQ(bursts(), before); // no burst for other kinds

    wait(1.6f);
    popup()->keyExit();
    EXPECT_EQ(amount(), "x3");
    EXPECT_EQ(icon(), engine::Resources::loadSprite("ui/common/gift_open")); // the bundle's own icon
    wait(1.6f);
    popup()->keyExit();
    wait(1.0f);
    EXPECT_EQ(popup(), nullptr);
}

// The popup is drawn once before it reads which bundle it shows: its icon
// stays unseen until then instead of flashing the template's gold coin.
TEST_F(RewardPopup, TheIconIsUnseenUntilTheRewardIsKnown) {
    PlayerData::addItemByIdx(500, true, false);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->gameObject().find("Panel/frame/bg/root/icon")->getComponent<engine::Image>()->color().a, 0.f);
    frame();
    auto* image = popup()->m_icon->getComponent<engine::Image>();
    EXPECT_EQ(image->color().a, 1.f);
    EXPECT_EQ(icon(), engine::Resources::loadSprite("ui/common/battle_gold_1"));
}

TEST_F(RewardPopup, AnUnknownBundleClosesOnTheFirstTap) {
    rewardView* view = rewardView::show(999);
    ASSERT_NE(view, nullptr);
    frame();
    view->keyExit();
    wait(1.0f);
    EXPECT_EQ(popup(), nullptr);
}

} // namespace
} // namespace hudtest
