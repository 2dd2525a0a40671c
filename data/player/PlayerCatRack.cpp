#include "data/player/PlayerCatRack.h"

#include <string>

#include "data/config/BaseData.h"
#include "data/player/PlayerData.h"
#include "engine/binary.h"
#include "engine/log.h"
#include "framework/bus/BroadcastCenter.h"

using zorv::Common::RackConfig;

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

void PlayerCatRack::saveToFile(engine::BinaryWriter& bw) const {
    bw.writeInt32(m_id);
    bw.writeInt32(m_catId);
    bw.writeInt32(m_rackId);
    bw.writeBool(m_isGift);
    bw.writeBool(m_Opened);
    bw.writeInt32(m_unLocakLevel);
    bw.writeFloat(m_timing);
}

bool PlayerCatRack::readFromFile(engine::BinaryReader& br) {
    m_id = br.readInt32();
    m_catId = br.readInt32();
    m_rackId = br.readInt32();
    m_isGift = br.readBool();
    m_Opened = br.readBool();
    m_unLocakLevel = br.readInt32();
    m_timing = br.readFloat();
    return br.ok();
}

std::vector<RackConfig> PlayerCatRack::defaultConfigs() {
    return {RackConfig(0, 6, 3, 1.0f), RackConfig(7, 14, 4, 0.8f), RackConfig(15, 24, 5, 0.6f),
            RackConfig(25, 1000, 6, 0.5f)};
}

RackConfig PlayerCatRack::getConfigByLevel(int level) {
    for (const RackConfig& c : m_configs)
        if (c.m_levelDonw <= level && level <= c.m_levelUp) return c;
    return RackConfig(0, 0, 0, 0.0f);
}
