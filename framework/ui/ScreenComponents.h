#pragma once
// Registers the framework's component types for object templates: the screen
// manager, the screen base, the localised widgets, the recycling lists and
// the tutorial guide overlay. Call once at start-up, after the engine's own
// types; calling again does nothing.
namespace zorv::UI {

void registerScreenComponents();

} // namespace zorv::UI
