/*
 * Bounds-checked access to a cat's accessory slots; a rejected read returns -1, the same value an
 * empty slot holds, so only the log tells them apart.
 */
#include "data/config/CatData.h"

#include "engine/log.h"

int CatData::getShiping(int slot) const {
    if (slot < 0 || slot >= kShipingSlots) {
        engine::Log::error("getShiping error:" + std::to_string(slot));
        return -1;
    }
    return m_shipingIdx[static_cast<std::size_t>(slot)];
}

void CatData::setShiping(int slot, int ornamentId) {
    if (slot < 0 || slot >= kShipingSlots) {
        engine::Log::error("setShiping error:" + std::to_string(slot));
        return;
    }
    m_shipingIdx[static_cast<std::size_t>(slot)] = ornamentId;
}
