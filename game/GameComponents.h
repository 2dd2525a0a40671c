#pragma once
// Registers the merge game's template components: the board and its cats, the
// game flow, the main camera, the hud, the shelf restyling dialog, the board's
// announcement dialogs, the progress notices and the flying fish. Calling again registers them again.
void registerGameComponents();
