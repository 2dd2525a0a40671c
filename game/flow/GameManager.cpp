/*
 * Builds the merge mode as soon as the object is created but leaves the loop in the init state;
 * startGame later settles the time away and sets the state to running, after which onUpdate
 * advances the mode managers. A mode switch exits the old manager, moves it out of its slot into
 * m_retired and fills the slot of the new mode. Pause events follow Global::m_currentGame, so that
 * value and the two slots have to change together.
 */
#include "game/flow/GameManager.h"

#include <algorithm>
#include <memory>

#include "data/player/PlayerData.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "framework/bus/DataBundle.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/uiParam.h"
#include "framework/ui/ui_view.h"
#include "game/board/CatCompoundManager.h"
#include "game/flow/GameFlowSeams.h"

using zorv::Game_Mode;
using zorv::Global;

// Constructor and destructor are defined here because the header only forward-declares the manager
// types, and unique_ptr needs the complete type to delete one.
GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::onCreate() {
    Singleton::onCreate();
    if (s_Instance() != this) return; // a second game manager has destroyed itself
    m_curState = zorv::GameState_init;
    toGame(zorv::Game_Mode_Compound, nullptr);
    if (auto* merge = static_cast<CatCompoundManager*>(m_catCompoundmanager.get())) m_offlineGold = merge->getOfflineGold();

    // The engine starts components in creation order, and the scene's screens
    // may have been created first. Running the start step in the input phase
    // of the first frame puts it ahead of every start hook of that frame.
    engine::Handle<GameManager> self(this);
    // The hook and onStart both lead to startGame; whichever comes first does the work. The handle
    // yields null once the manager is gone, so a late hook call does nothing.
    m_startHook = engine::Engine::addHook(engine::FramePhase::Input, [self] {
        if (GameManager* manager = self.get()) manager->startGame();
    });
}

void GameManager::onStart() { startGame(); }

void GameManager::startGame() {
    if (m_startHook) engine::Engine::removeHook(m_startHook);
    m_startHook = 0;
    if (m_gameStarted) return;
    m_gameStarted = true;

    // Before this tutorial step is completed nothing is settled: no love is credited, no dialog
    // opens, and the game goes straight to running.
    if (PlayerData::isTeachCompleted(zorv::Common::step_catCompound)) {
        m_offlineLove = GameFlowSeams::getOfflineLove ? GameFlowSeams::getOfflineLove() : 0;
        double away = PlayerData::m_quitTime.secondsAway();
        // Props are charged with the full absence, so this call must stay ahead of the clamp
        // below. With a cap of 7200 and 10000 seconds away, props get 10000 while the dialog and
        // the travel time get 7200.
        PlayerData::propOffLineUsedUpdate(static_cast<float>(away), zorv::Game_Mode_none);
        away = std::min(away, ICatCompoundManager::maxOfflineSeconds());
        if (m_offlineGold > 0 || m_offlineLove > 0) {
            auto param = std::make_shared<zorv::UI::uiParam>();
            param->PutIntValue("seconds", static_cast<int>(away));
            param->PutObjectValue("addgold", m_offlineGold);
            param->PutObjectValue("addlove", m_offlineLove);
            zorv::UI::UIManager::LoadDialg(zorv::ui_view_dialog_offlineGold, param);
        }
        if (GameFlowSeams::setOfflineTravelTime) GameFlowSeams::setOfflineTravelTime(away);
    }
    m_curState = zorv::GameState_runing;
}

void GameManager::onUpdate(float dt) {
    // Runs ahead of the state check, so managers left by a switch are freed even while the game is
    // paused.
    m_retired.clear();
    if (m_curState != zorv::GameState_runing) return;
    if (m_catCompoundmanager) m_catCompoundmanager->Update(dt);
    if (m_decorationManager) m_decorationManager->Update(dt);
    PlayerData::propUsedUpdate(dt);
}

// Leaving first empties the slot, so entering a mode that is already live exits its old manager
// before the new one is built. Without a decoration factory the slot stays empty, yet the mode
// still becomes current; onUpdate and onAppPause therefore test the pointers.
void GameManager::toGame(Game_Mode mode, zorv::DataBundle* db) {
    switch (mode) {
    case zorv::Game_Mode_Decoration:
        leave(m_decorationManager);
        if (GameFlowSeams::createDecorationManager)
            m_decorationManager = GameFlowSeams::createDecorationManager(DECORATION_PANEL, db);
        else
            engine::Log::error("the decoration mode is not part of this build");
        break;
    case zorv::Game_Mode_Compound:
        leave(m_catCompoundmanager);
        m_catCompoundmanager = BaseGameManager::create<CatCompoundManager>(COMPOUND_PANEL, db);
        break;
    default: break;
    }
    Global::m_currentGame = mode;
}

void GameManager::changeGame(Game_Mode mode, zorv::DataBundle* db) {
    // Read before toGame overwrites it, since it is recorded below as the previous mode.
    const Game_Mode left = Global::m_currentGame;
    if (left == zorv::Game_Mode_Compound)
        leave(m_catCompoundmanager);
    else if (left == zorv::Game_Mode_Decoration)
        leave(m_decorationManager);
    if (!db) db = zorv::DataBundle::getDefaultBundle();
    // A "preMode" already set by the caller is kept.
    if (!db->haskey("preMode")) db->setValue("preMode", left);
    toGame(mode, db);
    // The bundle goes back to the pool only after the new manager has been created with it; it
    // must not be used past this point.
    db->recovery();
}

void GameManager::onAppPause(bool isPaused) {
    engine::Log::info(std::string("GameManager.onAppPause:") + (isPaused ? "True" : "False"));
    // Settled on pause alone and ahead of the save at the end, which runs for pause and resume
    // alike.
    if (isPaused) PlayerData::m_quitTime.settleNow();
    if (Global::m_currentGame == zorv::Game_Mode_Compound && m_catCompoundmanager)
        m_catCompoundmanager->onAppPause(isPaused);
    else if (Global::m_currentGame == zorv::Game_Mode_Decoration && m_decorationManager)
        m_decorationManager->onAppPause(isPaused);
    PlayerData::saveToFile();
}

void GameManager::onDestroyed() {
    if (m_startHook) engine::Engine::removeHook(m_startHook);
    m_startHook = 0;
    // The scene is going: the managers are dropped without an exit, as when the process ends.
    m_catCompoundmanager.reset();
    m_decorationManager.reset();
    m_retired.clear();
    Singleton::onDestroyed();
}

void GameManager::retire(std::unique_ptr<BaseGameManager> manager) {
    if (manager) m_retired.push_back(std::move(manager));
}
