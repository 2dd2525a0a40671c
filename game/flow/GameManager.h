#pragma once
// The game scene's one scripted object that owns the mode being played (merge
// board or decoration rooms) and runs the game loop: it builds the merge mode
// when the scene is created, settles the time spent away when the scene
// starts, advances the live mode manager every frame while the game runs,
// forwards pause and resume to it and saves on both. Lives with the scene
// "Game"; the mode managers it holds live until a mode switch drops them.
//
// Its start step runs before any other component of the scene starts, so the
// main screen's start hook always sees a running game (and may pause it for
// a new player's opening story): see onCreate.
#include <memory>
#include <utility>
#include <vector>

#include "data/config/Global.h"
#include "framework/common/Singleton.h"
#include "game/flow/GameState.h"

class BaseGameManager;
class ICatCompoundManager;

namespace zorv {
class DataBundle;
}

class GameManager : public zorv::Singleton<GameManager> {
public:
    static constexpr const char* COMPOUND_PANEL = "Prefab/GamePanel/CatCompound_panel";
    static constexpr const char* DECORATION_PANEL = "Prefab/GamePanel/Decoration_panel";

    GameManager();
    ~GameManager() override;

    zorv::GameState m_curState = zorv::GameState_none;

    ICatCompoundManager* CatCompoundmanager() const { return m_catCompoundmanager.get(); }
    BaseGameManager* DecorationManager() const { return m_decorationManager.get(); }
    double OfflineGold() const { return m_offlineGold; }
    double OfflineLove() const { return m_offlineLove; }

    // Builds the manager of mode (nothing for another value) and makes it the current mode.
    void toGame(zorv::Game_Mode mode, zorv::DataBundle* db);
    // Leaves the current mode and builds mode; the caller opens its main screen.
    // db (or a pooled bundle when null) records "preMode" and goes back to the pool.
    void changeGame(zorv::Game_Mode mode, zorv::DataBundle* db);
    void pauseGame() { m_curState = zorv::GameState_pause; }
    void resumeGame() { m_curState = zorv::GameState_runing; }

    void onCreate() override;
    void onStart() override;
    void onUpdate(float dt) override;
    void onAppPause(bool isPaused) override;
    void onDestroyed() override;

private:
    // The scene-start step: time away settled, off-line dialog, state running. Runs once.
    void startGame();
    // A manager left by a mode switch is freed at the next frame, not under its own call.
    void retire(std::unique_ptr<BaseGameManager> manager);
    template <class M>
    void leave(std::unique_ptr<M>& manager) {
        if (!manager) return;
        manager->exitGame();
        retire(std::move(manager));
    }

    std::unique_ptr<ICatCompoundManager> m_catCompoundmanager;
    std::unique_ptr<BaseGameManager> m_decorationManager;
    std::vector<std::unique_ptr<BaseGameManager>> m_retired;
    double m_offlineGold = 0;
    double m_offlineLove = 0;
    bool m_gameStarted = false;
    int m_startHook = 0;
};
