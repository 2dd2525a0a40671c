#pragma once
// What both story scenes share: reading a group's lines from the story table
// (with the checks that keep a broken group from hanging or crashing a
// scene), the anchored positions they record and restore, and the end step
// they broadcast when a group ends. Stateless helpers.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math.h"
#include "engine/ui/ui_event.h"

namespace engine {
class GameObject;
class SkeletonPlayer;
} // namespace engine

namespace zorv::Common {
class CinemaData;
} // namespace zorv::Common

namespace zorv::UI {
class BaseUI;
class uiParam;
} // namespace zorv::UI

namespace StoryLines {

// What showCinema hands to a scene.
struct SceneParams {
    int idx = 0;
    std::function<void(int)> endcallback;
    std::function<void()> skipcallback;
};
SceneParams readParams(const std::shared_ptr<zorv::UI::uiParam>& param);

// The nodes of a scene template: its first child ("Panel"), the full-screen
// button "bg" under it and "bg/root". All null (logged under who) when "root" is missing.
struct SceneNodes {
    engine::GameObject* panel = nullptr;
    engine::GameObject* bg = nullptr;
    engine::GameObject* root = nullptr;
};
SceneNodes sceneNodes(engine::GameObject& view, std::string_view who);

// The component T of the node at path under root, or null.
template <class T>
T* widget(engine::GameObject& root, std::string_view path);

// Line id of group, null when the table lacks either.
const zorv::Common::CinemaData* line(int group, int id);
// How many lines of group can be played in order from line 0: the lines
// before the first missing number. A missing group or a gap is logged under who.
int playableCount(int group, std::string_view who);
// Whether the skeleton of widget has an animation of that name.
bool hasAnimation(const engine::SkeletonPlayer& widget, std::string_view name);
// The tutorial step line 0 of group names, -1 for none (or no line 0).
int endStep(int group);
// Broadcasts "excute_teach" {"teachId"} when group names an end step.
void broadcastEndStep(int group);
// A normal end: the end step, then the end event with the group, then the scene is closed.
void endScene(zorv::UI::BaseUI& view, int group, const engine::UiEvent<int>& endEvent);

// Anchored position of a widget as (x, y, 0); its local position when it has no rectangle.
engine::Vec3 anchored(engine::GameObject& node);
void setAnchored(engine::GameObject& node, engine::Vec3 pos);

} // namespace StoryLines

#include "engine/gameobject.h"

template <class T>
T* StoryLines::widget(engine::GameObject& root, std::string_view path) {
    engine::GameObject* o = root.find(path);
    return o ? o->getComponent<T>() : nullptr;
}
