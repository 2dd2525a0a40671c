/*
 * Builds the player's state for a new game. resetState() puts the static members back to their
 * starting values, and init() then fills in the account id, board, first room, achievements and
 * first travel place. init() does not empty the containers itself and partly appends to them, so
 * it needs state that is fresh or has just been reset.
 */
#include "data/player/PlayerData.h"

#include <cstdio>
#include <random>

#include <sys/random.h>

#include "data/config/GameData.h"
#include "engine/clock.h"
#include "engine/log.h"

using namespace zorv::Common;

// 36 lower-case hexadecimal characters and dashes. Not drawn from the game's
// dice, so scripted dice in tests stay in step. The 128 bits come from the
// system's random source in one call: the library's random device first asks
// the processor what it offers, which costs tens of microseconds on a
// virtual machine, at every new game's start.
std::string PlayerData::newGuidText() {
    std::uint64_t words[2] = {};
    // An error or a short count both lead to the fallback, which overwrites both words, so a
    // partial result is never mixed in.
    if (::getrandom(words, sizeof words, 0) != static_cast<ssize_t>(sizeof words)) {
        std::random_device rd;
        std::mt19937_64 gen((static_cast<std::uint64_t>(rd()) << 32) ^ rd());
        words[0] = gen();
        words[1] = gen();
    }
    std::uint64_t hi = words[0], lo = words[1];
    // Clears bits 12 to 15 and sets them to 4, which makes the third group read 4xxx.
    hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull; // version 4
    // Forces the top two bits to binary 10, so the fourth group starts with 8, 9, a or b. With the
    // version digit that fixes 6 bits and leaves 122 random.
    lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull; // RFC 4122 variant
    // 32 digits, 4 dashes and the terminating zero make 37.
    char buf[37];
    std::snprintf(buf, sizeof buf, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(hi >> 32),
                  static_cast<unsigned>((hi >> 16) & 0xFFFF), static_cast<unsigned>(hi & 0xFFFF),
                  static_cast<unsigned>(lo >> 48), static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFull));
    return buf;
}


namespace {
// Put back as a new game's state holds it: empty, with no room kept from the
// state before (a load then starts as the first load of a process does).
template <class Container>
void startEmpty(Container& c) {
    c = Container{};
}
} // namespace

// The values repeat the member initialisers in the header; a starting value changed in one place
// has to be changed in the other, or a reset state differs from that of a fresh process.
void PlayerData::resetState() {
    // Read once, so that all stamps set to the present hold the same moment.
    const engine::DateTime now = engine::Clock::now();
    startEmpty(m_playerCatRacks);
    m_curUsedBgIdx = 0;
    m_curOpenedCatId = 0;
    m_curCatCageCatId = 0;
    // A layout table read from a file earlier is dropped here as well, and the built-in rows apply
    // again.
    PlayerCatRack::m_configs = PlayerCatRack::defaultConfigs();

    m_gold = 0;
    m_diamond = 0;
    m_love = 800;
    m_chuck = 0;
    m_exp = 0;
    m_level = 0;
    m_teachStepVal = 0;

    m_nickName = "测试数据";
    m_accountId = "111";
    m_catCommunity = "Whiskerden";
    m_headIconId = 0;
    m_curMedalIconId = 0;
    m_unlockMedal = 1;
    m_firstLoginTime = engine::DateTime::minValue();

    m_curCatCageSpeedUpTimes = 0;
    m_catProductTimes = 1;
    m_remainTime = 0;
    m_autoCompundTime = 0;
    // Settled up to this moment, so a new state has no time away to be paid for.
    m_compoundGameExitTime = now;
    m_quitTime = now;
    m_curBgMusic = "bgm01";
    startEmpty(shopBuyNum);
    startEmpty(m_ornamentData);
    startEmpty(m_propNum);
    startEmpty(m_propUsedInfo);
    m_adSpeedUpTime = engine::DateTime::minValue();

    m_dailySignNum = 0;
    m_curDailySignDay = 0;
    m_isGetDailySignRew = false;
    m_lastGetDailySignTime = engine::DateTime::minValue();
    m_curRotateNum = 0;
    m_lastRotateTime = engine::DateTime::minValue();
    m_rewardNums = 0;
    m_lastRewardTime = engine::DateTime::minValue();
    m_firstLoginRewardNum = 0;
    m_lastDiscountTime = engine::DateTime::minValue();
    m_lastGetFreeCageTime = engine::DateTime::minValue();
    m_lastGetHighLevCageTime = engine::DateTime::minValue();
    m_freeCatTime = now;
    m_diamondAdsNum = 0;
    m_loveAdsNum = 0;
    m_addTravelNum = 0;
    m_travelTimes = 0;
    m_cubeshopRefreshNum = 0;
    m_lastCubeShopTime = engine::DateTime::minValue();
    startEmpty(m_cubeShopItemList);
    startEmpty(m_playerHasBuy);
    startEmpty(m_pendingPayments);
    // Numbering can restart at 1 because the pending list has just been emptied and no entry still
    // holds an old id.
    m_nextPaymentId = 1;
    m_fishGetRewardTimes = 0;
    m_shareRewardCompound = false;
    m_shareRewardTravel = false;
    m_israte = false;
    m_ratshowNum = 0;
    m_isshowrateToday = false;
    m_isshowdailyToday = false;

    startEmpty(m_playerDecorationsDic);
    startEmpty(m_playerSkins);
    m_decorationGameExitTime = now;
    startEmpty(m_playerChapterList);
    startEmpty(m_playerTravelCollectList);
    startEmpty(m_playerPlaceDic);
    startEmpty(m_achieveMent);
}

void PlayerData::init() {
    m_curMedalIconId = 0;
    setHeadIconId(0);
    setCurOpenedCatId(0);
    m_firstLoginTime = engine::Clock::now();
    m_accountId = newGuidText();

    // Has to come before the starting cages, which are placed into slots that already exist.
    loadDefaultRackData();
    // Two closed cages of the first cat wait on the second row.
    for (int idx : {GameBaseConfig::m_maxColumnNum + 1, GameBaseConfig::m_maxColumnNum + 2}) {
        // Indices count from 0: with 4 columns, for example, these would be slots 5 and 6.
        if (PlayerCatRack* slot = getCatRackDataByIndex(idx)) {
            // Id 0 is a real cat, since -1 means none. With m_Opened false the slot is taken but
            // earns nothing until the cage is opened.
            slot->m_catId = 0;
            slot->m_Opened = false;
        } else {
            engine::Log::warning("new game: the default board has no slot " + std::to_string(idx) +
                                 " for a starting cage");
        }
    }

    setGold(0);
    setExp(0);
    setLevel(0);
    initDailySign(true);
    initDecorationData();
    initAchieve();
    initTravel();
    m_curBgMusic = "bgm01";
    // Only normal packs with the double offer get an entry; false means the first purchase has not
    // been made.
    for (const auto& [id, pack] : GameData::m_rechargeItemDatas)
        if (pack.m_isDouble && pack.m_type == zorv::recharge_type::type_normal) m_playerHasBuy[id] = false;
}

void PlayerData::initDecorationData() {
    constexpr int kFirstPiece = 4;
    const DecorationData* row = GameData::m_decorationDatas.find(kFirstPiece);
    // The empty check also protects the front() call below, which is undefined on an empty list.
    if (!row || row->m_skinIds.empty()) {
        engine::Log::error("new game: decoration 4 with a skin is missing; the living room stays empty");
        return;
    }
    PlayerDecoration piece;
    piece.m_id = kFirstPiece;
    // A negative seat count becomes 0; cast directly to size_t it would turn into a huge size.
    const auto seats = static_cast<std::size_t>(row->m_slot > 0 ? row->m_slot : 0);
    // Cat ids and timers run in parallel, one per seat, and must keep the same length; -1 marks a
    // free seat.
    piece.m_catIds.assign(seats, -1);
    piece.m_timing.assign(seats, 0.0f);
    piece.m_skinId = row->m_skinIds.front();
    m_playerDecorationsDic[room_type::type_livingRoom] = {piece};
    addDecorationSkin(piece.m_skinId);
}

void PlayerData::initAchieve() {
    // Looks rows up by id, not by position, so the ids have to run from 0 without a gap. A missing
    // one is logged and gets no entry.
    for (int key = 0; key < GameData::m_achieveData.count(); ++key) {
        const achieveDate* row = GameData::m_achieveData.find(key);
        if (!row) {
            engine::Log::error("new game: the achievement table has no id " + std::to_string(key));
            continue;
        }
        achievement a;
        a.id = row->m_id;
        a.m_curVal = 1;
        // One flag for each target value of the row, all starting as not collected.
        a.m_isGet.assign(row->m_tarVal.size(), false);
        // std::move is only a cast, so a.id is still intact when it is read as the key.
        m_achieveMent[a.id] = std::move(a);
    }
}

void PlayerData::initTravel() {
    // This appends, so a second call without a reset would list the first chapter twice, while the
    // place below is simply overwritten under key 0.
    m_playerChapterList.push_back(ChapterType::type_first);
    m_playerPlaceDic[0] = PlayerTravelPlace(0);
}
