#include "data/player/PlayerRecords.h"

#include "engine/binary.h"

void PlayerDecoration::saveToFile(engine::BinaryWriter& bw) const {
    bw.writeInt32(m_id);
    bw.writeInt32(m_skinId);
    bw.writeInt32(static_cast<std::int32_t>(m_catIds.size()));
    for (int cat : m_catIds) bw.writeInt32(cat);
    bw.writeInt32(static_cast<std::int32_t>(m_timing.size()));
    for (float t : m_timing) bw.writeFloat(t);
}
