/*
 * Turns the seconds a board slot's cat has worked into gold, and keeps the slot's state in a fixed
 * 22-byte record. The per-frame and time-away payouts share the m_timing counter and the same
 * gate: no gift, a cat id of 0 or more, cage opened. Both add to the player's gold themselves, so
 * a caller must not credit the returned amount again.
 */
#include "data/player/PlayerCatRack.h"

#include <bit>
#include <string>

#include "data/config/BaseData.h"
#include "data/player/PlayerData.h"
#include "engine/binary.h"
#include "engine/log.h"
#include "framework/bus/BroadcastCenter.h"

using zorv::Common::RackConfig;

// A closed cage already has a cat id of 0 or more, so it occupies the slot just as an opened cat
// does.
bool PlayerCatRack::isEmpty() const {
    return PlayerData::Level() >= m_unLocakLevel && !m_isGift && m_catId < 0;
}

const CatData* PlayerCatRack::catData() const {
    const CatData* cd = BaseData::m_catDatas.find(m_catId);
    if (!cd) engine::Log::error("slot " + std::to_string(m_id) + " holds unknown cat " + std::to_string(m_catId));
    return cd;
}

namespace {

void creditGold(double gold) {
    // Without a player object the static balance is changed directly. Gold() reads a negative
    // balance as 0, so the credit then counts from zero.
    if (PlayerDataBase* player = PlayerDataBase::Instance())
        player->addGold(gold);
    else
        PlayerData::setGold(PlayerData::Gold() + gold);
}

} // namespace

double PlayerCatRack::updateProductMoney(float dt) {
    if (m_isGift || m_catId < 0 || !m_Opened) return -1;
    const CatData* cd = catData();
    if (!cd) return -1;
    m_timing += dt;
    if (m_timing < cd->m_productCd) return -1;
    const float b = PlayerData::GetOrnamentsBuffByCatData(*cd) / 100.0f;
    const float factor = (b + 1.0f) * PlayerData::goldPropFactor(); // single precision on purpose
    // Pays for the whole accumulated time, not just one period: with a period of 5 s and m_timing
    // at 5.2, 5.2 s are paid, so zeroing the timer loses nothing.
    const double gold = cd->m_productSpd * static_cast<double>(m_timing) * static_cast<double>(factor);
    m_timing = 0;
    creditGold(gold);
    zorv::BroadcastCenter::BoradCast(BaseData::BROADCAST_Flush_Money);
    return gold;
}

double PlayerCatRack::getOfflineMoney(float dt) {
    if (m_isGift || m_catId < 0 || !m_Opened) return 0;
    const CatData* cd = catData();
    if (!cd) return 0;
    // A negative span counts as zero, so it cannot take away seconds already collected in
    // m_timing.
    if (dt < 0) dt = 0;
    const float t = m_timing + dt;
    if (t < cd->m_productCd) {
        m_timing = t;
        return 0;
    }
    m_timing = 0;
    const float b = PlayerData::GetOrnamentsBuffByCatData(*cd) / 100.0f;
    double g = cd->m_productSpd * static_cast<double>(t) * static_cast<double>(b + 1.0f);
    // A booster that outlasts the span multiplies the whole payout; one that
    // ran out on the way adds its own seconds at its factor.
    for (auto type : {zorv::Common::Prop_type_doubleGold, zorv::Common::Prop_type_fiveTimesGold}) {
        // The doubling prop comes first, so a five-times prop that outlasts the span also
        // multiplies what the first one added. At 10 gold a second, t = 100, no accessory buff and
        // 30 s left at factor 2, g goes from 1000 to 1600.
        const float r = PlayerData::getPropBufExistTime(type);
        const Prop* p = BaseData::m_props1.find(type);
        const double v = p ? p->m_value : 1.0;
        if (r > t)
            g *= v;
        else
            g += cd->m_productSpd * static_cast<double>(r) * v;
    }
    creditGold(g);
    return g;
}

// Offsets must match writeRecord(): three 4-byte ints, two 1-byte flags, then an int at 14 and the
// float's bits at 18, which ends at kFileBytes.
void PlayerCatRack::readRecord(const std::uint8_t* at) {
    using engine::loadLittle;
    m_id = loadLittle<std::int32_t>(at);
    m_catId = loadLittle<std::int32_t>(at + 4);
    m_rackId = loadLittle<std::int32_t>(at + 8);
    m_isGift = at[12] != 0;
    m_Opened = at[13] != 0;
    m_unLocakLevel = loadLittle<std::int32_t>(at + 14);
    m_timing = std::bit_cast<float>(loadLittle<std::uint32_t>(at + 18));
}

void PlayerCatRack::saveToFile(engine::BinaryWriter& bw) const { writeRecord(bw.extend(kFileBytes)); }

bool PlayerCatRack::readFromFile(engine::BinaryReader& br) {
    const auto bytes = br.readBytes(kFileBytes);
    // Checked before readRecord(), so a short read leaves the slot unchanged.
    if (!br.ok()) return false;
    readRecord(bytes.data());
    return true;
}

std::vector<RackConfig> PlayerCatRack::defaultConfigs() {
    return {RackConfig(0, 6, 3, 1.0f), RackConfig(7, 14, 4, 0.8f), RackConfig(15, 24, 5, 0.6f),
            RackConfig(25, 1000, 6, 0.5f)};
}

RackConfig PlayerCatRack::getConfigByLevel(int level) {
    // Both bounds are inclusive and the first matching row wins, so row order decides where ranges
    // overlap.
    for (const RackConfig& c : m_configs)
        if (c.m_levelDonw <= level && level <= c.m_levelUp) return c;
    return RackConfig(0, 0, 0, 0.0f);
}
