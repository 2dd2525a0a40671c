#include "data/player/PlayerRecords.h"

#include <bit>

#include "engine/binary.h"

void PlayerDecoration::saveToFile(engine::BinaryWriter& bw) const {
    using engine::storeLittle;
    // The whole record in one piece: a late game has dozens of pieces.
    std::uint8_t* at = bw.extend(16 + 4 * (m_catIds.size() + m_timing.size()));
    storeLittle(at, static_cast<std::int32_t>(m_id));
    storeLittle(at + 4, static_cast<std::int32_t>(m_skinId));
    storeLittle(at + 8, static_cast<std::int32_t>(m_catIds.size()));
    at += 12;
    for (int cat : m_catIds) {
        storeLittle(at, static_cast<std::int32_t>(cat));
        at += 4;
    }
    storeLittle(at, static_cast<std::int32_t>(m_timing.size()));
    at += 4;
    for (float t : m_timing) {
        storeLittle(at, std::bit_cast<std::uint32_t>(t));
        at += 4;
    }
}
