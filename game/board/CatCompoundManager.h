#pragma once
// The merge-mode manager that GameManager::toGame(Game_Mode_Compound) builds:
// on top of cage production, the rules that change the board when the player
// drops a cat (merge two equal cats into the next level, move, swap), the
// automatic merging of every equal pair, the direct placing of a bought cat,
// the settlement of the time spent away from the mode, and the idle hint that
// points at a ready feature after 15 seconds without a touch. Lives from
// toGame to the exitGame of the next mode switch.
#include <array>
#include <string>

#include "game/board/ICatCompoundManager.h"

class CatCompoundManager : public ICatCompoundManager {
public:
    static constexpr float IDLE_HINT_SECONDS = 15;
    static constexpr float HAND_SHOWN_SECONDS = 30;

    // A guiding hand of the idle hint is shown (set by the main screen).
    inline static bool handExist = false;

    double m_offlineGold = -1; // gold of the last settlement; -1: not settled for this manager
    float m_idleTime = 0;
    float m_hideTime = 0;
    // The main screen's buttons the idle hint can point at, by candidate index.
    std::array<std::string, 4> m_objNames{"btn_wheel1", "btn_ads_diamond", "btn_chou", "btn_ads"};

    // Settles the time away from the mode (gold and cages credited, boosters
    // consumed) once per manager; later calls return the amount.
    double getOfflineGold();

    void Update(float dt) override;
    void exitGame() override;
    void onAppPause(bool isPaused) override;

    // A dragged cat (curItem) dropped on a slot with the same opened cat.
    void CheckCompound(PlayerCatRack* curItem, PlayerCatRack* tarItem) override;
    // Any other drop: moves or swaps when both slots are unlocked.
    void changeData(PlayerCatRack* curItem, PlayerCatRack* tarItem) override;
    // Merges every equal pair of opened cats, cascading up; one redraw.
    void AutoCompound() override;
    // The first empty slot gets the cat (closed in a cage when withcage); false
    // when the board is full or the cat is unknown. The caller redraws ("Flush_CatRack").
    bool AddCatToRack(int catId, bool withcage);

    void resetTime() { m_idleTime = 0; }
    // The idle hint and its timeout; per frame while the game runs.
    void calcuIdle(float dt);
    void calcuHideHand(float dt);

protected:
    friend class BaseGameManager;
    CatCompoundManager() = default;
    void construct(const std::string& gamePrefab, zorv::DataBundle* db) override;

private:
    // The id of the highest cat kind (the last cat record's), or -1 (logged) without one.
    static int lastCatId();
    bool touchedThisFrame() const;
};
