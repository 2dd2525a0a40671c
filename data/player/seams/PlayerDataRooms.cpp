// The least of the rooms, love and travel operations that the grants and the
// new game need. The decoration mode's own work completes this set (and may
// move these bodies beside the rest).
#include <algorithm>
#include <cstdlib>

#include "data/config/GameData.h"
#include "data/player/PlayerData.h"

using namespace zorv::Common;

void PlayerData::addDecorationSkin(int skinId) {
    if (!checkDecorationSkin(skinId)) m_playerSkins.push_back(skinId);
}

bool PlayerData::checkDecorationSkin(int skinId) {
    return std::find(m_playerSkins.begin(), m_playerSkins.end(), skinId) != m_playerSkins.end();
}

double PlayerData::getAllCatLoveProduct() {
    double s = 0;
    for (const auto& [id, level] : m_ornamentData) {
        const ornamentData* row = GameData::m_ornamentData.find(id);
        if (!row) continue;
        s += row->m_loveRate + row->m_addLoveRate * (std::abs(level) - 1);
    }
    double t = 0;
    for (const auto& [room, pieces] : m_playerDecorationsDic) {
        for (const PlayerDecoration& piece : pieces) {
            const DecorationData* row = GameData::m_decorationDatas.find(piece.m_id);
            const std::size_t seats = row ? std::min(piece.m_catIds.size(), static_cast<std::size_t>(std::max(row->m_slot, 0)))
                                          : 0;
            for (std::size_t i = 0; i < seats; ++i) {
                const CatData* cat = BaseData::m_catDatas.find(piece.m_catIds[i]);
                if (cat) t += cat->m_loveProductSpd;
            }
        }
    }
    return (s / 100 + 1) * (t * lovePropFactor());
}
