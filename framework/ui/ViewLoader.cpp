/*
 * Resolves a view id to a resource name and instantiates it. A view-table row wins when its path
 * contains "Resources"; otherwise the built-in list is searched. install connects this to the
 * screen manager and has to run before the manager that should open the title screen is created,
 * because that manager reads next_PrefabView in its creation hook.
 */
#include "framework/ui/ViewLoader.h"

#include <array>
#include <memory>
#include <utility>

#include "framework/common/TextTables.h"
#include "engine/resources.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/ui_view.h"

namespace zorv::UI {

namespace {

// Sized by its list: a new screen is one more line here.
constexpr auto kBuiltIn = std::to_array<std::pair<int, std::string_view>>({
    {ui_view_main, "Prefab/uiPrefab/MainView"},
    {ui_view_dialog_CatCageUpgrade, "Prefab/uiPrefab/CatCageUpgradeView"},
    {ui_view_dialog_rewardBox, "Prefab/uiPrefab/RewardBoxView"},
    {ui_view_dialog_offlineGold, "Prefab/uiPrefab/OfflineGoldView"},
    {ui_view_dialog_flycat, "Prefab/uiPrefab/FlyCatView"},
    {ui_view_decorationMain, "Prefab/uiPrefab/DecorationMainView"},
    {ui_view_dialog_rewardPool, "Prefab/uiPrefab/RewardPoolView"},
    {ui_view_dialog_shop, "Prefab/uiPrefab/ShopView"},
    {ui_view_account, "Prefab/uiPrefab/AccountView"},
    {ui_view_setting, "Prefab/uiPrefab/SettingView"},
    {ui_view_ArchiveView, "Prefab/uiPrefab/ArchiveView"},
    {ui_view_CatShopView, "Prefab/uiPrefab/catShopView"},
    {ui_view_AddLevel, "Prefab/uiPrefab/addLevelView"},
    {ui_view_DailySign, "Prefab/uiPrefab/DailySignView"},
    {ui_view_CinemaView, "Prefab/uiPrefab/cinemaView"},
    {ui_view_rate, "Prefab/uiPrefab/RateView"},
    {ui_view_unlockMore, "Prefab/uiPrefab/UnlockMoreDialog"},
    {ui_view_unlockRoom, "Prefab/uiPrefab/UnlockRoomDialog"},
    {ui_view_travel, "Prefab/uiPrefab/TravelView"},
    {ui_view_watchAd_tips, "Prefab/uiPrefab/WatchAdTipDialog"},
    {ui_view_InsetView, "Prefab/uiPrefab/insetView"},
    {ui_view_watch_pic, "Prefab/uiPrefab/WatchPicDialog"},
    {ui_view_activeCode, "Prefab/uiPrefab/ActiveCodeView"},
    {ui_view_poolDes, "Prefab/uiPrefab/PoolDesView"},
    {ui_view_adventureBox, "Prefab/uiPrefab/AdventureBox"},
    {ui_view_adventureEvent, "Prefab/uiPrefab/AdventureEvent"},
    {ui_view_cubeShop, "Prefab/uiPrefab/CubeShopView"},
    {ui_view_watchAd_callback, "Prefab/uiPrefab/WatchAdCallbackDialog"},
});

constexpr std::string_view kResources = "Resources";

} // namespace

// Example: in "Assets/Resources/Prefab/A.prefab" the word is found at 7, so start is 7 + 9 + 1 =
// 17, the rest is "Prefab/A.prefab" and the result "Prefab/A". A path that ends with "Resources"
// or the separator after it gives "".
std::string ViewLoader::resourceName(std::string_view path) {
    const std::size_t at = path.find(kResources);
    if (at == std::string_view::npos) return {};
    const std::size_t start = at + kResources.size() + 1; // and the separator after it
    if (start >= path.size()) return {};
    std::string_view rest = path.substr(start);
    // Without an extension the rest is the name.
    const std::size_t dot = rest.rfind('.');
    return std::string(dot == std::string_view::npos ? rest : rest.substr(0, dot));
}

// Some ids of ui_view, such as ui_view_GameUI, have no entry in the list and open only through a
// table row.
std::string_view ViewLoader::builtInResource(int viewId) {
    for (const auto& [id, path] : kBuiltIn)
        if (id == viewId) return path;
    return {};
}

// A row with nothing usable after "Resources" gives null and does not fall back to the built-in
// list; a row without that word in its path does.
engine::GameObject* ViewLoader::LoadView(int viewId) {
    if (const ViewData* row = TextTables::views.find(viewId);
        row && row->m_path.find(kResources) != std::string::npos) {
        const std::string name = resourceName(row->m_path);
        if (name.empty()) return nullptr;
        return engine::Resources::instantiate(name);
    }
    const std::string_view builtIn = builtInResource(viewId);
    if (builtIn.empty()) return nullptr;
    return engine::Resources::instantiate(builtIn);
}

void ViewLoader::onViewWillLoad(int /*viewId*/) {}

void ViewLoader::install() {
    auto willLoad = std::make_shared<ViewWillLoad>();
    willLoad->addListener(&ViewLoader::onViewWillLoad);
    UIManager::setViewWillLoadDelegate(std::move(willLoad));
    // Combined loaders all run, so adding this one twice would instantiate each screen twice and
    // return only the second. The event above is replaced on each run instead, which drops
    // listeners added to the earlier one.
    if (!UIManager::m_onViewLoadDelegate.contains(&ViewLoader::LoadView))
        UIManager::m_onViewLoadDelegate += &ViewLoader::LoadView;
    UIManager::next_PrefabView = ui_view_main;
}

} // namespace zorv::UI
