#pragma once
// Registers the template components of the board and the start-up (stages,
// slot views, world pictures, the main camera script, the title screen) and
// the game flow's; call before the first scene is loaded. Calling again does
// nothing.
void registerBoardComponents();
