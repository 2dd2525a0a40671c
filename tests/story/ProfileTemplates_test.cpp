#include <gtest/gtest.h>

#include <string>

#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "tests/story/ProfileFixture.h"

namespace profiletest {
namespace {

// What the dialogs look up, from the template root, and what must be there.
enum class Needs { Node, Button, Text, Image, Input };

struct PathCase {
    const char* resource;
    const char* path;
    Needs needs;
};

std::ostream& operator<<(std::ostream& os, const PathCase& c) { return os << c.resource << ":" << c.path; }

class TemplatePaths : public ProfileTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(TemplatePaths, ResolveToTheWidgetTheCodeUses) {
    engine::LogCapture log;
    engine::GameObject* root = engine::Resources::instantiate(GetParam().resource);
    ASSERT_NE(root, nullptr);
    engine::GameObject* o = root->find(GetParam().path);
    ASSERT_NE(o, nullptr);
    switch (GetParam().needs) {
    case Needs::Node: break;
    case Needs::Button: EXPECT_NE(o->getComponent<engine::Button>(), nullptr); break;
    case Needs::Text: EXPECT_NE(o->getComponent<engine::Text>(), nullptr); break;
    case Needs::Image: EXPECT_NE(o->getComponent<engine::Image>(), nullptr); break;
    case Needs::Input: EXPECT_NE(o->getComponent<engine::InputField>(), nullptr); break;
    }
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u) << "a sprite or node the template names is missing";
}

constexpr const char* kAccount = "Prefab/uiPrefab/AccountView";
constexpr const char* kSetting = "Prefab/uiPrefab/SettingView";
constexpr const char* kCode = "Prefab/uiPrefab/ActiveCodeView";

INSTANTIATE_TEST_SUITE_P(
    Profile, TemplatePaths,
    ::testing::Values(
        PathCase{kAccount, "Panel/bg/account/root/closeBtn", Needs::Button},
        PathCase{kAccount, "Panel/bg/account/root/changeNcikBtn", Needs::Button},
        PathCase{kAccount, "Panel/bg/account/root/changeHeadBtn", Needs::Button},
        PathCase{kAccount, "Panel/bg/account/root/huizhangBtn", Needs::Button},
        PathCase{kAccount, "Panel/bg/account/root/huizhangBtn/name", Needs::Text},
        PathCase{kAccount, "Panel/bg/account/root/settingBtn", Needs::Button},
        PathCase{kAccount, "Panel/bg/account/root/headIcon", Needs::Image},
        PathCase{kAccount, "Panel/bg/account/root/nickName/bg/txt", Needs::Text},
        PathCase{kAccount, "Panel/bg/account/root/id/bg/txt", Needs::Text},
        PathCase{kAccount, "Panel/bg/account/root/purrloft/bg/txt", Needs::Text},
        PathCase{kAccount, "Panel/bg/achHeadIcon/root/closeBtn", Needs::Button},
        PathCase{kAccount, "Panel/bg/achHeadIcon/root/list/Viewport/Content", Needs::Node},
        PathCase{kAccount, "Panel/bg/changeHeadicon/root/closeBtn", Needs::Button},
        PathCase{kAccount, "Panel/bg/changeHeadicon/root/headList/Viewport/Content", Needs::Node},
        PathCase{kAccount, "Panel/bg/changeName/root/closeBtn", Needs::Button},
        PathCase{kAccount, "Panel/bg/changeName/root/sure", Needs::Button},
        PathCase{kAccount, "Panel/bg/changeName/root/nameTxt", Needs::Input},
        PathCase{kSetting, "Panel/bg/root/musicBtn", Needs::Button},
        PathCase{kSetting, "Panel/bg/root/clipBtn", Needs::Button},
        PathCase{kSetting, "Panel/bg/root/closeBtn", Needs::Button},
        PathCase{kSetting, "Panel/bg/root/bg/tip", Needs::Node},
        PathCase{kCode, "Panel/bg/root/inf_code", Needs::Input},
        PathCase{kCode, "Panel/bg/root/btn_close", Needs::Button},
        PathCase{kCode, "Panel/bg/root/btn_join", Needs::Button},
        PathCase{kCode, "Panel/bg/root/btn_confirm", Needs::Button},
        PathCase{"Prefab/otherItem/medalItem", "icon", Needs::Image},
        PathCase{"Prefab/otherItem/medalItem", "name", Needs::Text},
        PathCase{"Prefab/otherItem/medalItem", "des", Needs::Text},
        PathCase{"Prefab/otherItem/medalItem", "equip", Needs::Button},
        PathCase{"Prefab/otherItem/medalItem", "hasEquip", Needs::Node},
        PathCase{"Prefab/otherItem/headIconItem", "icon", Needs::Image},
        PathCase{"Prefab/otherItem/headIconItem", "select", Needs::Image}));

TEST_F(ProfileTest, TheSubPanelsStartHiddenAndTheHeadIconItemIsItsOwnButton) {
    engine::GameObject* root = engine::Resources::instantiate("Prefab/uiPrefab/AccountView");
    ASSERT_NE(root, nullptr);
    for (const char* panel : {"changeName", "changeHeadicon", "achHeadIcon"})
        EXPECT_FALSE(root->find(std::string("Panel/bg/") + panel)->activeSelf()) << panel;
    EXPECT_TRUE(root->find("Panel/bg/account")->activeSelf());
    engine::GameObject* item = engine::Resources::instantiate("Prefab/otherItem/headIconItem");
    ASSERT_NE(item, nullptr);
    EXPECT_NE(item->getComponent<engine::Button>(), nullptr);
}

} // namespace
} // namespace profiletest
