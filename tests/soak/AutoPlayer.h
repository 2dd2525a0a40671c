#pragma once
// A headless automatic player for long runs of the shipped game. It boots the
// game from a private folder, taps through the title, then plays the merge
// board by the rules: closes screens that cover the board, opens cages and
// gift boxes and merges equal cats by pointer input, and buys the dearest cat
// on show in the cat shop when gold allows, through the shop's own screen. A gift box is tapped on the board, its
// dialog's buttons are awaited, every third gift tries the video upgrade (the
// stand-in advert service in turn plays, fails or has no video), and the
// back button is tapped. Between sessions it
// pauses the app (which saves), moves the clock on and restarts from the save
// in a fresh world, and now and then it visits the decoration mode and comes
// back. After every frame it checks the player's state and keeps
// the first broken rule. One player per test; it owns the clock while it lives.
#include <cstddef>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/math.h"
#include "tests/support/Gestures.h"

class CatProductLogic;
class CatCompoundManager;
class RewardBoxView;
namespace engine {
class GameObject;
}
namespace zorv {
class SimulatedAdService;
}

class AutoPlayer {
public:
    // The clock starts at start (a player who has just played the tutorial goes on from its end).
    explicit AutoPlayer(float step, engine::DateTime start = engine::DateTime::fromCivil(2026, 1, 1, 12, 0, 0));
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // Title scene, a tap, the board; false (with failure() set) when it did not appear.
    bool boot();
    // Plays for this many seconds of game time.
    void play(double seconds);
    // Sends the app to the background and back after `away` seconds of clock.
    void pauseApp(double away);
    // Switches to the decoration mode as its button does, lets the rooms run
    // for this many seconds of game time, and switches back to the board.
    bool visitRooms(double seconds);
    // Pause (saves), check the saved file parses, a fresh world `away` seconds
    // later, the title again and the board loaded from the save.
    bool restart(double away);

    const std::string& failure() const { return m_failure; }
    engine::ManualClock& clock() { return m_clock; }
    double gameSeconds() const { return m_gameSeconds; }
    int merges() const { return m_merges; }
    double lastMergeAt() const { return m_lastMergeAt; } // game seconds
    int cagesOpened() const { return m_cagesOpened; }
    int catsBought() const { return m_catsBought; }
    int screensClosed() const { return m_screensClosed; }
    int restarts() const { return m_restarts; }
    int highestCat() const { return m_highestCat; }
    int giftsOpened() const { return m_giftsOpened; }
    int upgradesTried() const { return m_upgradesTried; }
    int upgradesWon() const { return m_upgradesWon; }
    int roomVisits() const { return m_roomVisits; }
    int fishCaught() const { return m_fishCaught; }
    // The longest stretch of play without a merge, in game seconds (to now).
    double longestMergeGap() const;
    // Merges in each hour of game time, from the first.
    const std::vector<int>& mergesPerHour() const { return m_mergesPerHour; }
    double lowestGold() const { return m_lowestGold; }

private:
    void frames(int n);
    void tap(engine::Vec2 p);
    void drag(int from, int to);
    // One move: a cage, a merge or a purchase; false when there was none.
    bool move();
    bool openCage();
    bool openGift();
    bool catchFish();
    // The flying bonus while it crosses the screen, else null.
    static engine::GameObject* flyingBonus();
    // The gift dialog's upgrade with the next scripted advert outcome.
    void tryUpgrade(RewardBoxView& dialog, int slotId);
    // Taps the middle of a widget's rectangle, as a finger would.
    void tapWidget(engine::GameObject* widget);
    // Frames until pred holds, at most `seconds` of game time; false when it never did.
    bool waitFor(const std::function<bool()>& pred, double seconds);
    // The dialog's button a player presses, waiting a moment for a greyed one to light; null when none does.
    engine::GameObject* litDialogButton(engine::GameObject& dialog, const std::set<const engine::GameObject*>& skip);
    // Closes every screen above the gift dialog (level-up notices, message boxes).
    bool closeAboveGift();
    static RewardBoxView* giftDialog();
    static engine::GameObject* videoCloseButton();
    void watchVideo();
    bool mergePair();
    bool buyCat();
    // The cat shop's buy buttons a finger can reach now, top row first.
    static std::vector<engine::GameObject*> reachableBuyButtons(engine::GameObject& shop);
    bool closeScreens();
    void check();
    // The file at path parses whole; it replaces the live state.
    bool checkSavedFile(const std::string& path);
    void fail(const std::string& what);
    static CatProductLogic* board();
    static CatCompoundManager* manager();
    static engine::Vec2 screenOfSlot(int idx);

    engine::ManualClock m_clock;
    float m_step;
    std::string m_failure;
    std::size_t m_slotCount = 0;
    int m_roomVisits = 0;
    int m_fishCaught = 0;
    double m_gameSeconds = 0;
    int m_merges = 0;
    double m_lastMergeAt = 0;
    double m_longestMergeGap = 0;
    std::vector<int> m_mergesPerHour;
    bool m_triedTopPair = false;
    int m_giftsOpened = 0;
    int m_upgradesTried = 0;
    int m_upgradesWon = 0;
    std::shared_ptr<zorv::SimulatedAdService> m_ads;
    int m_cagesOpened = 0;
    int m_catsBought = 0;
    double m_lastShopVisit = -1e9; // game seconds
    int m_screensClosed = 0;
    int m_restarts = 0;
    int m_highestCat = 0;
    double m_lowestGold = 0;
    testsupport::Gestures m_hands; // the mouse; its frames are this player's
};
