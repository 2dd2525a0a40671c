/*
 * Runs the start-up sequence and reads the text and skeleton tables. initData goes from language
 * and folders to the bus keys and the tables, and only after a clean load to the player's state,
 * music and ads. The order counts, as table paths follow the language. Each reader fills local
 * containers inside guarded and publishes them when nothing failed, so an error leaves its target
 * alone. Steps outside the tables go through hooks, and an unset hook is skipped.
 */
#include "data/config/GameLoader.h"

#include <cstring>

#include "data/config/CatSpineData.h"
#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "engine/application.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "framework/bus/BroadcastCenter.h"
#include "framework/platform/AdsScript.h"
#include "framework/platform/Settings.h"
#include "framework/ui/ViewLoader.h"

namespace zorv::Common {
namespace {

using engine::Application;
using engine::RuntimePlatform;

bool isChinese(engine::SystemLanguage l) {
    return l == engine::SystemLanguage::Chinese || l == engine::SystemLanguage::ChineseSimplified ||
           l == engine::SystemLanguage::ChineseTraditional;
}

// Empty stays empty: a lone "/" would name the root folder and get past the check for an empty
// write path in setFolders.
std::string withSlash(const std::string& dir) { return dir.empty() ? std::string() : dir + "/"; }

} // namespace

// The folder is picked at each call, so the language must be chosen first. In English, "cat" with
// a variant gives "xmlData/en/cat", while a table without one stays in "xmlData/"; the other
// languages use the plain folder.
std::string GameLoader::tablePath(std::string_view name, bool hasEnglish) {
    const std::string_view folder = hasEnglish && GameBaseConfig::m_curLanguage == res_Location_en ? "xmlData/en/" : "xmlData/";
    std::string path;
    path.reserve(folder.size() + name.size());
    path += folder;
    path += name;
    return path;
}

void GameLoader::chooseLanguage() {
    GameBaseConfig::m_curLanguage = isChinese(Application::systemLanguage()) ? res_Location_ch : res_Location_en;
}

void GameLoader::setFolders() {
    // Every platform we run on has both folders; our desktop window and the
    // headless runner count as desktop players, so the save file never lands
    // in the current directory.
    switch (Application::platform()) {
    case RuntimePlatform::Android:
    case RuntimePlatform::IPhonePlayer:
    case RuntimePlatform::LinuxPlayer:
    case RuntimePlatform::LinuxEditor:
    case RuntimePlatform::WindowsPlayer:
    case RuntimePlatform::OSXPlayer:
        Global::mWritePath = withSlash(Application::persistentDataPath());
        Global::StreamingAssetsPath = withSlash(Application::streamingAssetsPath());
        break;
    }
    // This only logs: setFolders returns nothing, so initData goes on and loads the tables even
    // without a folder to save in.
    if (Global::mWritePath.empty()) {
        engine::Log::error("no private writable folder is set: the game cannot save");
        return;
    }
    // The save file and the preferences go there; it may not exist on a first start.
    int error = 0;
    if (!engine::Files::makeFolders(Application::persistentDataPath(), &error))
        engine::Log::error("cannot create the private folder " + Application::persistentDataPath() + ": " +
                           std::strerror(error));
}

void GameLoader::registerBusKeys() {
    // Pointers let the loop read the static strings in place instead of copying them into the
    // list. A new key must be added here to be registered at start-up.
    for (const std::string* key :
         {&BaseData::BROADCAST_PauchesComplete, &BaseData::BROADCAST_Flush_Money, &GameData::BROADCAST_AddLevel,
          &GameData::BROADCAST_EXCUTETEACH, &GameData::BROADCAST_REFRESHGAMEUI,
          &GameData::BROADCAST_REFRESH_ACHIEVE_REDDOT, &BaseData::BROADCAST_Flush_CatRack,
          &BaseData::BROADCAST_Notify_Rackmodify, &GameData::BROADCAST_ADDLOVE,
          &GameData::BROADCAST_REFRESH_TRAVEL_TIME, &GameData::BROADCAST_TRAVEL_FINISH,
          &GameData::BROADCAST_REFRESH_FLYTIME, &GameData::BROADCAST_REFRESH_ROOM, &GameData::BROADCAST_SHARE_SUCCESS,
          &GameData::BROADCAST_ADVENTURE_BOX, &GameData::BROADCAST_REFRESH_FISH, &GameData::BROADCAST_HAND_GUIDE,
          &GameData::BROADCAST_HIDE_HAND})
        zorv::BroadcastCenter::registerBroadcast(*key);
}

bool GameLoader::loadTables() {
    const ConfigReadSession session; // the tables are read one after another
    const res_Location lang = GameBaseConfig::m_curLanguage;
    // The chain stops at the first reader that fails, so s_lastError holds that reader's message.
    // ParserCat must stay ahead of ParserOrnament, which looks its cats up in m_catDatas.
    return ParserMsg(BaseData::m_msg, "xmlData/msg", lang) && ParserCat(BaseData::m_catDatas) &&
           ParserViewData(BaseData::m_viewDatas) && ParserRackData(BaseData::m_rackDatas) &&
           ParserBackGround(BaseData::m_gameBgDatas) && ParserProp(BaseData::m_props, BaseData::m_props1) &&
           loadCatSpineData() && ParserMedalIcon(GameData::m_medalDatas) && ParserLevelData(GameData::m_levelData) &&
           ParserDailySignData(GameData::m_dailySignData) && ParserItem(GameData::m_itemData) &&
           ParserCinemaData(GameData::m_cinemaData) && ParserAchieveData(GameData::m_achieveData) &&
           ParserOrnament(GameData::m_ornamentData) && ParserMsg(GameData::m_msgDynDatas, "xmlData/msg_dyn", lang) &&
           ParserDecoration(GameData::m_decorationDatas) && ParserDecorationSkin(GameData::m_decorationSkinDatas) &&
           ParserRewardPool(GameData::m_rewardItemDatas) && ParserRecharge(GameData::m_rechargeItemDatas) &&
           ParserTravelDes(GameData::m_travelDesDatas) && ParserTravelPlace(GameData::m_travelPlaceDatas) &&
           ParserTravelCollect(GameData::m_travelCollectDatas) && ParserFlyFish(GameData::m_flyFishDatas) &&
           ParserEventData(GameData::m_eventData) && ParserCubeShop(GameData::m_cubeShopData);
}

bool GameLoader::initData() {
    Global::m_initRes = true;
    // Without this, lastError would still show the message of an earlier call after a clean load.
    s_lastError.clear();
    chooseLanguage();
    setFolders();
    GameBaseConfig::m_runingMode = Game_RuningMode_Release;
    if (hooks.installViewLoader) hooks.installViewLoader();
    registerBusKeys();

    GameData::clearAll();
    // Tables read before the broken one have already been published by then, which is why the
    // failure branch clears again.
    if (!loadTables()) {
        // No half-filled tables: the game does not go on from here.
        GameData::clearAll();
        engine::Log::error("start-up data load stopped: " + s_lastError);
        return false;
    }
    // The cat levels are the cat table's rows: a new level is a new row.
    Global::m_catTypeNum = BaseData::m_catDatas.count();

    // Comes after the tables and m_catTypeNum are set, so the player's load can use both. The
    // music follows it, so with the default hook "bgm01" has the last word on m_curBgMusic.
    if (hooks.loadPlayerData) hooks.loadPlayerData();
    if (hooks.setBackgroundMusic) hooks.setBackgroundMusic("bgm01");
    if (hooks.startAds) hooks.startAds();
    return true;
}

// Without the file, rows stays empty and ok is true, so the target becomes an empty table; an
// error in a row leaves the target as it was. Only one language's attribute is read, "content_en"
// for English.
bool GameLoader::ParserMsg(MsgTable& table, std::string_view path, res_Location language) {
    MsgTable rows;
    const std::string attr = std::string("content_") + GameBaseConfig::languageCode(language);
    bool ok = guarded([&] {
        // A missing message table leaves the texts empty; it is not an error.
        auto doc = ConfigDocument::open(std::string(path), "Msg", true);
        if (!doc) return;
        rows.reserve(doc->rowCount("Item"));
        doc->forEachRow("Item", [&](const ConfigRow& row) {
            std::string key = row.text("id");
            ConfigText text;
            row.text(attr, text);
            insertRow(rows, std::move(key), std::move(text), row, "id");
        });
        // doc ends with this lambda, so the table has to take its store over here, once the last
        // row is read.
        rows.keep(doc->takeStore());
    });
    if (ok) table = std::move(rows);
    return ok;
}

// Each row feeds all three tables, so they hold the same keys even where a language lacks a text.
// Without the file three empty tables are appended; after an error, none.
bool GameLoader::ParserAllLanguageMsg(std::vector<MsgTable>& tables, std::string_view path) {
    std::vector<MsgTable> read(3);
    const res_Location order[3] = {res_Location_en, res_Location_cht, res_Location_ch};
    std::string attrs[3];
    for (int i = 0; i < 3; ++i) attrs[i] = std::string("content_") + GameBaseConfig::languageCode(order[i]);
    bool ok = guarded([&] {
        auto doc = ConfigDocument::open(std::string(path), "Msg", true);
        if (!doc) return;
        doc->forEachRow("Item", [&](const ConfigRow& row) {
            const std::string key = row.text("id");
            for (std::size_t i = 0; i < 3; ++i) {
                ConfigText text;
                if (row.has(attrs[i])) row.text(attrs[i], text);
                // The key is copied, not moved, because the next table needs it too.
                insertRow(read[i], key, std::move(text), row, "id");
            }
        });
        // Taken once and shared, so the store lives until the last of the three tables lets go of
        // it.
        const std::shared_ptr<ConfigStore> store = doc->takeStore();
        for (auto& t : read) t.keep(store);
    });
    if (ok)
        for (auto& t : read) tables.push_back(std::move(t));
    return ok;
}

// The position of a "cat" row is the cat id: the first row is id 0, the third id 2. Moving a row
// therefore gives its skeleton to another cat. Of several "cageBox" or "cageGift" rows the last
// one counts.
bool GameLoader::loadCatSpineData() {
    CatSpineData asset;
    bool ok = guarded([&] {
        auto doc = ConfigDocument::open("CatSpineData", "CatSpineData");
        asset.m_catSkeleData.reserve(doc->rowCount("cat"));
        doc->forEachRow("cat", [&](const ConfigRow& row) { asset.m_catSkeleData.push_back(row.text("skeleton")); });
        doc->forEachRow("cageBox", [&](const ConfigRow& row) { row.text("skeleton", asset.m_cageBoxSkeleData); });
        doc->forEachRow("cageGift", [&](const ConfigRow& row) { row.text("skeleton", asset.m_cageGiftSkeleData); });
    });
    if (!ok) return false;
    Table<std::string> cats;
    cats.reserve(asset.m_catSkeleData.size());
    for (std::size_t i = 0; i < asset.m_catSkeleData.size(); ++i)
        cats.insert(static_cast<int>(i), std::move(asset.m_catSkeleData[i]));
    // All three values are set only after the whole document was read, so a failure cannot mix old
    // and new names.
    GameData::m_catSpineData = std::move(cats);
    GameData::m_cageBoxSpineData = asset.m_cageBoxSkeleData;
    GameData::m_cageGiftSpineData = asset.m_cageGiftSkeleData;
    return true;
}

std::string GameLoader::AdMediationAppKey() {
    // The iOS key on iPhone, the Android key everywhere else.
    const bool ios = Application::platform() == RuntimePlatform::IPhonePlayer;
    return Settings::get(ios ? Settings::AdsAppKeyIos : Settings::AdsAppKeyAndroid);
}

// Only lambdas are stored here, because GameLoader::hooks is filled before initData runs; the
// services behind them are not touched until a hook is called.
GameLoader::Hooks GameLoader::defaultHooks() {
    Hooks h;
    h.installViewLoader = [] { zorv::UI::ViewLoader::install(); };
    h.loadPlayerData = [] { PlayerData::loadFromFile(); };
    h.setBackgroundMusic = [](const std::string& music) { PlayerData::m_curBgMusic = music; };
    h.startAds = [] { AdsScript::startMediation(); };
    return h;
}

} // namespace zorv::Common
