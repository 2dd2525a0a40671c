/*
 * Checks a rack slot, marks its cage opened and broadcasts the change, with the check finished
 * before the first write.
 */
#include "game/board/BoardActions.h"

#include "data/config/BaseData.h"
#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/player/PlayerCatRack.h"
#include "framework/bus/BroadcastCenter.h"
#include "framework/bus/DataBundle.h"
#include "game/flyfish/FlyFishReduceType.h"

namespace boardactions {

ActionResult canOpenCage(const PlayerCatRack* slot) {
    // Tested before m_Opened, so an opened gift box still answers nothingToClaim, not
    // alreadyOwned. A cat id of 0 counts as a cat; -1 means an empty slot.
    if (!slot || slot->m_isGift || slot->m_catId < 0) return ActionResult::refused(Refusal::Refusal_nothingToClaim);
    if (slot->m_Opened) return ActionResult::refused(Refusal::Refusal_alreadyOwned);
    return ActionResult::done();
}

ActionResult openCage(PlayerCatRack* slot) {
    if (ActionResult q = canOpenCage(slot); !q) return q;
    slot->isnewComp = true;
    slot->m_Opened = true;
    zorv::BroadcastCenter::BoradCast(BaseData::BROADCAST_Flush_Money);
    if (!zorv::Global::clickCage) {
        // Set before the broadcast, so a listener that opens another cage does not send the
        // fly-time message again.
        zorv::Global::clickCage = true;
        zorv::DataBundle* db = zorv::DataBundle::getDefaultBundle();
        db->setValue("type", static_cast<int>(zorv::Common::FlyFishReduceType::type_reduce));
        zorv::BroadcastCenter::BoradCast(zorv::Common::GameData::BROADCAST_REFRESH_FLYTIME, db);
    }
    return ActionResult::done();
}

} // namespace boardactions
