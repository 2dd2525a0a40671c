/*
 * Joins the subsystems in two stages: component types are registered once per process, then
 * callbacks are put into the seams through which the flow and the dialogs reach the message box,
 * the purchases and the story player. The three installers called by installGameSeams can also be
 * run alone. The hud and purchase seams set here are plain assignments that replace what was
 * there, while showCinema is filled only when empty.
 */
#include "app/composition.h"

#include <functional>
#include <string>
#include <utility>

#include "decoration/DecorationComponents.h"
#include "decoration/DecorationManager.h"
#include "dialogs/SharedDialogComponents.h"
#include "dialogs/WaringView.h"
#include "dialogs/cinemaView.h"
#include "engine/components.h"
#include "framework/ui/ScreenComponents.h"
#include "game/GameComponents.h"
#include "game/dialogs/DialogComponents.h"
#include "game/flow/GameFlowSeams.h"
#include "shop/PurchaseService.h"
#include "shop/RewardView.h"
#include "shop/ShopComponents.h"
#include "story/StoryComponents.h"

namespace app {

void registerAllComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::registerEngineComponents();
    zorv::UI::registerScreenComponents();
    registerSharedDialogComponents();
    registerGameComponents();
    registerDecorationComponents();
    registerShopComponents();
    registerStoryComponents();
    installGameSeams();
}

void installGameSeams() {
    installDecorationMode();
    installHudSeams();
    installPurchaseSeams();
    // A test may have put its own story player in; it is kept.
    if (!DialogSeams::showCinema)
        DialogSeams::showCinema = [](int group, std::function<void()> end) {
            std::function<void(int)> onEnd;
            // The int handed over by the story player is dropped. An empty end leaves onEnd empty,
            // since a wrapper around it would throw std::bad_function_call when run.
            if (end) onEnd = [end = std::move(end)](int) { end(); };
            cinemaView::showCinema(group, std::move(onEnd));
        };
}

void installHudSeams() {
    GameFlowSeams::showMsgByKey = [](const std::string& key) { WaringView::showMsgByKey(key); };
    installRewardPopup();
}

void installPurchaseSeams() {
    GameFlowSeams::startPurchases = [] { PurchaseService::start(); };
    GameFlowSeams::purchaseReply = [](int shopId, int code, const std::string& orderId) {
        PurchaseService::onHostReply(shopId, code, orderId);
    };
}

} // namespace app
