// The skin panel: owned skins are worn at once, locked ones show for a
// moment where they are obtained; unknown skins and short skin lists hide
// their items.
#include <gtest/gtest.h>

#include "data/config/DecorationSkilData.h"
#include "data/config/BaseData.h"
#include "data/config/GameLoader.h"
#include "tests/decoration/DecoScreenFixture.h"

namespace decoscreentest {
namespace {

// Drives the skin panel of the decoration screen through taps and frames, then reads back the
// sprites, lock marks, tip and worn skin. openPanel writes a skin list into the sofa's shared
// config, opens the screen and fills the panel from it; the tests then tap items by position.
// Ownership comes from PlayerData and is read when the panel is filled, so a skin granted later
// needs another updateChangeSkinPanel call before its item unlocks. SkinTip reuses the same
// fixture to check the tip's wording against a table of skin ids.
class Skins : public DecoScreenTest {
protected:
    void SetUp() override {
        DecoScreenTest::SetUp();
        // The tip's keys live in the widgets' message table, as shipped.
        ASSERT_TRUE(zorv::Common::GameLoader::ParserMsg(BaseData::m_msg, "xmlData/msg", res_Location_en));
    }
    void TearDown() override {
        BaseData::m_msg = {};
        DecoScreenTest::TearDown();
    }
    // Items are counted from 1 in the layout, so item k shows entry k - 1 of the skin list.
    static engine::GameObject* item(DecorationMainView& v, int k) {
        return v.skins().m_changeSkinPanel->find("layout/item" + std::to_string(k));
    }
    DecorationMainView& openPanel(const std::vector<int>& skins) {
        // The list must be in the config before updateChangeSkinPanel runs, since that call
        // decides which items show.
        GameData::m_decorationDatas.find(kSofa)->m_skinIds = skins;
        DecorationMainView& v = openScreen();
        v.skins().m_changeSkinPanel->setActive(true);
        v.updateChangeSkinPanel(kSofa, piece(v, kSofa));
        return v;
    }
    // The tip appears and disappears through its image's alpha, so the tests judge its visibility
    // by that and not by an active flag.
    static float tipAlpha(DecorationMainView& v) {
        return v.skins().m_skinFromTipPanel->getComponent<engine::Image>()->color().a;
    }
    static std::string tipText(DecorationMainView& v) { return textOf(v.skins().m_skinFromTipPanel->child(0)); }
    static void seconds(float s) {
        // Counts 60 frames to a second. Adding 0.5 rounds to the nearest frame, so that 0.7 s
        // gives 42 even if the float product falls just below it.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) frame();
    }
};

TEST_F(Skins, TheItemsResolveAndAShortListHidesTheRest) {
    DecorationMainView& v = openPanel({12, 13, 14});
    for (int k = 1; k <= DecorationMainView::SKIN_NUM; ++k) {
        // An assertion that stops the test, because the next line dereferences the item.
        ASSERT_NE(item(v, k), nullptr) << k;
        EXPECT_NE(item(v, k)->find("img_lock"), nullptr) << k;
    }
    ASSERT_NE(v.skins().m_skinFromTipPanel.get(), nullptr);
    EXPECT_TRUE(item(v, 3)->activeSelf());
    EXPECT_FALSE(item(v, 4)->activeSelf());
    // The item shows the skin's icon under the big-picture path, while a worn skin puts m_imgName
    // on the piece itself.
    EXPECT_EQ(spriteOf(item(v, 1)), zorv::Global::DECORATION_BIG_PATH + GameData::m_decorationSkinDatas.find(12)->m_icon);
}

TEST_F(Skins, AnOwnedSkinIsWornAtOnceWithoutSaving) {
    // Granted before the panel is filled, so item 2 comes up unlocked while item 3 stays locked at
    // half alpha.
    PlayerData::addDecorationSkin(13);
    DecorationMainView& v = openPanel({12, 13, 14});
    EXPECT_FALSE(item(v, 2)->find("img_lock")->activeSelf());
    EXPECT_TRUE(item(v, 3)->find("img_lock")->activeSelf());
    EXPECT_EQ(item(v, 3)->getComponent<engine::Image>()->color().a, 0.5f);
    click(item(v, 2));
    EXPECT_EQ(owned(kSofa).m_skinId, 13);
    EXPECT_EQ(spriteOf(piece(v, kSofa)->find("img_config")), GameData::m_decorationSkinDatas.find(13)->m_imgName);
    click(item(v, 3)); // locked: shows the tip, wears nothing
    EXPECT_EQ(owned(kSofa).m_skinId, 13);
}

TEST_F(Skins, ALockedSkinsTipShowsHoldsAndFadesAndASecondTapHidesIt) {
    DecorationMainView& v = openPanel({12, 13, 14});
    EXPECT_EQ(tipAlpha(v), 0);
    click(item(v, 3));
    // One tip panel serves the items, so a tap moves it to the x position of the item tapped.
    EXPECT_EQ(v.skins().m_skinFromTipPanel->transform().localPosition().x, item(v, 3)->transform().localPosition().x);
    seconds(1.0f);
    EXPECT_FLOAT_EQ(tipAlpha(v), 1);
    seconds(2.0f); // through the hold and into the fade out
    // Now 3.7 s after the tap, by which time the fade in, the hold and the fade out have all run.
    seconds(0.7f);
    EXPECT_FLOAT_EQ(tipAlpha(v), 0);
    // Faded out: a tap shows it again; a quick second tap hides it.
    click(item(v, 2));
    seconds(0.2f);
    EXPECT_GT(tipAlpha(v), 0);
    click(item(v, 2));
    EXPECT_EQ(tipAlpha(v), 0);
    // A fade left running after the second tap would raise the alpha again within this second, as
    // the first tap's did.
    seconds(1.0f);
    EXPECT_EQ(tipAlpha(v), 0);
}

struct TipCase {
    int skin;
    const char* text;
};

class SkinTip : public Skins, public ::testing::WithParamInterface<TipCase> {};

TEST_P(SkinTip, NamesWhereTheSkinIsObtained) {
    DecorationMainView& v = openPanel({GetParam().skin});
    // The player has not been given the skin, so the tap leads to the tip instead of wearing it.
    click(item(v, 1));
    EXPECT_EQ(tipText(v), GetParam().text);
}

// The ids sit on both sides of two boundaries: 78 and 82 name the exchange shop, their outer
// neighbours 77 and 83 the capsule machine.
INSTANTIATE_TEST_SUITE_P(Ids, SkinTip,
                         ::testing::Values(TipCase{77, "Win it from the capsule machine"},
                                           TipCase{78, "Get it in the exchange shop"},
                                           TipCase{82, "Get it in the exchange shop"},
                                           TipCase{83, "Win it from the capsule machine"}));

TEST_F(Skins, AnUnknownSkinOrPieceShowsNothingToWear) {
    // Skin 999 has no config entry, so its item is hidden although the list is long enough to
    // reach it.
    DecorationMainView& v = openPanel({12, 999});
    EXPECT_TRUE(item(v, 1)->activeSelf());
    EXPECT_FALSE(item(v, 2)->activeSelf());
    // An unknown piece comes with a null object here; the call must hide every item without
    // touching that object.
    v.updateChangeSkinPanel(12345, nullptr);
    for (int k = 1; k <= DecorationMainView::SKIN_NUM; ++k) EXPECT_FALSE(item(v, k)->activeSelf()) << k;
}

TEST_F(Skins, WearingASkinOfAPieceNoLongerOwnedChangesNothing) {
    DecorationMainView& v = openPanel({12, 13, 14});
    PlayerData::addDecorationSkin(13);
    v.updateChangeSkinPanel(kSofa, piece(v, kSofa));
    // The panel still shows the sofa when its record disappears. The tap must cope with finding no
    // piece and must not create a new record to hold the skin.
    PlayerData::m_playerDecorationsDic[room_type::type_livingRoom].clear();
    click(item(v, 2));
    EXPECT_TRUE(PlayerData::m_playerDecorationsDic[room_type::type_livingRoom].empty());
}

} // namespace
} // namespace decoscreentest
