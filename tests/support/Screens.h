#pragma once
// What a player sees of the game's screens, read from the scene as a UI test
// engine reads it: the screen stack, the screen on top, the buttons by name,
// and every widget a tap would reach now (its centre drawn on screen and the
// topmost thing there, so a widget under a dialog or outside its scroll area
// does not count). Reading only: nothing here opens, closes or changes a screen.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {
class GameObject;
}

namespace testsupport {

// The screen on top and its view id (-1 without one).
engine::GameObject* topView();
int topViewType();
// The view ids of the open screens, the lowest first.
std::vector<int> openViewTypes();
// The open screens' object names, the lowest first, space-separated (" none" when none).
std::string screenStack();
// The first active, interactable button of that name under root; null when none.
engine::GameObject* activeButton(engine::GameObject& root, std::string_view name);

// A widget a tap at `at` would operate.
struct Tappable {
    engine::GameObject* object = nullptr;
    engine::Vec2 at;
};
// Whether a tap at the centre of o (a button, toggle or input field) would operate it now.
bool tapReaches(const engine::GameObject& o, engine::Vec2* at = nullptr);
// Every widget of the scene a tap would operate now, in tree order of the roots.
std::vector<Tappable> tappables();

} // namespace testsupport
