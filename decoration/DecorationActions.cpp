/*
 * Decides whether a furniture piece can be bought with love, and carries out the purchase.
 * canBuyFurniture only checks; buyFurniture repeats those checks before it changes the player's
 * state, so a caller need not ask first.
 */
#include "decoration/DecorationActions.h"

#include "data/config/DecorationData.h"
#include "data/config/GameData.h"
#include "data/player/PlayerData.h"
#include "decoration/DecorationMainView.h"

using zorv::room_type;
using zorv::Common::DecorationData;
using zorv::Common::GameData;

namespace decorationactions {

ActionResult canBuyFurniture(room_type room, int furId) {
    const DecorationData* row = GameData::m_decorationDatas.find(furId);
    // A piece of another room is never sold here.
    if (!row || row->m_parentRoomType != room) return ActionResult::refused(Refusal::Refusal_unknownItem);
    auto& rooms = PlayerData::PlayerDecorationsDic();
    auto it = rooms.find(room);
    if (it == rooms.end()) return ActionResult::refused(Refusal::Refusal_locked);
    if (PlayerData::getPlayerDecorationById(room, furId)) return ActionResult::refused(Refusal::Refusal_alreadyOwned);
    if (!DecorationMainView::isBuyable(*row, it->second)) return ActionResult::refused(Refusal::Refusal_locked);
    // Checked last, so a locked or owned piece reports that reason rather than the price. Love
    // equal to the cost is enough: 100 buys a piece costing 100.
    if (PlayerData::Love() < row->m_cost) return ActionResult::refused(Refusal::Refusal_notEnoughLove);
    return ActionResult::done();
}

ActionResult buyFurniture(room_type room, int furId, room_type* unlockedRoom) {
    if (unlockedRoom) *unlockedRoom = room_type::type_none;
    if (ActionResult q = canBuyFurniture(room, furId); !q) return q;
    const DecorationData& row = *GameData::m_decorationDatas.find(furId);
    auto& rooms = PlayerData::PlayerDecorationsDic();
    PlayerData::setLove(PlayerData::Love() - row.m_cost);
    PlayerData::addDecoration(room, furId);
    // A room already open is left alone; assigning the empty list again would wipe its pieces.
    // unlockedRoom therefore names a room only when this purchase opened it.
    if (row.canUnlockNewRoom() && !rooms.contains(row.m_unlockRoomType)) {
        rooms[row.m_unlockRoomType] = {};
        if (unlockedRoom) *unlockedRoom = row.m_unlockRoomType;
    }
    PlayerData::saveToFile();
    return ActionResult::done();
}

} // namespace decorationactions
