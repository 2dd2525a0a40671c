#pragma once
// Where the game is put together: every subsystem's template components, and
// the seams through which one subsystem reaches another. The desktop program,
// the headless runner, the tools and the tests that want the whole game call
// registerAllComponents(); a test of one subsystem calls that subsystem's
// register function and, when it needs them, the seam installers below.

namespace app {

// Registers every component type the game's templates name, in order: the
// engine's, the framework's screens, the shared dialogs, then game/,
// decoration/, shop/ and story/; then installs the game's seams. Call before the first scene is
// loaded. Calling again does nothing.
void registerAllComponents();

// Installs every seam between the subsystems: the decoration mode, the message
// box and the reward popup, the purchase service the main camera hands the
// host's replies to, and the story player of the board's dialogs.
void installGameSeams();

// Puts the message box (and the reward popup) into the seams of the flow and the player.
void installHudSeams();

// Puts the purchase service into the flow's seams: the main camera hands it
// the host's purchase replies and starts it once the save is loaded.
void installPurchaseSeams();

} // namespace app
