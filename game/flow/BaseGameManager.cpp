/*
 * Gives the mode managers their default life: construct makes the panel and reports it loaded,
 * exitGame destroys it and reports the exit.
 */
#include "game/flow/BaseGameManager.h"

#include "engine/log.h"
#include "engine/resources.h"

void BaseGameManager::construct(const std::string& gamePrefab, zorv::DataBundle* db) {
    Init(gamePrefab, db);
    // Runs inside create(), before the caller has the manager, so a callback assigned afterwards
    // misses this report.
    initFinished();
}

void BaseGameManager::Init(const std::string& gamePrefab, zorv::DataBundle* /*db*/) {
    engine::GameObject* panel = engine::Resources::instantiate(gamePrefab);
    // Construction goes on after a failure, with gamePanel() returning null.
    if (!panel) engine::Log::error("mode panel '" + gamePrefab + "' could not be created");
    m_gamePanel = engine::Handle<engine::GameObject>(panel);
}

void BaseGameManager::Update(float /*dt*/) {}

void BaseGameManager::exitGame() {
    if (engine::GameObject* panel = m_gamePanel.get()) engine::GameObject::destroy(panel);
    if (m_gameExited) m_gameExited(*this);
    m_gamePanel.reset();
}

void BaseGameManager::onAppPause(bool /*isPaused*/) {}

void BaseGameManager::initFinished() {
    if (m_gameLoadedCallback) m_gameLoadedCallback(*this);
}
