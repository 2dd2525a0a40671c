#pragma once
// The player's whole progress: currencies, level, tutorial steps, profile,
// accessories, boosters, daily counters and time stamps, rooms, skins, travel
// and achievements. Process-wide static state with one owner (the process):
// every subsystem reads and writes the members directly and calls
// saveToFile() at its commit points. loadFromFile() runs once at start-up and
// makes the one PlayerData object that PlayerDataBase::Instance() returns.
#include <map>
#include <string>
#include <vector>

#include "data/config/ConfigTypes.h"
#include "data/config/Global.h"
#include "data/player/FlatMap.h"
#include "data/player/PlayerDataBase.h"
#include "data/player/PlayerRecords.h"
#include "data/player/PlayerTravelPlace.h"
#include "data/player/SettleStamp.h"
#include "engine/datetime.h"

class CatData;

class PlayerData : public PlayerDataBase {
public:
    using ItemType = zorv::Common::ItemType;
    using Prop_type = zorv::Common::Prop_type;
    using achieveType = zorv::Common::achieveType;
    using teach_Idx = zorv::Common::teach_Idx;
    using room_type = zorv::room_type;
    using ChapterType = zorv::Common::ChapterType;

    PlayerData() = default;

    // ---- Currencies, level and tutorial ----
    inline static double m_gold = 0;
    inline static int m_diamond = 0;
    inline static double m_love = 800;
    inline static int m_chuck = 0;  // cube-shop currency
    inline static double m_exp = 0; // collected towards leaving the current level
    inline static int m_level = 0;
    inline static int m_teachStepVal = 0; // bit (step & 31) per completed step

    // ---- Profile ----
    inline static std::string m_nickName = "测试数据";
    inline static std::string m_accountId = "111";
    inline static std::string m_catCommunity = "Whiskerden"; // not saved
    inline static int m_headIconId = 0;
    inline static int m_curMedalIconId = 0;
    inline static int m_unlockMedal = 1; // bit (n & 31) per medal
    inline static engine::DateTime m_firstLoginTime;

    // ---- Merge board, gold and boosters ----
    inline static int m_curCatCageSpeedUpTimes = 0;
    inline static int m_catProductTimes = 1;  // advert gold multiplier, 1 when none
    inline static float m_remainTime = 0;     // its seconds left
    inline static float m_autoCompundTime = 0; // automatic merging bought with an advert
    inline static SettleStamp m_compoundGameExitTime; // merge mode settled up to here
    inline static SettleStamp m_quitTime;             // last application pause
    inline static std::string m_curBgMusic = "bgm01";
    inline static zorv::Common::FlatMap<int, int> shopBuyNum;     // cat index -> cats bought
    inline static zorv::Common::FlatMap<int, int> m_ornamentData; // accessory id -> signed level (+ worn, - off)
    inline static zorv::Common::FlatMap<int, int> m_propNum;      // prop id -> boosters held
    inline static zorv::Common::FlatMap<Prop_type, float> m_propUsedInfo; // running boosters: seconds left
    inline static engine::DateTime m_adSpeedUpTime;

    // ---- Daily counters and time stamps ----
    inline static int m_dailySignNum = 0;    // sign-in group
    inline static int m_curDailySignDay = 0; // day 0..6 in the group
    inline static bool m_isGetDailySignRew = false;
    inline static engine::DateTime m_lastGetDailySignTime;
    inline static int m_curRotateNum = 0;
    inline static engine::DateTime m_lastRotateTime;
    inline static int m_rewardNums = 0;
    inline static engine::DateTime m_lastRewardTime;
    inline static int m_firstLoginRewardNum = 0;
    inline static engine::DateTime m_lastDiscountTime;
    inline static engine::DateTime m_lastGetFreeCageTime;
    inline static engine::DateTime m_lastGetHighLevCageTime;
    inline static engine::DateTime m_freeCatTime;
    inline static int m_diamondAdsNum = 0;
    inline static int m_loveAdsNum = 0;
    inline static int m_addTravelNum = 0;
    inline static int m_travelTimes = 0;
    inline static int m_cubeshopRefreshNum = 0;
    inline static engine::DateTime m_lastCubeShopTime;
    inline static std::vector<zorv::Common::PlayerCubeItemData> m_cubeShopItemList;
    inline static zorv::Common::FlatMap<int, bool> m_playerHasBuy; // RechargeData id -> first purchase made
    // Payments asked of the host and not yet answered, oldest first (the purchase service's).
    inline static std::vector<zorv::Common::PlayerPendingPayment> m_pendingPayments;
    inline static int m_nextPaymentId = 1;
    inline static int m_fishGetRewardTimes = 0;
    inline static bool m_shareRewardCompound = false;
    inline static bool m_shareRewardTravel = false;
    inline static bool m_israte = false;
    inline static int m_ratshowNum = 0;
    inline static bool m_isshowrateToday = false;
    inline static bool m_isshowdailyToday = false;

    // ---- Rooms, travel and achievements ----
    inline static std::map<room_type, std::vector<PlayerDecoration>> m_playerDecorationsDic; // present = unlocked
    inline static std::vector<int> m_playerSkins;
    inline static SettleStamp m_decorationGameExitTime; // decoration mode settled up to here
    inline static std::vector<ChapterType> m_playerChapterList;
    inline static std::vector<int> m_playerTravelCollectList;
    inline static std::map<int, zorv::Common::PlayerTravelPlace> m_playerPlaceDic; // keys 0..n-1
    inline static zorv::Common::FlatMap<int, zorv::Common::achievement> m_achieveMent;          // keys 0..n-1

    // ---- Properties ----
    static double Gold() { return m_gold < 0 ? 0 : m_gold; } // never negative when read
    static void setGold(double v) { m_gold = v; }
    static int Diamond() { return m_diamond; }
    static void setDiamond(int v) { m_diamond = v; }
    static double Love() { return m_love; }
    static void setLove(double v) { m_love = v; }
    static int Chuck() { return m_chuck; }
    static void setChuck(int v) { m_chuck = v; }
    static double Exp() { return m_exp; }
    static void setExp(double v) { m_exp = v; }
    static int Level() { return m_level; }
    static void setLevel(int v) { m_level = v; }
    static const std::string& nickName() { return m_nickName; }
    static void setNickName(std::string v) { m_nickName = std::move(v); }
    // A fresh random id (a version 4 UUID's text): a new game's account, a payment's order.
    static std::string newGuidText();
    static const std::string& accountId() { return m_accountId; }
    static void setAccountId(std::string v) { m_accountId = std::move(v); }
    static const std::string& catCommunity() { return m_catCommunity; }
    static void setCatCommunity(std::string v) { m_catCommunity = std::move(v); }
    static int HeadIconId() { return m_headIconId; }
    static void setHeadIconId(int v) { m_headIconId = v; }
    static int medalIconId() { return m_curMedalIconId; }
    static void setMedalIconId(int v) { m_curMedalIconId = v; }
    static int CurCatCageSpeedUpTimes() { return m_curCatCageSpeedUpTimes; }
    static void setCurCatCageSpeedUpTimes(int v) { m_curCatCageSpeedUpTimes = v; }
    static int CatProductTimes() { return m_catProductTimes; }
    static int DailySignNum() { return m_dailySignNum; }
    static void setDailySignNum(int v) { m_dailySignNum = v; }
    static int CurDailySignDay() { return m_curDailySignDay; }
    static void setCurDailySignDay(int v) { m_curDailySignDay = v; }
    static bool isGetDailySignRew() { return m_isGetDailySignRew; }
    static void setIsGetDailySignRew(bool v) { m_isGetDailySignRew = v; }
    static engine::DateTime lastGetDailySignTime() { return m_lastGetDailySignTime; }
    static void setLastGetDailySignTime(engine::DateTime v) { m_lastGetDailySignTime = v; }
    static engine::DateTime getLastRotateTime() { return m_lastRotateTime; }
    static void setLastRotateTime(engine::DateTime v) { m_lastRotateTime = v; }
    static engine::DateTime getFreeCageTime() { return m_lastGetFreeCageTime; }
    static void setFreeCageTime(engine::DateTime v) { m_lastGetFreeCageTime = v; }
    static engine::DateTime GetHighLevCageTime() { return m_lastGetHighLevCageTime; }
    static void SetHighLevCageTime(engine::DateTime v) { m_lastGetHighLevCageTime = v; }
    static std::map<room_type, std::vector<PlayerDecoration>>& PlayerDecorationsDic() { return m_playerDecorationsDic; }
    static std::map<int, zorv::Common::PlayerTravelPlace>& PlayerPlaceDic() { return m_playerPlaceDic; }

    // Time away is settled with SettleStamp, which keeps a span from being
    // paid twice when the clock is set back and put right; the waits counted
    // from a stored moment use CoolDown, which restarts them from now.

    // ---- Overrides of the board's interface ----
    int GetPlayerLevel() override { return Level(); }
    void addGold(double gold) override { setGold(Gold() + gold); }
    int GetCatCageSpeedUpTimes() override { return CurCatCageSpeedUpTimes(); }
    bool ExistPropBuf(Prop_type propType) override { return existPropBuf(propType); }
    float GetPropBufExistTime(Prop_type propType) override { return getPropBufExistTime(propType); }
    float getOrnamentsBuffByCatId(int catId) override;
    float getOrnamentsBuffByCatData(const CatData& cd) override;
    float getCatGoldProductTimesWithProp() override { return goldPropFactor(); }
    float getCatLoveProductTimesWithProp() override { return lovePropFactor(); }
    void SetGoldProductTimes(int times, float existtime) override { setGoldProductTimes(times, existtime); }
    int GetGoldProductTimes() override { return m_catProductTimes; }
    float GetGoldProductTimesExistTime() override { return m_remainTime; }
    void SubtractGoldProductTimesExistTime(float dt) override;

    // ---- New game and state ----
    // The new-game set-up; called by the loader when there is no save to read.
    static void init();
    static void initDecorationData();
    static void initAchieve();
    static void initTravel();
    // New player: group 0 from day 0, dated now. Otherwise (a week is over)
    // the next group: 1 after 0, then a random group from 2 up.
    static void initDailySign(bool isNewPlayer);
    // Every member back to its value at process start (dates: now). The loader
    // starts from here, and so does a fallback after a damaged save.
    static void resetState();

    // ---- Save file (see docs/save-format.md) ----
    // Writes the save; nothing (and true) before step_catCompound is complete.
    // False, logged, when the file could not be written (the previous save stays).
    static bool saveToFile();
    // Once per process at start-up, after the configuration tables are loaded.
    static void loadFromFile();
    // Folder + file names of the save, its previous good copy and the temporary file.
    static std::string saveFilePath();
    static std::string backupFilePath();

    // ---- Tutorial steps ----
    static bool isTeachCompleted(teach_Idx idx);
    static void completeTeach(teach_Idx idx);

    // ---- Achievements ----
    static void setAchiveValue(achieveType type, long long num);
    static void addAchiveValue(achieveType type, double num);
    static double getAchiveValue(achieveType type);
    static int getCurAchieveIdx(int idx);
    static bool isFinshAchieve(int idx);
    static bool isFinishAchievement();

    // ---- Experience, level and medals ----
    static double nextLevelExp(int curlevel);
    static void addExp(int num);
    static bool isUnlockMedal(int num);
    static void unlockMedal(int num);
    static int getUnlockMaxLevel() { return CurOpenedCatId(); }

    // ---- Gold production ----
    static double getOffLineGold(float time);
    static double getAllCatProduct();
    static void cheackGoldratioAchive();

    // ---- Accessories ----
    static float GetOrnamentsBuffByCatData(const CatData& cd);     // percent
    static float GetOrnamentsLoveBuffByCatData(const CatData& cd); // percent
    static bool isHasOrnamentData(int id);
    static int getOrnamentLevel(int id); // magnitude of the level, -1 when not owned
    static bool isOpenOrnamentLevel(int id);
    static bool changeOrnamentState(int id);
    static int getOrnamentNumByCatId(int catId);
    static void addOrnamentDataById(int id, int num);

    // ---- Advert gold multiplier ----
    static void setGoldProductTimes(int times, float existtime);

    // ---- Boosters ----
    static void addProp(int pid, int num);
    static int getPropNum(int pid);
    // False, and nothing changes, when fewer than num are held (or num < 1).
    static bool useProp(int pid, int num);
    static bool existPropBuf(Prop_type t);
    static float getPropBufExistTime(Prop_type t);
    static void addPropBufExistTime(Prop_type t, float time);
    static void propUsedUpdate(float dt);
    static void propOffLineUsedUpdate(float dt, zorv::Game_Mode gmode);
    static float goldPropFactor();
    static float lovePropFactor();

    // ---- Cat prices ----
    static double getBuyPrice(int idx);
    static double getPrice(int catIdx, int buyNum);
    static void addBuyNum(int idx);

    // ---- Grants ----
    static void addItemByIdx(int id, bool isShowTip, bool isChoujiang);
    static void addItemByRewardPool(int id);
    static void addBaseItemNum(ItemType type, int num);

    // ---- Rooms, love and travel ----
    // The operations of the decoration mode and travel on this state
    // (data/player/PlayerRooms.cpp and PlayerTravel.cpp).
    static void updateDecrationAddLove(float dt);
    static double getOfflineLove(float time);
    static double getAllCatLoveProduct();
    // Love worth `seconds` of production, as the hour-of-love prizes give and
    // show it: at the rate shown, or while no cat produces love at the rate of
    // the best cat reached seated alone.
    static double loveOfSeconds(double seconds);
    static void addDecoration(room_type type, int id);
    static PlayerDecoration* getPlayerDecorationById(room_type type, int id);
    static void addDecorationSkin(int skinId);
    static bool checkDecorationSkin(int skinId);
    static bool checkCurCatIsIndoor(room_type type, int catId, int furId);
    static std::string checkCurCatIsInAllRoom(int catId);
    static bool checkCurCatIsInTravel(int catId);
    static zorv::Common::PlayerTravelPlace* getPlaceDataById(int id);
    static bool isChapterUnlock(int idx);
    static void unlockChapter(ChapterType type);
    static bool isPicUnlock(int picId);
    static void unlockPlace(int placeId);
    static void startTravel(int placeId, int catId);
    // After the save and the preferences are read: every journey today past
    // the day's own was granted by an advert, so the advert journeys are at
    // least that many (up to their daily most), even when the preference that
    // counts them was lost apart from the save.
    static void settleAdvertJourneys();
    static void finishTravel(int placeId);
    static void resetTravel(int placeId);
    static bool checkCanGetRewardBox();
    static void updateTravelTime(float dt);
    static void getAllTravelCollectIds(std::vector<int>& list);
    static void unlockTravelCollect(int collecId);
    static bool checkCatFinishTravel();
    static int getOneDesId(int placeId, int cinemaLength);
    static int getEndDesId(int placeId);
};
