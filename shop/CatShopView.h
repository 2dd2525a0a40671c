#pragma once
// The cat shop of the merge mode (view 2004): every cat level in a recycling
// list; the cats well below the highest one reached are sold for gold at a
// price that grows with each purchase, at half price while a discount prop is
// switched on; one listed cat every ten minutes for a rewarded video; from the
// seventh cat on a free gift box every four hours; and the shop's tutorial
// step, whose buy is free. Bought cats go straight onto the board.
//
// Opened by UIManager::LoadDialg(2004) without parameters; reads the player's
// state in its start hook, refreshes the countdowns each frame and is
// destroyed when closed. A video that ends after the shop closed still pays
// its cat, once.
#include <functional>
#include <string>

#include "data/config/Global.h"
#include "engine/component.h"
#include "engine/datetime.h"
#include "engine/input/pointer_event.h"
#include "engine/object.h"
#include "framework/platform/AdsScript.h"
#include "framework/ui/BaseUI.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace zorv::UI {
class ScrollList;
class TabviewView;
} // namespace zorv::UI

// Tells its owner when the pointer enters or leaves the object it sits on
// (the shop's buy buttons). Added by the shop to each buy button it fills.
class catShopPointer : public engine::Component,
                       public engine::PointerEnterHandler,
                       public engine::PointerExitHandler {
public:
    std::function<void(bool inside)> m_onChange;
    void onPointerEnter(engine::PointerEventData&) override {
        if (m_onChange) m_onChange(true);
    }
    void onPointerExit(engine::PointerEventData&) override {
        if (m_onChange) m_onChange(false);
    }
};

class catShopView : public zorv::UI::BaseUI {
public:
    static constexpr const char* CELL_ICON = "Prefab/uiCatItem/catIcon";

    engine::Handle<engine::GameObject> m_root;
    engine::Handle<engine::GameObject> m_NoRackTipRoot;
    engine::Handle<zorv::UI::ScrollList> m_listView;
    engine::Handle<engine::GameObject> m_getFreeBtn;
    engine::Handle<engine::GameObject> m_getHighLevBtn;
    engine::Handle<engine::GameObject> m_discoundBtn;
    bool needUpdate = false;
    int m_curFreeCatId = -1;
    bool needCheckFreeCat = false;
    bool isInBuyBtn = false;
    engine::Handle<engine::GameObject> mTeachPanel;

    void onCreate() override;
    void onStart() override;
    void onUpdate(float dt) override;

    engine::GameObject* scrollListItem(zorv::UI::TabviewView* tbv, int index);
    int ScrollCellNum(zorv::UI::TabviewView* tbv) const;
    void createCatUiPre(int catIdx, engine::GameObject* go);
    void refreSpinAnim(engine::GameObject* go, int catIdx);

    void refreshDiscountSate();
    void keyDiscountClick();
    void getFreeCat();
    void getHighLevelCat();
    void buyCat(int catIdx);
    void keyFreeCat();
    void keyAds(zorv::AdsScript::VideoComplete::Fn callback);
    void watchSuccessFreeCat(bool isSuccess, const std::string& platform);
    void excuteTeach();
    void updateTeachClip();
    void keyExit();
    void keyExitNoRackTip();
    void showNoRackTip();
    void pointEnter() { isInBuyBtn = true; }
    void pointExit() { isInBuyBtn = false; }

    // "hh:mm:ss" of t1 - t2, two digits each.
    static std::string getTimeStr(const engine::DateTime& time1, const engine::DateTime& time2);

    // The rows on sale: cat ids below this one (highest cat - 3 or 4, at least 0).
    static int buyableLimit();
    // The row offered for a video: limit - 1 below 6, else one of limit-4 .. limit-2; -1 none.
    static int pickFreeCat(int limit);
    // Whether the free-cat offer is due (ten minutes since the last free cat).
    static bool freeCatDue();
    // Puts free cat catId on the board and books it (experience, purchase
    // count, stamp, save). False, with nothing changed, when the board is full
    // or the cat cannot be placed.
    static bool grantFreeCat(int catId);

private:
    void reloadList();
};
