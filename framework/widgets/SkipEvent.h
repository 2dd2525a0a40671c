#pragma once
// The skip callback of the travel event dialog and the illustrated story
// scene: a parameterless event its opener listens to.
#include "engine/ui/ui_event.h"

namespace zorv::UI {

class SkipEvent : public engine::UiEvent<> {};

} // namespace zorv::UI
