/*
 * Passes story requests to the installed player and holds work back while other dialogs stand
 * open, looking again every tenth of a second.
 */
#include "game/dialogs/DialogComponents.h"

#include <string>
#include <utility>

#include "engine/log.h"
#include "engine/tween/tween.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/ui_view.h"

void DialogSeams::playCinema(int group, std::function<void()> end) {
    if (!showCinema) {
        engine::Log::warning("no story player: story group " + std::to_string(group) + " is not shown");
        return;
    }
    showCinema(group, std::move(end));
}

void DialogSeams::whenClear(std::function<void()> fn, int asking) {
    bool clear = true;
    // With no manager or no open views nothing blocks, so fn runs at once, inside the caller's own
    // call.
    if (const zorv::UI::UIManager* ui = zorv::UI::UIManager::instance.get())
        for (const zorv::UI::BaseUI* v : ui->views())
            if (v->m_uiType != zorv::ui_view_GameUI && v->m_uiType != asking) clear = false;
    if (clear) {
        fn();
        return;
    }
    // The function moves on into each new delayed call.
    engine::Tween::delayedCall(0.1f, [fn = std::move(fn), asking]() mutable { whenClear(std::move(fn), asking); });
}
