#pragma once
// One slot of the merge board: its shelf style, the cat or closed cage in it,
// and its gold production timer. Slots live in PlayerDataBase::m_playerCatRacks
// from the load (or the new game) until the process ends or the board layout
// is read again.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/config/RackConfig.h"
#include "engine/binary.h"

class CatData;

class PlayerCatRack {
public:
    explicit PlayerCatRack(int id) : m_id(id) {}

    int m_id = 0;             // slot number, equal to its index in the slot list
    int m_rackId = 0;         // shelf style (RackData id)
    int m_catId = -1;         // cat or closed cage in the slot; -1 when none
    bool m_isGift = false;    // holds a gift box instead of a cat
    bool m_Opened = false;    // the cage has been opened (only opened cats earn)
    int m_unLocakLevel = 0;   // player level from which the slot can be used
    float m_timing = 0;       // seconds of production since the last payout
    bool isnewComp = false;   // just placed, until its view has redrawn it; not saved

    int ID() const { return m_id; }

    // Usable (the player's level reached the unlock level), no gift, no cat.
    bool isEmpty() const;

    // This frame's payout, or -1 when the slot pays nothing this frame.
    double updateProductMoney(float dt);
    // Gold for a span away, credited; 0 when nothing.
    double getOfflineMoney(float dt);

    // The slot record of the save file and the default board file: 4 ints, 2 bools, 1 float.
    static constexpr std::size_t kFileBytes = 22;
    void saveToFile(engine::BinaryWriter& bw) const;
    // False when the bytes ran out.
    bool readFromFile(engine::BinaryReader& br);
    // The same record at bytes known to hold it whole: a run of slots goes in
    // one piece, each record put where the loop over the slots stands.
    void writeRecord(std::uint8_t* at) const {
        using engine::storeLittle;
        storeLittle(at, static_cast<std::int32_t>(m_id));
        storeLittle(at + 4, static_cast<std::int32_t>(m_catId));
        storeLittle(at + 8, static_cast<std::int32_t>(m_rackId));
        at[12] = m_isGift ? 1 : 0;
        at[13] = m_Opened ? 1 : 0;
        storeLittle(at + 14, static_cast<std::int32_t>(m_unLocakLevel));
        storeLittle(at + 18, std::bit_cast<std::uint32_t>(m_timing));
    }
    void readRecord(const std::uint8_t* at);

    // The board layout by player level; a row of zeros when none matches.
    static zorv::Common::RackConfig getConfigByLevel(int level);
    static std::vector<zorv::Common::RackConfig> defaultConfigs();

    // The layout table: the built-in four rows, replaced by the table of
    // "rack.dt" when that file carries one.
    inline static std::vector<zorv::Common::RackConfig> m_configs = defaultConfigs();

private:
    // The cat's row, or null for an id the cat table lacks (logged once per call).
    const CatData* catData() const;
};
