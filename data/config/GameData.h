#pragma once
// The second half of the process-wide configuration (every other table) and
// the remaining bus-key strings. Filled once by GameLoader::initData and
// read-only afterwards; never instantiated.
#include <string>
#include <string_view>

#include "data/config/BaseData.h"
#include "data/config/CinemaData.h"
#include "data/config/CubeShopData.h"
#include "data/config/DailySign.h"
#include "data/config/DecorationData.h"
#include "data/config/DecorationSkilData.h"
#include "data/config/EventData.h"
#include "data/config/FlyFishGoinData.h"
#include "data/config/ItemData.h"
#include "data/config/LevelData.h"
#include "data/config/MedalIcon.h"
#include "data/config/RechargeData.h"
#include "data/config/RewardItemData.h"
#include "data/config/TravelCollectData.h"
#include "data/config/TravelDesData.h"
#include "data/config/TravelPlaceData.h"
#include "data/config/achieveDate.h"
#include "data/config/ornamentData.h"

namespace zorv::Common {

class GameData : public ::BaseData {
public:
    GameData() = delete;

    template <class V>
    using Grouped = ConfigTable<int, ConfigTable<int, V>>;

    inline static const std::string BROADCAST_AddLevel = "Flush_PlayerLevelUp";
    inline static const std::string BROADCAST_ADDLOVE = "Flush_Love";
    inline static const std::string BROADCAST_EXCUTETEACH = "excute_teach";
    inline static const std::string BROADCAST_REFRESHGAMEUI = "Flush_GameUI";
    inline static const std::string BROADCAST_REFRESH_ACHIEVE_REDDOT = "Flush_achieveRedDot";
    inline static const std::string BROADCAST_REFRESH_TRAVEL_TIME = "Flush_travelTime";
    inline static const std::string BROADCAST_TRAVEL_FINISH = "travel_finish";
    inline static const std::string BROADCAST_REFRESH_FLYTIME = "flush_flyTime";
    inline static const std::string BROADCAST_REFRESH_ROOM = "flush_room";
    inline static const std::string BROADCAST_SHARE_SUCCESS = "share_success";
    inline static const std::string BROADCAST_REFRESH_FISH = "refresh_fish";
    inline static const std::string BROADCAST_ADVENTURE_BOX = "adven_box";
    inline static const std::string BROADCAST_HAND_GUIDE = "hand_guide";
    inline static const std::string BROADCAST_HIDE_HAND = "hide_hand";

    inline static ConfigTable<std::string, ConfigText>& m_msgDynDatas = zorv::TextTables::codeTexts; // texts code looks up by key (the framework's table)
    inline static Table<DecorationData> m_decorationDatas;
    inline static Table<std::string> m_catSpineData; // cat id -> skeleton resource name
    inline static std::string m_cageBoxSpineData;
    inline static std::string m_cageGiftSpineData;
    inline static Table<DecorationSkilData> m_decorationSkinDatas;
    inline static Table<RewardItemData> m_rewardItemDatas;
    inline static Table<RechargeData> m_rechargeItemDatas;
    inline static Table<TravelDesData> m_travelDesDatas;
    inline static Table<TravelPlaceData> m_travelPlaceDatas;
    inline static Table<TravelCollectData> m_travelCollectDatas;
    inline static Table<FlyFishGoinData> m_flyFishDatas;
    inline static Grouped<DailySign> m_dailySignData;
    inline static Table<ItemData> m_itemData;
    inline static Grouped<CinemaData> m_cinemaData;
    inline static Table<achieveDate> m_achieveData;
    inline static Table<MedalIcon> m_medalDatas;
    inline static Table<LevelData> m_levelData;
    inline static Table<ornamentData> m_ornamentData;
    inline static Grouped<EventData> m_eventData;
    inline static Table<CubeShopData> m_cubeShopData;

    // The dynamic text of a key; the empty text when the table lacks it.
    static const ConfigText& getMsgByKey(std::string_view key);

    // Empties every table (both holders): the state before the start-up load,
    // also restored when that load fails so no half-filled table remains.
    static void clearAll();
};

} // namespace zorv::Common
