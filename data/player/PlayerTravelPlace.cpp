#include "data/player/PlayerTravelPlace.h"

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
    bw.writeInt32(m_id);
    bw.writeInt32(m_catId);
    bw.writeDouble(m_time);
    bw.writeInt32(m_round);
    bw.writeFloat(m_travelTiming);
    bw.writeFloat(m_cinemaTiming);
    bw.writeBool(m_isTraveling);
    bw.writeInt32(static_cast<std::int32_t>(m_desList.size()));
    for (const PlayerTravelDes& d : m_desList) {
        bw.writeInt32(d.m_id);
        SaveFile::writeDate(bw, d.m_time);
    }
}

} // namespace zorv::Common
