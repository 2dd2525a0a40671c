#pragma once
// The cat handbook (view 2003): one dialog with three tabs. The cats tab lists
// every cat level, reached ones with picture and name, the others as shadows;
// a reached cat opens a card with its animated figure and a share button. The
// accessories tab shows five cats a page with their three accessory slots,
// the bonus they give (love when opened from the decoration screen, gold
// otherwise) and a switch per owned accessory. The pictures tab shows the
// travel pictures and opens the picture viewer on an unlocked one. The first
// share of the day heard while the handbook is open pays diamonds.
// Lives from LoadDialg to its close button; the card is reused for every cat.
#include <string>

#include "engine/math.h"
#include "engine/object.h"
#include "framework/bus/BroadcastConnection.h"
#include "framework/ui/BaseUI.h"

namespace engine {
class RectTransform;
class Transform;
} // namespace engine

namespace zorv {
class DataBundle;
}

class ArchiveView : public zorv::UI::BaseUI {
public:
    enum class Tab { Cats, Accessories, Pictures };

    static constexpr int kShipinPerPage = 5;
    static constexpr int kPicsPerPage = 6;

    void onStart() override;
    void onDestroyed() override;

    // The pages of the open tab: next wraps to 0, previous to the last page.
    void nextPage();
    void lastPage();
    void switchTab(Tab tab);
    // Redraws the open tab's page and its page dots.
    void flushPage();
    void flushCatPage();
    void flushShipinPage();
    void flushPicPage();
    // Opens the card on reached cat catId; an id without a cat row does nothing.
    void showCatCard(int catId);
    void hideCatCard();
    void keyShare();
    // "share_success": the handbook's daily share reward.
    void shareSuccess(const std::string& key, zorv::DataBundle* db);

    // The last picture's id (the row keyed by the row count minus 1), -1 when
    // the table is empty or lacks that row.
    static int lastPictureId();
    // The page count of a tab.
    int pageCount(Tab tab) const;

    bool isFromDecoration = false;
    int m_pageIdx = 0;
    int m_maxPage = -1;
    int m_maxShiPinPage = -1;
    int m_maxPicPage = -1;
    engine::Vec2 m_defaultSize{23, 21};
    Tab m_tab = Tab::Cats;

    engine::Handle<engine::GameObject> m_bg;
    engine::Handle<engine::GameObject> m_root;
    engine::Handle<engine::GameObject> m_CatList;
    engine::Handle<engine::GameObject> m_paglList;
    engine::Handle<engine::GameObject> m_nextBtn;
    engine::Handle<engine::GameObject> m_lastBtn;
    engine::Handle<engine::GameObject> m_catDes;
    engine::Handle<engine::GameObject> m_shipinRoot;
    engine::Handle<engine::GameObject> m_shipinList;
    engine::Handle<engine::GameObject> m_pagListShiPin;
    engine::Handle<engine::GameObject> m_picRoot;
    engine::Handle<engine::GameObject> m_picList;
    engine::Handle<engine::GameObject> m_pageListPic;
    engine::Handle<engine::GameObject> m_catBtn;
    engine::Handle<engine::GameObject> m_shipinbtn;
    engine::Handle<engine::GameObject> m_picBtn;
    engine::Handle<engine::RectTransform> mCanvas;
    engine::Handle<engine::GameObject> m_diamondEft;
    // The cat the card shows, -1 before the first card.
    int m_cardCat = -1;

private:
    void findNodes();
    void wireButtons();
    void flushPageDots(engine::GameObject* pageList, int pages);
    void flushTabButtons();
    void flushShipinCell(engine::GameObject* cell, int catId, int reached);
    // Draws accessory a in its slot node as switched on or off.
    static void flushShipinSlot(engine::GameObject* slot, int accessory, int catId);
    void toggleShipin(engine::GameObject* cell, engine::GameObject* slot, int accessory, int catId);
    // Places (once) and animates cat c's figure under g's "catitem".
    static void placeCatFigure(engine::GameObject* g, int catId);
    static void removeCatFigure(engine::GameObject* g);

    zorv::BroadcastConnection m_listening;
};
