#pragma once
// The first half of the process-wide configuration: message texts, cats,
// screens, shelves, backgrounds and props, plus four of the bus-key strings.
// Filled once by GameLoader::initData and read-only afterwards; never instantiated.
#include <string>

#include "data/config/CatData.h"
#include "framework/common/ConfigTable.h"
#include "data/config/ConfigTypes.h"
#include "data/config/GameBgData.h"
#include "data/config/Prop.h"
#include "data/config/RackData.h"
#include "framework/common/TextTables.h"

class BaseData {
public:
    BaseData() = delete;

    template <class V>
    using Table = zorv::Common::ConfigTable<int, V>;

    // The framework reads these two; they are its tables (framework/common/TextTables.h).
    inline static zorv::Common::ConfigTable<std::string, zorv::Common::ConfigText>& m_msg = zorv::TextTables::messages; // texts of the current language
    inline static const std::string BROADCAST_PauchesComplete = "PauchesComplete";
    inline static const std::string BROADCAST_Flush_Money = "Flush_Money";
    inline static const std::string BROADCAST_Flush_CatRack = "Flush_CatRack";
    inline static const std::string BROADCAST_Notify_Rackmodify = "BROADCAST_Notify_Rackmodify";
    inline static Table<CatData> m_catDatas;
    inline static Table<ViewData>& m_viewDatas = zorv::TextTables::views;
    inline static Table<RackData> m_rackDatas;
    inline static Table<GameBgData> m_gameBgDatas;
    inline static Table<Prop> m_props;                                    // by id
    inline static zorv::Common::ConfigTable<zorv::Common::Prop_type, Prop> m_props1; // the same rows by type
};
