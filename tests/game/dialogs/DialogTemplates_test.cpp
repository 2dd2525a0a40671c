#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/widgets/CustomText.h"
#include "tests/game/dialogs/DialogFixture.h"

namespace dialogtest {
namespace {

enum class Kind { Node, Button, Text, Image, Skeleton, Localised };

struct NodeCase {
    const char* path; // under "Canvas/Panel/bg"
    Kind kind;
};

struct TemplateCase {
    const char* name;
    int viewId;
    std::vector<NodeCase> nodes;
};

class MergeDialogTemplates : public DialogTest, public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(MergeDialogTemplates, EveryNodeTheDialogReadsIsThere) {
    const TemplateCase& c = GetParam();
    engine::LogCapture log;
    zorv::UI::BaseUI* view = zorv::UI::UIManager::LoadDialg(c.viewId, nullptr);
    ASSERT_NE(view, nullptr);
    frame();
    frame();
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
    EXPECT_FALSE(log.contains("no node"));
    EXPECT_FALSE(log.contains("flushTextKey not found"));
    for (const NodeCase& n : c.nodes) {
        engine::GameObject* o = node(view, n.path);
        ASSERT_NE(o, nullptr) << n.path;
        switch (n.kind) {
        case Kind::Node: break;
        case Kind::Button: EXPECT_NE(o->getComponent<engine::Button>(), nullptr) << n.path; break;
        case Kind::Text: EXPECT_NE(o->getComponent<engine::Text>(), nullptr) << n.path; break;
        case Kind::Image: EXPECT_NE(o->getComponent<engine::Image>(), nullptr) << n.path; break;
        case Kind::Skeleton: {
            auto* s = o->getComponent<engine::SkeletonGraphic>();
            ASSERT_NE(s, nullptr) << n.path;
            EXPECT_NE(s->skeletonData(), nullptr) << n.path; // built when first shown
            break;
        }
        case Kind::Localised: EXPECT_NE(o->getComponent<zorv::UI::CustomText>(), nullptr) << n.path; break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, MergeDialogTemplates,
    ::testing::Values(
        TemplateCase{"NewCat",
                     zorv::ui_view_NewCateView,
                     {{"name_bg/txt_catname", Kind::Text},
                      {"cat_bg", Kind::Image},
                      {"name_bg", Kind::Image},
                      {"obj/m_cat", Kind::Skeleton},
                      {"obj/particle", Kind::Node},
                      {"btn_share", Kind::Button},
                      {"btn_share/eft_diamond", Kind::Node},
                      {"btn_exit", Kind::Button}}},
        TemplateCase{"OfflineGold",
                     zorv::ui_view_dialog_offlineGold,
                     {{"btn_back", Kind::Button},
                      {"btn_ad", Kind::Button},
                      {"rewardbg/img_gold/txt_goldNum", Kind::Text},
                      {"rewardbg/img_love/txt_loveNum", Kind::Text},
                      {"txt_time", Kind::Text}}},
        TemplateCase{"CageUpgrade",
                     zorv::ui_view_dialog_CatCageUpgrade,
                     {{"btn_back", Kind::Button},
                      {"item1/img_icon", Kind::Image},
                      {"item1/txt_leftlevel", Kind::Text},
                      {"item1/txt_infoup", Kind::Text},
                      {"item1/txt_infodownL", Kind::Text},
                      {"item1/txt_infodownR", Kind::Text},
                      {"item1/img_arrow", Kind::Image},
                      {"item1/txt_tips", Kind::Text},
                      {"item1/btn_upgrade", Kind::Button},
                      {"item1/btn_upgrade/Text", Kind::Text},
                      {"item1/btn_adlevel", Kind::Button},
                      {"item1/eft", Kind::Skeleton},
                      {"item2/img_icon", Kind::Image},
                      {"item2/txt_leftlevel", Kind::Text},
                      {"item2/txt_infoup", Kind::Text},
                      {"item2/txt_infodown", Kind::Text},
                      {"item2/txt_tips", Kind::Text},
                      {"item2/btn_upgrade", Kind::Button},
                      {"item2/btn_upgrade/Text", Kind::Text},
                      {"item2/btn_adspeed", Kind::Button},
                      {"item2/btn_adspeed/Text", Kind::Localised},
                      {"item2/btn_adspeed/txt_time", Kind::Text},
                      {"item2/eft", Kind::Skeleton}}}),
    [](const ::testing::TestParamInfo<TemplateCase>& p) { return std::string(p.param.name); });

using DialogArt = DialogTest;

TEST_F(DialogArt, TheUpgradeSparkleHasItsAnimation) {
    auto data = engine::SkeletonData::load("cage_upgrade_eft");
    ASSERT_TRUE(data);
    ASSERT_NE(data->findAnimation("1"), nullptr);
    EXPECT_FALSE(data->findAnimation("1")->loop);
}

} // namespace
} // namespace dialogtest
