#include "game/GameComponents.h"

#include "engine/template.h"
#include "game/board/CatInRackLogic.h"
#include "game/board/CatProductLogic.h"
#include "game/board/ModifyView.h"
#include "game/board/RackEditData.h"
#include "game/board/RackItemLogic.h"
#include "game/board/RackSprite.h"
#include "game/dialogs/CatCageUpgradeView.h"
#include "game/dialogs/NewCatView.h"
#include "game/dialogs/OfflineGoldView.h"
#include "game/dialogs/ProgressNotices.h"
#include "game/flow/GameManager.h"
#include "game/flow/MianCamera.h"
#include "game/flyfish/FlyCat.h"
#include "game/flyfish/FlyCatView.h"
#include "game/flyfish/flyFish.h"
#include "game/hud/FreeFallingGold.h"
#include "game/hud/GameUI.h"
#include "game/hud/MainView.h"
#include "game/hud/effectItem.h"
#include "game/hud/effectManager.h"

void registerGameComponents() {
    using engine::ComponentRegistry;
    // game flow
    ComponentRegistry::add<GameManager>("GameManager");
    ComponentRegistry::add<CatProductLogic>("CatProductLogic");
    // board
    ComponentRegistry::add<RackSprite>("RackSprite");
    ComponentRegistry::add<RackEditData>("RackEditData");
    ComponentRegistry::add<RackItemLogic>("RackItemLogic");
    ComponentRegistry::add<CatInRackLogic>("CatInRackLogic");
    ComponentRegistry::add<ModifyView>("ModifyView");
    ComponentRegistry::add<MianCamera>("MianCamera");
    // hud
    ComponentRegistry::add<MainView>("MainView");
    ComponentRegistry::add<effectManager>("effectManager");
    ComponentRegistry::add<effectItem>("effectItem");
    ComponentRegistry::add<GameUI>("GameUI");
    ComponentRegistry::add<FreeFallingGold>("FreeFallingGold");
    ComponentRegistry::add<CoinBody>("CoinBody");
    // dialogs
    ComponentRegistry::add<NewCatView>("NewCatView");
    ComponentRegistry::add<OfflineGoldView>("OfflineGoldView");
    ComponentRegistry::add<CatCageUpgradeView>("CatCageUpgradeView");
    ComponentRegistry::add<addLevelView>("addLevelView");
    ComponentRegistry::add<UnlockRoomView>("UnlockRoomView");
    ComponentRegistry::add<RateView>("RateView");
    // flying fish
    ComponentRegistry::add<flyFish>("flyFish");
    ComponentRegistry::add<FlyCatView>("FlyCatView");
    ComponentRegistry::add<FlyCat>("FlyCat");
}
