#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <string>
#include <vector>

#include "data/config/Global.h"
#include "engine/resources.h"
#include "engine/sdl/font_measurer.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/shop/CapsuleFixture.h"
#include "tests/support/PlateColour.h"

namespace capsuletest {
namespace {

using zorv::pool_type;

// Heights of a section: 43 for the header, 90 for each row of four prizes.
struct HeightCase {
    int prizes;
    float open;
};

class SectionHeights : public ::testing::TestWithParam<HeightCase> {};

TEST_P(SectionHeights, GrowByRowsOfFourWhenOpen) {
    std::vector<int> ids(static_cast<std::size_t>(GetParam().prizes), 0);
    PoolDesView::RewardItem section{PoolDesView::type_ornament, true, &ids};
    EXPECT_EQ(section.getHeight(), GetParam().open);
    EXPECT_EQ(section.getMaskHeight(), GetParam().open - 43);
    section.m_isOpen = false;
    EXPECT_EQ(section.getHeight(), 43);
    EXPECT_EQ(section.getMaskHeight(), 0);
}

INSTANTIATE_TEST_SUITE_P(Prizes, SectionHeights,
                         ::testing::Values(HeightCase{0, 43}, HeightCase{1, 133}, HeightCase{4, 133},
                                           HeightCase{5, 223}, HeightCase{8, 223}, HeightCase{9, 313}));

class PoolPopup : public CapsuleScreen {
protected:
    PoolDesView* openPopup(int type) {
        auto param = std::make_shared<zorv::UI::uiParam>();
        param->PutIntValue("type", type);
        return openDialog<PoolDesView>(zorv::ui_view_poolDes, param);
    }
    static engine::GameObject* cell(PoolDesView* view, std::size_t i) { return view->m_Scroll->child(i); }
    static float cellHeight(PoolDesView* view, std::size_t i) {
        return cell(view, i)->getComponent<engine::LayoutElement>()->minHeight();
    }
    static std::size_t prizesShown(PoolDesView* view, std::size_t i) { return cell(view, i)->find("content")->childCount(); }
};

TEST_F(PoolPopup, ListsATierByKindAndWeight) {
    zorv::Global::m_currentGame = zorv::Game_Mode_Compound;
    // Three more low accessories so that the section holds five, in two rows.
    addPrize(2, pool_type::type_low, ITEM_SHIPING, 0, 1, 50);
    addPrize(3, pool_type::type_low, ITEM_SHIPING, 1, 1, 5);
    addPrize(4, pool_type::type_low, ITEM_SHIPING, 0, 1, 30);
    PlayerData::m_ornamentData[0] = 10; // owned at the top level: listed all the same
    PoolDesView* view = openPopup(0);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ornamentIdList, (std::vector<int>{2, 1, 4, 0, 3})); // heaviest first, ties in table order
    EXPECT_EQ(view->decorationIdList, std::vector<int>{30});
    EXPECT_EQ(view->otherIdList, (std::vector<int>{9, 10})); // the first diamond row and the first love row
    ASSERT_EQ(view->m_Scroll->childCount(), 3u);
    EXPECT_EQ(cellHeight(view, 0), 223); // merge mode: accessories open
    EXPECT_EQ(cellHeight(view, 1), 43);
    EXPECT_EQ(cellHeight(view, 2), 43);
    EXPECT_EQ(prizesShown(view, 0), 5u);
    EXPECT_EQ(text(view, "desScroll/Content/poolDesItem(Clone)/txt_title"),
              zorv::Common::GameData::getMsgByKey("key_Accessories"));
    EXPECT_EQ(cell(view, 0)->find("content")->getComponent<engine::RectTransform>()->sizeDelta(),
              (engine::Vec2{380, 180}));
    EXPECT_EQ(cell(view, 2)->find("content")->child(0)->find("txt_name")->getComponent<engine::Text>()->text(), "");
}

TEST_F(PoolPopup, TheDecorationModeOpensSkinsAndOther) {
    zorv::Global::m_currentGame = zorv::Game_Mode_Decoration;
    PoolDesView* view = openPopup(1);
    EXPECT_EQ(view->ornamentIdList, std::vector<int>{52});
    EXPECT_EQ(view->decorationIdList, std::vector<int>{101});
    EXPECT_EQ(view->otherIdList, (std::vector<int>{50, 51}));
    EXPECT_EQ(cellHeight(view, 0), 43);
    EXPECT_EQ(cellHeight(view, 1), 133);
    EXPECT_EQ(cellHeight(view, 2), 133);
}

TEST_F(PoolPopup, TabsSwitchTiersAndTheShownTabDoesNothing) {
    zorv::Global::m_currentGame = zorv::Game_Mode_Compound;
    PoolDesView* view = openPopup(0);
    EXPECT_FALSE(interactable(view, "btn_normal"));
    EXPECT_TRUE(interactable(view, "btn_special"));
    EXPECT_EQ(node(view, "btn_normal")->getComponent<engine::Image>()->spritePath(), PoolDesView::SELECT_IMG);
    engine::GameObject* first = cell(view, 0);
    view->keyPage(0); // already shown: the sections stay
    EXPECT_EQ(cell(view, 0), first);
    tap(view, "btn_special");
    frame();
    EXPECT_EQ(view->m_curSelectType, 1);
    EXPECT_EQ(view->ornamentIdList, std::vector<int>{52});
    EXPECT_TRUE(interactable(view, "btn_normal"));
    EXPECT_FALSE(interactable(view, "btn_special"));
    EXPECT_EQ(node(view, "btn_special")->getComponent<engine::Image>()->spritePath(), PoolDesView::SELECT_IMG);
    EXPECT_EQ(node(view, "btn_normal")->getComponent<engine::Image>()->spritePath(), PoolDesView::NORMAL_IMG);
    ASSERT_EQ(view->m_Scroll->childCount(), 3u);
    EXPECT_EQ(cellHeight(view, 0), 133); // rebuilt with the mode's open states
}

// The tab of the tier shown cannot be tapped, yet it is the chosen one: it
// keeps its full colour instead of the greyed look of a disabled button.
TEST_F(PoolPopup, TheShownTabLooksChosenNotDisabled) {
    PoolDesView* view = openPopup(0);
    for (int f = 0; f < 30; ++f) frame(); // the colour transition settles
    for (const char* tab : {"btn_normal", "btn_special"}) {
        const engine::Color tint = node(view, tab)->getComponent<engine::Image>()->tint();
        EXPECT_GE(std::min({tint.r, tint.g, tint.b}), 0.99f) << tab;
    }
    // Its label reads against its plate (3:1 at least), unlike the greyed look of the other one.
    const auto& label = *node(view, "btn_normal")->child(0)->getComponent<engine::Text>();
    EXPECT_GE(testsupport::contrast(label.color(), testsupport::colourBehind(label)), 3.0f);
}

// Prize names were about 11 pixels high: readable now, and the longest
// shipped names stay whole inside the prize's cell.
TEST_F(PoolPopup, PrizeNamesAreReadableAndFitTheirCell) {
    const std::shared_ptr<engine::TextMetrics> fonts = engine::installDefaultFontMeasurer();
    for (const char* name : {"Sherlock's Scarf", "Classic Skylight Curtain", "豆豆的贝雷帽"}) {
        engine::GameObject* item = engine::Resources::instantiate("Prefab/Item/poolRewardItem", nullptr);
        ASSERT_NE(item, nullptr);
        auto* text = item->find("txt_name")->getComponent<engine::Text>();
        text->setText(name);
        EXPECT_GE(text->fontSize(), 14);
        EXPECT_LE(text->preferredHeight(), text->rectTransform().rect().height + 0.5f) << name;
        // A few pixels apart from the next prize's name in the row.
        EXPECT_LE(testsupport::boxOf(*item->find("txt_name")).width(), testsupport::boxOf(*item).width() - 4);
        EXPECT_EQ(testsupport::overlap(testsupport::linesBoxOf(*text), testsupport::boxOf(*item->find("img_icon"))), 0)
            << name;
        engine::GameObject::destroy(item);
    }
    engine::installFontMeasurer(nullptr);
}

TEST_F(PoolPopup, AHeaderTapFoldsAndUnfoldsItsSection) {
    zorv::Global::m_currentGame = zorv::Game_Mode_Compound;
    PoolDesView* view = openPopup(0);
    engine::GameObject* section = cell(view, 0);
    EXPECT_EQ(section->find("btn_click")->transform().localScale().y, 1);
    EXPECT_EQ(section->find("txt_tip")->getComponent<engine::Text>()->text(),
              zorv::Common::GameData::getMsgByKey("key_Retract"));
    section->find("btn_clickPanel")->getComponent<engine::Button>()->onClick().invoke();
    wait(0.4f);
    EXPECT_FALSE(view->mainItemList[0].m_isOpen);
    EXPECT_EQ(section->find("btn_click")->transform().localScale().y, -1);
    EXPECT_EQ(section->find("txt_tip")->getComponent<engine::Text>()->text(),
              zorv::Common::GameData::getMsgByKey("key_More"));
    EXPECT_EQ(cellHeight(view, 0), 43);
    section->find("btn_clickPanel")->getComponent<engine::Button>()->onClick().invoke();
    wait(0.4f);
    EXPECT_EQ(cellHeight(view, 0), 133);
}

} // namespace
} // namespace capsuletest
