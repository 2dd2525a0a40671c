/*
 * Reads which views UIManager holds and which widgets a tap would operate at this moment.
 * tappables runs tapReaches over the selectables under the live, active roots, and tapReaches
 * follows a press from a raycast at the widget's centre up to the object that would handle it.
 * Nothing is cached, so an answer holds only until the scene next changes.
 */
#include "tests/support/Screens.h"

#include "app/script_player.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/gameobject.h"
#include "engine/input/event_system.h"
#include "engine/input/execute_events.h"
#include "engine/ui/selectable.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/UIManager.h"

namespace testsupport {

engine::GameObject* topView() { return zorv::UI::UIManager::GetCurrViewObj(); }

int topViewType() {
    engine::GameObject* o = topView();
    auto* ui = o ? o->getComponent<zorv::UI::BaseUI>() : nullptr;
    // -1 stands both for no view on top and for a top object without a BaseUI.
    return ui ? ui->m_uiType : -1;
}

std::vector<int> openViewTypes() {
    std::vector<int> out;
    if (zorv::UI::UIManager::instance)
        for (zorv::UI::BaseUI* v : zorv::UI::UIManager::instance->views()) out.push_back(v->m_uiType);
    return out;
}

std::string screenStack() {
    std::string views;
    if (zorv::UI::UIManager::instance)
        for (zorv::UI::BaseUI* v : zorv::UI::UIManager::instance->views()) views += " " + v->gameObject().name();
    // Each name brings its own leading space, as " none" does, so a caller can append either
    // straight to a label.
    return views.empty() ? " none" : views;
}

engine::GameObject* activeButton(engine::GameObject& root, std::string_view name) {
    for (engine::Button* b : root.getComponentsInChildren<engine::Button>(false))
        if (b->gameObject().name() == name && b->interactable()) return &b->gameObject();
    return nullptr;
}

bool tapReaches(const engine::GameObject& o, engine::Vec2* at) {
    if (!o.alive() || o.destroyQueued() || !o.activeInHierarchy()) return false;
    auto* widget = o.getComponent<engine::Selectable>();
    if (!widget || !widget->enabled() || !widget->isInteractable()) return false;
    const engine::Vec2 p = app::screenPointOf(o);
    // The far edges are outside: on a screen 100 pixels wide, x 99.5 passes and 100 does not.
    if (p.x < 0 || p.y < 0 || p.x >= static_cast<float>(engine::Application::screenWidth()) ||
        p.y >= static_cast<float>(engine::Application::screenHeight()))
        return false;
    // The press goes to the nearest handler above the topmost hit, as the event system routes it.
    const std::vector<engine::RaycastResult> hits = engine::EventSystem::raycastAll(p);
    if (hits.empty()) return false;
    engine::GameObject* hit = hits.front().gameObject.get();
    engine::GameObject* pressed = engine::events::handlerOf<engine::PointerDownHandler>(hit);
    // An object that handles clicks but no presses is still found this way.
    if (!pressed) pressed = engine::events::handlerOf<engine::PointerClickHandler>(hit);
    // Press and click must both end at o; if a child took the press, or another object the click,
    // the tap would operate something else.
    if (pressed != &o || engine::events::handlerOf<engine::PointerClickHandler>(hit) != &o) return false;
    if (at) *at = p;
    return true;
}

std::vector<Tappable> tappables() {
    std::vector<Tappable> out;
    for (const auto& root : engine::Engine::roots()) {
        if (!root->alive() || !root->activeInHierarchy()) continue;
        for (engine::Selectable* s : root->getComponentsInChildren<engine::Selectable>(false)) {
            Tappable t{&s->gameObject(), {}};
            // tapReaches fills t.at only when it returns true, so a kept entry has its point.
            if (tapReaches(*t.object, &t.at)) out.push_back(t);
        }
    }
    return out;
}

} // namespace testsupport
