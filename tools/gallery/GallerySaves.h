#pragma once
// The representative players the gallery shows the screens for, written by
// the game's own save writer: a player a few hours in (level 8, every
// tutorial done, a living room started, a gift box on the board) and one far
// into the game (level 25, every tutorial done, four rooms furnished, big
// numbers, a long Chinese nick name, a cat on a journey, three days of the
// sign-in week taken). Every counter and date is one a single play could
// have reached (tests/layout checks them); what no play reaches is marked
// where it is made. A brand-new player has no save.
#include <functional>

#include "engine/datetime.h"
#include "tools/gallery/Gallery.h"

namespace gallery {

// The gallery's clock stands at this moment, so that timers and dates are the same on every run.
inline const engine::DateTime kGalleryNow = engine::DateTime::fromCivil(2026, 6, 15, 10, 0, 0);

// With the game booted to its board (the tables and a new player loaded),
// turns the player into the representative one, makes the changes `also`
// asks (may be empty) and saves; false when the save could not be written.
bool writeRepresentativeSave(SaveKind kind, const std::function<void()>& also = {});

} // namespace gallery
