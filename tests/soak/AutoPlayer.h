#pragma once
// A headless automatic player for long runs of the shipped game. It boots the
// game from a private folder, taps through the title, then plays the merge
// board by the rules: closes screens that cover the board, opens cages and
// merges equal cats by pointer input, and buys the dearest cat the shop sells
// when gold allows. Between sessions it
// pauses the app (which saves), moves the clock on and restarts from the save
// in a fresh world. After every frame it checks the player's state and keeps
// the first broken rule. One player per test; it owns the clock while it lives.
#include <cstddef>
#include <string>

#include "engine/clock.h"
#include "engine/math.h"

class CatProductLogic;
class CatCompoundManager;

class AutoPlayer {
public:
    explicit AutoPlayer(float step) : m_step(step) {}

    // Title scene, a tap, the board; false (with failure() set) when it did not appear.
    bool boot();
    // Plays for this many seconds of game time.
    void play(double seconds);
    // Sends the app to the background and back after `away` seconds of clock.
    void pauseApp(double away);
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
    double lowestGold() const { return m_lowestGold; }

private:
    void frames(int n);
    void tap(engine::Vec2 p);
    void drag(int from, int to);
    // One move: a cage, a merge or a purchase; false when there was none.
    bool move();
    bool openCage();
    bool mergePair();
    bool buyCat();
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
    double m_gameSeconds = 0;
    int m_merges = 0;
    double m_lastMergeAt = 0;
    int m_cagesOpened = 0;
    int m_catsBought = 0;
    int m_screensClosed = 0;
    int m_restarts = 0;
    int m_highestCat = 0;
    double m_lowestGold = 0;
};
