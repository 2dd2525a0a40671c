/*
 * Dresses a slot's skeleton to match its record. The item type picks the skeleton, and for a cat
 * the ornament attachments are then shown or hidden by their alpha. m_catId remembers which cat is
 * displayed, so ornament changes can be applied later without the slot record.
 */
#include "game/board/CatInRackLogic.h"

#include "data/config/BaseData.h"
#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/player/PlayerCatRack.h"
#include "data/player/PlayerData.h"
#include "engine/gameobject.h"
#include "engine/skeleton/skeleton_data.h"

using zorv::Common::GameData;

CatInRackLogic::CatInRackLogic() {
    registerMethod("flushShipingByCatId", [this](const std::any& a) {
        // The pointer form of any_cast gives null for a payload of another type, so such a message
        // is ignored instead of throwing.
        if (const int* id = std::any_cast<int>(&a)) flushShipingByCatId(*id);
    });
}

void CatInRackLogic::onCreate() {
    if (!m_spineAnimation) m_spineAnimation = gameObject().getComponent<engine::SkeletonAnimation>();
}

bool CatInRackLogic::showSkeleton(const std::string& name) {
    if (!m_spineAnimation || name.empty()) return false;
    auto data = engine::SkeletonData::load(name);
    // Data that is already shown is left alone; initializing again on each redraw would restart
    // the running animation.
    if (!data || m_spineAnimation->skeletonData() == data) return false;
    m_spineAnimation->setSkeletonData(data);
    m_spineAnimation->initialize(true);
    return true;
}

// Ornaments come after the base part because flushShiping depends on m_type and on the attachments
// of the skeleton in place by then.
void CatInRackLogic::flushShow(PlayerCatRack& pcr) {
    RackItemLogic::flushShow(pcr);
    if (pcr.m_Opened && !pcr.m_isGift) {
        m_catId = pcr.m_catId;
        flushShiping();
    }
}

void CatInRackLogic::flushRender(PlayerCatRack& pcr) {
    if (m_type == RackItem_cat) {
        m_catId = pcr.m_catId;
        if (const std::string* name = GameData::m_catSpineData.find(m_catId)) showSkeleton(*name);
        if (pcr.isnewComp && m_spineAnimation) {
            // Cleared as the animation starts, so the next redraw does not play it again. "become"
            // runs once and the looping "standby" is queued behind it.
            pcr.isnewComp = false;
            m_spineAnimation->state().setAnimation(0, "become", false);
            m_spineAnimation->state().addAnimation(0, "standby", true, 0);
        }
    } else if (m_type == RackItem_box) {
        showSkeleton(GameData::m_cageBoxSpineData);
    } else if (m_type == RackItem_gift) {
        showSkeleton(GameData::m_cageGiftSpineData);
    }
}

void CatInRackLogic::startDrag() {
    if (m_spineAnimation) m_spineAnimation->skeleton().setAlpha(m_slectedCatColor.a);
    if (zorv::Global::m_curTech == zorv::Common::step_catCompound) zorv::Global::needClear = true;
}

void CatInRackLogic::stopDrag() {
    if (m_spineAnimation) m_spineAnimation->skeleton().setAlpha(1);
}

void CatInRackLogic::flushShipingByCatId(int catid) {
    if (catid == m_catId) flushShiping();
}

// Matches attachments to ornaments by text: an attachment with path "hat" belongs to an ornament
// whose m_catTex contains "hat". It is visible when the player owns the ornament and its level is
// open. Attachments that match no ornament keep their alpha.
void CatInRackLogic::flushShiping() {
    if (m_type != RackItem_cat || !m_spineAnimation) return;
    const CatData* cat = BaseData::m_catDatas.find(m_catId);
    if (!cat) return;
    for (engine::Attachment& a : m_spineAnimation->skeleton().attachments()) {
        if (!a.isRegion() || a.skin != "default") continue;
        for (int k = 0; k < zorv::Global::CAT_SHIPING_NUM; ++k) {
            const int id = cat->getShiping(k);
            if (id < 0) continue;
            const auto* orn = GameData::m_ornamentData.find(id);
            if (!orn || orn->m_catTex.empty()) continue;
            // An empty path would be found in any texture name, so it is excluded before the
            // search.
            if (a.path().empty() || orn->m_catTex.find(a.path()) == std::string::npos) continue;
            a.alpha = PlayerData::isHasOrnamentData(id) && PlayerData::isOpenOrnamentLevel(id) ? 1.0f : 0.0f;
        }
    }
}
