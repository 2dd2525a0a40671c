// The board's restyling mode: wrench marks on every shown stage, taps and
// strokes that toggle stages into a selection, and the restyle that swaps the
// selected stages for stages of another shelf style.
#include <algorithm>
#include <any>
#include <string>

#include "data/config/BaseData.h"
#include "data/config/GameBaseConfig.h"
#include "data/player/PlayerCatRack.h"
#include "data/player/PlayerDataBase.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/tween/tween.h"
#include "framework/bus/DataBundle.h"
#include "framework/ui/NodeHelpers.h"
#include "game/board/CatProductLogic.h"
#include "game/board/ICatCompoundManager.h"
#include "game/board/RackEditData.h"
#include "game/board/RackSprite.h"

namespace {

// Peak of the wrench pulse; the tween swings between scale 1 and this, 0.3 s each way, so a full
// swing takes 0.6 s.
constexpr float kWrenchPulseScale = 1.1f;
constexpr float kWrenchPulseTime = 0.3f;

void showChild(engine::GameObject* stage, const char* name, bool on) {
    zorv::UI::show(zorv::UI::at(stage, name), on);
}

} // namespace

// The dialog is kept as a handle, not owned: if it is destroyed while the mode runs, the handle
// reads null and tellModifyUI falls silent. Null is accepted too, and the mode then runs without a
// dialog.
void CatProductLogic::InModifySatge(engine::GameObject* uiObject) {
    m_modifyUI = engine::Handle<engine::GameObject>(uiObject);
    m_isInModify = true;
    showModifyState();
}

void CatProductLogic::exitModifyStage() {
    if (!m_isInModify) return;
    leaveModify();
}

// The dialog handle is dropped first and the selection is cleared without "modifySelectedCancel"
// messages, so the dialog hears nothing about stages still selected at exit. The marks come off by
// walking the grid, not the selection, which is why the list can be emptied before disModifyState
// runs.
void CatProductLogic::leaveModify() {
    m_modifyUI.reset();
    m_isInModify = false;
    m_selectedModyObject.clear();
    disModifyState();
}

void CatProductLogic::changeSelectedStageStyle(int stageId) { changeStage(stageId); }

std::vector<engine::GameObject*> CatProductLogic::selectedStages() const {
    std::vector<engine::GameObject*> out;
    // Dead handles are skipped but stay in the list, since this method is const; changeStage is
    // what erases them.
    for (const auto& h : m_selectedModyObject)
        if (engine::GameObject* o = h.get()) out.push_back(o);
    return out;
}

void CatProductLogic::tellModifyUI(const char* message, engine::GameObject* stage) const {
    // Without a dialog (the bus can start the mode with none) the board keeps its own selection.
    if (engine::GameObject* ui = m_modifyUI.get()) ui->sendMessage(message, std::any(stage));
}

// Walks the full grid up to the configured maximum of rows and columns. Positions with no stage,
// or with a hidden one, get no mark.
void CatProductLogic::showModifyState() {
    for (int i = 0; i < GameBaseConfig::m_maxRowNum; ++i)
        for (int j = 0; j < GameBaseConfig::m_maxColumnNum; ++j) {
            engine::GameObject* stage = stageAt(i, j);
            if (!stage || !stage->activeSelf()) continue;
            engine::GameObject* wrench = stage->find("wrench");
            if (!wrench) continue;
            wrench->setActive(true);
            // A second entry must not stack a second pulse on the first.
            engine::Tween::killTweensOf(wrench->transform());
            // A killed pulse may have stopped part way, so the scale goes back to 1 before the new
            // one starts from it.
            wrench->transform().setLocalScale({1, 1, 1});
            engine::Tween::scale(wrench->transform(), kWrenchPulseScale, kWrenchPulseTime)
                .setLoops(-1, engine::LoopType::Yoyo);
        }
}

void CatProductLogic::disModifyState() {
    for (int i = 0; i < GameBaseConfig::m_maxRowNum; ++i)
        for (int j = 0; j < GameBaseConfig::m_maxColumnNum; ++j) {
            engine::GameObject* stage = stageAt(i, j);
            if (!stage || !stage->activeSelf()) continue;
            if (engine::GameObject* wrench = stage->find("wrench")) {
                // The pulse loops forever, so it has to be killed here; the scale is reset after
                // the kill so that no running tween can write over it.
                engine::Tween::killTweensOf(wrench->transform());
                wrench->transform().setLocalScale({1, 1, 1});
                wrench->setActive(false);
            }
            showChild(stage, "select", false);
        }
}

// A toggle: the first call selects the stage, the next one releases it. The two marks exclude each
// other, with "select" shown on a chosen stage and "wrench" on a free one. The dialog is told
// before the list changes.
void CatProductLogic::setectItemInModify(engine::GameObject* obj) {
    if (!obj) return;
    // A handle to a destroyed stage reads null and obj is not null here, so a stale entry can
    // never match.
    auto it = std::find_if(m_selectedModyObject.begin(), m_selectedModyObject.end(),
                           [obj](const engine::Handle<engine::GameObject>& h) { return h.get() == obj; });
    if (it != m_selectedModyObject.end()) {
        tellModifyUI("modifySelectedCancel", obj);
        m_selectedModyObject.erase(it);
        showChild(obj, "wrench", true);
        showChild(obj, "select", false);
    } else {
        tellModifyUI("modifySelected", obj);
        m_selectedModyObject.emplace_back(obj);
        showChild(obj, "wrench", false);
        showChild(obj, "select", true);
    }
}

void CatProductLogic::changeStage(int stageid) {
    const RackData* style = BaseData::m_rackDatas.find(stageid);
    if (!style) {
        // An id outside the table would leave slots the board cannot draw.
        engine::Log::error("CatProductLogic: no shelf style " + std::to_string(stageid) + "; nothing restyled");
        return;
    }
    // Handles of stages destroyed elsewhere read null; they are dropped here.
    std::erase_if(m_selectedModyObject, [](const engine::Handle<engine::GameObject>& h) { return !h; });
    if (m_selectedModyObject.empty()) return;

    // Taken by reference because the last step of the loop writes the new stage into the same
    // entry. A stage skipped by one of the checks keeps its handle, its look and its place in the
    // selection, and the others are still restyled.
    for (auto& handle : m_selectedModyObject) {
        engine::GameObject* old = handle.get();
        engine::GameObject* parent = old->parent();
        auto* red = old->getComponent<RackEditData>();
        // The slot is found through the id stored on the stage, not through its grid position. It
        // is needed because the style must be written to the player's data, which the redraw at
        // the end reads.
        PlayerCatRack* slot = red ? PlayerDataBase::getCatRackDataById(red->m_pckIdx) : nullptr;
        if (!red || !slot || !parent) {
            engine::Log::error("CatProductLogic: stage '" + old->name() + "' stands for no slot; not restyled");
            continue;
        }
        engine::GameObject* fresh = engine::Resources::instantiate(style->m_prefab, parent);
        if (!fresh) {
            engine::Log::error("CatProductLogic: shelf style " + std::to_string(stageid) + " has no stage '" +
                               style->m_prefab + "'; the stage keeps its style");
            continue;
        }
        fresh->setName(old->name());
        fresh->transform().setLocalPosition(old->transform().localPosition());
        fresh->transform().setLocalScale(old->transform().localScale());
        // The prefab may come without this component; it is added then, so the new stage can
        // always be traced back to its slot.
        auto* freshRed = fresh->getComponent<RackEditData>();
        if (!freshRed) freshRed = fresh->addComponent<RackEditData>();
        freshRed->copyData(*red);
        // Set after the copy, so the new style id stands whatever the old stage's data brought
        // along.
        freshRed->m_stageId = stageid;
        // The new stage takes the old one's place so that a lookup by name finds it.
        fresh->setSiblingIndex(old->siblingIndex());

        // Must be read before the slot's m_rackId is overwritten below. A previous id that the
        // table lacks counts as a style without an outer.
        const RackData* before = BaseData::m_rackDatas.find(slot->m_rackId);
        const bool wasOuter = before && before->m_type == Rack_Type_withOuter;
        const bool isOuter = style->m_type == Rack_Type_withOuter;
        if (wasOuter != isOuter) {
            // The pillar one row up in the same column: a stage at row 2, column 3 looks for
            // "pillar:3-3". Its art is switched off when the new style has an outer and the old
            // had none, and on again for the opposite change. Two styles of the same kind leave it
            // alone.
            const std::string above = "pillar:" + std::to_string(red->m_r + 1) + "-" + std::to_string(red->m_c);
            if (engine::GameObject* pillar = parent->find(above))
                if (auto* art = pillar->getComponent<RackSprite>()) art->setEnabled(wasOuter);
        }
        slot->m_rackId = stageid;

        // The item moves over to the new stage, otherwise it would be destroyed along with the old
        // one. Its local position and scale are saved first and written back after the change of
        // parent.
        if (engine::GameObject* content = old->find("content")) {
            const engine::Vec3 pos = content->transform().localPosition();
            const engine::Vec3 scale = content->transform().localScale();
            content->setParent(fresh, false);
            content->transform().setLocalPosition(pos);
            content->transform().setLocalScale(scale);
        }

        showChild(fresh, "select", true);
        // Sent while the old stage still exists, so the dialog can match it and drop it before the
        // replacement is announced.
        tellModifyUI("modifySelectedCancel", old);
        tellModifyUI("modifySelected", fresh);
        engine::GameObject::destroy(old);
        // The selection now follows the replacement, so another style can be applied without
        // selecting again.
        handle = engine::Handle<engine::GameObject>(fresh);
    }

    PlayerDataBase* player = PlayerDataBase::Instance();
    // One redraw for the whole selection, after every slot has its new style. Without a player the
    // board is laid out for level 0.
    flushRack(player ? player->GetPlayerLevel() : 0);
}

// A null bundle or one without "type" yields an empty type, which ends the mode like any other
// unlisted value. The named branches can therefore use db without a null check.
void CatProductLogic::listenRackModify(const std::string& /*key*/, zorv::DataBundle* db) {
    const std::string type = db && db->haskey("type") ? db->getValue("type", "") : std::string();
    if (type == "changebg") {
        const int bgid = db->haskey("bgid") ? db->getValue("bgid", 0) : 0;
        if (ICatCompoundManager* manager = ICatCompoundManager::Instance()) manager->setGameBg(bgid);
    } else if (type == "changeStageStyle") {
        // Despite its name, "changeStageStyle" only enters the mode, with "scriptObj" as the
        // optional dialog; the restyle itself comes with "change_stage_selected".
        engine::GameObject* ui = db->haskey("scriptObj") ? db->getValue<engine::GameObject*>("scriptObj", nullptr) : nullptr;
        m_modifyUI = engine::Handle<engine::GameObject>(ui);
        m_isInModify = true;
        showModifyState();
    } else if (type == "change_stage_selected") {
        changeStage(db->haskey("stageIdx") ? db->getValue("stageIdx", 0) : 0);
    } else {
        // Calls leaveModify directly, so the marks are cleared even when the mode is not running.
        leaveModify();
    }
}
