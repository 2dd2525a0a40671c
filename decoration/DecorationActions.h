#pragma once
// The decoration mode's player action apart from its screen: buying a piece
// of furniture for love. canBuyFurniture() says whether it may happen now
// and why not; buyFurniture() asks the same, pays, places the piece, opens
// the room the piece unlocks and saves. A refusal changes nothing. The room
// screen calls it, then redraws, announces the new room or shows the refusal.
#include "data/config/ConfigTypes.h"
#include "data/player/ActionResult.h"

namespace decorationactions {

// Piece furId of room `room`: the room unlocked, the piece not owned, the
// pieces it needs owned, love enough for its price.
ActionResult canBuyFurniture(zorv::room_type room, int furId);
// On success *unlockedRoom (when given) is the room the purchase opened, else type_none.
ActionResult buyFurniture(zorv::room_type room, int furId, zorv::room_type* unlockedRoom = nullptr);

} // namespace decorationactions
