/*
 * Pairs a text name with a factory for each listed component class and hands the whole table to
 * the engine's component registry in one call. The factories are named but not called, so
 * registering creates no component.
 */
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
    using engine::ComponentType;
    using engine::makeComponent;
    // Each string is separate from the C++ name beside it: renaming a class leaves its string as
    // it was, and a template that names the component depends on that string, so spellings such as
    // MianCamera or the lower-case effectItem have to stay. Being static constexpr, the table is
    // fixed at compile time and lives as long as the program, so pointers into it stay valid after
    // this function returns.
    static constexpr ComponentType kTypes[] = {
        // game flow
        {"GameManager", makeComponent<GameManager>},
        {"CatProductLogic", makeComponent<CatProductLogic>},
        // board
        {"RackSprite", makeComponent<RackSprite>},
        {"RackEditData", makeComponent<RackEditData>},
        {"RackItemLogic", makeComponent<RackItemLogic>},
        {"CatInRackLogic", makeComponent<CatInRackLogic>},
        {"ModifyView", makeComponent<ModifyView>},
        {"MianCamera", makeComponent<MianCamera>},
        // hud
        {"MainView", makeComponent<MainView>},
        {"effectManager", makeComponent<effectManager>},
        {"effectItem", makeComponent<effectItem>},
        {"GameUI", makeComponent<GameUI>},
        {"FreeFallingGold", makeComponent<FreeFallingGold>},
        {"CoinBody", makeComponent<CoinBody>},
        // dialogs
        {"NewCatView", makeComponent<NewCatView>},
        {"OfflineGoldView", makeComponent<OfflineGoldView>},
        {"CatCageUpgradeView", makeComponent<CatCageUpgradeView>},
        {"addLevelView", makeComponent<addLevelView>},
        {"UnlockRoomView", makeComponent<UnlockRoomView>},
        {"RateView", makeComponent<RateView>},
        // flying fish
        {"flyFish", makeComponent<flyFish>},
        {"FlyCatView", makeComponent<FlyCatView>},
        {"FlyCat", makeComponent<FlyCat>},
    };
    // Takes the array itself, so a new component needs just its row and its header.
    ComponentRegistry::add(kTypes);
}
