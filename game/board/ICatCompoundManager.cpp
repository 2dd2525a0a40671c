/*
 * Runs the untouched side of the merge board: each frame it collects gold from the opened cats and
 * advances a looping timer whose end callback puts a cage or gift box into a random empty slot.
 * Slot changes are written to the player's data first, then the board is redrawn through a handle
 * to CatProductLogic, then the listeners are told. The timer is stopped while the board is full
 * and started again after a merge frees a slot. construct publishes the instance, Init builds the
 * panel links and the timer, and exitGame saves the cage progress and withdraws the instance.
 */
#include "game/board/ICatCompoundManager.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "data/config/BaseData.h"
#include "data/config/GameBaseConfig.h"
#include "data/player/PlayerData.h"
#include "data/player/seams/PlayerSeams.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/ui/image.h"
#include "framework/bus/DataBundle.h"
#include "game/board/CatProductLogic.h"

using zorv::Common::Prop_type_catCageSpeedup;

namespace {

// Falls back to level 0 when no player is loaded.
int playerLevel() {
    PlayerDataBase* player = PlayerDataBase::Instance();
    return player ? player->GetPlayerLevel() : 0;
}

// Gift-box chance in percent (of draws 1..99) by the highest cat reached.
int giftRate(int highestCat) {
    if (highestCat < 10) return 15;
    if (highestCat < 15) return 8;
    if (highestCat < 20) return 5;
    return 3;
}

} // namespace

ICatCompoundManager::~ICatCompoundManager() { releaseInstance(); }

void ICatCompoundManager::construct(const std::string& gamePrefab, zorv::DataBundle* db) {
    BaseGameManager::construct(gamePrefab, db);
    m_CatCompoundManager = this;
    // The hook looks the manager up on each call instead of capturing this, so it does nothing
    // once the instance is withdrawn.
    PlayerSeams::autoCompound = [] {
        if (ICatCompoundManager* manager = Instance()) manager->AutoCompound();
    };
}

void ICatCompoundManager::releaseInstance() {
    // Makes the call repeatable, since both exitGame and the destructor come here. It also keeps
    // an old manager that is destroyed late from clearing the pointer and hook of its successor.
    if (m_CatCompoundManager != this) return;
    m_CatCompoundManager = nullptr;
    PlayerSeams::autoCompound = nullptr;
}

void ICatCompoundManager::Init(const std::string& gamePrefab, zorv::DataBundle* db) {
    BaseGameManager::Init(gamePrefab, db);
    engine::GameObject* panel = m_gamePanel.get();
    CatProductLogic* logic = panel ? panel->getComponent<CatProductLogic>() : nullptr;
    if (!logic) engine::Log::error("猫咪合成模块初始化失败");
    m_catProductLogic = engine::Handle<CatProductLogic>(logic);
    // The board shares ownership of the event object, so listeners registered on the manager hear
    // cages opened on the board.
    if (logic) logic->setCageOpenedListener(m_cageOpenedEvents);

    engine::GameObject* bg = panel ? panel->find("bg") : nullptr;
    m_sprBg = engine::Handle<engine::Image>(bg ? bg->getComponent<engine::Image>() : nullptr);
    if (panel && !m_sprBg) engine::Log::error("merge panel '" + gamePrefab + "' has no picture \"bg\"");
    // Needs m_sprBg, so it follows the lookup of the picture.
    setGameBg(PlayerDataBase::m_curUsedBgIdx);

    const float period = GameBaseConfig::m_catCageProudctDelta;
    m_timeCounter = std::make_unique<zorv::TimeCounter>(period, false);
    m_timeCounter->Start();
    // Progress at or past the period (taps on a full board) would leave the
    // timer finished with nobody to restart it: begin a fresh cage instead.
    const float carried = m_lastTimeCounterTime;
    m_timeCounter->updateTime(carried > 0 && carried < period ? carried : 0);
    m_timeCounter->Loop(true);
    // Attached only after the carried progress is in, so restoring it cannot produce a cage.
    m_timeCounter->mEndCallBack += [this](zorv::TimeCounter& tc) { productCatCage(tc); };
    if (!PlayerDataBase::hasEmptyCatRack()) m_timeCounter->stop();
}

bool ICatCompoundManager::knownCat(const PlayerCatRack& slot) {
    if (BaseData::m_catDatas.contains(slot.m_catId)) return true;
    // Update asks for every opened slot each frame; emplace reports true only for a new pair, so
    // each slot and cat combination is logged once per manager.
    if (m_unknownCats.emplace(slot.ID(), slot.m_catId).second)
        engine::Log::error("slot " + std::to_string(slot.ID()) + " holds cat " + std::to_string(slot.m_catId) +
                           ", which the cat table lacks: it earns nothing");
    return false;
}

float ICatCompoundManager::cageSpeedUpFactor() {
    PlayerDataBase* player = PlayerDataBase::Instance();
    const int times = player ? player->GetCatCageSpeedUpTimes() : 0;
    // Each level adds 10 percent: level 3 gives 1 + 30 / 100 = 1.3.
    return 1.0f + static_cast<float>(times * SPEED_RATE) / 100.0f;
}

float ICatCompoundManager::goldProductFactor() {
    PlayerDataBase* player = PlayerDataBase::Instance();
    const float f = player ? static_cast<float>(player->GetGoldProductTimes()) : 1.0f;
    return f < 1 ? 1.0f : f;
}

float ICatCompoundManager::cageBoosterFactor() {
    PlayerDataBase* player = PlayerDataBase::Instance();
    // The buff is tested before the table, so a missing table row is reported only while a booster
    // is running, and once per manager.
    if (!player || !player->ExistPropBuf(Prop_type_catCageSpeedup)) return 1;
    if (const Prop* prop = BaseData::m_props1.find(Prop_type_catCageSpeedup)) return prop->m_value;
    if (!m_missingBoosterLogged) engine::Log::error("the prop table has no cage booster: cages keep their speed");
    m_missingBoosterLogged = true;
    return 1;
}

void ICatCompoundManager::Update(float dt) {
    PlayerDataBase* player = PlayerDataBase::Instance();
    if (!player || !m_timeCounter) return;
    const float f = goldProductFactor();
    const int count = PlayerDataBase::getCatRackCount();
    for (int i = 0; i < count; ++i) {
        PlayerCatRack* slot = PlayerDataBase::getCatRackDataByIndex(i);
        // Skips empty slots and gift boxes, which hold cat -1, and cages that are still closed.
        // The table check comes last so that only opened cats can be logged.
        if (!slot || slot->m_catId < 0 || !slot->m_Opened || !knownCat(*slot)) continue;
        // The gold boost is applied by stretching time: at factor 2, a frame of 0.05 s earns like
        // 0.1 s. Without a panel only the message is dropped, because production has already
        // advanced.
        const double g = slot->updateProductMoney(f * dt);
        if (g <= 0) continue;
        engine::GameObject* panel = m_gamePanel.get();
        if (!panel) continue;
        zorv::DataBundle* bundle = zorv::DataBundle::getDefaultBundle();
        bundle->setValue("rackId", slot->ID());
        bundle->setValue("addGold", GameBaseConfig::getNumberWithUnit(g));
        panel->broadcastMessage("showProduct", std::any(bundle), engine::SendMessageOptions::DontRequireReceiver);
        // The bundle goes back to the pool right after the broadcast, so a receiver must not keep
        // the pointer.
        bundle->recovery();
    }

    const float e = cageSpeedUpFactor() * cageBoosterFactor();
    // The gold boost speeds up cages as well as gold. With f = 2, e = 1.3 and dt = 0.1 the timer
    // moves 0.26 s, while the boost's remaining time drops by the real 0.1 s.
    if (f > 1) {
        m_timeCounter->updateTime(f * e * dt);
        player->SubtractGoldProductTimesExistTime(dt);
    } else {
        m_timeCounter->updateTime(e * dt);
    }
    PlayerData::m_autoCompundTime = std::max(0.0f, PlayerData::m_autoCompundTime - dt);
}

void ICatCompoundManager::exitGame() {
    BaseGameManager::exitGame();
    // Progress is a share of the period, stored here as seconds: 0.4 of a 10 s cage carries 4 s.
    // Init of the next manager picks it up.
    m_lastTimeCounterTime = m_timeCounter ? m_timeCounter->getPregress() * GameBaseConfig::m_catCageProudctDelta : 0;
    releaseInstance();
}

void ICatCompoundManager::CheckCompound(PlayerCatRack* /*curItem*/, PlayerCatRack* /*tarItem*/) {}
void ICatCompoundManager::changeData(PlayerCatRack* /*curItem*/, PlayerCatRack* /*tarItem*/) {}
void ICatCompoundManager::AutoCompound() {}

bool ICatCompoundManager::AddCatCageToRackRandom() {
    if (!PlayerDataBase::hasEmptyCatRack()) return false;
    const int r = engine::Random::range(1, 100);
    const int highest = PlayerDataBase::CurOpenedCatId();
    // Gifts need a highest cat above 6. With 8 as the highest the rate is 15, so draws 1 to 15
    // give a gift and 16 upwards a cage; at 6 even a draw of 1 gives a cage.
    const bool gift = r <= giftRate(highest) && highest > 6;
    PlayerCatRack* slot = PlayerDataBase::getCatRackDataByIndex(PlayerDataBase::getRandomEmptyRackIndex());
    if (!slot) return false;
    if (gift) {
        slot->m_catId = -1;
        slot->m_isGift = true;
    } else {
        const int cageCat = PlayerDataBase::CurCatCageCatId();
        // Checked before the slot is touched, so a bad cage level leaves the slot empty.
        if (!BaseData::m_catDatas.contains(cageCat)) {
            engine::Log::error("cage level " + std::to_string(cageCat) + " names no cat: no cage produced");
            return false;
        }
        slot->m_catId = cageCat;
        slot->m_Opened = false;
    }
    // The slot is filled before the redraw and the notice, as both read the player's slots.
    flushRack(playerLevel());
    addItemToEmptyRackSuccess();
    return true;
}

bool ICatCompoundManager::AddRewardBoxRandom() {
    PlayerCatRack* slot = PlayerDataBase::getCatRackDataByIndex(PlayerDataBase::getRandomEmptyRackIndex());
    if (!slot) return false;
    slot->m_catId = -1;
    slot->m_isGift = true;
    flushRack(playerLevel());
    addItemToEmptyRackSuccess();
    return true;
}

void ICatCompoundManager::CreateCatByCatCag(int rackId) {
    PlayerCatRack* slot = PlayerDataBase::getCatRackDataById(rackId);
    if (!slot) {
        engine::Log::error("no slot " + std::to_string(rackId) + " to open a cage in");
        return;
    }
    // A second call on an opened slot changes nothing and causes no redraw. Once the flag is set,
    // Update counts the cat's gold from the next frame.
    if (slot->m_Opened || slot->m_catId <= 0) return;
    slot->m_Opened = true;
    flushRack(playerLevel());
}

void ICatCompoundManager::productCatCage(zorv::TimeCounter& /*tc*/) { AddCatCageToRackRandom(); }

void ICatCompoundManager::addItemToEmptyRackSuccess() {
    if (!PlayerDataBase::hasEmptyCatRack() && m_timeCounter) m_timeCounter->stop();
    if (mRandomCageProductSuccess) mRandomCageProductSuccess();
}

// The listeners run before the slot check, so the restart sees the board as they leave it. Only a
// timer in the idle state is started; one that is already counting keeps its progress.
void ICatCompoundManager::CatCompoundSuccess(int compCatId) {
    if (mCompoundSuccessCallBack) mCompoundSuccessCallBack(compCatId);
    if (m_timeCounter && m_timeCounter->getState() == zorv::TimeCounter::Time_State_none &&
        PlayerDataBase::hasEmptyCatRack())
        m_timeCounter->Start();
}

int ICatCompoundManager::addCageOpenedListener(CageOpened::Listener listener) {
    return m_cageOpenedEvents->addListener(std::move(listener));
}

void ICatCompoundManager::removeCageOpenedListener(int listenerId) { m_cageOpenedEvents->removeListener(listenerId); }

float ICatCompoundManager::getCageCreatePregress() const { return m_timeCounter ? m_timeCounter->getPregress() : 0; }

void ICatCompoundManager::addCageCreateStep() {
    if (m_timeCounter) m_timeCounter->addTime(1);
}

void ICatCompoundManager::excuteBackGameAddCageNum(float time) {
    PlayerDataBase* player = PlayerDataBase::Instance();
    if (!player || !m_timeCounter) return;
    // Written as a negated comparison so that NaN is turned into 0 as well.
    if (!(time > 0)) time = 0; // a clock set back gives no cages and takes no progress

    float a = player->GetGoldProductTimesExistTime();
    // Seconds of the span covered by the gold boost; c below is the same for the cage booster.
    // Both are capped at the span, so time - a and time - c cannot go negative.
    a = a > 0 ? std::min(a, time) : 0;
    const float f = goldProductFactor();
    float v = 1;
    float c = 0;
    if (player->ExistPropBuf(Prop_type_catCageSpeedup)) {
        v = cageBoosterFactor();
        c = std::min(player->GetPropBufExistTime(Prop_type_catCageSpeedup), time);
    }
    const float e = cageSpeedUpFactor();
    // Production seconds: the cage speed integrated over the span, split where each boost ends.
    float p = c > a ? v * f * e * a + v * e * (c - a) + e * (time - c)
                    : v * f * e * c + f * e * (a - c) + e * (time - a);

    const float period = GameBaseConfig::m_catCageProudctDelta;
    // With a period of 10, those 195 seconds make 19 cages and leave 5, which go to the timer as
    // progress towards the next cage.
    const int count = static_cast<int>(std::floor(p / period));
    if (p >= period) p -= period * static_cast<float>(count);
    m_timeCounter->updateTime(p);
    // Cages that no longer fit on the board are lost. A failed add ends the loop, which also
    // avoids logging the same bad cage level for every remaining cage.
    for (int i = 0; i < count && PlayerDataBase::hasEmptyCatRack(); ++i)
        if (!AddCatCageToRackRandom()) break;

    // Read after the cages are placed, because filling the last slot stops the timer on the way.
    const auto state = m_timeCounter->getState();
    if (!PlayerDataBase::hasEmptyCatRack())
        m_timeCounter->stop();
    else if (state != zorv::TimeCounter::Time_State_start && state != zorv::TimeCounter::Time_State_run)
        m_timeCounter->Start();
}

void ICatCompoundManager::flushRack(int level) {
    // The handle reads null once the panel is gone, so late calls do nothing; the restyling
    // forwards below work the same way.
    if (CatProductLogic* logic = m_catProductLogic.get()) logic->flushRack(level);
}

void ICatCompoundManager::setGameBg(int bgIdx) {
    const GameBgData* row = BaseData::m_gameBgDatas.find(bgIdx);
    // An unknown id keeps the current picture.
    if (!row) {
        engine::Log::error("no board background " + std::to_string(bgIdx) + " in the background table");
        return;
    }
    if (engine::Image* bg = m_sprBg.get()) bg->setSpritePath(row->m_path);
}

void ICatCompoundManager::InModifySatge(engine::GameObject* uiObject) {
    if (CatProductLogic* logic = m_catProductLogic.get()) logic->InModifySatge(uiObject);
}

void ICatCompoundManager::exitModifyStage() {
    if (CatProductLogic* logic = m_catProductLogic.get()) logic->exitModifyStage();
}

void ICatCompoundManager::changeSelectedStageStyle(int stageId) {
    if (CatProductLogic* logic = m_catProductLogic.get()) logic->changeSelectedStageStyle(stageId);
}

void ICatCompoundManager::flushCatShiping(int catId) {
    // Broadcast by cat id: the manager does not track the views, and having no receiver is
    // allowed.
    if (engine::GameObject* panel = m_gamePanel.get())
        panel->broadcastMessage("flushShipingByCatId", std::any(catId), engine::SendMessageOptions::DontRequireReceiver);
}
