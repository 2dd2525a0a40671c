#pragma once
// Where the game flow and the merge board reach what the libraries above them
// build: the decoration mode, the message box, the purchase service. Each slot
// is installed by the composition root at start-up and stays for the process;
// an empty slot is logged where it matters and the flow goes on without it (no
// decoration mode to switch to, no message shown, no purchase settled).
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
    // PurchaseService::start(): once the save is loaded, the store is asked about waiting payments.
    inline static std::function<void()> startPurchases;
    // PurchaseService::onHostReply(shopId, code, orderId): the host's answer to a purchase,
    // which the main camera receives.
    inline static std::function<void(int shopId, int code, const std::string& orderId)> purchaseReply;

    static void clear() {
        createDecorationManager = nullptr;
        getOfflineLove = nullptr;
        setOfflineTravelTime = nullptr;
        showMsgByKey = nullptr;
        startPurchases = nullptr;
        purchaseReply = nullptr;
    }
};
