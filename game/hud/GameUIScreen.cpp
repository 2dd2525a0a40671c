/*
 * Gives the panels of the main screen their access to its nodes, tasks and lifetime, and turns
 * world positions into points on its canvas. Node lookups all pass through resolve, which yields
 * null when a part of the path is not found.
 */
#include "game/hud/GameUIScreen.h"

#include "data/config/Global.h"
#include "engine/camera.h"
#include "engine/gameobject.h"
#include "engine/ui/canvas_point.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/NodeHelpers.h"

engine::GameObject& GameUIScreen::object() const { return m_screen.gameObject(); }

engine::Handle<engine::Component> GameUIScreen::alive() const { return engine::Handle<engine::Component>(&m_screen); }

void GameUIScreen::startTask(engine::Task task) const { m_screen.startTask(std::move(task)); }

engine::GameObject* GameUIScreen::resolve(engine::GameObject* root, std::string_view path) {
    if (!root) return nullptr;
    const std::size_t star = path.find('*');
    if (star == std::string_view::npos) return root->find(path);
    engine::GameObject* base = star == 0 ? root : root->find(path.substr(0, star - 1));
    return base ? base->findDeep(path.substr(star + 1)) : nullptr;
}

engine::GameObject* GameUIScreen::node(std::string_view path) const { return resolve(m_root.get(), path); }

void GameUIScreen::setActive(std::string_view path, bool on) const { zorv::UI::show(node(path), on); }

engine::RectTransform* GameUIScreen::canvasRect() const {
    return m_screen.gameObject().getComponent<engine::RectTransform>();
}

engine::Vec2 GameUIScreen::canvasPointOf(const engine::RectTransform& canvasRect, const engine::GameObject& target) {
    // Widgets of an overlay canvas have their world points in pixels; the
    // board's objects are seen through the main camera.
    const engine::Camera* camera = target.getComponent<engine::RectTransform>() ? nullptr : engine::Camera::main();
    if (camera) return zorv::Global::WorldToUGUIPosition(canvasRect, *camera, target.transform().position());
    // Also reached by a board object when there is no main camera.
    return engine::worldToRectCentre(canvasRect, nullptr, target.transform().position());
}
