#pragma once
// Base of the mode managers (merge board, decoration rooms): a plain object
// that owns its mode's panel, the scene objects of the board or the rooms.
// Made by GameManager::toGame through create<T>(), which runs the construction
// steps once the whole object exists, so that the most derived Init runs
// first and each class's own steps follow in base-to-derived order. Lives
// until the GameManager drops it; exitGame destroys the panel before that.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/gameobject.h"
#include "engine/object.h"

namespace zorv {
class DataBundle;
}

class BaseGameManager {
public:
    using OnGameLoaded = std::function<void(BaseGameManager&)>;
    using OnGameExit = std::function<void(BaseGameManager&)>;

    virtual ~BaseGameManager() = default;
    BaseGameManager(const BaseGameManager&) = delete;
    BaseGameManager& operator=(const BaseGameManager&) = delete;

    // Builds a manager of type T for the panel at gamePrefab; db is handed to
    // Init and the construction steps, never kept.
    template <class T, class... Args>
    static std::unique_ptr<T> create(const std::string& gamePrefab, zorv::DataBundle* db, Args&&... args) {
        std::unique_ptr<T> manager(new T(std::forward<Args>(args)...));
        static_cast<BaseGameManager*>(manager.get())->construct(gamePrefab, db);
        return manager;
    }

    OnGameLoaded m_gameLoadedCallback;
    OnGameExit m_gameExited;

    // Instantiates the panel template and keeps it in m_gamePanel.
    virtual void Init(const std::string& gamePrefab, zorv::DataBundle* db);
    // Frame time in seconds; called only while the game runs.
    virtual void Update(float dt);
    // Destroys the panel and reports the exit.
    virtual void exitGame();
    virtual void onAppPause(bool isPaused);

    // Runs the loaded callback, when set.
    void initFinished();

    engine::GameObject* gamePanel() const { return m_gamePanel.get(); }

protected:
    BaseGameManager() = default;

    // The constructor's steps. A subclass override calls its base first and
    // adds its own steps after, as a constructor body would.
    virtual void construct(const std::string& gamePrefab, zorv::DataBundle* db);

    engine::Handle<engine::GameObject> m_gamePanel;
};
