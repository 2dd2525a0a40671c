// Texts as the eye reads them, with the real fonts, in both languages: each
// label lies inside the inner edge of its plate (a button's face, a tab's
// pill, a dialog's frame), not touching or crossing the edge.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/config/GameLoader.h"
#include "engine/resources.h"
#include "engine/sdl/font_measurer.h"
#include "engine/ui/text.h"
#include "framework/ui/BaseUI.h"
#include "framework/widgets/CustomText.h"
#include "tests/game/hud/HudFixture.h"
#include "tests/support/ScreenRects.h"

namespace hudtest {
namespace {

using namespace zorv::Common;

struct PlateCase {
    const char* name;
    const char* resource;
    const char* plate; // found at any depth
    const char* text;  // under the plate
    const char* shown; // a text the code sets (a message key of the dynamic table, or a plain text), or "" for the template's key
    float margin;      // the plate's rim, left and right
    float marginY;     // and top and bottom
};

std::ostream& operator<<(std::ostream& os, const PlateCase& c) { return os << c.name; }

class TextsOnPlates : public HudTest, public ::testing::WithParamInterface<PlateCase> {};

TEST_P(TextsOnPlates, StayInsideTheInnerEdgeOfTheirPlate) {
    const PlateCase& c = GetParam();
    const std::shared_ptr<engine::TextMetrics> fonts = engine::installDefaultFontMeasurer();
    for (res_Location lang : {res_Location_en, res_Location_ch}) {
        BaseData::m_msg.clear();
        GameData::m_msgDynDatas.clear();
        ASSERT_TRUE(GameLoader::ParserMsg(BaseData::m_msg, "xmlData/msg", lang));
        ASSERT_TRUE(GameLoader::ParserMsg(GameData::m_msgDynDatas, "xmlData/msg_dyn", lang));
        engine::GameObject* root = engine::Resources::instantiate(c.resource, nullptr);
        ASSERT_NE(root, nullptr) << c.resource;
        engine::GameObject* plate = root->name().starts_with(c.plate) ? root : zorv::UI::BaseUI::Find(root, c.plate, true);
        ASSERT_NE(plate, nullptr) << c.plate;
        engine::GameObject* node = plate->find(c.text);
        ASSERT_NE(node, nullptr) << c.text;
        auto* text = node->getComponent<engine::Text>();
        ASSERT_NE(text, nullptr);
        const std::string shown(c.shown);
        if (shown.empty()) {
            auto* custom = dynamic_cast<zorv::UI::CustomText*>(text);
            ASSERT_NE(custom, nullptr);
            custom->flushTextKey(custom->m_msgTextKey);
        } else if (GameData::m_msgDynDatas.contains(shown)) {
            text->setText(GameData::getMsgByKey(shown));
        } else {
            text->setText(shown);
        }
        ASSERT_FALSE(text->text().empty());
        testsupport::Box inner = testsupport::boxOf(*plate);
        inner = {inner.x0 + c.margin, inner.y0 + c.marginY, inner.x1 - c.margin, inner.y1 - c.marginY};
        const testsupport::Box lines = testsupport::linesBoxOf(*text);
        EXPECT_TRUE(testsupport::inside(lines, inner, 0))
            << (lang == res_Location_en ? "en" : "ch") << " \"" << text->text() << "\" " << lines << " past " << inner;
        engine::GameObject::destroy(root);
        frame();
    }
    engine::installFontMeasurer(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, TextsOnPlates,
    ::testing::Values(
        PlateCase{"CapsuleTitle", "Prefab/uiPrefab/RewardPoolView", "img_title", "label", "", 16, 6},
        PlateCase{"RestyleBackgroundTab", "Prefab/uiPrefab/ModifyView", "btn_rack_bg", "label", "", 14, 6},
        PlateCase{"RestyleHint", "Prefab/uiPrefab/ModifyView", "bg", "tip", "", 24, 24},
        PlateCase{"TravelChapterPill", "Prefab/uiPrefab/TravelView", "img_text", "label", "", 8, 2},
        PlateCase{"AutoMerge", "Prefab/uiPrefab/GameUI", "btn_autoComp", "Text", "key_auto_comp", 12, 8},
        PlateCase{"FlyingBonusDouble", "Prefab/uiPrefab/FlyCatView", "btn_double", "Text", "", 14, 8},
        PlateCase{"OfflineDouble", "Prefab/uiPrefab/OfflineGoldView", "btn_ad", "label", "", 14, 8},
        PlateCase{"CatShopFree", "Prefab/Item/catShopItem", "btn_free", "txt", "key_free_get", 14, 8},
        PlateCase{"HandbookCatName", "Prefab/Item/archiveCatItem", "archiveCatItem", "name", "Cream Tuxedo", 14, 4},
        PlateCase{"CubeShopRefreshes", "Prefab/uiPrefab/CubeShopView", "bg", "txt_refresh", "Refreshes today: 0/5", 24, 24}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
} // namespace hudtest
