// The idle economy: gold production, accessory bonuses, the advert gold
// multiplier, boosters and their clocks, cat prices and reward grants.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "data/player/PlayerPlatform.h"
#include "data/player/seams/PlayerSeams.h"
#include "engine/log.h"
#include "framework/bus/BroadcastCenter.h"

using namespace zorv::Common;

namespace {

// Both booster clocks walk this array rather than the map of running boosters, so they can erase
// an entry without upsetting their loop. A type missing here would not be counted down by them.
constexpr Prop_type kAllPropTypes[] = {Prop_type_doubleGold,  Prop_type_fiveTimesGold, Prop_type_autoComp,
                                       Prop_type_doubleLove,  Prop_type_fiveTimesLove, Prop_type_journeyTime,
                                       Prop_type_catDiscount, Prop_type_catCageSpeedup};

float propValue(Prop_type type) {
    const Prop* p = BaseData::m_props1.find(type);
    return p ? p->m_value : 1.0f;
}

// -1 (both modes) for a type without a table row.
int propGameMode(Prop_type type) {
    const Prop* p = BaseData::m_props1.find(type);
    return p ? p->m_gameMode : -1;
}

// Sums percentage points over the cat's accessory slots, skipping ids the player does not own or
// the table lacks. The level is the absolute stored value, so an accessory switched off by
// changeOrnamentState still counts. With m_goldRate 10, m_addLevelRate 2 and level 3 a slot adds
// 10 + 3 * 2 = 16.
float accessoryBonus(const CatData& cd, bool love) {
    float sum = 0;
    for (int i = 0; i < zorv::Global::CAT_SHIPING_NUM; ++i) {
        const int id = cd.getShiping(i);
        if (!PlayerData::isHasOrnamentData(id)) continue;
        const ornamentData* row = GameData::m_ornamentData.find(id);
        if (!row) continue;
        const float level = static_cast<float>(PlayerData::getOrnamentLevel(id));
        sum += love ? row->m_loveRate + level * static_cast<float>(row->m_addLoveRate)
                    : row->m_goldRate + level * static_cast<float>(row->m_addLevelRate);
    }
    return sum;
}

// Base gold per second of the opened cats on the board.
double openedCatsGoldPerSecond() {
    double t = 0;
    for (const auto& slot : PlayerDataBase::m_playerCatRacks) {
        if (slot->m_catId < 0 || !slot->m_Opened) continue;
        if (const CatData* cd = BaseData::m_catDatas.find(slot->m_catId)) t += cd->m_productSpd;
    }
    return t;
}

} // namespace

// ---- Accessory bonuses ----

float PlayerData::GetOrnamentsBuffByCatData(const CatData& cd) { return accessoryBonus(cd, false); }

float PlayerData::GetOrnamentsLoveBuffByCatData(const CatData& cd) { return accessoryBonus(cd, true); }

float PlayerData::getOrnamentsBuffByCatData(const CatData& cd) { return GetOrnamentsBuffByCatData(cd) / 100.0f; }

float PlayerData::getOrnamentsBuffByCatId(int catId) {
    const CatData* cd = BaseData::m_catDatas.find(catId);
    return cd ? getOrnamentsBuffByCatData(*cd) : 0.0f;
}

bool PlayerData::isHasOrnamentData(int id) { return m_ornamentData.contains(id); }

// The map keeps level and state in one number: the size is the level, the sign tells whether the
// accessory is open. An id not owned gives -1, so a caller must check for that before using the
// result as a level.
int PlayerData::getOrnamentLevel(int id) {
    auto it = m_ornamentData.find(id);
    return it == m_ornamentData.end() ? -1 : std::abs(it->second);
}

bool PlayerData::isOpenOrnamentLevel(int id) {
    auto it = m_ornamentData.find(id);
    return it != m_ornamentData.end() && it->second > 0;
}

// Switches between open and not open by flipping the sign, so the level survives. A stored 0 has
// no sign to flip and stays not open.
bool PlayerData::changeOrnamentState(int id) {
    auto it = m_ornamentData.find(id);
    if (it == m_ornamentData.end()) return false;
    it->second = -it->second;
    return true;
}

int PlayerData::getOrnamentNumByCatId(int catId) {
    const CatData* cd = BaseData::m_catDatas.find(catId);
    if (!cd) return 0;
    int n = 0;
    for (int i = 0; i < zorv::Global::CAT_SHIPING_NUM; ++i)
        if (isHasOrnamentData(cd->getShiping(i))) ++n;
    return n;
}

void PlayerData::addOrnamentDataById(int id, int num) {
    int& value = m_ornamentData[id]; // a new accessory starts at 0, then worn at level num
    // The amount is added away from zero, which keeps the open state: 3 grows by 2 to 5, and -3
    // grows by 2 to -5.
    value = value < 0 ? value - num : value + num;
    addAchiveValue(ACHIEVE_DECORAT, num);
    // The table's quality is shifted by 11 to reach an achieveType, so the two numberings must
    // stay in step. An id without a row skips this count.
    if (const ornamentData* row = GameData::m_ornamentData.find(id))
        addAchiveValue(static_cast<achieveType>(row->m_quality + 11), num);
    cheackGoldratioAchive();
}

// ---- Gold ----

double PlayerData::getOffLineGold(float time) {
    if (!(time > 0)) return 0; // a clock set back earns nothing
    float a = 0;
    if (m_remainTime > time)
        a = time;
    else if (m_remainTime > 0)
        a = m_remainTime;
    int k = Instance() ? Instance()->GetGoldProductTimes() : m_catProductTimes;
    // A multiplier of 0 or less would cut the boosted part of the time instead of raising it, so
    // it counts as 1.
    if (k <= 0) k = 1;
    // Here a is the part of the absence covered by the multiplier; it counts k times and the rest
    // once. With time 100, 30 left on the multiplier and k 2, span is 100 - 30 + 30 * 2 = 130.
    const float span = time - a + a * static_cast<float>(k);
    double total = 0;
    for (const auto& slot : m_playerCatRacks)
        if (slot->m_catId >= 0 && slot->m_Opened) total += slot->getOfflineMoney(span);
    return total;
}

// Every owned accessory with a table row counts, whether or not its cat is on the board. With
// m_goldRate 10, m_addLevelRate 2, level 3, cats making 50 and a multiplier of 2, and no booster
// running, the result is (14 / 100 + 1) * 100 = 114.
double PlayerData::getAllCatProduct() {
    double s = 0;
    for (const auto& [id, level] : m_ornamentData) {
        const ornamentData* row = GameData::m_ornamentData.find(id);
        if (!row) continue;
        // The shown rate counts one level fewer than production does; kept as designed.
        s += row->m_goldRate + row->m_addLevelRate * (std::abs(level) - 1);
    }
    const double t = openedCatsGoldPerSecond();
    return (s / 100 + 1) * (t * m_catProductTimes * goldPropFactor());
}

// Only ever raises the stored record. It compares a rate built from the accessories' base values,
// without levels, multiplier or boosters. The fraction is cut off on storing, so 120.5 is kept as
// 120.
void PlayerData::cheackGoldratioAchive() {
    double g = 0;
    for (const auto& [id, level] : m_ornamentData) {
        (void)level;
        if (const ornamentData* row = GameData::m_ornamentData.find(id)) g += row->m_goldRate;
    }
    const double t = openedCatsGoldPerSecond();
    const double v = (g / 100 + 1) * t;
    if (getAchiveValue(ACHIEVE_GOLDRATIO) < v) setAchiveValue(ACHIEVE_GOLDRATIO, static_cast<long long>(v));
}

// ---- Advert gold multiplier ----

void PlayerData::setGoldProductTimes(int times, float existtime) {
    PlayerPlatform::playMusic("double_bgm01");
    // Both values are replaced, not added to, so a second call discards the time left.
    // m_curBgMusic is left alone, because SubtractGoldProductTimesExistTime plays it again at the
    // end.
    m_catProductTimes = times;
    m_remainTime = existtime;
}

void PlayerData::SubtractGoldProductTimesExistTime(float dt) {
    if (dt < 0) dt = 0; // a span away measured against a clock set back
    m_remainTime -= dt;
    // Exactly 0 left does not end the multiplier yet; the next positive dt does. With 5 left and a
    // dt of 8 the time goes from -3 back to 0 and the multiplier to 1.
    if (m_remainTime < 0) {
        m_remainTime = 0;
        m_catProductTimes = 1;
        PlayerPlatform::playMusic(m_curBgMusic);
    }
}

// ---- Boosters ----

void PlayerData::addProp(int pid, int num) { m_propNum[pid] += num; }

int PlayerData::getPropNum(int pid) {
    auto it = m_propNum.find(pid);
    return it == m_propNum.end() ? 0 : it->second;
}

bool PlayerData::useProp(int pid, int num) {
    auto it = m_propNum.find(pid);
    const Prop* p = BaseData::m_props.find(pid);
    // Only boosters actually held can be used: never into debt.
    if (it == m_propNum.end() || !p || num < 1 || it->second < num) return false;
    it->second -= num;
    if (p->m_type == Prop_type_catDiscount) return true;
    addPropBufExistTime(p->m_type, p->m_exitTime);
    // The clock is started first, so code run by this hook already finds the booster active. The
    // hook may be unset.
    if (p->m_type == Prop_type_autoComp && PlayerSeams::autoCompound) PlayerSeams::autoCompound();
    PlayerPlatform::onUse(propTypeName(p->m_type), num);
    return true;
}

// The presence of an entry is the whole test, whatever time it holds, so code that counts a clock
// down must erase the entry at 0.
bool PlayerData::existPropBuf(Prop_type t) { return m_propUsedInfo.contains(t); }

float PlayerData::getPropBufExistTime(Prop_type t) {
    auto it = m_propUsedInfo.find(t);
    return it == m_propUsedInfo.end() ? 0.0f : it->second;
}

void PlayerData::addPropBufExistTime(Prop_type t, float time) { m_propUsedInfo[t] += time; }

void PlayerData::propUsedUpdate(float dt) {
    if (dt < 0) dt = 0;
    for (Prop_type type : kAllPropTypes) {
        auto it = m_propUsedInfo.find(type);
        if (it == m_propUsedInfo.end()) continue;
        const int mode = propGameMode(type);
        if (mode != -1 && mode != zorv::Global::m_currentGame) continue; // bound to the other mode
        it->second -= dt;
        if (it->second <= 0) m_propUsedInfo.erase(it);
    }
}

void PlayerData::propOffLineUsedUpdate(float dt, zorv::Game_Mode gmode) {
    if (!(dt > 0)) return; // a clock set back takes no booster time
    for (Prop_type type : kAllPropTypes) {
        auto it = m_propUsedInfo.find(type);
        // Only types bound to exactly this mode are charged. Unlike in propUsedUpdate, a type with
        // mode -1 is passed over.
        if (it == m_propUsedInfo.end() || propGameMode(type) != gmode) continue;
        it->second -= dt;
        if (it->second <= 0) m_propUsedInfo.erase(it);
    }
}

// With both boosters running the factors multiply: table values 2 and 5 give 10. With none running
// the factor is 1.
float PlayerData::goldPropFactor() {
    float f = 1;
    if (existPropBuf(Prop_type_doubleGold)) f = propValue(Prop_type_doubleGold);
    if (existPropBuf(Prop_type_fiveTimesGold)) f *= propValue(Prop_type_fiveTimesGold);
    return f;
}

float PlayerData::lovePropFactor() {
    float f = 1;
    if (existPropBuf(Prop_type_doubleLove)) f = propValue(Prop_type_doubleLove);
    if (existPropBuf(Prop_type_fiveTimesLove)) f *= propValue(Prop_type_fiveTimesLove);
    return f;
}

// ---- Cat prices ----

double PlayerData::getBuyPrice(int idx) { return getPrice(idx, shopBuyNum[idx]); }

// Each earlier purchase adds a larger factor: 1.01^3, then 1.01^4 and so on. With a cost of 100
// and buyNum 2 the price is 100 * 1.01^7, about 107.2; with buyNum 0 it is the plain cost. An
// unknown cat gives 0, which a caller must not take for a price.
double PlayerData::getPrice(int catIdx, int buyNum) {
    const CatData* cd = BaseData::m_catDatas.find(catIdx);
    if (!cd) return 0;
    double price = cd->m_cost;
    for (int i = 0; i < buyNum; ++i) price *= static_cast<double>(std::pow(1.01f, static_cast<float>(i + 3)));
    return price;
}

void PlayerData::addBuyNum(int idx) {
    // getBuyPrice reads this count, so the price to charge must be taken before this call.
    shopBuyNum[idx] += 1;
    addAchiveValue(ACHIEVE_BUYCATNUM, 1);
}

// ---- Grants ----

void PlayerData::addItemByIdx(int id, bool isShowTip, bool isChoujiang) {
    (void)isChoujiang; // marks a wheel grant; the grant is the same
    if (id < 0) return;
    const ItemData* bundle = GameData::m_itemData.find(id);
    if (!bundle) {
        engine::Log::error("reward bundle " + std::to_string(id) + " is not in the item table");
        return;
    }
    if (isShowTip && PlayerSeams::showRewardPopup) PlayerSeams::showRewardPopup(id);
    // The three columns are read in parallel, so the shortest one sets the number of lines
    // granted.
    const std::size_t lines = std::min({bundle->m_RewType.size(), bundle->m_rewId.size(), bundle->m_RewNum.size()});
    for (std::size_t i = 0; i < lines; ++i) {
        const int rewId = bundle->m_rewId[i];
        const int num = bundle->m_RewNum[i];
        switch (bundle->m_RewType[i]) {
        case ITEM_COIN: setGold(Gold() + num); break;
        case ITEM_DIAMOND:
            setDiamond(Diamond() + num);
            PlayerPlatform::onTdReward("item_reward" + bundle->m_des, num);
            break;
        case ITEM_SHIPING: addOrnamentDataById(rewId, num); break;
        case ITEM_DAOJU: addProp(rewId, num); break;
        // The rate is taken at this moment, so an accessory granted by an earlier line of the same
        // bundle already counts.
        case ITEM_MONEY_HOUR: setGold(Gold() + getAllCatProduct() * 3600); break;
        case ITEM_HEARTMONEY: setLove(Love() + loveOfSeconds(3600)); break;
        // The popup shows these lines too, so they are granted as shown.
        case ITEM_LOVE: setLove(Love() + num); break;
        case ITEM_SKIN: addDecorationSkin(rewId); break;
        case ITEM_CHUNK: setChuck(Chuck() + num); break;
        default: break; // shelf styles are not owned: nothing to grant
        }
    }
}

void PlayerData::addItemByRewardPool(int id) {
    if (id < 0) return;
    const RewardItemData* prize = GameData::m_rewardItemDatas.find(id);
    if (!prize) {
        engine::Log::error("capsule prize " + std::to_string(id) + " is not in the reward pool");
        return;
    }
    const int num = prize->m_rewardNum;
    switch (prize->m_rewardType) {
    case ITEM_COIN: setGold(Gold() + num); break;
    case ITEM_DIAMOND:
        setDiamond(Diamond() + num);
        PlayerPlatform::onTdReward("choujiang_reward", num);
        break;
    case ITEM_SHIPING: addOrnamentDataById(prize->m_rewardId, num); break;
    case ITEM_DAOJU: addProp(prize->m_rewardId, 1); break;
    case ITEM_LOVE: setLove(Love() + num); break;
    case ITEM_SKIN: addDecorationSkin(prize->m_rewardId); break;
    // The capsule screen shows "x" + the amount beside these: so many hours of the rate shown now.
    case ITEM_MONEY_HOUR: setGold(Gold() + getAllCatProduct() * 3600 * num); break;
    case ITEM_HEARTMONEY: setLove(Love() + loveOfSeconds(3600.0 * num)); break;
    case ITEM_CHUNK: setChuck(Chuck() + num); break;
    default: break;
    }
    // Sent once after the grant, so that listeners read the new amounts. The early returns above
    // send nothing.
    zorv::BroadcastCenter::BoradCast(BaseData::BROADCAST_Flush_Money);
}

void PlayerData::addBaseItemNum(ItemType type, int num) {
    switch (type) {
    case ITEM_COIN: setGold(Gold() + num); break;
    case ITEM_DIAMOND: setDiamond(Diamond() + num); break;
    case ITEM_LOVE: setLove(Love() + num); break;
    case ITEM_CHUNK: setChuck(Chuck() + num); break;
    default: break;
    }
    // Runs even when the type matched no case.
    saveToFile();
}
