#pragma once
// Registers the component types of the game flow and the merge board for
// object templates and scenes ("GameManager", "CatProductLogic"). Call once at
// start-up, after the engine's and the framework's own types; calling again
// does nothing.
void registerGameFlowComponents();
