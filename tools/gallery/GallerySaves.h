#pragma once
// The players the gallery shows the screens for. Mid- and late-game screens
// are seen from saves the explorer left (explorerSavePath); the hand-made
// players below stay for the screens whose state no play reaches in the
// explorer's day, and for the benchmarks. They are written by the game's
// own save writer: a player a few hours in (level 8, every
// tutorial done, a living room started, a gift box on the board) and one far
// into the game (level 25, every tutorial done, four rooms furnished, big
// numbers, a long Chinese nick name, a cat on a journey, three days of the
// sign-in week taken). Every counter and date is one a single play could
// have reached (tests/layout checks them); what no play reaches is marked
// where it is made. A brand-new player has no save.
#include <functional>
#include <string>

#include "engine/datetime.h"
#include "tools/gallery/Gallery.h"

namespace gallery {

// The hand-made saves are written and seen at this moment, so that timers
// and dates are the same on every run.
inline const engine::DateTime kGalleryNow = engine::DateTime::fromCivil(2026, 6, 15, 10, 0, 0);

// The explorer's save of that kind, shipped beside the gallery
// (tools/gallery/saves/README.md says which run made it); never hand-edited.
std::string explorerSavePath(SaveKind kind);
// The preference file the same closed app left beside that save: the advert
// trips, the flying bonus's takes and the day's flags that the save does not hold.
std::string explorerPrefsPath(SaveKind kind);
// The moment the explorer's app closed and wrote that save: the gallery's
// clock stands a minute after it, as if the player came straight back.
engine::DateTime explorerSaveTime(SaveKind kind);

// With the game booted to its board (the tables and a new player loaded),
// turns the player into the representative one, makes the changes `also`
// asks (may be empty) and saves; false when the save could not be written.
bool writeRepresentativeSave(SaveKind kind, const std::function<void()>& also = {});

} // namespace gallery
