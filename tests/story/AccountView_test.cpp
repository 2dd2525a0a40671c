/*
 * Opens the profile dialog for a fixed player, drives it by taps and typed text, and compares what
 * the widgets show with PlayerData and the medal table. SetUp writes that player before a test
 * opens the view, so a test that needs another value sets it ahead of open(). The name, head-icon
 * and medal panels are nodes of the same view, reached by path, and what is chosen in them is
 * expected back on the profile page straight after the tap. The medal row test does without the
 * dialog and fills a single list item.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/config/MedalIcon.h"
#include "data/player/PlayerData.h"
#include "engine/resources.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/ui/ui_view.h"
#include "story/AccountView.h"
#include "story/SettingView.h"
#include "tests/story/ProfileFixture.h"

namespace profiletest {
namespace {

using zorv::Common::GameData;

class Account : public ProfileTest {
protected:
    // The name, id, community and both icon ids all differ, so a widget that reads the wrong field
    // fails its comparison.
    void SetUp() override {
        ProfileTest::SetUp();
        PlayerData::setNickName("Mimi");
        PlayerData::setAccountId("5f1c2e9a-0000-4000-8000-000000000001");
        PlayerData::setCatCommunity("Whiskerden");
        PlayerData::setHeadIconId(2);
        PlayerData::setMedalIconId(1);
    }
    // Has to run before page(), headItems() or medalItems(), which look their nodes up from the
    // stored view. SetUp leaves it to the test so that PlayerData can still be changed first.
    AccountView* open() { return view = openDialog<AccountView>(zorv::ui_view_account); }
    // Paths are relative to the profile page. The change panels sit beside that page, so they need
    // node() with their full path.
    engine::GameObject* page(std::string_view path) const {
        return node(view, "account/root/" + std::string(path));
    }
    engine::GameObject* headItems() const { return node(view, "changeHeadicon/root/headList/Viewport/Content"); }
    engine::GameObject* medalItems() const { return node(view, "achHeadIcon/root/list/Viewport/Content"); }
    // Which items of a list show the named child.
    static std::vector<int> showing(engine::GameObject* content, std::string_view child) {
        // Indexes come out in ascending order, and an item without the mark adds nothing.
        // Comparing with a one-element list therefore checks two things at once: with head icon 2
        // chosen, {2} means that item 2 is marked and that no other is.
        std::vector<int> out;
        for (std::size_t i = 0; i < content->childCount(); ++i)
            if (shown(content->child(i)->find(child))) out.push_back(static_cast<int>(i));
        return out;
    }

    AccountView* view = nullptr;
};

TEST_F(Account, TheProfilePageShowsThePlayer) {
    open();
    EXPECT_EQ(text(page("nickName/bg/txt")), "Mimi");
    EXPECT_EQ(text(page("id/bg/txt")), "5f1c2e9a-0000-4000-8000-000000000001");
    EXPECT_EQ(text(page("purrloft/bg/txt")), "Whiskerden");
    EXPECT_EQ(sprite(page("headIcon")), "ui/common/headIcon/head_2");
    const zorv::Common::MedalIcon* medal = GameData::m_medalDatas.find(1);
    // The expected icon and name come from the table, so the entry must exist before it is
    // dereferenced below.
    ASSERT_NE(medal, nullptr);
    EXPECT_EQ(sprite(page("huizhangBtn")), medal->m_icon);
    EXPECT_EQ(text(page("huizhangBtn/name")), medal->m_name);
}

// The name is the player's own text: tags in it are shown, not applied, and
// the longest name the field takes (12 characters) stays on one line in its box.
class ShownName : public Account, public ::testing::WithParamInterface<const char*> {};

// Three of the names are exactly 12 characters long, counting the tags in <i>Mochi</i>. The row of
// W covers wide Latin letters and the Chinese name covers full-width ones.
TEST_P(ShownName, StaysAsTypedOnOneLineInsideItsBox) {
    PlayerData::setNickName(GetParam());
    open();
    auto* t = page("nickName/bg/txt")->getComponent<engine::Text>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->plainText(), GetParam());
    EXPECT_EQ(t->layoutLines().size(), 1u);
    // The text's own scale is multiplied in, so a name that is shrunk to fit passes: a preferred
    // width of 300 at scale 0.5 counts as 150. The 0.01 absorbs float rounding.
    EXPECT_LE(t->preferredWidth() * t->transform().localScale().x, t->rectTransform().rect().width + 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Account, ShownName,
                         ::testing::Values("<i>Mochi</i>", "喵喵星球的超级铲屎官大人", "WWWWWWWWWWWW", "Mimi"));

// The kept name is what both PlayerData and the profile page must hold after the confirm. For
// refused input it is the Mimi that SetUp wrote.
struct NameCase {
    const char* typed;
    const char* kept;
};

class Rename : public Account, public ::testing::WithParamInterface<NameCase> {};

TEST_P(Rename, ConfirmSetsANameWithTextAndAlwaysClosesThePanel) {
    open();
    tap(page("changeNcikBtn"));
    // Without this check, the closing assertion at the end would also pass if the panel had never
    // opened.
    ASSERT_TRUE(shown(node(view, "changeName")));
    type(node(view, "changeName/root/nameTxt"), GetParam().typed);
    tap(node(view, "changeName/root/sure"));
    EXPECT_EQ(PlayerData::nickName(), GetParam().kept);
    EXPECT_EQ(text(page("nickName/bg/txt")), GetParam().kept);
    EXPECT_FALSE(shown(node(view, "changeName")));
}

INSTANTIATE_TEST_SUITE_P(Account, Rename,
                         ::testing::Values(NameCase{"", "Mimi"},
                                           // blanks only read as nothing typed
                                           NameCase{"   ", "Mimi"}, NameCase{"Tom", "Tom"},
                                           NameCase{"Tom & Jerry", "Tom & Jerry"}, NameCase{"小花", "小花"}));

TEST_F(Account, ConfirmingTheNameAlsoHidesTheHeadIconPanelAfterRenaming) {
    open();
    tap(page("changeHeadBtn"));
    tap(page("changeNcikBtn"));
    // Opening the name panel must leave the head-icon panel up, or there would be nothing for the
    // confirm to hide.
    ASSERT_TRUE(shown(node(view, "changeHeadicon")));
    type(node(view, "changeName/root/nameTxt"), "Tom");
    // Drops the clicks of the two opening taps, so the count below belongs to the confirm alone.
    sounds->clear();
    tap(node(view, "changeName/root/sure"));
    EXPECT_EQ(PlayerData::nickName(), "Tom");
    EXPECT_FALSE(shown(node(view, "changeHeadicon")));
    EXPECT_EQ(clicks(), 2u) << "the confirm, then hiding the head-icon panel";
}

TEST_F(Account, ChoosingHeadIconFiveMarksItAloneAndShowsItOnTheProfile) {
    open();
    tap(page("changeHeadBtn"));
    engine::GameObject* items = headItems();
    ASSERT_EQ(items->childCount(), 8u);
    EXPECT_EQ(showing(items, "select"), std::vector<int>{2});
    // Item i must draw the picture of icon i. This is what lets the test treat a position in the
    // list as a head icon id.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(sprite(items->child(static_cast<std::size_t>(i))->find("icon")), AccountView::headIconPath(i));
    // The tap itself applies the choice; there is no confirm step. Item pointers fetched before it
    // should not be reused, as the list is rebuilt, while the content node is kept and read again.
    tap(items->child(5));
    EXPECT_EQ(PlayerData::HeadIconId(), 5);
    ASSERT_EQ(items->childCount(), 8u) << "the list is rebuilt, not added to";
    EXPECT_EQ(showing(items, "select"), std::vector<int>{5});
    EXPECT_EQ(sprite(page("headIcon")), "ui/common/headIcon/head_5");
    // Closing only hides the panel and must not undo the choice.
    tap(node(view, "changeHeadicon/root/closeBtn"));
    EXPECT_FALSE(shown(node(view, "changeHeadicon")));
    EXPECT_EQ(PlayerData::HeadIconId(), 5);
}

TEST_F(Account, TheMedalListOffersEveryUnlockedMedalAndMarksTheChosenOne) {
    open();
    tap(page("huizhangBtn"));
    ASSERT_TRUE(shown(node(view, "achHeadIcon")));
    engine::GameObject* items = medalItems();
    const int n = GameData::m_medalDatas.count();
    // Item 2 is tapped further down, so the table needs at least three medals.
    ASSERT_GT(n, 2);
    ASSERT_EQ(static_cast<int>(items->childCount()), n);
    EXPECT_EQ(showing(items, "hasEquip"), std::vector<int>{1});
    // Each row but the worn one must offer its equip button. With four medals and medal 1 worn,
    // hasEquip shows on {1} and equip on {0, 2, 3}.
    std::vector<int> others;
    for (int i = 0; i < n; ++i)
        if (i != 1) others.push_back(i);
    EXPECT_EQ(showing(items, "equip"), others);
    EXPECT_EQ(text(items->child(0)->find("name")), GameData::m_medalDatas.find(0)->m_name);
    EXPECT_EQ(text(items->child(0)->find("des")), GameData::m_medalDatas.find(0)->m_des);

    tap(items->child(2)->find("equip"));
    EXPECT_EQ(PlayerData::medalIconId(), 2);
    ASSERT_EQ(static_cast<int>(items->childCount()), n);
    EXPECT_EQ(showing(items, "hasEquip"), std::vector<int>{2});
    EXPECT_EQ(sprite(page("huizhangBtn")), GameData::m_medalDatas.find(2)->m_icon);
    EXPECT_EQ(text(page("huizhangBtn/name")), GameData::m_medalDatas.find(2)->m_name);

    tap(node(view, "achHeadIcon/root/closeBtn"));
    EXPECT_FALSE(shown(node(view, "achHeadIcon")));
    tap(page("huizhangBtn"));
    EXPECT_EQ(static_cast<int>(items->childCount()), n) << "reopening rebuilds the list";
}

// The first two fields are what the row is told, the last two which of its marks must then be
// active. At most one of the marks is ever expected.
struct MedalState {
    bool unlocked;
    bool chosen;
    bool equip;
    bool hasEquip;
};

class MedalRow : public ProfileTest, public ::testing::WithParamInterface<MedalState> {};

TEST_P(MedalRow, ShowsWhatTheMedalAllows) {
    // The item is built alone and filled through the static function, so a locked medal can be
    // tried without arranging a player who lacks it.
    engine::GameObject* item = engine::Resources::instantiate(AccountView::kMedalItem);
    ASSERT_NE(item, nullptr);
    zorv::Common::MedalIcon medal;
    medal.m_name = "Golden Paw";
    medal.m_des = "Gold follows you.";
    medal.m_icon = "ui/common/medal/medal_3";
    AccountView::flushMedalItem(*item, medal, GetParam().unlocked, GetParam().chosen);
    EXPECT_EQ(item->find("equip")->activeSelf(), GetParam().equip);
    EXPECT_EQ(item->find("hasEquip")->activeSelf(), GetParam().hasEquip);
    EXPECT_EQ(sprite(item->find("icon")), "ui/common/medal/medal_3");
    EXPECT_EQ(text(item->find("name")), "Golden Paw");
}

INSTANTIATE_TEST_SUITE_P(Account, MedalRow,
                         ::testing::Values(MedalState{true, false, true, false}, MedalState{true, true, false, true},
                                           MedalState{false, false, false, false},
                                           // a locked medal never shows as worn, even when a save names it
                                           MedalState{false, true, false, false}));

TEST_F(Account, PanelButtonsClickAndTheSettingsButtonOpensTheSettings) {
    open();
    // Only the opening and closing of the name panel are counted. The settings button is tapped
    // after the count.
    sounds->clear();
    tap(page("changeNcikBtn"));
    tap(node(view, "changeName/root/closeBtn"));
    EXPECT_EQ(clicks(), 2u);
    EXPECT_FALSE(shown(node(view, "changeName")));
    tap(page("settingBtn"));
    frame();
    EXPECT_TRUE(isOpen("SettingView(Clone)"));
    EXPECT_TRUE(isOpen("AccountView(Clone)")) << "the settings open over the profile";
    tap(page("closeBtn"));
    wait(0.1f);
    EXPECT_FALSE(isOpen("AccountView(Clone)"));
}

TEST_F(Account, ProfileChangesWaitForTheGamesNextSave) {
    // Saving has to be on, or the missing file at the end would prove nothing. The file is deleted
    // after this step, so one found later can only come from the profile changes.
    PlayerData::completeTeach(zorv::Common::step_catCompound); // saving is on
    std::filesystem::remove(PlayerData::saveFilePath());
    open();
    tap(page("changeHeadBtn"));
    tap(headItems()->child(6));
    tap(page("huizhangBtn"));
    tap(medalItems()->child(3)->find("equip"));
    tap(page("changeNcikBtn"));
    type(node(view, "changeName/root/nameTxt"), "Tom");
    tap(node(view, "changeName/root/sure"));
    EXPECT_EQ(PlayerData::HeadIconId(), 6);
    EXPECT_EQ(PlayerData::medalIconId(), 3);
    EXPECT_EQ(PlayerData::nickName(), "Tom");
    EXPECT_FALSE(std::filesystem::exists(PlayerData::saveFilePath()));
}

TEST_F(Account, AMedalIdTheTableLacksLeavesTheMedalButtonAsItWas) {
    // Overrides the medal from SetUp before the view is built, so the page is filled with an id
    // that has no entry.
    PlayerData::setMedalIconId(99);
    open();
    EXPECT_EQ(text(page("nickName/bg/txt")), "Mimi");
    tap(page("huizhangBtn"));
    // No row may be marked as worn in place of the unknown medal.
    EXPECT_TRUE(showing(medalItems(), "hasEquip").empty());
}

} // namespace
} // namespace profiletest
