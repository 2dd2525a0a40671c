#pragma once
// The mode manager of the decoration rooms (Game_Mode_Decoration), built by
// GameManager::toGame through BaseGameManager::create like every mode
// manager. It owns the rooms' panel, advances love and the journey clocks
// every frame, and settles the time spent away from the mode: journeys
// first, then love, because both measure from
// PlayerData::m_decorationGameExitTime and the love settlement moves that
// moment to now. Lives from toGame to the exitGame of the next mode switch;
// its statics outlive it and the scene.
#include <string>

#include "game/flow/BaseGameManager.h"

class DecorationManager : public BaseGameManager {
public:
    // Love credited by the last settlement while the mode is live; -1: not
    // settled since the mode was left or resumed.
    inline static double m_offlineLove = -1;
    // Seconds away from the game (since the last pause, capped) that the next
    // journey catch-up adds once; set by the game manager's start.
    inline static double m_offlineTravelTime = 0;
    // The journeys were caught up once in this process; their clocks run only afterwards.
    inline static bool calcuTravelFinish = false;

    // Moves every running journey on by the time away, stopping each at its
    // first reached box that is not rolled, then saves.
    static void calcTravelPlaceData();
    // Credits the love of the time away (at most four hours; the decoration
    // boosters lose the whole span) and moves the settled moment to now. While
    // the mode is live and settled, returns that amount and credits nothing.
    static double getOfflineLove();

    // The game manager's start: the love settlement above, keeping for the
    // journeys the part of the span that the time away does not cover (the
    // merge mode played before the last pause), which setOfflineTravelTime adds.
    static double settleAtSceneStart();
    // m_offlineTravelTime = seconds away (capped) plus that kept part.
    static void setOfflineTravelTime(double seconds);

    ~DecorationManager() override;

    void Update(float dt) override;
    void exitGame() override;
    void onAppPause(bool isPaused) override;

protected:
    friend class BaseGameManager;
    DecorationManager() = default;
    void construct(const std::string& gamePrefab, zorv::DataBundle* db) override;

private:
    // The journeys' share of calcTravelPlaceData, without the save.
    static void catchUpJourneys();
    // Journeys, then love, then one save: a save while the mode is played
    // moves the settled moment, so it must not come between the two.
    static void settleTimeAway();

    // Journey seconds between the last leaving of the mode and the last pause,
    // settled for love at the scene start but not yet given to the journeys.
    inline static double s_playedBeforePause = 0;

    bool m_left = false; // exitGame ran
};

// Installs the decoration mode into the game flow's seams (building the
// manager, the love settlement at scene start, the time away for the
// journeys) and the story scene that a third piece in a room starts.
void installDecorationMode();
