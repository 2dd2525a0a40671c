/*
 * Decides what the capsule machine gives and when. initDataList draws one prize kind for each tier
 * from what the player can still receive, then collects the matching prize ids and their weight
 * sums; pickPrize draws from those lists. nextLowPrize puts the fixed prizes of the tutorial and
 * the first day ahead of that pick. The low tier's limit and wait are worked out from counters in
 * PlayerData and the time passed in, so initDataList has to run before lowState or a pick means
 * anything.
 */
#include "shop/CapsuleDraw.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/config/RewardItemData.h"
#include "data/config/ornamentData.h"
#include "data/player/CoolDown.h"
#include "data/player/PlayerData.h"
#include "data/player/PlayerDataBase.h"
#include "engine/log.h"
#include "engine/random.h"
#include "shop/ShopActions.h"

using namespace zorv::Common;
using zorv::Global;
using zorv::pool_type;

namespace {

void addOnce(std::vector<ItemType>& kinds, ItemType kind) {
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
}

// A kind by the tier's kind weights; kinds without a positive weight never come out.
ItemType drawKind(const std::vector<ItemType>& kinds, const std::map<ItemType, int>& weights) {
    auto weightOf = [&](ItemType k) {
        auto it = weights.find(k);
        return it == weights.end() ? 0 : std::max(0, it->second);
    };
    int total = 0;
    for (ItemType k : kinds) total += weightOf(k);
    // No kind with a positive weight gives ITEM_NONE.
    if (total <= 0) return ITEM_NONE;
    const int r = engine::Random::range(1, total + 1);
    int c = 0;
    for (ItemType k : kinds) {
        const int w = weightOf(k);
        // Each kind owns a stretch of numbers as long as its weight. With the default weights and
        // the order diamond, love, accessory, skin, these are 1-20, 21-45, 46-80 and 81-100, so r
        // = 46 gives an accessory. With just diamond and love the total is 45, and diamond comes
        // out 20 times in 45.
        if (c < r && r <= c + w) return k;
        c += w;
    }
    return ITEM_NONE;
}

} // namespace

std::map<ItemType, int> CapsuleDraw::defaultKindWeights() {
    return {{ITEM_DIAMOND, 20}, {ITEM_LOVE, 25}, {ITEM_SHIPING, 35}, {ITEM_SKIN, 20}};
}

bool CapsuleDraw::isEligible(const RewardItemData& row) {
    if (row.m_rewardType == ITEM_SHIPING) {
        // An accessory at the top level has nothing left to gain from another copy.
        if (PlayerData::getOrnamentLevel(row.m_rewardId) >= Global::m_ornamentNumMax) return false;
        const ornamentData* orna = GameData::m_ornamentData.find(row.m_rewardId);
        if (!orna) return false; // an accessory the game does not know cannot be shown or worn
        return orna->m_cat <= PlayerDataBase::CurOpenedCatId();
    }
    if (row.m_rewardType == ITEM_SKIN)
        return !PlayerData::checkDecorationSkin(row.m_rewardId) && PlayerData::isTeachCompleted(step_buyFurniture);
    return true;
}

std::pair<std::vector<ItemType>, std::vector<ItemType>> CapsuleDraw::eligibleKinds() {
    // The two currencies are put in without looking at the table. If one is drawn for a tier that
    // has no such rows, initDataList leaves that tier's list empty.
    std::vector<ItemType> low{ITEM_DIAMOND, ITEM_LOVE};
    std::vector<ItemType> high{ITEM_DIAMOND, ITEM_LOVE};
    for (const auto& [id, row] : GameData::m_rewardItemDatas) {
        // Four is the number of kinds with a default weight; once both tiers hold that many, the
        // rest of the table is not read.
        if (low.size() == 4 && high.size() == 4) break;
        if (!row.needChecked() || row.m_weight <= 0 || !isEligible(row)) continue;
        auto& kinds = row.m_parentType == pool_type::type_high ? high : low;
        addOnce(kinds, row.m_rewardType);
    }
    return {low, high};
}

std::pair<ItemType, ItemType> CapsuleDraw::getPoolItemTypeRandom() const {
    const auto [low, high] = eligibleKinds();
    const ItemType lowKind = drawKind(low, lowPoolDic);
    const ItemType highKind = drawKind(high, highPoolDic);
    return {lowKind, highKind};
}

void CapsuleDraw::initDataList() {
    // The sums must stay equal to the weights of the ids in the lists, because pickPrize draws its
    // number from the sum. Lists and sums are therefore reset and grown together.
    lowDataList.clear();
    highDataList.clear();
    lowAllWeight = 0;
    highAllWeight = 0;
    // The kinds hold until the next initDataList, so picks from one tier's list in between all
    // share a kind.
    const auto [lowKind, highKind] = getPoolItemTypeRandom();
    for (const auto& [id, row] : GameData::m_rewardItemDatas) {
        const bool isLow = row.m_parentType == pool_type::type_low;
        const bool isHigh = row.m_parentType == pool_type::type_high;
        if (!(isLow && row.m_rewardType == lowKind) && !(isHigh && row.m_rewardType == highKind)) continue;
        if (!isEligible(row)) continue;
        if (row.m_weight <= 0) {
            // A row that cannot be hit would only skew the pick of the others.
            engine::Log::warning("capsule prize " + std::to_string(id) + " has no positive weight; left out");
            continue;
        }
        if (isLow) {
            lowDataList.push_back(id);
            lowAllWeight += row.m_weight;
        } else {
            highDataList.push_back(id);
            highAllWeight += row.m_weight;
        }
    }
}

int CapsuleDraw::pickPrize(const std::vector<int>& list, int total) {
    if (list.empty() || total <= 0) return -1;
    const int r = engine::Random::range(1, total + 1);
    int b = 1;
    for (int id : list) {
        const RewardItemData* row = GameData::m_rewardItemDatas.find(id);
        const int w = row ? std::max(0, row->m_weight) : 0;
        // Same walk as drawKind, with b as the first number of the row's stretch. Weights 3, 5 and
        // 2 (total 10) own 1-3, 4-8 and 9-10, so r = 8 returns the second id.
        if (b <= r && r < b + w) return id;
        b += w;
    }
    return -1;
}

int CapsuleDraw::nextLowPrize(const engine::DateTime& now) {
    // -1 means no fixed prize. It cannot be 0, since prize id 0 is in the first-day list.
    int fixed = -1;
    if (!PlayerData::isTeachCompleted(step_rewardPool)) {
        fixed = kTeachPrizeId;
    } else if (Global::isSameDay(PlayerData::m_firstLoginTime, now) && PlayerData::m_firstLoginRewardNum >= 0 &&
               PlayerData::m_firstLoginRewardNum < static_cast<int>(m_firstLoginItemIds.size())) {
        fixed = m_firstLoginItemIds[static_cast<std::size_t>(PlayerData::m_firstLoginRewardNum)];
        // Moved on before the table lookup, so an id the table lacks uses up its turn and a normal
        // pick takes its place.
        PlayerData::m_firstLoginRewardNum += 1;
    }
    if (fixed >= 0) {
        if (GameData::m_rewardItemDatas.contains(fixed)) return fixed;
        engine::Log::error("capsule prize " + std::to_string(fixed) + " is not in the reward pool; drawing instead");
    }
    return pickLow();
}

CapsuleDraw::LowState CapsuleDraw::lowState(const engine::DateTime& now) const {
    // Tested before the wait: once the day's draws are used up, the state is full even while the
    // gap is still running.
    if (lowDataList.empty() || PlayerData::m_rewardNums >= Global::REWARD_NUMS_MAX) return LowState::LowState_full;
    return lowSecondsLeft(now) > 0 ? LowState::LowState_waiting : LowState::LowState_ready;
}

int CapsuleDraw::lowSecondsLeft(const engine::DateTime& now) {
    // A clock set back since the last draw makes the gap start again, never longer.
    const double elapsed = CoolDown::elapsed(PlayerData::m_lastRewardTime, now);
    // Also keeps a very long gap, such as one after months away, out of the cast to int below.
    if (elapsed > Global::REWARD_INTERVAL_SECONDS) return 0;
    // Rounding the elapsed time down rounds the wait up: for an interval of 300 s, 299.4 s elapsed
    // still leaves 1.
    return std::max(0, Global::REWARD_INTERVAL_SECONDS - static_cast<int>(std::floor(elapsed)));
}

// True for exactly one count, the limit minus one; once the limit is reached it is false again.
bool CapsuleDraw::isLastLowOfDay() { return PlayerData::m_rewardNums + 1 == Global::REWARD_NUMS_MAX; }

bool CapsuleDraw::nextLowIsSpecial(const engine::DateTime& now) {
    return isLastLowOfDay() && !Global::isSameDay(PlayerData::m_firstLoginTime, now);
}

bool CapsuleDraw::canDrawHigh(HighDraw draw) const { return shopactions::canDrawHigh(*this, draw).ok; }
