#pragma once
// Base of the merge-mode manager: what runs on the board without the player's
// touch. Gold production of every opened cat each frame, the cage timer that
// drops a closed cage (or, by chance, a gift box) into a random empty slot,
// the catch-up of cages for the time away, and the main screen's two
// callbacks and cage-opened event. Built by GameManager::toGame through
// BaseGameManager::create; Instance() names it from the end of its
// construction until exitGame (or its destruction).
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "data/config/Global.h"
#include "engine/object.h"
#include "framework/common/Multicast.h"
#include "framework/common/TimeCounter.h"
#include "game/board/CageOpened.h"
#include "game/board/CatProductLogic.h"
#include "game/flow/BaseGameManager.h"

namespace engine {
class GameObject;
class Image;
}

class PlayerCatRack;

class ICatCompoundManager : public BaseGameManager {
public:
    using CompoundSuccess = zorv::Multicast<int>;
    using RandomCageProductSuccess = zorv::Multicast<>;

    static constexpr int SPEED_RATE = 10;        // percent of cage speed per speed-up level
    static constexpr int SPEED_TIMES_LIMIT = 9;  // speed-up levels on sale
    static constexpr int UNLOCK_LIMIT = 8;

    ~ICatCompoundManager() override;

    // Earnings count this much time away at most: four hours, 14400 s.
    static double maxOfflineSeconds() { return zorv::Global::MAX_OFFLINE_HOURS * 3600.0; }

    // The live merge-mode manager; null while the decoration mode runs.
    static ICatCompoundManager* Instance() { return m_CatCompoundManager; }

    // Progress of the current cage carried from one manager to the next in
    // this process (not saved).
    inline static float m_lastTimeCounterTime = 0;

    CompoundSuccess mCompoundSuccessCallBack;
    RandomCageProductSuccess mRandomCageProductSuccess;

    void Init(const std::string& gamePrefab, zorv::DataBundle* db) override;
    // Gold of every opened cat (each payout goes to the panel's scripts as the
    // message "showProduct" with a pooled DataBundle*: "rackId", "addGold"),
    // then the cage timer at the cage speed.
    void Update(float dt) override;
    void exitGame() override;

    // Board rules; filled in by CatCompoundManager.
    virtual void CheckCompound(PlayerCatRack* curItem, PlayerCatRack* tarItem);
    virtual void changeData(PlayerCatRack* curItem, PlayerCatRack* tarItem);
    virtual void AutoCompound();
    // One cage or gift box into a random empty slot; false when the board is full.
    virtual bool AddCatCageToRackRandom();
    // A gift box into a random empty slot; false when the board is full.
    virtual bool AddRewardBoxRandom();
    // Opens the closed cage in slot rackId (cats above id 0 only).
    virtual void CreateCatByCatCag(int rackId);

    // End callback of the cage timer.
    void productCatCage(zorv::TimeCounter& tc);
    // After an item landed on an empty slot: stops the timer on a full board,
    // then tells the main screen.
    void addItemToEmptyRackSuccess();
    // After each merge: tells the main screen, then restarts a stopped timer
    // when a slot is free.
    void CatCompoundSuccess(int compCatId);

    int addCageOpenedListener(CageOpened::Listener listener);
    void removeCageOpenedListener(int listenerId);

    // Elapsed share of the current cage, 0..1 (more after taps on a full board).
    float getCageCreatePregress() const;
    // A tap on the cage button: one second more; the next frame's advance
    // completes the cage once ten have passed.
    void addCageCreateStep();
    // Cages for time seconds away (the caller caps it); boosters are read, not consumed.
    void excuteBackGameAddCageNum(float time);

    void flushRack(int playerLevel);
    void setGameBg(int bgIdx);
    void InModifySatge(engine::GameObject* uiObject);
    void exitModifyStage();
    void changeSelectedStageStyle(int stageId);
    // Slot views holding catId redraw their accessories.
    void flushCatShiping(int catId);

    zorv::TimeCounter* timeCounter() const { return m_timeCounter.get(); }
    CatProductLogic* catProductLogic() const { return m_catProductLogic.get(); }
    CageOpened* cageOpenedEvents() const { return m_cageOpenedEvents.get(); }

protected:
    ICatCompoundManager() = default;
    void construct(const std::string& gamePrefab, zorv::DataBundle* db) override;

    // Cage speed from the bought speed-up level, without boosters: 1.0 .. 1.9.
    static float cageSpeedUpFactor();
    // The advert gold multiplier, at least 1.
    static float goldProductFactor();
    // The cage booster's factor while it runs, else 1.
    float cageBoosterFactor();

    std::unique_ptr<zorv::TimeCounter> m_timeCounter;
    engine::Handle<CatProductLogic> m_catProductLogic;
    engine::Handle<engine::Image> m_sprBg;
    std::shared_ptr<CageOpened> m_cageOpenedEvents = std::make_shared<CageOpened>();

private:
    void releaseInstance();
    bool knownCat(const PlayerCatRack& slot);

    inline static ICatCompoundManager* m_CatCompoundManager = nullptr;
    std::set<std::pair<int, int>> m_unknownCats; // (slot, cat) pairs already logged
    bool m_missingBoosterLogged = false;
};
