/*
 * Compares the nodes of three dialogs with tables of paths and widget kinds, and loads the
 * skeleton data of one effect by itself. A table row carries a test name, a view id and a path
 * list; the parameterised test passes the whole row to expectScreenNodes, then reads the log
 * captured during that call. The DialogTest set-up runs first, so the English message tables are
 * loaded before a dialog's labels are looked at.
 */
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
#include "tests/support/NodeList.h"

namespace dialogtest {
namespace {

using testsupport::Widget;

using TemplateCase = testsupport::ScreenNodes;

class MergeDialogTemplates : public DialogTest, public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(MergeDialogTemplates, EveryNodeTheDialogReadsIsThere) {
    // The capture has to exist before expectScreenNodes runs, because the three checks after it
    // read what was logged during that call.
    engine::LogCapture log;
    testsupport::expectScreenNodes(GetParam());
    // This check goes by log level and the next two go by wording, so a missing node or text key
    // is named as such when the test fails.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
    EXPECT_FALSE(log.contains("no node"));
    EXPECT_FALSE(log.contains("flushTextKey not found"));
}

// The paths of the first two rows are the ones the view tests pass to node(), relative to
// "Canvas/Panel/bg". The two cage items differ: item1 splits its lower info into a left and a
// right label around an arrow, while item2 has one label and a time text inside its advert button.
// The case name becomes the test's suffix, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, MergeDialogTemplates,
    ::testing::Values(
        TemplateCase{"NewCat",
                     zorv::ui_view_NewCateView,
                     {{"name_bg/txt_catname", Widget::Text},
                      {"cat_bg", Widget::Image},
                      {"name_bg", Widget::Image},
                      {"obj/m_cat", Widget::Skeleton},
                      {"obj/particle", Widget::Node},
                      {"btn_share", Widget::Button},
                      {"btn_share/eft_diamond", Widget::Node},
                      {"btn_exit", Widget::Button}}},
        TemplateCase{"OfflineGold",
                     zorv::ui_view_dialog_offlineGold,
                     {{"btn_back", Widget::Button},
                      {"btn_ad", Widget::Button},
                      {"rewardbg/img_gold/txt_goldNum", Widget::Text},
                      {"rewardbg/img_love/txt_loveNum", Widget::Text},
                      {"txt_time", Widget::Text}}},
        TemplateCase{"CageUpgrade",
                     zorv::ui_view_dialog_CatCageUpgrade,
                     {{"btn_back", Widget::Button},
                      {"item1/img_icon", Widget::Image},
                      {"item1/txt_leftlevel", Widget::Text},
                      {"item1/txt_infoup", Widget::Text},
                      {"item1/txt_infodownL", Widget::Text},
                      {"item1/txt_infodownR", Widget::Text},
                      {"item1/img_arrow", Widget::Image},
                      {"item1/txt_tips", Widget::Text},
                      {"item1/btn_upgrade", Widget::Button},
                      {"item1/btn_upgrade/Text", Widget::Text},
                      {"item1/btn_adlevel", Widget::Button},
                      {"item1/eft", Widget::Skeleton},
                      {"item2/img_icon", Widget::Image},
                      {"item2/txt_leftlevel", Widget::Text},
                      {"item2/txt_infoup", Widget::Text},
                      {"item2/txt_infodown", Widget::Text},
                      {"item2/txt_tips", Widget::Text},
                      {"item2/btn_upgrade", Widget::Button},
                      {"item2/btn_upgrade/Text", Widget::Text},
                      {"item2/btn_adspeed", Widget::Button},
                      {"item2/btn_adspeed/Text", Widget::Localised},
                      {"item2/btn_adspeed/txt_time", Widget::Text},
                      {"item2/eft", Widget::Skeleton}}}),
    [](const ::testing::TestParamInfo<TemplateCase>& p) { return std::string(p.param.name); });

using DialogArt = DialogTest;

TEST_F(DialogArt, TheUpgradeSparkleHasItsAnimation) {
    auto data = engine::SkeletonData::load("cage_upgrade_eft");
    ASSERT_TRUE(data);
    // Asserted, not merely expected, because the next line dereferences the result.
    ASSERT_NE(data->findAnimation("1"), nullptr);
    EXPECT_FALSE(data->findAnimation("1")->loop);
}

} // namespace
} // namespace dialogtest
