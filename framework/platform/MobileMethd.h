#pragma once
// The game's calls to the native host, each one static method of the host
// activity called by name with its arguments in a fixed order, and the way
// back: the host's named messages, checked and delivered to the scene object
// that handles them (the main camera). Stateless apart from the installed host;
// on the desktop and in tests that is the SimulatedHost.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/platform/NativeHost.h"

namespace zorv {
class SimulatedHost;
}

namespace zorv::Common {

class MobileMethd {
public:
    MobileMethd() = delete;

    // The host method that tells it the game is up.
    static constexpr const char* kGameLaunchedMethod = "gameLaunched";

    static void GameLauched();
    static void onEvent(const std::string& key, const std::string& param);
    static void onPurchase(const std::string& items, int num, float price);
    static void onUse(const std::string& items, int num);
    static void onTdReward(const std::string& describ, int num);
    static void showMobileToast(const std::string& str);
    // orderId, the game's own id of this payment, goes to "pay" as a sixth
    // argument; the store names it in its answer.
    static void Pauches(int idx, const std::string& sku, const std::string& name, float price, int rewardgold,
                        const std::string& orderId = {});
    // Tells the host that the purchase of offer idx and orderId (empty for an
    // answer that named no order) is credited and saved, so its store need
    // not deliver it again ("consumePurchase").
    static void PauchesConsumed(int idx, const std::string& orderId = {});
    // Asks the store what became of one order of offer idx, as a phone
    // store's query of purchases ("queryPurchase"); an empty orderId asks of a
    // purchase made without one. kOrderPaid: paid and not yet credited;
    // kOrderPaying: the store is still taking it; anything else: refused,
    // unknown or credited already.
    static constexpr int kOrderPaid = 1;
    static constexpr int kOrderPaying = 2;
    static int queryPurchase(int idx, const std::string& orderId);
    static void Rate();
    static void toWeb(const std::string& url);
    static void showProgress();
    static void DisProgress();
    // Bridge operations that nothing in the game calls.
    static void EventLevel(int level);
    static void onMissionBegin(const std::string& levelid);
    static void onMissionSuccess(const std::string& level);
    static void onMissionFaild(const std::string& level, const std::string& type);
    static bool isAdsReady(const std::string& platom);
    static void showVideoAsd(const std::string& platom);
    static void showExitGameDialog();
    static void moreGame();
    static void toGooglePlay(const std::string& pkg);
    static bool isInstallGame(const std::string& package);
    static void shareFaceBook() {}

    // The installed host; a SimulatedHost until another is set (null puts one back).
    static void setHost(std::shared_ptr<NativeHost> host);
    static NativeHost& host();
    // The installed host when it is the simulated one, else null.
    static SimulatedHost* simulatedHost();

    // The host's messages: "PauchesComplete" with "<shop id>,<result code>"
    // or "<shop id>,<result code>,<order id>", and "shareSuccess". Anything
    // else, or a purchase text of another form, is logged and dropped: it
    // never reaches the game. Delivered as a named message to the receiver object.
    static void receiveHostMessage(std::string_view name, std::string_view argument);
    static void setMessageReceiver(std::string objectName) { s_receiverName = std::move(objectName); }
    static const std::string& messageReceiver() { return s_receiverName; }

    struct PurchaseResult {
        int shopId;
        int code;
        std::string orderId; // empty: a host that names no order
        bool success() const { return code == 1; }
    };
    // Two decimal integers joined by ",", then optionally "," and an order id
    // of 1 to kMaxOrderIdLength letters, digits, '-', '_', '.' or ':'; nothing else.
    static constexpr std::size_t kMaxOrderIdLength = 64;
    static std::optional<PurchaseResult> parsePurchaseResult(std::string_view text);
    static bool isOrderId(std::string_view text);

private:
    inline static std::string s_receiverName = "Main Camera";
};

} // namespace zorv::Common
