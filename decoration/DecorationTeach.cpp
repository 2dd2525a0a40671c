/*
 * Runs the tutorial steps of the decoration screen as ordered lists of nodes to tap. initTeachDic
 * has to fill the lists first; excuteTeach then checks whether a step may start, makes the guide
 * panel and points it at the first target. Each further executeTeach call moves to the next
 * target, and the call after the last one completes the step and cleans up. m_teachStep holds the
 * index of the next target, or -1 while no step runs. Most steps end by broadcasting the following
 * step's id, which keeps the chain going.
 */
#include "decoration/DecorationTeach.h"

#include <string>

#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "dialogs/cinemaView.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/ui/rect_transform.h"
#include "framework/bus/BroadcastCenter.h"
#include "framework/bus/DataBundle.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/GuidView.h"

using zorv::Global;
using zorv::Common::GameData;
namespace teach = zorv::Common;

namespace {

// A node that is not found gives an empty handle rather than a shorter list, so the later targets
// keep their positions.
engine::Handle<engine::GameObject> under(engine::GameObject* root, std::string_view path) {
    return engine::Handle<engine::GameObject>(root ? root->find(path) : nullptr);
}

// The screen's canvas node: named "Canvas", else the screen's first child.
engine::GameObject* canvasOf(engine::GameObject& screen) {
    if (engine::GameObject* c = screen.findDeep("Canvas")) return c;
    return screen.childCount() > 0 ? screen.child(0) : nullptr;
}

} // namespace

// The handles refer to nodes present at the time of the call, so targets that are rebuilt need a
// new call. The order within each list is the order in which the guide visits them.
void DecorationTeach::initTeachDic(const Parents& parents) {
    engine::GameObject* living = parents.living;
    m_topPanel = engine::Handle<engine::GameObject>(parents.topPanel);
    teachIdxDic.clear();
    teachIdxDic[teach::step_putCat] = {under(living, "slotPos/sofa/slot1/btn_addCat"), under(parents.catCells, "btn_1"),
                                       under(parents.catList, "btn_close")};
    teachIdxDic[teach::step_buyFurniture] = {under(living, "xiaoshafa/btn_buy"), under(parents.buyPanel, "btn_buy")};
    teachIdxDic[teach::step_travel] = {under(parents.bottomPanel, "btn_travel")};
    engine::GameObject* top = parents.topPanel;
    teachIdxDic[teach::step_cubeShop] = {engine::Handle<engine::GameObject>(top ? top->findDeep("btn_exchange") : nullptr)};
}

void DecorationTeach::excuteTeach(int id) {
    const auto step = static_cast<teach::teach_Idx>(id);
    if (!teachIdxDic.contains(step)) return;
    // Recorded before the checks below, so it names this step even when the guide does not start.
    Global::m_curTech = step;
    if (step == teach::step_cubeShop) {
        engine::GameObject* top = m_topPanel.get();
        if (engine::GameObject* btn = top ? top->findDeep("btn_exchange") : nullptr) btn->setActive(true);
    }
    const bool anyTime = step == teach::step_travel || step == teach::step_cubeShop;
    // Other steps wait for the one numbered just before them; travel and the cube shop may start
    // out of turn.
    if (!anyTime && !PlayerData::isTeachCompleted(static_cast<teach::teach_Idx>(id - 1))) return;
    if (step == teach::step_cubeShop && zorv::UI::UIManager::m_maxCanvasSortLayer != 1) return;
    if (!mTeachPanel) {
        engine::GameObject* canvas = canvasOf(m_screen.gameObject());
        engine::GameObject* panel = engine::Resources::instantiate("Prefab/teachPanel", canvas);
        if (!panel) {
            engine::Log::error("DecorationMainView: the guide panel could not be made");
            return;
        }
        panel->transform().setLocalPosition({0, 0, 0});
        panel->transform().setLocalScale({1, 1, 1});
        mTeachPanel = engine::Handle<engine::GameObject>(panel);
    }
    m_teachStep = 0;
    executeTeach();
}

void DecorationTeach::executeTeach() {
    // Ordinary actions of the screen may call this at any time; with no step running it does
    // nothing.
    if (m_teachStep < 0) return;
    const teach::teach_Idx step = Global::m_curTech;
    auto it = teachIdxDic.find(step);
    const std::size_t count = it == teachIdxDic.end() ? 0 : it->second.size();
    // A step with two targets takes three calls: the first shows target 0, the second target 1,
    // and the third finds 2 < 2 false and completes it.
    if (static_cast<std::size_t>(m_teachStep) < count) {
        m_teachTargetObj = it->second[static_cast<std::size_t>(m_teachStep)];
        engine::GameObject* canvas = canvasOf(m_screen.gameObject());
        auto* guide = mTeachPanel ? mTeachPanel->getComponent<zorv::UI::GuidView>() : nullptr;
        if (!m_teachTargetObj)
            engine::Log::warning("DecorationMainView: tutorial step " + std::to_string(step) + " lacks target " +
                                 std::to_string(m_teachStep + 1));
        else if (guide)
            guide->setTargetObject(m_teachTargetObj.get(), canvas ? canvas->getComponent<engine::RectTransform>() : nullptr,
                                   false);
        // Advances even when the target was missing and only a warning was logged, so the step can
        // still reach its end.
        m_teachStep += 1;
        return;
    }
    // Reset ahead of the broadcast below, because a receiver that starts the next step sets this
    // counter anew.
    m_teachStep = -1;
    PlayerData::completeTeach(step);
    if (engine::GameObject* panel = mTeachPanel.get()) engine::GameObject::destroy(panel);
    // Emptying the handle makes the next excuteTeach create a fresh panel.
    mTeachPanel = {};
    if (step == teach::step_buyFurniture) cinemaView::showCinema(8);
    if (step == teach::step_travel) return;
    if (step == teach::step_cubeShop) {
        Global::m_curTech = teach::step_none;
        return;
    }
    zorv::DataBundle* db = zorv::DataBundle::getDefaultBundle();
    db->setValue("teachId", static_cast<int>(step) + 1);
    zorv::BroadcastCenter::BoradCast(GameData::BROADCAST_EXCUTETEACH, db);
}
