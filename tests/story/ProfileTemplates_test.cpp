/*
 * Checks UI templates by node path. A parameterized test takes a table of template names, each
 * with the nodes and widget kinds expected under it, and hands one entry at a time to a shared
 * helper; a log capture around the helper turns logged errors into failures too. A plain test then
 * instantiates two templates and looks at what the table does not cover: which panels start
 * active, and a component on a template's own root.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "tests/story/ProfileFixture.h"
#include "tests/support/NodeList.h"

namespace profiletest {
namespace {

using testsupport::TemplateNodes;
using testsupport::Widget;

// What the dialogs look up, from the template root, and what must be there.
class TemplatePaths : public ProfileTest, public ::testing::WithParamInterface<TemplateNodes> {};

// The capture has to be alive before the helper runs, because only then can it count what the
// helper causes to be logged. A template whose nodes all resolve still fails here if an error was
// logged along the way.
TEST_P(TemplatePaths, ResolveToTheWidgetTheCodeUses) {
    engine::LogCapture log;
    testsupport::expectTemplateNodes(GetParam());
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u) << "a sprite or node the template names is missing";
}

// These names serve the table only. The test at the end spells out the AccountView path again, so
// a template that moves has to be changed in both places.
constexpr const char* kAccount = "Prefab/uiPrefab/AccountView";
constexpr const char* kSetting = "Prefab/uiPrefab/SettingView";
constexpr const char* kCode = "Prefab/uiPrefab/ActiveCodeView";

// No name generator is given, so each test is numbered by its position: AccountView is 0 and
// headIconItem is 4. Inserting an entry in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Profile, TemplatePaths,
    ::testing::Values(
        TemplateNodes{kAccount,
                      {{"Panel/bg/account/root/closeBtn", Widget::Button},
                       {"Panel/bg/account/root/changeNcikBtn", Widget::Button},
                       {"Panel/bg/account/root/changeHeadBtn", Widget::Button},
                       {"Panel/bg/account/root/huizhangBtn", Widget::Button},
                       {"Panel/bg/account/root/huizhangBtn/name", Widget::Text},
                       {"Panel/bg/account/root/settingBtn", Widget::Button},
                       {"Panel/bg/account/root/headIcon", Widget::Image},
                       {"Panel/bg/account/root/nickName/bg/txt", Widget::Text},
                       {"Panel/bg/account/root/id/bg/txt", Widget::Text},
                       {"Panel/bg/account/root/purrloft/bg/txt", Widget::Text},
                       {"Panel/bg/achHeadIcon/root/closeBtn", Widget::Button},
                       {"Panel/bg/achHeadIcon/root/list/Viewport/Content", Widget::Node},
                       {"Panel/bg/changeHeadicon/root/closeBtn", Widget::Button},
                       {"Panel/bg/changeHeadicon/root/headList/Viewport/Content", Widget::Node},
                       {"Panel/bg/changeName/root/closeBtn", Widget::Button},
                       {"Panel/bg/changeName/root/sure", Widget::Button},
                       {"Panel/bg/changeName/root/nameTxt", Widget::Input}}},
        TemplateNodes{kSetting,
                      {{"Panel/bg/root/musicBtn", Widget::Button},
                       {"Panel/bg/root/clipBtn", Widget::Button},
                       {"Panel/bg/root/closeBtn", Widget::Button},
                       {"Panel/bg/root/bg/tip", Widget::Node}}},
        TemplateNodes{kCode,
                      {{"Panel/bg/root/inf_code", Widget::Input},
                       {"Panel/bg/root/btn_close", Widget::Button},
                       {"Panel/bg/root/btn_join", Widget::Button},
                       {"Panel/bg/root/btn_confirm", Widget::Button}}},
        TemplateNodes{"Prefab/otherItem/medalItem",
                      {{"icon", Widget::Image},
                       {"name", Widget::Text},
                       {"des", Widget::Text},
                       {"equip", Widget::Button},
                       {"hasEquip", Widget::Node}}},
        TemplateNodes{"Prefab/otherItem/headIconItem",
                      {{"icon", Widget::Image},
                       {"select", Widget::Image}}}));

// The button asked for here sits on the item's root object, which has no path of its own in the
// table above.
TEST_F(ProfileTest, TheSubPanelsStartHiddenAndTheHeadIconItemIsItsOwnButton) {
    engine::GameObject* root = engine::Resources::instantiate("Prefab/uiPrefab/AccountView");
    ASSERT_NE(root, nullptr);
    // The panel's name goes into the failure message, so one run tells which of the three is
    // active.
    for (const char* panel : {"changeName", "changeHeadicon", "achHeadIcon"})
        EXPECT_FALSE(root->find(std::string("Panel/bg/") + panel)->activeSelf()) << panel;
    EXPECT_TRUE(root->find("Panel/bg/account")->activeSelf());
    engine::GameObject* item = engine::Resources::instantiate("Prefab/otherItem/headIconItem");
    ASSERT_NE(item, nullptr);
    EXPECT_NE(item->getComponent<engine::Button>(), nullptr);
}

} // namespace
} // namespace profiletest
