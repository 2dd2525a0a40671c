/*
 * Fills the static configuration tables and resets the static player state around each test, since
 * both outlive a single test object. The small builders turn a few arguments into table rows, and
 * loadSmallConfig inserts those rows with fixed numbers that the expected values in the tests are
 * worked out from. SetUp first points the engine's clock, paths and random source at objects the
 * fixture controls, then loads the tables and creates the player. TearDown takes these down again
 * so that nothing leaks into the next test. Changing a number in a table here changes expected
 * results in several test files.
 */
#pragma once
// Shared set-up of the player tests: a small hand-made configuration, a fresh
// player state, a private folder of its own, a clock that stands still and the
// dice a test scripts.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "data/player/SaveStore.h"
#include "data/player/seams/PlayerSeams.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "framework/platform/MobileMethd.h"
#include "framework/platform/SimulatedHost.h"

namespace playertest {

using namespace zorv::Common;

// The love rate is derived from the id: cat 1 earns 2 love/s, cat 2 earns 3 and cat 3 earns 4,
// each with a love cool-down of 5 s. The love tests count on these values.
inline CatData makeCat(int id, double spd, float cd, double cost) {
    CatData c;
    c.m_id = id;
    c.m_productSpd = spd;
    c.m_productCd = cd;
    c.m_cost = cost;
    c.m_loveProductSpd = 1 + id;
    c.m_loveProductCd = 5;
    return c;
}

inline Prop makeProp(int id, Prop_type type, float value, float exitTime, int gameMode) {
    Prop p;
    p.m_id = id;
    p.m_type = type;
    p.m_value = value;
    p.m_exitTime = exitTime;
    p.m_gameMode = gameMode;
    return p;
}

// The same row goes into two tables, one keyed by id and one by type. Insert props through here so
// that both lookups agree; keep one prop per type, as the type is the whole key of the second
// table.
inline void addProp(const Prop& p) {
    BaseData::m_props.insert(p.m_id, p);
    BaseData::m_props1.insert(p.m_type, p);
}

// The three lists run in parallel: entry i of types, ids and nums together describes one reward,
// so pass lists of equal length.
inline ItemData makeBundle(int id, std::vector<ItemType> types, std::vector<int> ids, std::vector<int> nums) {
    ItemData b;
    b.m_id = id;
    b.m_des = "bundle" + std::to_string(id);
    b.m_RewType = std::move(types);
    b.m_rewId = std::move(ids);
    b.m_RewNum = std::move(nums);
    return b;
}

// Cats 0..4 (cat 0: 2 gold/s every 5 s, cost 100), one prop per type
// (ids 100 + type), levels 0..3, three achievements, decoration 4 with two
// seats and skin 40, two accessories of cat 1, three sign-in groups and two
// recharge packs of which one pays double.
inline void loadSmallConfig() {
    GameData::clearAll();
    BaseData::m_catDatas.insert(0, makeCat(0, 2, 5, 100));
    // Speed and cost grow with the id: cat 1 makes 4 gold/s and costs 200, cat 4 makes 10 gold/s
    // and costs 500.
    for (int id = 1; id < 5; ++id) BaseData::m_catDatas.insert(id, makeCat(id, 2.0 * (id + 1), 5, 100.0 * (id + 1)));

    addProp(makeProp(100, Prop_type_doubleGold, 2, 300, -1));
    addProp(makeProp(101, Prop_type_fiveTimesGold, 5, 60, -1));
    addProp(makeProp(102, Prop_type_autoComp, 1, 120, zorv::Game_Mode_Compound));
    addProp(makeProp(103, Prop_type_doubleLove, 2, 300, zorv::Game_Mode_Decoration));
    addProp(makeProp(104, Prop_type_fiveTimesLove, 5, 60, zorv::Game_Mode_Decoration));
    addProp(makeProp(105, Prop_type_journeyTime, 50, 600, zorv::Game_Mode_Decoration));
    addProp(makeProp(106, Prop_type_catDiscount, 0.8f, 0, -1));
    addProp(makeProp(107, Prop_type_catCageSpeedup, 2, 300, zorv::Game_Mode_Compound));

    for (int lv = 0; lv < 4; ++lv) {
        LevelData row;
        row.m_level = lv;
        // Levels 0 to 3 need 10, 20, 30 and 40 experience. The bundle of level lv holds lv
        // diamonds, so a diamond total shows which bundles were granted: 2 + 3 = 5 for levels 2
        // and 3.
        row.m_exp = 10.0 * (lv + 1);
        row.m_rewItem = 10 + lv;
        GameData::m_levelData.insert(lv, row);
        GameData::m_itemData.insert(10 + lv, makeBundle(10 + lv, {ITEM_DIAMOND}, {0}, {lv}));
    }

    const achieveType types[] = {ACHIEVE_GETLEVEL, ACHIEVE_GOLDRATIO, ACHIEVE_DECORAT};
    for (int id = 0; id < 3; ++id) {
        achieveDate a;
        a.m_id = id;
        a.m_achType = types[id];
        // Two tiers matched by position: target 5 goes with bundle 10, target 50 with bundle 11.
        a.m_tarVal = {5, 50};
        a.m_rew = {10, 11};
        GameData::m_achieveData.insert(id, a);
    }

    DecorationData sofa;
    sofa.m_id = 4;
    sofa.m_isFurniture = true;
    sofa.m_slot = 2;
    sofa.m_skinIds = {40, 41};
    GameData::m_decorationDatas.insert(4, sofa);

    // Both accessories belong to cat 1 and use their id as position and quality too. The cat rows
    // must be in their table before this loop, because the result of find(1) is used at once.
    for (int id = 0; id < 2; ++id) {
        ornamentData o;
        o.m_id = id;
        o.m_pos = id;
        o.m_quality = id;
        o.m_cat = 1;
        o.m_goldRate = 10;
        o.m_addLevelRate = 5;
        o.m_loveRate = 20;
        o.m_addLoveRate = 10;
        GameData::m_ornamentData.insert(id, o);
        BaseData::m_catDatas.find(1)->setShiping(id, id);
    }

    for (int g = 0; g < 3; ++g) {
        ConfigTable<int, DailySign> days;
        for (int d = 0; d < 7; ++d) {
            DailySign s;
            s.day = d;
            s.groupIdx = g;
            s.m_rewardId = 10;
            days.insert(d, s);
        }
        GameData::m_dailySignData.insert(g, std::move(days));
    }

    // Both packs carry the double flag; they differ in type. A new game lists only pack 1 in
    // m_playerHasBuy, so the gift row is there to prove that it is left out.
    RechargeData doubled;
    doubled.m_id = 1;
    doubled.m_isDouble = true;
    GameData::m_rechargeItemDatas.insert(1, doubled);
    RechargeData gift;
    gift.m_id = 2;
    gift.m_isDouble = true;
    gift.m_type = zorv::recharge_type::type_gift;
    GameData::m_rechargeItemDatas.insert(2, gift);

    TravelPlaceData place;
    place.m_id = 0;
    place.m_needNum = 3;
    place.m_needTime = 30;
    place.m_boxTime = 10;
    GameData::m_travelPlaceDatas.insert(0, place);
}

// The process id keeps test programs running side by side apart, and the counter keeps calls
// within one process apart, giving names such as catracks-player-4711-state-0. Process ids get
// reused, so a folder left by an earlier run is removed before the new one is created.
inline std::string freshFolder(const char* what) {
    static std::atomic<int> n{0};
    const auto dir = std::filesystem::temp_directory_path() /
                     ("catracks-player-" + std::to_string(::getpid()) + "-" + what + "-" + std::to_string(n++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// A fresh player in a folder of its own, at 2026-03-05 10:00:00.
class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::reset();
        // Read the old level before changing it; TearDown puts this value back.
        m_stderrLevel = engine::Log::stderrLevel();
        engine::Log::setStderrLevel(engine::LogLevel::Error); // damaged files are expected here: keep quiet
        m_clock = std::make_unique<engine::ManualClock>(engine::DateTime::fromCivil(2026, 3, 5, 10, 0, 0));
        m_folder = freshFolder("state");
        // Saves and the read-only default files share one folder, so a test can supply a default
        // board by writing it into m_folder.
        engine::Application::setPersistentDataPath(m_folder);
        engine::Application::setStreamingAssetsPath(m_folder);
        engine::Prefs::reload();
        zorv::Global::mWritePath = m_folder + "/";
        zorv::Global::m_currentGame = zorv::Game_Mode_none;
        zorv::Global::m_serverTime = engine::DateTime::fromCivil(2000, 1, 1);
        loadSmallConfig();
        PlayerSeams::clear();
        zorv::Common::MobileMethd::setHost(nullptr); // a fresh simulated host records the analytics
        SaveStore::forget();
        PlayerData::resetState();
        PlayerData::m_instance = std::make_unique<PlayerData>();
        auto dice = std::make_unique<engine::ScriptedRandom>();
        // The raw pointer has to be taken before ownership moves to Random. It is only borrowed:
        // use it to script rolls while this source is installed, and never delete it.
        m_dice = dice.get();
        engine::Random::setSource(std::move(dice));
    }

    void TearDown() override {
        // This drops the scripted dice, so m_dice must not be used from here on.
        engine::Random::setSource(nullptr);
        PlayerSeams::clear();
        // A rename hook set by one test would otherwise still run during the saves of the next.
        engine::Files::setBeforeRenameHook(nullptr);
        PlayerData::resetState();
        PlayerData::m_instance.reset();
        GameData::clearAll();
        m_clock.reset();
        std::error_code ec;
        // The error_code form keeps a failed clean-up from throwing out of TearDown.
        std::filesystem::remove_all(m_folder, ec);
        engine::Log::setStderrLevel(m_stderrLevel);
        engine::Engine::reset();
    }

    // A board of n unlocked, empty slots.
    static void makeBoard(int n) {
        // Clearing first makes the slot ids start at 0, so index and id agree on a board built
        // here.
        PlayerData::clearPlayerCatRack();
        for (int i = 0; i < n; ++i) PlayerData::addCatRack(1);
    }

    // The texts of the host calls to one method, each call's arguments joined by "|".
    static std::vector<std::string> hostCalls(std::string_view method) {
        // Only string and int arguments are written out. A call with "complete_teach" and
        // "teachName,step_catRack" becomes "complete_teach|teachName,step_catRack".
        std::vector<std::string> out;
        for (const zorv::HostCall& call : zorv::Common::MobileMethd::simulatedHost()->callsTo(method)) {
            std::string text;
            for (const zorv::HostArg& arg : call.args) {
                if (!text.empty()) text += "|";
                if (const auto* str = std::get_if<std::string>(&arg)) text += *str;
                if (const auto* num = std::get_if<int>(&arg)) text += std::to_string(*num);
            }
            out.push_back(text);
        }
        return out;
    }

    // idx must lie on the board: the lookup gives null outside it, and the result is dereferenced
    // here.
    static PlayerCatRack& slot(int idx) { return *PlayerData::getCatRackDataByIndex(idx); }

    // Writes the slot directly, so no gold is spent and no purchase rule applies.
    static void placeCat(int idx, int catId, bool opened = true) {
        slot(idx).m_catId = catId;
        slot(idx).m_Opened = opened;
    }

    std::unique_ptr<engine::ManualClock> m_clock;
    engine::ScriptedRandom* m_dice = nullptr;
    std::string m_folder;
    engine::LogLevel m_stderrLevel = engine::LogLevel::Info;
};

} // namespace playertest
