#pragma once
// The main screen of the decoration mode (view 1005): one of the five rooms
// with its pieces, seats and buy buttons, the top bar (level, love,
// diamonds), the bottom bar, and the panels that open over the dimming mask
// (room switcher, buy panel, skin banner and panel, cat list). It runs the
// daily love advert, the floating love figures of the seats and the
// buttons' attention animations.
//
// Life cycle: created by UIManager::loadView(1005) right after the game
// manager builds the decoration mode; onStart looks the nodes up, wires the
// buttons and adds the bus listeners ("Flush_Love", "excute_teach",
// "adven_box", "flush_room"); the next loadView (back to the board)
// destroys it and the listeners leave with it. It owns six panels,
// each with its own state, that hear from the screen only what it passes
// them: the room drawing (DecorationRoom), the buy panel and its purchase
// (DecorationBuyPanel, through decorationactions::buyFurniture), the cat list
// (DecorationCatList), the skin panel (DecorationSkinPanel), the tutorial
// steps (DecorationTeach) and the attention animations (DecorationAttention).
// The named methods below stay on the screen, where other code and the tests
// call them, and pass on to their panel; the buy panel's open and close
// animations are the screen's.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/config/ConfigTypes.h"
#include "engine/math.h"
#include "engine/object.h"
#include "framework/bus/BroadcastConnection.h"
#include "engine/task.h"
#include "decoration/DecorationAttention.h"
#include "decoration/DecorationBuyPanel.h"
#include "decoration/DecorationCatList.h"
#include "decoration/DecorationRoom.h"
#include "decoration/DecorationSkinPanel.h"
#include "decoration/DecorationTeach.h"
#include "framework/ui/BaseUI.h"

namespace engine {
class Button;
class GameObject;
class Transform;
} // namespace engine
namespace zorv {
class DataBundle;
}
namespace zorv::Common {
class DecorationData;
}
class PlayerDecoration;

class DecorationMainView : public zorv::UI::BaseUI {
public:
    enum Panel_Anim { type_none = -1, type_scale = 0, type_rTol = 1, type_max = 2 };

    static constexpr int SKIN_NUM = DecorationSkinPanel::SKIN_NUM;
    static constexpr int PAGE_CAT_NUM = DecorationCatList::PAGE_CAT_NUM;
    // Love the advert grants.
    static constexpr int LOVE_ADS_REWARD = 500;

    engine::Handle<engine::GameObject> m_bg;
    engine::Handle<engine::GameObject> m_roomBg;
    engine::Handle<engine::GameObject> m_roomParent;
    engine::Handle<engine::GameObject> m_maskPanel;
    engine::Handle<engine::GameObject> m_topPanel;
    engine::Handle<engine::GameObject> m_bottomPanel;
    engine::Handle<engine::Button> m_changeRoomBtn;
    engine::Handle<engine::Button> m_changeFurnitureBtn;
    engine::Handle<engine::Button> m_travelBtn;
    engine::Handle<engine::Button> m_handbookBtn;
    engine::Handle<engine::Button> m_changeFuncBtn;
    engine::Handle<engine::Button> m_drawLuckyBtn;
    engine::Handle<engine::GameObject> m_changeRoomPanel;
    engine::Handle<engine::GameObject> m_buyPanel;
    // The room shown; the panels read it.
    zorv::room_type m_curSelectType = zorv::room_type::type_livingRoom;
    engine::Vec3 m_curAnimPos{0, 0, 0};

    void onStart() override;
    void onDestroyed() override;

    // ---- The screen (DecorationMainView.cpp) ----
    void openRoom(zorv::room_type type);
    void updateTopPanel();
    void openPanelAnim(engine::GameObject* panel, engine::GameObject* from, Panel_Anim type);
    void closePanelAnim(engine::GameObject* panel, Panel_Anim type);
    void updateChangeRoomPanel();
    bool canOpenCatListPanel() const;
    void refreshExchangeBtn();
    void keyExchangeShop();
    void handleLoveUpdate(const std::string& key, zorv::DataBundle* bundle);
    void handleBox(const std::string& key = {}, zorv::DataBundle* bundle = nullptr);
    void keyLoveAds();
    void loveAdsCallback(bool issuccess, const std::string& paltom);
    void showAddLove();
    void keyTravel();
    void keyChangeFurniture();

    // ---- Attention animations (DecorationAttention) ----
    void startAllBtnAnim() { m_attention.startAll(m_topPanel.get(), m_bottomPanel.get()); }
    static engine::Task delayTopLightAnim(float time, engine::Handle<engine::GameObject> bar);
    void showBtnAnim1(engine::GameObject* btn) { m_attention.btnAnimCycle(1, btn); }
    void showBtnAnim2(engine::GameObject* btn) { m_attention.btnAnimCycle(2, btn); }
    void showBtnAnim3(engine::GameObject* btn) { m_attention.btnAnimCycle(3, btn); }

    // ---- The room (DecorationRoom) ----
    void updateRoom(const std::string& key = {}, zorv::DataBundle* bundle = nullptr);
    void setFurnitureView(engine::GameObject* piece, const PlayerDecoration& pd) { m_room.setFurnitureView(piece, pd); }
    void hideAllPutCatBtn() { m_room.hideAllPutCatBtn(); }
    engine::GameObject* createCatUiPre(int catIdx) { return DecorationRoom::createCatUiPre(catIdx); }
    static bool isBuyable(const zorv::Common::DecorationData& row, const std::vector<PlayerDecoration>& owned) {
        return DecorationRoom::isBuyable(row, owned);
    }

    // ---- The buy panel (DecorationBuyPanel) ----
    void updateBuyPanel(int furId) { m_buy.update(furId); }
    // The buy panel's "btn_buy" for piece furId.
    void buyFurniture(int furId) { m_buy.buy(furId); }

    // ---- Skin panel (DecorationSkinPanel) ----
    void updateChangeSkinPanel(int furId, engine::GameObject* piece) { m_skins.updateChangeSkinPanel(furId, piece); }

    // ---- Cat list (DecorationCatList) ----
    void initCatListPanel(int furId) { m_catList.initCatListPanel(furId); }
    void updateCatListTopPanel(int furId) { m_catList.updateCatListTopPanel(furId); }
    void updateCatListSelectPanel(int furId, int curPage) { m_catList.updateCatListSelectPanel(furId, curPage); }
    void chooseCat(int furId, int catId, int pos) { m_catList.chooseCat(furId, catId, pos); }

    // ---- Tutorial steps (DecorationTeach) ----
    void initTeachDic();
    void excuteTeach(const std::string& key, zorv::DataBundle* bundle);
    void executeTeach() { m_teach.executeTeach(); }

    // The panels, for the tests that look at their state.
    DecorationCatList& catList() { return m_catList; }
    DecorationSkinPanel& skins() { return m_skins; }
    DecorationTeach& teach() { return m_teach; }
    DecorationAttention& attention() { return m_attention; }

    // A node below the view root by path; null when missing.
    engine::GameObject* node(std::string_view path) const;

private:
    void wireButtons();
    void startCurtain();
    DecorationRoom::Actions roomActions();
    DecorationBuyPanel::Actions buyActions();

    engine::Handle<engine::GameObject> m_viewRoot;
    std::vector<zorv::BroadcastConnection> m_listening;
    DecorationRoom m_room{*this, m_roomBg, m_curSelectType, roomActions()};
    DecorationBuyPanel m_buy{*this, m_buyPanel, m_curSelectType, buyActions()};
    DecorationCatList m_catList{*this, m_curSelectType, [this] { executeTeach(); }};
    DecorationSkinPanel m_skins{*this, m_curSelectType};
    DecorationTeach m_teach{*this};
    DecorationAttention m_attention{*this};
};

// The love advert's reward, paid whether or not the screen is still open
// when the video reports back (a video can end after the screen closed).
void payLoveAdvert(bool issuccess);
