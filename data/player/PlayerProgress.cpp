// Tutorial steps, achievements, experience and level, and medals.
#include <string>

#include "data/config/GameData.h"
#include "data/player/PlayerData.h"
#include "data/player/PlayerPlatform.h"
#include "framework/bus/BroadcastCenter.h"

using namespace zorv::Common;

namespace {

// The step's value is the index, so the names must stay in the order of teach_Idx, with step_max
// as the last.
const char* teachName(teach_Idx idx) {
    static const char* const names[] = {"step_catRack",       "step_catCompound", "step_catCage",
                                        "step_catShop",       "step_dailySign",   "step_watchAd",
                                        "step_achieveReward", "step_switchPage",  "step_putCat",
                                        "step_buyFurniture",  "step_rewardPool",  "step_cage_upgrade",
                                        "step_travel",        "step_cubeShop",    "step_max"};
    if (idx < 0 || idx > step_max) return "step_none";
    return names[idx];
}

// The achievement records in key order with their table rows.
template <class Fn>
void forEachAchievement(Fn&& fn) {
    // Keys are counted up to the number of records, so they must run from 0 without gaps. The
    // table row is found by the record's own id, and fn returning false ends the walk.
    for (int key = 0; key < static_cast<int>(PlayerData::m_achieveMent.size()); ++key) {
        auto it = PlayerData::m_achieveMent.find(key);
        if (it == PlayerData::m_achieveMent.end()) continue;
        const achieveDate* row = GameData::m_achieveData.find(it->second.id);
        if (!row) continue;
        if (!fn(it->second, *row)) return;
    }
}

} // namespace

bool PlayerData::isTeachCompleted(teach_Idx idx) {
    // Each step is one bit: step 3 tests the mask 8. The & 31 keeps the shift within the value's
    // width, so steps must stay below 32 to have a bit of their own.
    return (m_teachStepVal & (1u << (static_cast<unsigned>(idx) & 31u))) != 0;
}

void PlayerData::completeTeach(teach_Idx idx) {
    if (idx < 0 || isTeachCompleted(idx)) return;
    m_teachStepVal = static_cast<int>(static_cast<unsigned>(m_teachStepVal) | (1u << (static_cast<unsigned>(idx) & 31u)));
    PlayerPlatform::onEvent("complete_teach", std::string("teachName,") + teachName(idx));
    // The bit has to be set before this call: saveToFile writes nothing while step_catCompound is
    // not completed, so completing that step allows the first write.
    saveToFile();
}

void PlayerData::setAchiveValue(achieveType type, long long num) {
    forEachAchievement([&](achievement& a, const achieveDate& row) {
        if (row.m_achType == type) a.m_curVal = static_cast<double>(num);
        return true;
    });
}

void PlayerData::addAchiveValue(achieveType type, double num) {
    forEachAchievement([&](achievement& a, const achieveDate& row) {
        if (row.m_achType == type) a.m_curVal += num;
        return true;
    });
    zorv::BroadcastCenter::BoradCast(GameData::BROADCAST_REFRESH_ACHIEVE_REDDOT);
}

// Takes the first record of the type in key order. A result of 0 may also mean that there is none.
double PlayerData::getAchiveValue(achieveType type) {
    double value = 0;
    forEachAchievement([&](achievement& a, const achieveDate& row) {
        if (row.m_achType != type) return true;
        value = a.m_curVal;
        return false;
    });
    return value;
}

// Finds the first tier not yet claimed, or the last one when all are: flags 1, 1, 0 and flags 1,
// 1, 1 both give 2. isFinshAchieve tells the two apart.
int PlayerData::getCurAchieveIdx(int idx) {
    auto it = m_achieveMent.find(idx);
    if (it == m_achieveMent.end() || it->second.m_isGet.empty()) return 0;
    const TierFlags& got = it->second.m_isGet;
    for (std::size_t t = 0; t < got.size(); ++t)
        if (!got[t]) return static_cast<int>(t);
    return static_cast<int>(got.size()) - 1;
}

bool PlayerData::isFinshAchieve(int idx) {
    auto it = m_achieveMent.find(idx);
    // Looks at the last tier only, which relies on tiers being claimed in order.
    return it != m_achieveMent.end() && !it->second.m_isGet.empty() && it->second.m_isGet.back();
}

bool PlayerData::isFinishAchievement() {
    for (const auto& [id, row] : GameData::m_achieveData) {
        auto it = m_achieveMent.find(id);
        if (it == m_achieveMent.end()) continue;
        const achievement& a = it->second;
        const auto t = static_cast<std::size_t>(getCurAchieveIdx(id));
        // The index is checked against both lists, as targets and flags may differ in length. The
        // last test excludes an achievement whose tiers are all claimed.
        if (t < row.m_tarVal.size() && t < a.m_isGet.size() && a.m_curVal >= row.m_tarVal[t] && !a.m_isGet[t])
            return true;
    }
    return false;
}

double PlayerData::nextLevelExp(int curlevel) {
    const LevelData* row = GameData::m_levelData.find(curlevel);
    return row ? row->m_exp : 0;
}

void PlayerData::addExp(int num) {
    const LevelData* row = GameData::m_levelData.find(Level());
    if (!row) return;
    setExp(Exp() + num);
    // One grant can cross several levels: 90 held plus 150 is 240, and with needs of 100 and then
    // 120 this leaves 140, then 20, two levels up.
    while (row && Exp() >= row->m_exp) {
        const LevelData* next = GameData::m_levelData.find(Level() + 1);
        if (!next) break; // the last level keeps growing experience
        setExp(Exp() - row->m_exp);
        setLevel(Level() + 1);
        addItemByIdx(next->m_rewItem, false, false);
        zorv::BroadcastCenter::BoradCast(GameData::BROADCAST_AddLevel);
        row = next;
    }
}

bool PlayerData::isUnlockMedal(int num) {
    (void)num;
    return true; // the profile offers every medal
}

void PlayerData::unlockMedal(int num) {
    // Unlocking a medal twice changes nothing, and nothing is saved here.
    m_unlockMedal = static_cast<int>(static_cast<unsigned>(m_unlockMedal) | (1u << (static_cast<unsigned>(num) & 31u)));
}
