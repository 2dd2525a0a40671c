#pragma once
// Tells the player, once, when the start-up load passed over the newest save:
// it could not be read (kept where it is, read again at the next start) or
// it was damaged (set aside), and the game went back to an older save or
// began a new one. The message box says where each file is kept.
#include <string>

#include "data/player/SaveStore.h"

namespace LoadNotice {

// The notice's text in the player's language; empty when the load read the
// newest save (or there was none).
std::string textOf(const SaveStore::LoadReport& report);
// Opens the message box with the last load's notice, the first time a screen
// can show it in this process; nothing when there is nothing to tell.
void showOnce();
// A new process (tests).
void reset();

} // namespace LoadNotice
