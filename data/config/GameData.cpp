/*
 * Looks up a text by its key and empties the configuration tables of both holders as one set; a
 * table added to either holder needs its line in clearAll as well.
 */
#include "data/config/GameData.h"

namespace zorv::Common {

const ConfigText& GameData::getMsgByKey(std::string_view key) {
    // Static, so the returned reference stays valid after the call.
    static const ConfigText empty;
    const ConfigText* text = m_msgDynDatas.find(std::string(key));
    return text ? *text : empty;
}

void GameData::clearAll() {
    m_msg.clear();
    m_catDatas.clear();
    m_viewDatas.clear();
    m_rackDatas.clear();
    m_gameBgDatas.clear();
    m_props.clear();
    m_props1.clear();
    // A reference to the framework's own table, so this empties the texts there too.
    m_msgDynDatas.clear();
    m_decorationDatas.clear();
    m_catSpineData.clear();
    m_cageBoxSpineData.clear();
    m_cageGiftSpineData.clear();
    m_decorationSkinDatas.clear();
    m_rewardItemDatas.clear();
    m_rechargeItemDatas.clear();
    m_travelDesDatas.clear();
    m_travelPlaceDatas.clear();
    m_travelCollectDatas.clear();
    m_flyFishDatas.clear();
    m_dailySignData.clear();
    m_itemData.clear();
    m_cinemaData.clear();
    m_achieveData.clear();
    m_medalDatas.clear();
    m_levelData.clear();
    m_ornamentData.clear();
    m_eventData.clear();
    m_cubeShopData.clear();
}

} // namespace zorv::Common
