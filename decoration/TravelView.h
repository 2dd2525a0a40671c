#pragma once
// The travel dialog (view 2015): one place at a time with its picture,
// progress and start or lock panel, the row of three reward boxes, the column
// of chapter tabs, the cat list that picks the traveller and the confirmation
// for a cat that sits on furniture. Journeys per day are limited; advert
// journeys add to the limit.
//
// Life cycle: opened by UIManager::LoadDialg(2015) from the decoration
// screen; onStart wires the nodes and the bus listeners ("Flush_travelTime",
// "excute_teach"), which leave with it; closed by "btn_close". The
// journeys themselves live in PlayerData and run whether the dialog is open
// or not. The box row, the roll and the claim are in TravelViewBoxes.cpp.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "data/config/ConfigTypes.h"
#include "engine/object.h"
#include "framework/bus/BroadcastConnection.h"
#include "engine/tween/tween.h"
#include "framework/ui/BaseUI.h"

namespace engine {
class GameObject;
}
namespace zorv {
class DataBundle;
}

class TravelView : public zorv::UI::BaseUI {
public:
    using tipsPanelExit = std::function<void()>;

    static constexpr int PAGE_CAT_NUM = 9;
    static constexpr int PLACE_ID_MAX = 2;
    inline static const std::string TIPS_FOAMAT = "<color=#E99A8B>{0} </color>";

    void onStart() override;
    void onDestroyed() override;

    void initPanenl();
    void updateLeftPanel();
    void updateRightPanel();
    void updateLockPanel();
    void updateStartPanel();
    void updateCatListPanel(int curPage);
    engine::GameObject* createCatUiPre(int catIdx);
    void openTipsPanel(const std::string& catName, const std::string& placeName, const std::string& furName);
    void closeTipsPanel(bool isyes);
    void keyExit();
    void addTravelNum(bool isSuccess, const std::string& platform);
    // "btn_start": sends the chosen cat, or offers an advert journey, or tells the day is used up.
    void keyStart();
    // A cell of the cat list chose cat c.
    void chooseCat(int c);
    // Shows place id, wrapping past either end.
    void showPlace(int id);
    // The chapter tab k, as its click does.
    void selectChapter(int k);

    void handleUpdatePanel(const std::string& key, zorv::DataBundle* bundle);
    void excuteTeach(const std::string& key, zorv::DataBundle* bundle);

    // ---- The box row, the roll and the claim ----
    void updateBoxPanel(bool needResetBox);
    static std::string getIconPathByType(zorv::Common::ItemType type);
    void keyLockBox(int idx);
    void openBox();
    void showRewardBoxView(zorv::Common::ItemType type, int amount);
    // The roll of a box at place placeId for cat catId (see TravelViewBoxes.cpp): type -1 when no band is hit.
    struct Roll {
        zorv::Common::ItemType type = zorv::Common::ITEM_NONE;
        int amount = 0;
    };
    static Roll rollBox(int placeId, int catId);
    // The love floor of a box of amount at place placeId for cat catId.
    static int loveFloor(int placeId, int catId, int amount);
    // The claim: records and pays box boxIdx of placeId (doubled on isDouble), ending the journey after
    // the third. False, paying nothing, when that box is not reached or is already opened.
    static bool payBox(int placeId, int boxIdx, zorv::Common::ItemType type, int amount, bool isDouble);

    int m_curSelectRight = -1;
    int m_curPlaceId = -1;
    int m_curSelectCatId = -1;
    tipsPanelExit mTipsPanelExitCallback;
    bool onlyThree = false;
    engine::Handle<engine::GameObject> mTeachPanel;
    engine::Handle<engine::GameObject> m_teachTargetObj;
    std::array<engine::Tween, 3> seqBox{};
    int m_curBoxIdx = -1;
    // Love-floor factors of places 0..2, kept as single floats (1.8f is slightly below 1.8).
    static constexpr std::array<float, 3> kMulArr{1.2f, 1.5f, 1.8f};
    std::array<float, 3> mulArr = kMulArr;

    engine::GameObject* root() const { return m_root.get(); }
    engine::GameObject* leftPanel() const { return m_leftPanel.get(); }

private:
    void openCatList();
    void hideCatList();
    void setRound();
    void startToggle();
    static void openRewardDialog(engine::Handle<TravelView> self, int placeId, int boxIdx,
                                 zorv::Common::ItemType type, int amount);
    // Redraws the shown place after a claim.
    void afterClaim(int placeId);

    engine::Handle<engine::GameObject> m_root;
    engine::Handle<engine::GameObject> m_leftPanel;
    engine::Handle<engine::GameObject> m_rightScroll;
    engine::Handle<engine::GameObject> m_startPanel;
    engine::Handle<engine::GameObject> m_catListPanel;
    engine::Handle<engine::GameObject> m_tipsPanel;
    engine::Handle<engine::GameObject> m_maskPanel;
    engine::Handle<engine::GameObject> m_rewardPanel;
    engine::Handle<engine::GameObject> m_lockPanel;
    int m_catPage = 0;
    std::vector<zorv::BroadcastConnection> m_listening;
};
