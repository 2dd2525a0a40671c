/*
 * Finds the configuration rows behind rooms and journeys and derives bonuses, usable seats and
 * journey moments from them. The row lookups share one template that returns null for an unknown
 * id, so callers test the pointer before passing the row on to the calculations. Table times are
 * in minutes, results in seconds.
 */
#include "data/player/PlayerRoomsSupport.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "data/config/BaseData.h"
#include "engine/log.h"
#include "framework/bus/BroadcastCenter.h"
#include "framework/bus/DataBundle.h"

using namespace zorv::Common;

namespace playerrooms {
namespace {

template <class Row, class Table>
const Row* findLogged(Table& table, int id, const char* tableName) {
    if (const Row* row = table.find(id)) return row;
    // Kept between calls; emplace reports true only for a new pair, which limits the log to one
    // line per id.
    static std::set<std::pair<std::string, int>> reported;
    if (reported.emplace(tableName, id).second)
        engine::Log::error(std::string("the ") + tableName + " table has no id " + std::to_string(id) + ": skipped");
    return nullptr;
}

} // namespace

const CatData* catRow(int id) { return findLogged<CatData>(BaseData::m_catDatas, id, "cat"); }

const DecorationData* pieceRow(int id) {
    return findLogged<DecorationData>(GameData::m_decorationDatas, id, "decoration");
}

const TravelPlaceData* placeRow(int id) {
    return findLogged<TravelPlaceData>(GameData::m_travelPlaceDatas, id, "travelPlace");
}

int skinAddition(int skinId) {
    // No skin is a normal state, so it must not reach the lookup and be logged.
    if (skinId < 0) return 0;
    const DecorationSkilData* skin = findLogged<DecorationSkilData>(GameData::m_decorationSkinDatas, skinId,
                                                                   "decorationSkin");
    return skin ? skin->m_addition : 0;
}

int pieceAddition(const PlayerDecoration& piece, const DecorationData& row) {
    return row.m_addition + skinAddition(piece.m_skinId);
}

std::size_t seatCount(const PlayerDecoration& piece, const DecorationData& row) {
    const std::size_t seats = static_cast<std::size_t>(std::max(row.m_slot, 0));
    return std::min({seats, piece.m_catIds.size(), piece.m_timing.size()});
}

// With a box time of 5 the three boxes stand at 300, 600 and 900 seconds.
double boxMoment(const TravelPlaceData& place, int i) { return static_cast<double>(i + 1) * 60.0 * place.m_boxTime; }

double journeyEnd(const TravelPlaceData& place, double reached) {
    // For 30 minutes, a journey at 100 gets 1800, while one already at 1900 keeps 1900.
    return std::max(place.m_needTime * 60.0, reached);
}

void broadcastTravelPause() {
    zorv::DataBundle* db = zorv::DataBundle::getDefaultBundle();
    db->setValue("pause", true);
    zorv::BroadcastCenter::BoradCast(GameData::BROADCAST_REFRESH_TRAVEL_TIME, db);
}

} // namespace playerrooms
