#pragma once
// The shop dialog (view 1007): diamond packs sold through the native host's
// payment call, and boosters bought with gold or diamonds and used from here.
// Opened without parameters by the shop buttons of both main screens. A pack
// is bought through the purchase service, which also grants it when the host
// answers, whether the shop is open or not; on opening, the shop has the
// service ask the store about the payments still waiting; while open, it
// listens to the service's "PauchesComplete" to redraw. While the store takes a payment
// its busy indicator is up and no pack can be bought again; a store that does
// not answer within kStoreAnswerSeconds no longer holds the shop: the player
// is told the diamonds come with the answer, which the service still pays.
// Every purchase or use rebuilds the page shown.
#include <map>
#include <string>

#include "data/config/RechargeData.h"
#include "engine/object.h"
#include "framework/bus/BroadcastConnection.h"
#include "framework/bus/DataBundle.h"
#include "framework/ui/BaseUI.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

class Prop;

class ShopView : public zorv::UI::BaseUI {
public:
    enum class page_type { type_none = -1, type_recharge = 0, type_prop = 1, type_max = 2 };

    static ShopView* show();

    void onStart() override;
    void onUpdate(float dt) override;
    void onDestroyed() override;

    void initPanel();
    void updatePanel(page_type type);
    void createRechargeList();
    void createPropList();
    void buyShopItem(const zorv::Common::RechargeData& rd);
    void handlePauchesComplete(const std::string& key, zorv::DataBundle* db);
    void playerDiamondEffect();
    void buyProp(int propId);
    void useProp(int propId);

    // The platforms that sell diamond packs: the phone and the editor.
    static bool sellsPacks();
    // The editor grants a pack at once, without the host.
    static bool grantsPacksAtOnce();

    // How long the shop waits for the store's answer to a payment.
    static constexpr float kStoreAnswerSeconds = 30;
    // A payment was handed to the store and neither answered nor given up on.
    bool waitingForStore() const { return m_waitingPack >= 0; }

    // "$" and the price in cents as dollars, shortest form: 99 -> "$0.99", 1000 -> "$10".
    static std::string priceText(int cents);

    engine::Handle<engine::GameObject> m_bg;
    engine::Handle<engine::GameObject> m_scroll;
    page_type m_curSelect = page_type::type_none;
    bool needUpdate = false;
    engine::Handle<engine::Text> m_updateText;
    float m_time = 0;
    engine::Handle<engine::GameObject> m_targetObj;
    int m_targetPack = -1; // the pack of m_targetObj

private:
    engine::GameObject* node(std::string_view path) const;
    void setPageLook(bool recharge);
    void showGrant(bool firstPurchaseDone);
    void fillPropCell(engine::GameObject* cell, const Prop& p);
    void startWaiting(int packId);
    void stopWaiting();
    void setPacksBuyable(bool buyable);
    bool m_counted = false; // told the purchase service it is open
    zorv::BroadcastConnection m_listening;
    int m_waitingPack = -1;   // the pack whose payment the store has not answered
    std::string m_waitingOrder; // that payment's order
    float m_waitSeconds = 0;  // how long it has been waiting
    bool m_showTop = false;
};
