#pragma once
// The start-up load: language, folders, running mode, the screen loader, the
// bus keys, every configuration table in its fixed order, the player's state,
// the first music and the ad service. initData runs once per process, from
// the main camera's creation hook, before any screen opens. Static only.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/config/GameBaseConfig.h"
#include "data/config/GameData.h"
#include "data/config/GameLoaderBase.h"

namespace zorv::Common {

class GameLoader : public ::GameLoaderBase {
public:
    GameLoader() = delete;

    using MsgTable = ConfigTable<std::string, ConfigText>;
    template <class V>
    using Table = ConfigTable<int, V>;

    // The whole start-up sequence. False when a table is broken: the error is
    // logged, every table is emptied again and nothing after it runs.
    static bool initData();

    // The steps that reach beyond the tables; each is skipped while unset.
    // The screen manager installs its loader hooks (and the pending view 0)
    // once it exists; tests replace the others.
    struct Hooks {
        std::function<void()> installViewLoader;
        std::function<void()> loadPlayerData; // the player's state from the save file
        std::function<void(const std::string&)> setBackgroundMusic;
        std::function<void()> startAds; // the ad service with AdMediationAppKey()
    };
    static Hooks defaultHooks();
    inline static Hooks hooks = defaultHooks();

    // Every table; each returns false (logged, container unchanged) on an error.
    static bool ParserMsg(MsgTable& table, std::string_view path, res_Location language);
    static bool ParserCat(Table<CatData>& table);
    static bool ParserViewData(Table<ViewData>& table);
    static bool ParserViewData(ConfigTable<std::string, ViewData>& byGuid);
    static bool ParserBackGround(Table<GameBgData>& table);
    static bool ParserProp(Table<Prop>& byId, ConfigTable<Prop_type, Prop>& byType);
    static bool loadCatSpineData();
    static bool ParserMedalIcon(Table<MedalIcon>& table);
    static bool ParserLevelData(Table<LevelData>& table);
    static bool ParserDailySignData(GameData::Grouped<DailySign>& table);
    static bool ParserItem(Table<ItemData>& table);
    static bool ParserCinemaData(GameData::Grouped<CinemaData>& table);
    static bool ParserAchieveData(Table<achieveDate>& table);
    // Also gives every cat its accessory per slot (the cat table loads first).
    static bool ParserOrnament(Table<ornamentData>& table);
    static bool ParserDecoration(Table<DecorationData>& table);
    static bool ParserDecorationSkin(Table<DecorationSkilData>& table);
    static bool ParserRewardPool(Table<RewardItemData>& table);
    static bool ParserRecharge(Table<RechargeData>& table);
    static bool ParserTravelDes(Table<TravelDesData>& table);
    static bool ParserTravelPlace(Table<TravelPlaceData>& table);
    static bool ParserTravelCollect(Table<TravelCollectData>& table);
    static bool ParserFlyFish(Table<FlyFishGoinData>& table);
    static bool ParserEventData(GameData::Grouped<EventData>& table);
    static bool ParserCubeShop(Table<CubeShopData>& table);
    // Appends the texts of en, cht and ch, in that order; a missing "content_"
    // attribute gives the empty text. Not part of the start-up sequence.
    static bool ParserAllLanguageMsg(std::vector<MsgTable>& tables, std::string_view path);

    // The resource path of a table in the display language: "xmlData/en/cat"
    // for a table with an English variant while the language is English.
    static std::string tablePath(std::string_view name, bool hasEnglish);
    // The ad service's app key for the running platform (a setting).
    static std::string AdMediationAppKey();
    // The message of the last table error, "" when none.
    static const std::string& lastError() { return s_lastError; }
    // Whether that error was a table file that could not be read (else: damaged or missing).
    static bool lastErrorUnreadable() { return !s_lastError.empty() && s_lastErrorUnreadable; }

    // Chinese for a Chinese system language, English otherwise (into GameBaseConfig::m_curLanguage).
    static void chooseLanguage();

private:
    static void setFolders();
    static void registerBusKeys();
    static bool loadTables();
};

} // namespace zorv::Common
