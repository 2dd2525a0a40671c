#pragma once
// Where the game flow and the merge board reach screens and the decoration
// mode that are built elsewhere in the game target. Each slot is installed by
// the code that provides it (the decoration mode, the message box) at start-up
// and stays for the process; an empty slot is logged where it matters and the
// flow goes on without it (no decoration mode to switch to, no message shown).
#include <functional>
#include <memory>
#include <string>

class BaseGameManager;

namespace zorv {
class DataBundle;
}

class GameFlowSeams {
public:
    GameFlowSeams() = delete;

    // new DecorationManager(gamePrefab, db) through BaseGameManager::create.
    inline static std::function<std::unique_ptr<BaseGameManager>(const std::string& gamePrefab, zorv::DataBundle* db)>
        createDecorationManager;
    // DecorationManager::getOfflineLove(): credits the love of the time away
    // from the decoration mode and returns it.
    inline static std::function<double()> getOfflineLove;
    // DecorationManager::m_offlineTravelTime = seconds.
    inline static std::function<void(double seconds)> setOfflineTravelTime;
    // WaringView::showMsgByKey(key): the message box with a text key.
    inline static std::function<void(const std::string& key)> showMsgByKey;

    static void clear() {
        createDecorationManager = nullptr;
        getOfflineLove = nullptr;
        setOfflineTravelTime = nullptr;
        showMsgByKey = nullptr;
    }
};
