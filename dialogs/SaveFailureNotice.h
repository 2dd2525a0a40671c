#pragma once
// Tells the player when progress could not be saved: the message box with the
// cause (a file where the folder should be, a folder that cannot be written, a
// full disk), once for each run of failed saves. Every later save point tries
// again; a save that works ends the run.
#include <string>

#include "data/player/SaveStore.h"

namespace SaveFailureNotice {

// Listens to the save store for the rest of the process.
void install();
// The notice's text in the player's language.
std::string textOf(const SaveStore::Failure& failure);

} // namespace SaveFailureNotice
