#pragma once
// What the panels of the merge mode's main screen reach of the screen: the
// screen component (its object, its tasks, its lifetime) and the node tree
// under "Panel/bg". The screen owns one and hands it to each panel it owns;
// a panel sees nothing else of the screen.
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/task.h"

namespace engine {
class Component;
class GameObject;
class RectTransform;
} // namespace engine
namespace zorv::UI {
class BaseUI;
}

class GameUIScreen {
public:
    // root and built are the screen's own; they are read, never written, here.
    GameUIScreen(zorv::UI::BaseUI& screen, const engine::Handle<engine::GameObject>& root, const bool& built)
        : m_screen(screen), m_root(root), m_built(built) {}

    zorv::UI::BaseUI& view() const { return m_screen; }
    engine::GameObject& object() const;
    // Null from the moment the screen is destroyed: callbacks that may run
    // later check it before they touch the panel.
    engine::Handle<engine::Component> alive() const;
    void startTask(engine::Task task) const;
    // Whether every required node was found when the screen was built.
    bool built() const { return m_built; }

    // A node under "Panel/bg"; "*name" marks a descendant search under the path before it.
    engine::GameObject* node(std::string_view path) const;
    void setActive(std::string_view path, bool on) const;
    // The screen's own rectangle, the space its guides and hands are placed in.
    engine::RectTransform* canvasRect() const;

    static engine::GameObject* resolve(engine::GameObject* root, std::string_view path);
    // Where a target shows in a canvas rectangle, relative to its centre:
    // widgets by their overlay position, board objects through the main camera.
    static engine::Vec2 canvasPointOf(const engine::RectTransform& canvasRect, const engine::GameObject& target);

private:
    zorv::UI::BaseUI& m_screen;
    const engine::Handle<engine::GameObject>& m_root;
    const bool& m_built;
};
