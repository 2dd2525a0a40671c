/*
 * Tells from the journey's clock whether a reward box is holding the journey up, and packs the
 * place's state into its save record.
 */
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
        // Box i falls due after (i + 1) * m_boxTime minutes, counted in seconds: with m_boxTime 10
        // the three are due at 600, 1200 and 1800. A box that is due and still ITEM_NONE pauses
        // the journey.
        const double reachedAt = static_cast<double>(i + 1) * 60.0 * place->m_boxTime;
        if (m_time >= reachedAt && m_rewardTypes[static_cast<std::size_t>(i)] == ITEM_NONE) return true;
    }
    return false;
}

void PlayerTravelPlace::saveToFile(engine::BinaryWriter& bw, engine::DateTextWriter& dates) const {
    using engine::storeLittle;
    // The fixed part, the card count and the cards in one piece.
    constexpr std::size_t kCardBytes = 4 + SaveFile::kDateBytes;
    // 33 is 29 bytes of fields and 4 of card count. The room is taken once, so the offsets below
    // must fill exactly this size.
    std::uint8_t* at = bw.extend(33 + kCardBytes * m_desList.size());
    storeLittle(at, static_cast<std::int32_t>(m_id));
    storeLittle(at + 4, static_cast<std::int32_t>(m_catId));
    storeLittle(at + 8, std::bit_cast<std::uint64_t>(m_time));
    storeLittle(at + 16, static_cast<std::int32_t>(m_round));
    storeLittle(at + 20, std::bit_cast<std::uint32_t>(m_travelTiming));
    storeLittle(at + 24, std::bit_cast<std::uint32_t>(m_cinemaTiming));
    at[28] = m_isTraveling ? 1 : 0;
    storeLittle(at + 29, static_cast<std::int32_t>(m_desList.size()));
    at += 33;
    for (const PlayerTravelDes& d : m_desList) {
        storeLittle(at, static_cast<std::int32_t>(d.m_id));
        SaveFile::putDate(at + 4, d.m_time, dates);
        at += kCardBytes;
    }
}

} // namespace zorv::Common
