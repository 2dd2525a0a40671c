// Registers the main screen and the shared dialogs with the template loader,
// and installs the dialogs into the seams through which the flow reaches them.
#include "decoration/DecorationManager.h"
#include "decoration/DecorationScreenComponents.h"
#include "decoration/TravelComponents.h"
#include "engine/template.h"
#include "game/dialogs/DialogComponents.h"
#include "game/board/RestyleComponents.h"
#include "game/flow/GameFlowSeams.h"
#include "game/flyfish/FlyFishComponents.h"
#include "game/hud/FreeFallingGold.h"
#include "game/hud/GameUI.h"
#include "shop/CapsuleComponents.h"
#include "shop/CatShopComponents.h"
#include "shop/RewardView.h"
#include "shop/ShopComponents.h"
#include "shop/ShopViewComponents.h"
#include "story/AchieveComponents.h"
#include "story/HandbookComponents.h"
#include "story/ProfileComponents.h"
#include "story/ProgressNotices.h"
#include "story/StoryComponents.h"
#include "story/UnlockMoreView.h"
#include "story/WaringView.h"

// Ties the component names used in templates to their C++ types. It has to run before a template
// that uses one of them is loaded, and each string must match the name in the template exactly, so
// renaming a class does not mean renaming its string.
void registerHudComponents() {
    engine::ComponentRegistry::add<GameUI>("GameUI");
    engine::ComponentRegistry::add<FreeFallingGold>("FreeFallingGold");
    engine::ComponentRegistry::add<CoinBody>("CoinBody");
    engine::ComponentRegistry::add<UnlockMoreView>("UnlockMoreView");
    engine::ComponentRegistry::add<WaringView>("WaringView");
    engine::ComponentRegistry::add<WatchAdCallbackView>("WatchAdCallbackView");
    engine::ComponentRegistry::add<WatchAdTipsView>("WatchAdTipsView");
    engine::ComponentRegistry::add<rewardView>("rewardView");
    engine::ComponentRegistry::add<addLevelView>("addLevelView");
    engine::ComponentRegistry::add<UnlockRoomView>("UnlockRoomView");
    engine::ComponentRegistry::add<RateView>("RateView");
    // From here on each module registers its own components; a new component of such a module
    // belongs in the module's function, not in this list.
    registerRestyleComponents();
    registerShopComponents();
    registerShopsComponents();
    registerDialogComponents();
    registerFlyFishComponents();
    registerStoryComponents();
    registerProfileComponents();
    registerCapsuleComponents();
    registerCatShopComponents();
    registerAchieveComponents();
    registerHandbookComponents();
    registerDecorationScreenComponents();
    registerTravelComponents();
    // The last two calls install hooks instead of registering types.
    installDecorationMode();
    installHudSeams();
}

// Fills the hooks through which the game flow shows messages, so the flow need not include the
// dialog classes. Until this has run, showMsgByKey does not reach WaringView.
void installHudSeams() {
    GameFlowSeams::showMsgByKey = [](const std::string& key) { WaringView::showMsgByKey(key); };
    installRewardPopup();
}
