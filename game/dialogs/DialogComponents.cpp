#include "game/dialogs/DialogComponents.h"

#include <string>
#include <utility>

#include "engine/log.h"

void DialogSeams::playCinema(int group, std::function<void()> end) {
    if (!showCinema) {
        engine::Log::warning("no story player: story group " + std::to_string(group) + " is not shown");
        return;
    }
    showCinema(group, std::move(end));
}
