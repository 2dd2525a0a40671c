#include "game/dialogs/DialogComponents.h"

#include <string>
#include <utility>

#include "engine/log.h"
#include "engine/template.h"
#include "game/dialogs/CatCageUpgradeView.h"
#include "game/dialogs/NewCatView.h"
#include "game/dialogs/OfflineGoldView.h"
#include "story/cinemaView.h"

void registerDialogComponents() {
    engine::ComponentRegistry::add<NewCatView>("NewCatView");
    engine::ComponentRegistry::add<OfflineGoldView>("OfflineGoldView");
    engine::ComponentRegistry::add<CatCageUpgradeView>("CatCageUpgradeView");
    if (!DialogSeams::showCinema)
        DialogSeams::showCinema = [](int group, std::function<void()> end) {
            std::function<void(int)> onEnd;
            if (end) onEnd = [end = std::move(end)](int) { end(); };
            cinemaView::showCinema(group, std::move(onEnd));
        };
}

void DialogSeams::playCinema(int group, std::function<void()> end) {
    if (!showCinema) {
        engine::Log::warning("no story player: story group " + std::to_string(group) + " is not shown");
        return;
    }
    showCinema(group, std::move(end));
}
