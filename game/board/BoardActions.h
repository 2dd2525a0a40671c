#pragma once
// The merge board's player action apart from its views: opening a closed
// cage. canOpenCage() says whether the slot holds a closed cage; openCage()
// asks the same, opens it (its cat starts earning), tells the money display
// and, the first time in a session, shortens the wait for the flying bonus.
// A refusal changes nothing. The board's input calls it, then redraws the
// slot and raises its "cage opened" event.
#include "data/player/ActionResult.h"

class PlayerCatRack;

namespace boardactions {

// Refused for no slot, an empty slot or a gift box (nothing to open), and an opened cage.
ActionResult canOpenCage(const PlayerCatRack* slot);
ActionResult openCage(PlayerCatRack* slot);

} // namespace boardactions
