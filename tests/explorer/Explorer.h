#pragma once
// A player who explores the whole game by what is drawn: the new player of the
// play-through plays the tutorial, then the explorer keeps playing, taps the
// things on screen it has not tried yet (or whose last tap showed something
// new), and leaves the rest to the new player's moves: the board, the rooms,
// the travellers, a dialog's take or close buttons. Every session or so the
// app is closed and started again with the clock moved on, as a player who
// comes back the next morning. It never sets state, never calls the game to
// open a screen and never edits a save; it reads the scene to see what is
// drawn and keeps a coverage record of what it reached, when and how.
//
// A stuck detector fails the run when nothing a tap reaches leads on from a
// screen for a game minute: with a screenshot, the screen stack and the last taps.
// So does a dialog on top that lets a tap through to a screen below it.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Coverage.h"
#include "GuidePlayer.h"

struct ExploreOptions {
    unsigned seed = 1;
    double gameHours = 2;       // of play after the tutorial
    double sessionMinutes = 40; // of play between restarts
    std::filesystem::path shotDir; // the stuck screenshot (empty: the temp folder)
    std::filesystem::path saveDir; // a copy of the save and preferences at each restart (empty: none)
};

class Explorer {
public:
    Explorer(std::filesystem::path dataDir, ExploreOptions options);
    ~Explorer();
    Explorer(const Explorer&) = delete;
    Explorer& operator=(const Explorer&) = delete;

    // The tutorial, then exploration for the hours asked; false (failure() set) when it stuck.
    bool run();

    const Coverage& coverage() const { return m_coverage; }
    const std::string& failure() const { return m_player->failure(); }
    double gameSeconds() const { return m_player->gameSeconds(); }
    double tutorialSeconds() const { return m_tutorialSeconds; }
    int restarts() const { return m_restarts; }
    int explorations() const { return m_explorations; } // taps on things not tried before
    const std::vector<std::string>& saves() const { return m_saves; }

private:
    // Records what is drawn now (each few frames).
    void observe();
    void reach(CoverageKind kind, const std::string& key);
    // A tap on something not yet tried (newOnly: nothing else); false when there is none worth it now.
    bool explore(bool newOnly = false);
    // The state of the screen on top that tells its buttons' effects apart (the handbook's tab, the shop's page).
    std::string contextOf(int viewType) const;
    // Fails the run when nothing has led on for a game minute.
    void checkStuck();
    std::string stuckKey() const;
    void restart(double awaySeconds);
    // Copies the save and the preference file the closed app left into the save folder.
    void keepClosedApp();

    struct Tried {
        int taps = 0;
        double lastAt = -1e9;
        bool fruitful = false; // the last tap showed something new
    };

    ExploreOptions m_options;
    std::unique_ptr<GuidePlayer> m_player;
    Coverage m_coverage;
    std::map<std::string, Tried> m_tried;
    std::vector<std::string> m_trail;
    std::string m_followUp; // the widget whose last tap showed something new // the moves since the player was last on a main screen alone
    std::vector<std::string> m_saves;
    double m_tutorialSeconds = 0;
    double m_lastExploreAt = -1e9;
    double m_quietUntil = 0;
    const engine::GameObject* m_topSeen = nullptr; // the screen on top, since when
    double m_topSince = 0;
    double m_panelSince = 0; // a panel over the top screen, since when
    std::string m_stuckKey;
    double m_stuckSince = 0;
    int m_framesSinceLook = 0;
    int m_restarts = 0;
    int m_explorations = 0;
};
