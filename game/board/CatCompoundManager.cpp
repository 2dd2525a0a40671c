/*
 * Edits the player's slot records in place when cats are dropped, merged or added; drops and
 * merges then have the board redrawn from those records. Time spent away is turned into gold and
 * cages once, with m_offlineGold as the marker: a negative value means it is not settled yet. The
 * per-frame part runs two timers around the shared handExist flag, one leading up to a hint and
 * the other to hiding it.
 */
#include "game/board/CatCompoundManager.h"

#include <algorithm>
#include <vector>

#include "data/config/BaseData.h"
#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/player/CoolDown.h"
#include "data/player/PlayerData.h"
#include "engine/clock.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/random.h"
#include "framework/bus/BroadcastCenter.h"
#include "framework/bus/DataBundle.h"
#include "framework/common/GameobjectPool.h"
#include "framework/platform/AudioManager.h"
#include "game/flow/GameFlowSeams.h"

using namespace zorv::Common;

void CatCompoundManager::construct(const std::string& gamePrefab, zorv::DataBundle* db) {
    ICatCompoundManager::construct(gamePrefab, db);
    GameobjectPool::getIntance()->addPools("goldeft", 20);
    if (PlayerData::isTeachCompleted(step_catCompound)) m_offlineGold = getOfflineGold();
    const std::string music = PlayerData::isTeachCompleted(step_catRack) ? PlayerData::m_curBgMusic : "bgm02";
    zorv::AudioManager::playMusic(zorv::AudioManager::defaultPlayer(), music);
}

// The callers here store the result in m_offlineGold, which turns later calls into plain reads.
// Gold and cages use the capped time, while boosters run down by the full time: with a cap of
// 7200, being away 10000 seconds earns gold for 7200 but takes 10000 off m_autoCompundTime,
// stopping at 0.
double CatCompoundManager::getOfflineGold() {
    if (!PlayerData::isTeachCompleted(step_catCompound)) return 0;
    if (m_offlineGold >= 0) return m_offlineGold;
    const double s = PlayerData::m_compoundGameExitTime.secondsAway();
    const float t = static_cast<float>(std::min(s, maxOfflineSeconds()));
    excuteBackGameAddCageNum(t);
    const double gold = PlayerData::getOffLineGold(t);
    PlayerData::propOffLineUsedUpdate(static_cast<float>(s), zorv::Game_Mode_Compound);
    if (PlayerDataBase* player = PlayerDataBase::Instance())
        player->SubtractGoldProductTimesExistTime(static_cast<float>(s));
    PlayerData::m_autoCompundTime = static_cast<float>(std::max(0.0, PlayerData::m_autoCompundTime - s));
    // Closes the span just paid for; otherwise the next settlement would count the same seconds
    // again.
    PlayerData::m_compoundGameExitTime.settleNow();
    return gold;
}

void CatCompoundManager::Update(float dt) {
    ICatCompoundManager::Update(dt);
    calcuIdle(dt);
    calcuHideHand(dt);
}

void CatCompoundManager::exitGame() {
    ICatCompoundManager::exitGame();
    m_offlineGold = -1;
    PlayerData::m_compoundGameExitTime.settleNow();
}

void CatCompoundManager::onAppPause(bool isPaused) {
    if (isPaused) {
        PlayerData::m_compoundGameExitTime.settleNow();
        return;
    }
    // The old amount has to go first, or getOfflineGold would return it and the pause would earn
    // nothing.
    m_offlineGold = -1;
    m_offlineGold = getOfflineGold();
}

// Looks the last record up by id, so it relies on cat ids running from 0 to count - 1. No cat id
// is below -1, so CheckCompound merges nothing when the lookup fails.
int CatCompoundManager::lastCatId() {
    const CatData* last = BaseData::m_catDatas.find(BaseData::m_catDatas.count() - 1);
    if (!last) {
        engine::Log::error("the cat table has no last cat: nothing merges");
        return -1;
    }
    return last->m_id;
}

void CatCompoundManager::CheckCompound(PlayerCatRack* cur, PlayerCatRack* tar) {
    if (!cur || !tar) {
        engine::Log::error("a merge needs two slots");
        return;
    }
    if (!cur->m_isGift && cur->m_catId == -1) return;
    if (cur == tar) {
        flushRack(PlayerData::Level());
        return;
    }
    // Two cats with id 3 leave a 4 in the target and an empty source. isnewComp is set before the
    // redraw because the redraw is what plays the merge animation.
    if (cur->m_catId == tar->m_catId && cur->m_catId != -1 && cur->m_Opened && tar->m_Opened) {
        if (cur->m_catId < lastCatId()) {
            tar->m_catId += 1;
            tar->isnewComp = true;
            cur->m_catId = -1;
            flushRack(PlayerData::Level());
            CatCompoundSuccess(tar->m_catId);
            if (!PlayerData::isTeachCompleted(step_rewardPool) && PlayerData::getUnlockMaxLevel() >= 7 &&
                PlayerDataBase::hasEmptyCatRack())
                zorv::Global::m_curTech = step_rewardPool;
            return;
        }
        // A pair of the highest kind cannot merge. After the message it falls through to the swap,
        // which leaves two equal ids as they were.
        if (tar->m_catId >= zorv::Global::m_catTypeNum - 1) {
            if (GameFlowSeams::showMsgByKey)
                GameFlowSeams::showMsgByKey("key_expect_locked");
            else
                engine::Log::warning("key_expect_locked: no message box to show it");
        }
    }
    // These three fields describe what lies in a slot and must travel together; the unlock level
    // and shelf style belong to the place and stay.
    std::swap(tar->m_catId, cur->m_catId);
    std::swap(tar->m_isGift, cur->m_isGift);
    std::swap(tar->m_Opened, cur->m_Opened);
    flushRack(PlayerData::Level());
}

// A slot above the player's level refuses the drop, leaving both records untouched. A move is the
// same swap: cat 5 dropped on an empty slot leaves 5 in the target and -1 in the source.
void CatCompoundManager::changeData(PlayerCatRack* cur, PlayerCatRack* tar) {
    if (!cur || !tar) {
        engine::Log::error("a move needs two slots");
        return;
    }
    const int level = PlayerData::Level();
    if (level < cur->m_unLocakLevel || level < tar->m_unLocakLevel) {
        engine::Log::error("交互的猫架没有解锁");
        return;
    }
    std::swap(tar->m_catId, cur->m_catId);
    std::swap(tar->m_isGift, cur->m_isGift);
    std::swap(tar->m_Opened, cur->m_Opened);
    flushRack(level);
}

// Kinds are handled in ascending order so that a merged cat is counted again in the next pass.
// Four opened cats 0 in slots 0 to 3 become cats 1 in slots 0 and 2, then one cat 2 in slot 0.
void CatCompoundManager::AutoCompound() {
    const int kinds = BaseData::m_catDatas.count();
    const int last = kinds > 0 ? lastCatId() : -1;
    const int count = PlayerDataBase::getCatRackCount();
    bool merged = false;
    std::vector<PlayerCatRack*> pair;
    for (int i = 0; i < kinds; ++i) {
        pair.clear();
        for (int k = 0; k < count; ++k) {
            PlayerCatRack* slot = PlayerDataBase::getCatRackDataByIndex(k);
            if (!slot || slot->m_catId != i || !slot->m_Opened) continue;
            pair.push_back(slot);
            if (pair.size() < 2 || i >= last) continue;
            // The merged cat takes the earlier slot of the two. Clearing the pair lets a third and
            // fourth equal cat merge in the same pass.
            pair[1]->m_catId = -1;
            pair[0]->m_catId = i + 1;
            pair.clear();
            merged = true;
            CatCompoundSuccess(i + 1);
        }
    }
    if (merged) flushRack(PlayerData::Level());
}

bool CatCompoundManager::AddCatToRack(int catId, bool withcage) {
    if (!BaseData::m_catDatas.contains(catId)) {
        engine::Log::error("cat " + std::to_string(catId) + " is not in the cat table: not placed");
        return false;
    }
    const int count = PlayerDataBase::getCatRackCount();
    for (int k = 0; k < count; ++k) {
        PlayerCatRack* slot = PlayerDataBase::getCatRackDataByIndex(k);
        if (!slot || !slot->isEmpty()) continue;
        slot->m_catId = catId;
        slot->m_Opened = !withcage;
        addItemToEmptyRackSuccess();
        return true;
    }
    return false;
}

// A finger held down counts in every frame on mobile, while a mouse button counts just in the
// frame it goes down.
bool CatCompoundManager::touchedThisFrame() const {
    return engine::Input::isMobile() ? engine::Input::touchCount() > 0 : engine::Input::getMouseButtonDown(0);
}

// Collects the features that are ready now as indices into m_objNames and points at a random one.
// With ready holding 1 and 3, a draw of 1 picks entry 3, "btn_ads". The timer stands still while a
// hand is shown.
void CatCompoundManager::calcuIdle(float dt) {
    if (!PlayerData::isTeachCompleted(step_achieveReward) || handExist) return;
    if (touchedThisFrame()) m_idleTime = 0;
    m_idleTime += dt;
    if (m_idleTime < IDLE_HINT_SECONDS) return;

    const engine::DateTime now = engine::Clock::now();
    std::vector<int> ready;
    if (CoolDown::elapsed(PlayerData::m_lastRotateTime, now) >= zorv::Global::m_turntableMinute * 60.0 &&
        PlayerData::m_curRotateNum < zorv::Global::m_turntableNum)
        ready.push_back(0);
    if (PlayerData::m_diamondAdsNum < zorv::Global::MAX_DIAMOND_ADSNUM) ready.push_back(1);
    const auto sinceDraw = static_cast<long long>(CoolDown::elapsed(PlayerData::m_lastRewardTime, now));
    if (PlayerData::Diamond() >= 60 && PlayerData::m_rewardNums < zorv::Global::REWARD_NUMS_MAX &&
        sinceDraw >= zorv::Global::REWARD_INTERVAL_SECONDS && PlayerData::isTeachCompleted(step_rewardPool))
        ready.push_back(2);
    if (PlayerData::m_remainTime <= 0) ready.push_back(3);

    // Reset even when nothing is ready, so the conditions are tested again after another full wait
    // and not in each following frame.
    m_idleTime = 0;
    if (ready.empty()) return;
    const int pick = ready[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(ready.size())))];
    zorv::DataBundle* bundle = zorv::DataBundle::getDefaultBundle();
    bundle->setValue("mode", static_cast<int>(zorv::Global::m_currentGame));
    bundle->setValue("objName", m_objNames[static_cast<std::size_t>(pick)]);
    zorv::BroadcastCenter::BoradCast(GameData::BROADCAST_HAND_GUIDE, bundle);
}

void CatCompoundManager::calcuHideHand(float dt) {
    if (!handExist) return;
    m_hideTime += dt;
    if (m_hideTime < HAND_SHOWN_SECONDS) return;
    m_hideTime = 0;
    // Cleared before the broadcast, so listeners already see the hand as gone and calcuIdle can
    // count again.
    handExist = false;
    zorv::BroadcastCenter::BoradCast(GameData::BROADCAST_HIDE_HAND);
}
