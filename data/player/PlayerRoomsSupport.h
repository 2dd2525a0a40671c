#pragma once
// What the rooms, the journeys and the decoration mode share: the
// configuration rows they stand on, looked up by id, and the journey's box
// moments. A row missing from its table is a data error: it is logged once per table
// and id (these lookups run every frame) and the caller skips what needs it,
// so a damaged table costs one seat, piece or place, never the whole frame.
#include <cstddef>

#include "data/config/CatData.h"
#include "data/config/GameData.h"
#include "data/player/PlayerRecords.h"

namespace playerrooms {

const CatData* catRow(int id);
const zorv::Common::DecorationData* pieceRow(int id);
const zorv::Common::TravelPlaceData* placeRow(int id);
// The skin's love bonus in percent; 0 for no skin (-1) or a skin without a row.
int skinAddition(int skinId);
// The piece's own bonus plus its skin's, in percent.
int pieceAddition(const PlayerDecoration& piece, const zorv::Common::DecorationData& row);

// Seats that both hold a cat entry and a timer and that the piece really has:
// a damaged save may carry arrays of another length than the table's seats.
std::size_t seatCount(const PlayerDecoration& piece, const zorv::Common::DecorationData& row);

// Seconds from the start of a journey to reward box i (0..2).
double boxMoment(const zorv::Common::TravelPlaceData& place, int i);
// The moment the journey reaches the longest it can be: its full length, or
// `reached` when the journey already stands beyond it. A journey whose boxes
// are all rolled waits there to be finished instead of running on.
double journeyEnd(const zorv::Common::TravelPlaceData& place, double reached);
// "Flush_travelTime" with "pause" = true: a journey has stopped at a box.
void broadcastTravelPause();

} // namespace playerrooms
