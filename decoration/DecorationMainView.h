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
// destroys it and onDestroyed removes the listeners. The room drawing and
// the purchase live in RoomView.cpp; the skin panel, the cat list and the
// tutorial steps in their own files.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/config/ConfigTypes.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/task.h"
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

    static constexpr int SKIN_NUM = 4;
    static constexpr int PAGE_CAT_NUM = 9;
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
    engine::Handle<engine::GameObject> m_changeSkinPanel;
    engine::Handle<engine::GameObject> m_changeSkinTipsPanel;
    engine::Handle<engine::GameObject> m_skinFromTipPanel;
    engine::Handle<engine::GameObject> m_catListPanel;
    engine::Handle<engine::GameObject> m_buyPanel;
    engine::Handle<engine::GameObject> m_content;
    engine::Handle<engine::GameObject> m_selectPanel;
    zorv::room_type m_curSelectType = zorv::room_type::type_livingRoom;
    engine::Handle<engine::GameObject> mTeachPanel;
    engine::Handle<engine::GameObject> m_teachTargetObj;
    int m_animNum = 0;
    engine::Vec3 m_curAnimPos{0, 0, 0};
    std::map<zorv::Common::teach_Idx, std::vector<engine::Handle<engine::GameObject>>> teachIdxDic;
    int m_teachStep = -1;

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

    // ---- Attention animations (DecorationMainViewAttention.cpp) ----
    void startAllBtnAnim();
    engine::Task delayTopLightAnim(float time, engine::Handle<engine::GameObject> bar);
    void showBtnAnim1(engine::GameObject* btn);
    void showBtnAnim2(engine::GameObject* btn);
    void showBtnAnim3(engine::GameObject* btn);

    // ---- The room and the purchase (RoomView.cpp) ----
    void updateRoom(const std::string& key = {}, zorv::DataBundle* bundle = nullptr);
    void setFurnitureView(engine::GameObject* piece, const PlayerDecoration& pd);
    void hideAllPutCatBtn();
    void updateBuyPanel(int furId);
    // The buy panel's "btn_buy" for piece furId.
    void buyFurniture(int furId);
    engine::GameObject* createCatUiPre(int catIdx);
    // The room node shown (child m_curSelectType of m_roomBg); null when missing.
    engine::GameObject* curRoom() const;
    // Whether piece row can be offered in room: not owned, and its unlock ids owned there.
    static bool isBuyable(const zorv::Common::DecorationData& row, const std::vector<PlayerDecoration>& owned);

    // ---- Skin panel (DecorationSkinPanel.cpp), cat list (DecorationCatList.cpp)
    // ---- and the mode's tutorial steps (DecorationTeach.cpp).
    void updateChangeSkinPanel(int furId, engine::GameObject* piece);
    void initCatListPanel(int furId);
    void initTeachDic();
    void excuteTeach(const std::string& key, zorv::DataBundle* bundle);
    void executeTeach();

    // ---- Skin panel (DecorationSkinPanel.cpp) ----
    // The tip of a locked skin: shows where skinId is obtained, or hides a tip that is showing.
    void showSkinFromTip(int skinId, engine::GameObject* item);

    // ---- Cat list (DecorationCatList.cpp) ----
    void updateCatListTopPanel(int furId);
    void updateCatListSelectPanel(int furId, int curPage);
    // A tap on the cell of cat catId at page position pos: seats it on furId or makes it stand up.
    void chooseCat(int furId, int catId, int pos);
    // The player's piece furId in the room shown; null when not owned.
    PlayerDecoration* curPiece(int furId) const;
    int m_catListFurId = -1;
    int m_catListPage = 0;

    // A node below the view root by path; null when missing.
    engine::GameObject* node(std::string_view path) const;

private:
    void btnAnimCycle(int kind, engine::GameObject* btn);
    void wireButtons();
    void startCurtain();

    engine::Handle<engine::GameObject> m_viewRoot;
    bool m_listening = false;
};

// The love advert's reward, paid whether or not the screen is still open
// when the video reports back (a video can end after the screen closed).
void payLoveAdvert(bool issuccess);
