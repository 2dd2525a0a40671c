#include "data/player/PlayerTravelPlace.h"

#include <bit>

#include "data/config/GameData.h"
#include "data/player/SaveFile.h"
#include "engine/binary.h"

namespace zorv::Common {

PlayerTravelPlace::PlayerTravelPlace(int id) : m_id(id) {}

bool PlayerTravelPlace::isPause() const {
    const TravelPlaceData* place = GameData::m_travelPlaceDatas.find(m_id);
    if (!place) return false;
    for (int i = 0; i < 3; ++i) {
        const double reachedAt = static_cast<double>(i + 1) * 60.0 * place->m_boxTime;
        if (m_time >= reachedAt && m_rewardTypes[static_cast<std::size_t>(i)] == ITEM_NONE) return true;
    }
    return false;
}

void PlayerTravelPlace::saveToFile(engine::BinaryWriter& bw) const {
    using engine::storeLittle;
    // The fixed part and the card count in one piece.
    std::uint8_t* at = bw.extend(33);
    storeLittle(at, static_cast<std::int32_t>(m_id));
    storeLittle(at + 4, static_cast<std::int32_t>(m_catId));
    storeLittle(at + 8, std::bit_cast<std::uint64_t>(m_time));
    storeLittle(at + 16, static_cast<std::int32_t>(m_round));
    storeLittle(at + 20, std::bit_cast<std::uint32_t>(m_travelTiming));
    storeLittle(at + 24, std::bit_cast<std::uint32_t>(m_cinemaTiming));
    at[28] = m_isTraveling ? 1 : 0;
    storeLittle(at + 29, static_cast<std::int32_t>(m_desList.size()));
    for (const PlayerTravelDes& d : m_desList) {
        bw.writeInt32(d.m_id);
        SaveFile::writeDate(bw, d.m_time);
    }
}

} // namespace zorv::Common
