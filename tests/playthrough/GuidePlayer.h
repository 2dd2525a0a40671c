#pragma once
// A new player for whole-game runs: it starts the shipped game as the
// executable does (the real start-up, the title) from an empty private folder
// and plays by what is on the screen. It reads the scene to see what is drawn
// and where (a story, a guide's hole, a dialog's buttons, the cats on the
// board) and acts only through touches and drags at those places: the hole
// a guide shows, the buttons of the screen on top that a tap reaches, the
// cages and equal cats of the board, the flying bonus, the close button of a
// stand-in video. The device clock follows its frames.
//
// A seed varies its timing: how long it looks before it taps, a tap in the
// very frame a guide shows, dialogs closed at once, two fingers dragging at
// the same time, a restart of the game at a random moment. When nothing it
// may tap moves the game on for a game minute it stops, with a screenshot
// and the step it was on.
#include <cstdint>
#include <deque>
#include <map>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/datetime.h"
#include "engine/math.h"
#include "tests/support/Gestures.h"

namespace app {
class HeadlessClock;
}
namespace engine {
class GameObject;
class MemoryTarget;
class SceneRenderer;
} // namespace engine
namespace zorv::UI {
class GuidView;
}

// How one seed's player differs from another's.
struct PlayerTiming {
    unsigned seed = 1;
    int lookFrames = 12;      // frames it waits after a move before the next
    bool tapAtOnce = false;   // taps a guide's target in the first frame the guide shows
    bool quickClose = false;  // taps a dialog's button in the first frame it shows
    bool twoDrags = false;    // merges with two fingers dragging at once
    double restartAt = -1;    // game seconds of one restart of the game (negative: none)
    bool chinese = false;     // the device's language
};
PlayerTiming timingForSeed(unsigned seed);

// The button of a dialog a player presses to take what it gives and go on
// (open, take, confirm, else close), the first of them that shows and works;
// skip: buttons already tried. Null when it has none.
engine::GameObject* dialogButton(engine::GameObject& dialog, const std::set<const engine::GameObject*>& skip = {});

class GuidePlayer {
public:
    // dataDir: the private folder (empty at a new game); shotDir: where the
    // step screenshots go (empty: only the one of a stuck run, into the temp folder).
    GuidePlayer(std::filesystem::path dataDir, PlayerTiming timing, std::filesystem::path shotDir);
    ~GuidePlayer();
    GuidePlayer(const GuidePlayer&) = delete;
    GuidePlayer& operator=(const GuidePlayer&) = delete;

    // The start-up and the title, as the executable runs them; false when no board came.
    bool start();
    // Called after every frame the player plays (an explorer keeps its record there).
    void setWatcher(std::function<void()> watcher) { m_watcher = std::move(watcher); }
    // Told of every move as it is made, in words ("tap btn_shop").
    void setMoveListener(std::function<void(const std::string&)> listener) { m_moveListener = std::move(listener); }
    // Told at each restart once the app has closed, before the next start: the
    // folder holds what the closed app left (its save and its preferences).
    void setClosedListener(std::function<void()> listener) { m_closedListener = std::move(listener); }
    // Plays until every tutorial step is done, at most maxSeconds of game
    // time; false (failure() set) when stuck or out of time.
    bool playTutorial(double maxSeconds);
    // Plays on until a flying bonus has been caught and its dialog taken, at
    // most maxSeconds more; false (failure() set) when none came or it stuck.
    bool catchFlyingBonus(double maxSeconds);

    int stepsDone() const;            // tutorial steps completed
    static bool tutorialDone();
    double gameSeconds() const;       // of the frames played
    const std::string& failure() const { return m_failure; }
    const std::vector<int>& stepOrder() const { return m_stepOrder; }
    int restarts() const { return m_restarts; }
    int merges() const { return m_merges; }
    int taps() const { return m_taps; }
    int fishTaps() const { return m_fishTaps; } // taps on the flying bonus
    int videosClosed() const { return m_videosClosed; } // stand-in adverts ended by their close button
    const std::vector<std::string>& shots() const { return m_shots; }
    // The screen's state in a line: the step, the screens open, the guide.
    std::string describe() const;

    // The device clock now.
    engine::DateTime clockNow() const;
    // What a new process of the game starts with, for a start after a world
    // was emptied in this one (the game's per-process flags, the date request,
    // the advert service and its video); a new player starts from it too.
    static void freshProcess();

    // Called at the first settled look at each guide, before the player
    // follows it, with the name of that guide's screenshot ("03_step2_btn_shop").
    void onGuide(std::function<void(const std::string&)> look) { m_onGuide = std::move(look); }

    // One move as a player makes it on whatever shows; false when there was
    // nothing to do (the caller lets time pass).
    bool move();
    void frames(int n);
    // The app closed (it saves) and started again from its folder, awaySeconds
    // of device clock later (a player back the next morning).
    bool restart(double awaySeconds = 0);

    // What is drawn: the guide showing, if any.
    static zorv::UI::GuidView* visibleGuide();
    // The stand-in advert's close button once its countdown has run, if it shows.
    static engine::GameObject* videoClose();
    // A tap at the centre of o, noted among the last moves.
    void tapObject(const engine::GameObject& o);
    // Keeps the last moves for the report of a stuck run.
    void note(const std::string& what, engine::Vec2 at);
    const std::deque<std::string>& lastMoves() const { return m_lastMoves; }
    // What tells a move from none: the tutorial, the screens, stories' and journeys' texts, the board.
    std::string progressKey() const;
    // Fails the run: why, the screen's state, a screenshot and the last moves.
    void stuck(const std::string& why);
    // A screenshot named seedN_name in the shot folder (else the temp folder); its path.
    std::string takeShot(const std::string& name);

private:
    static bool guideSettled(const zorv::UI::GuidView& guide);
    static engine::Vec2 holeCentre(const zorv::UI::GuidView& guide);
    static engine::Vec2 slotPoint(int idx);
    static bool onScreen(engine::Vec2 p);

    // Touches, counted, through the hands below.
    void tap(engine::Vec2 p);

    // Moves.
    bool closeVideo();
    bool tapStory();
    bool followGuide(zorv::UI::GuidView& guide);
    bool mergeAsTheGuideShows(zorv::UI::GuidView& guide);
    bool closeDialog();
    bool playBoard();
    bool tapFish();
    bool openCage();
    bool mergeAny();
    bool tapCageButton();
    // In the rooms: buys the pieces on offer that the love pays for, goes back after a while.
    bool playRooms();
    // On the travel screen: sends a cat on a journey, opens what it brings back, leaves after a while.
    bool playTravel();
    // On the board with no guide for a while: to the rooms by the mode button.
    bool visitRooms();

    // Plays until done, at most to game second maxSeconds; stuck when nothing moves for a game minute.
    bool playUntil(const std::function<bool()>& done, const std::string& what, double maxSeconds);
    void shotOfGuide(const zorv::UI::GuidView& guide);
    void boot();

    std::filesystem::path m_dataDir, m_shotDir;
    std::function<void(const std::string&)> m_onGuide;
    PlayerTiming m_timing;
    std::uint64_t m_frames = 0;
    std::unique_ptr<app::HeadlessClock> m_clock;
    std::unique_ptr<engine::MemoryTarget> m_target;
    std::unique_ptr<engine::SceneRenderer> m_renderer;
    std::string m_failure;
    std::vector<int> m_stepOrder;
    std::uint32_t m_stepsSeen = 0;
    std::set<std::string> m_guidesShot;
    std::vector<std::string> m_shots;
    const zorv::UI::GuidView* m_guideSeen = nullptr; // the guide of the last look, for a first-frame tap
    std::uint64_t m_viewSeenAt = 0;
    std::uint64_t m_guideGoneAt = 0;
    engine::GameObject* m_viewSeen = nullptr; // the screen on top at the last look, and its kind
    int m_viewSeenType = -1;
    // On the dialog on top: taps that counted as tries, the frame of the last.
    std::map<const engine::GameObject*, std::pair<int, std::uint64_t>> m_buttonTries;

    int m_restarts = 0;
    bool m_restarted = false;
    int m_merges = 0;
    int m_taps = 0;
    int m_fishTaps = 0;
    int m_fishDialogs = 0; // flying-bonus dialogs that opened
    int m_videosClosed = 0;
    int m_shotCount = 0;
    std::deque<std::string> m_lastMoves;
    std::map<int, std::pair<int, double>> m_cageTries; // a slot's taps that left it closed, since when
    std::map<const engine::GameObject*, double> m_piecesTried; // a piece's buy button, when last tapped
    double m_guideLastSeen = 0, m_roomsSince = 0, m_roomsLeft = 0, m_travelLeft = 0, m_travelEntered = 0;
    bool m_wasInRooms = false;
    bool m_stayOnBoard = false; // the tutorial is over: the board only
    std::function<void()> m_watcher;
    std::function<void(const std::string&)> m_moveListener;
    std::function<void()> m_closedListener;
    testsupport::Gestures m_hands; // a finger; its frames are this player's
};
