#include "data/player/PlayerRecords.h"

#include <bit>
#include <cstring>

#include "engine/binary.h"

void PlayerDecoration::saveToFile(engine::BinaryWriter& bw) const {
    using engine::storeLittle;
    const std::size_t seats = m_catIds.size(), timers = m_timing.size();
    const std::size_t bytes = 16 + 4 * (seats + timers);
    if constexpr (std::endian::native == std::endian::little) {
        if (seats <= kInlineSeats && timers <= kInlineSeats) {
            // The record in one piece, each list copied as the block of its
            // first four values (a list always has room for four): the bytes
            // past its own values are written over by what follows them, or
            // lie in room past the record, taken with it but not kept.
            constexpr std::size_t kBlock = 4 * kInlineSeats;
            std::uint8_t* const at = bw.roomFor(bytes + kBlock);
            storeLittle(at, static_cast<std::int32_t>(m_id));
            storeLittle(at + 4, static_cast<std::int32_t>(m_skinId));
            storeLittle(at + 8, static_cast<std::int32_t>(seats));
            std::memcpy(at + 12, m_catIds.data(), kBlock);
            storeLittle(at + 12 + 4 * seats, static_cast<std::int32_t>(timers));
            std::memcpy(at + 16 + 4 * seats, m_timing.data(), kBlock);
            bw.keep(bytes);
            return;
        }
    }
    // The whole record in one piece: a late game has dozens of pieces.
    std::uint8_t* at = bw.extend(bytes);
    storeLittle(at, static_cast<std::int32_t>(m_id));
    storeLittle(at + 4, static_cast<std::int32_t>(m_skinId));
    storeLittle(at + 8, static_cast<std::int32_t>(seats));
    at += 12;
    for (int cat : m_catIds) {
        storeLittle(at, static_cast<std::int32_t>(cat));
        at += 4;
    }
    storeLittle(at, static_cast<std::int32_t>(timers));
    at += 4;
    for (float t : m_timing) {
        storeLittle(at, std::bit_cast<std::uint32_t>(t));
        at += 4;
    }
}
