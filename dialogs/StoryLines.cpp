/*
 * Holds the steps for starting, checking and ending a story group. readParams and sceneNodes
 * unpack what a scene is given, playableCount tells how far its lines run without a gap, and
 * endScene closes it after the end step and the end event. Nothing is kept between calls; the
 * lines come from GameData::m_cinemaData.
 */
#include "dialogs/StoryLines.h"

#include "data/config/GameData.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/skeleton/skeleton_player.h"
#include "engine/ui/rect_transform.h"
#include "framework/bus/BroadcastCenter.h"
#include "framework/bus/DataBundle.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/uiParam.h"

using zorv::Common::CinemaData;
using zorv::Common::GameData;

namespace StoryLines {

SceneParams readParams(const std::shared_ptr<zorv::UI::uiParam>& param) {
    SceneParams out;
    if (!param) return out;
    out.idx = param->GetIntValue("idx", 0);
    // Absent keys are the usual case: check first so nothing is logged.
    if (param->haskey("endcallback"))
        out.endcallback = param->GetObjectValue("endcallback", std::function<void(int)>{});
    if (param->haskey("skipcallback"))
        out.skipcallback = param->GetObjectValue("skipcallback", std::function<void()>{});
    return out;
}

SceneNodes sceneNodes(engine::GameObject& view, std::string_view who) {
    SceneNodes out;
    // A missing node at one level makes the later ones null, so the single check of root covers
    // the whole path.
    engine::GameObject* panel = view.childCount() ? view.child(0) : nullptr;
    engine::GameObject* bg = panel ? panel->find("bg") : nullptr;
    engine::GameObject* root = bg ? bg->find("root") : nullptr;
    if (!root) {
        engine::Log::error(std::string(who) + ": the scene has no node \"bg/root\"");
        return out;
    }
    return {panel, bg, root};
}

const CinemaData* line(int group, int id) {
    const auto* lines = GameData::m_cinemaData.find(group);
    return lines ? lines->find(id) : nullptr;
}

int playableCount(int group, std::string_view who) {
    const auto* lines = GameData::m_cinemaData.find(group);
    const std::string name = std::string(who) + ": story group " + std::to_string(group);
    if (!lines || lines->empty()) {
        engine::Log::error(name + " has no lines; the scene ends at once");
        return 0;
    }
    int n = 0;
    while (lines->contains(n)) ++n;
    if (n < lines->count())
        engine::Log::error(name + " has no line " + std::to_string(n) + "; the scene ends after line " +
                           std::to_string(n - 1));
    return n;
}

bool hasAnimation(const engine::SkeletonPlayer& widget, std::string_view name) {
    const auto& data = widget.skeletonData();
    return data && data->findAnimation(name) != nullptr;
}

int endStep(int group) {
    const CinemaData* first = line(group, 0);
    return first ? first->m_endTechIdx : -1;
}

void broadcastEndStep(int group) {
    const int step = endStep(group);
    if (step == -1) return;
    zorv::DataBundle* bundle = zorv::DataBundle::getDefaultBundle();
    bundle->setValue("teachId", step);
    zorv::BroadcastCenter::BoradCast(GameData::BROADCAST_EXCUTETEACH, bundle);
}

// The view is destroyed last: endEvent is only a reference and may belong to the view, so it has
// to be invoked before.
void endScene(zorv::UI::BaseUI& view, int group, const engine::UiEvent<int>& endEvent) {
    broadcastEndStep(group);
    endEvent.invoke(group);
    zorv::UI::UIManager::DestoryView(&view);
}

// Pairs with setAnchored, which picks the same kind of position for the same node, so a recorded
// value can be put back. For a node with a rect, z is read as 0 and ignored when set.
engine::Vec3 anchored(engine::GameObject& node) {
    if (auto* rect = engine::RectTransform::of(node)) {
        const engine::Vec2 p = rect->anchoredPosition();
        return {p.x, p.y, 0};
    }
    return node.transform().localPosition();
}

void setAnchored(engine::GameObject& node, engine::Vec3 pos) {
    if (auto* rect = engine::RectTransform::of(node)) {
        rect->setAnchoredPosition({pos.x, pos.y});
        return;
    }
    node.transform().setLocalPosition(pos);
}

} // namespace StoryLines
