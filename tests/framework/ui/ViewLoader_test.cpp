// The view loader: view-table paths, the built-in table and the start-up installation.
#include <gtest/gtest.h>

#include "framework/ui/ViewLoader.h"
#include "framework/ui/ui_view.h"
#include "tests/framework/ui/screen_fixture.h"

using zorv::UI::UIManager;
using zorv::UI::ViewLoader;

namespace {

// One row of the table below: a path in the form a view-table row stores it, and the resource name
// it must give.
struct PathCase {
    const char* path;
    const char* name;
};

class ViewTablePath : public ::testing::TestWithParam<PathCase> {};

TEST_P(ViewTablePath, GivesTheResourceName) { EXPECT_EQ(ViewLoader::resourceName(GetParam().path), GetParam().name); }

// The name is what follows "Resources/", less the last extension only, so "Prefab/ui/x.y.prefab"
// keeps "x.y". The leading dot of "./Assets" must not count as the start of an extension. A path
// that has no "Resources/", or nothing after it, gives an empty name.
INSTANTIATE_TEST_SUITE_P(Paths, ViewTablePath,
                         ::testing::Values(PathCase{"Assets/Resources/Prefab/uiPrefab/GameUI.prefab",
                                                    "Prefab/uiPrefab/GameUI"},
                                           PathCase{"Resources/a/b/c.ext", "a/b/c"},
                                           PathCase{"Assets/Resources/Prefab/ui/x.y.prefab", "Prefab/ui/x.y"},
                                           PathCase{"Assets/Resources/Prefab/uiPrefab/GameUI", "Prefab/uiPrefab/GameUI"},
                                           PathCase{"./Assets/Resources/Prefab/NoDot", "Prefab/NoDot"},
                                           PathCase{"Assets/Resources/", ""}, PathCase{"Assets/Resources", ""},
                                           PathCase{"Assets/Prefab/GameUI.prefab", ""}));

class Loader : public test::ScreenTest {
protected:
    // Writes straight into the static view table. The fixture's resetStatics clears that table
    // before and after each test, so rows do not leak into the next one.
    static void row(int id, std::string path) {
        ViewData v;
        v.m_id = id;
        v.m_path = std::move(path);
        BaseData::m_viewDatas.insert(id, v);
    }
};

TEST_F(Loader, TheViewTableComesFirst) {
    // The row points at MainScreen while the clone is expected as "GameUI(Clone)", so an expected
    // name cannot be read off the path.
    row(zorv::ui_view_GameUI, "Assets/Resources/Prefab/ui/MainScreen.prefab");
    row(zorv::ui_view_main, "Assets/Resources/Prefab/ui/PlainDialog"); // before the built-in title screen
    engine::GameObject* game = ViewLoader::LoadView(zorv::ui_view_GameUI);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->name(), "GameUI(Clone)");
    engine::GameObject* title = ViewLoader::LoadView(zorv::ui_view_main);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->name(), "PlainDialog(Clone)");
}

TEST_F(Loader, APathWithoutResourcesFallsBackToTheBuiltInTable) {
    // Neither path contains "Resources/", so neither row yields a name. The title id then finds
    // its built-in entry, while the GameUI id has none and gives null.
    row(zorv::ui_view_main, "Assets/Prefab/Other.prefab");
    row(zorv::ui_view_GameUI, "Assets/Prefab/GameUI.prefab");
    engine::GameObject* title = ViewLoader::LoadView(zorv::ui_view_main);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->name(), "MainView(Clone)");
    EXPECT_EQ(ViewLoader::LoadView(zorv::ui_view_GameUI), nullptr); // only the view table knows it
}

TEST_F(Loader, AnEmptyResourceNameOrAnUnknownIdOpensNothing) {
    // This path passes the "Resources/" test but leaves an empty name, and 4242 has no row at all.
    // The check on the roots shows that neither failure leaves a half-made object in the world.
    row(zorv::ui_view_GameUI, "Assets/Resources/");
    EXPECT_EQ(ViewLoader::LoadView(zorv::ui_view_GameUI), nullptr);
    EXPECT_EQ(ViewLoader::LoadView(4242), nullptr);
    EXPECT_TRUE(engine::Engine::roots().empty());
}

TEST_F(Loader, TheBuiltInTableNamesTheGamesScreens) {
    EXPECT_EQ(ViewLoader::builtInResource(zorv::ui_view_dialog_shop), "Prefab/uiPrefab/ShopView");
    EXPECT_EQ(ViewLoader::builtInResource(zorv::ui_view_CatShopView), "Prefab/uiPrefab/catShopView");
    EXPECT_EQ(ViewLoader::builtInResource(zorv::ui_view_watchAd_callback), "Prefab/uiPrefab/WatchAdCallbackDialog");
    // Ids without a built-in entry give an empty string, not an error; the streamed id tells which
    // one failed.
    for (int id : {2, 3, 4, 2008, 2009, 2010, 2011, 2025}) EXPECT_EQ(ViewLoader::builtInResource(id), "") << id;
}

TEST_F(Loader, InstallingTwiceCombinesTheLoaderOnce) {
    ViewLoader::install();
    ViewLoader::install();
    EXPECT_EQ(UIManager::next_PrefabView, zorv::ui_view_main);
    ASSERT_NE(UIManager::m_viewWillLoadDelegate, nullptr);
    // Counts one listener after two installs; this relies on SetUp having nulled the static
    // delegate first.
    EXPECT_EQ(UIManager::m_viewWillLoadDelegate->listenerCount(), 1u);
    EXPECT_TRUE(UIManager::m_onViewLoadDelegate.contains(&ViewLoader::LoadView));
    // The first scene's manager opens the title screen, once.
    engine::GameObject::create("UIManager")->addComponent<UIManager>();
    // Must be an ASSERT, since the next line indexes the stack.
    ASSERT_EQ(stack().size(), 1u);
    EXPECT_EQ(stack()[0]->gameObject().name(), "MainView(Clone)");
    // The manager's object and the title screen make two roots; opening the title twice would add
    // a third.
    EXPECT_EQ(engine::Engine::roots().size(), 2u);
}

} // namespace
