#pragma once
#include "engine/ui/ui_event.h"

// Raised by the board with the slot id when the player taps a closed cage
// open. Made by the merge-mode manager, shared with its board for the mode's
// life; the main screen listens.
class CageOpened : public engine::UiEvent<int> {};
