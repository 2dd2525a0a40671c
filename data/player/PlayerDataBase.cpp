#include "data/player/PlayerDataBase.h"

#include <cstddef>
#include <iterator>

#include "engine/binary.h"
#include "engine/random.h"

int PlayerDataBase::getCatRackCount() { return static_cast<int>(m_playerCatRacks.size()); }

PlayerCatRack* PlayerDataBase::getCatRackDataByIndex(int idx) {
    if (idx < 0 || idx >= getCatRackCount()) return nullptr;
    return m_playerCatRacks[static_cast<std::size_t>(idx)].get();
}

PlayerCatRack* PlayerDataBase::getCatRackDataById(int rackId) {
    for (const auto& slot : m_playerCatRacks)
        if (slot->m_id == rackId) return slot.get();
    return nullptr;
}

PlayerCatRack* PlayerDataBase::addCatRack(int rackId) {
    auto slot = std::make_shared<PlayerCatRack>(getCatRackCount());
    slot->m_rackId = rackId;
    m_playerCatRacks.push_back(slot);
    return slot.get();
}

void PlayerDataBase::clearPlayerCatRack() { m_playerCatRacks.clear(); }

int PlayerDataBase::getEmptyCatRackNum() {
    int n = 0;
    for (const auto& slot : m_playerCatRacks)
        if (slot->isEmpty()) ++n;
    return n;
}

bool PlayerDataBase::hasEmptyCatRack() { return getEmptyCatRackNum() > 0; }

int PlayerDataBase::getRandomEmptyRackIndex() {
    std::vector<int> empty;
    for (std::size_t i = 0; i < m_playerCatRacks.size(); ++i)
        if (m_playerCatRacks[i]->isEmpty()) empty.push_back(static_cast<int>(i));
    if (empty.empty()) return -1;
    return empty[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(empty.size())))];
}

void PlayerDataBase::saveRackData(engine::BinaryWriter& bw) {
    bw.writeInt32(getCatRackCount());
    // The slots' records in one piece: a board has dozens of slots.
    std::uint8_t* at = bw.extend(m_playerCatRacks.size() * PlayerCatRack::kFileBytes);
    for (const auto& slot : m_playerCatRacks) {
        slot->writeRecord(at);
        at += PlayerCatRack::kFileBytes;
    }
}

bool PlayerDataBase::loadRackData(engine::BinaryReader& br) {
    const std::int32_t n = br.readInt32();
    if (!br.ok() || n < 0 || static_cast<std::size_t>(n) > br.remaining() / PlayerCatRack::kFileBytes) return false;
    const auto records = br.readBytes(static_cast<std::size_t>(n) * PlayerCatRack::kFileBytes);
    std::vector<std::shared_ptr<PlayerCatRack>> read;
    read.reserve(static_cast<std::size_t>(n));
    // The slots of a save in one block, each held through it: two requests
    // for memory instead of one per slot. The block goes with its last slot.
    const auto block = std::make_shared<std::vector<PlayerCatRack>>(static_cast<std::size_t>(n), PlayerCatRack(0));
    for (std::size_t i = 0; i < block->size(); ++i) {
        PlayerCatRack& slot = (*block)[i];
        slot.readRecord(records.data() + i * PlayerCatRack::kFileBytes);
        read.emplace_back(block, &slot);
    }
    if (m_playerCatRacks.empty())
        m_playerCatRacks = std::move(read);
    else
        m_playerCatRacks.insert(m_playerCatRacks.end(), std::make_move_iterator(read.begin()),
                                std::make_move_iterator(read.end()));
    return true;
}
