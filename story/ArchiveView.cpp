/*
 * Runs the handbook dialog: finds the nodes, wires the buttons and decides which tab and page is
 * drawn, leaving the cells to the page functions. A change of tab or page first sets m_tab and
 * m_pageIdx, then goes through flushPage, which draws from both. The nodes and page counts must be
 * in place before that, so onStart prepares them first and subscribes to the share broadcast last.
 * The cat card stands outside the paging: a tap on a reached cat opens it, and the share reward
 * arrives through the broadcast, not from the share button.
 */
#include "story/ArchiveView.h"

#include "data/config/CatData.h"
#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "data/player/PlayerPrefs.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "framework/bus/BroadcastCenter.h"
#include "framework/platform/AudioManager.h"
#include "framework/platform/FaceBookUtils.h"
#include "framework/ui/UIManager.h"
#include "story/HandbookNodes.h"
#include "story/HandbookShareReward.h"
#include "game/hud/SharePanel.h"

using zorv::BroadcastCenter;
using zorv::Global;
using zorv::Common::GameData;
using namespace handbooknodes;

namespace {

// Fixed, unlike the other tabs' counts, which follow the number of cats. With six pictures a page
// it covers ids 0 to 17; a longer picture table needs a higher value here.
constexpr int kPicPages = 3;

// Enough pages for every cat level of the cat table, on both tabs.
int pagesFor(int perPage) { return (Global::m_catTypeNum + perPage - 1) / perPage; }

void clickSound() { zorv::AudioManager::playAudio("click_normal"); }

} // namespace

void ArchiveView::onStart() {
    BaseUI::onStart();
    // Read before the first draw, because the accessory cells choose between love and gold by it.
    if (const auto& param = ParamSession()) isFromDecoration = param->GetBoolValue("isFromDecoration", false);
    findNodes();
    // Stopping here leaves the page counts at -1, which nextPage and lastPage take as nothing to
    // turn.
    if (!m_bg) {
        engine::Log::error("ArchiveView: the dialog has no node \"bg\" under its canvas");
        return;
    }
    wireButtons();
    // Rounded up so that a part-filled last page counts: 31 cats at 5 a page give (31 + 4) / 5 = 7
    // pages. The counts are needed before flushPage, which draws the dots from them.
    m_maxPage = pagesFor(Global::m_ArchPageShowCatNum);
    m_maxShiPinPage = pagesFor(kShipinPerPage);
    m_maxPicPage = kPicPages;
    m_tab = Tab::Cats;
    m_pageIdx = 0;
    // Calls flushPage and not switchTab, so the visible tab root, the button looks and the
    // subtitle stay as the prefab has them until the first switch.
    flushPage();

    // Two yoyo loops make one pulse: up to 1.3 and back to the starting size.
    if (engine::GameObject* tip = at(m_bg.get(), "bg/tip"))
        engine::Tween::scale(tip->transform(), engine::Vec3(1.3f, 1.3f, 1), 0.3f)
            .setDelay(0.3f)
            .setLoops(2, engine::LoopType::Yoyo);

    if (engine::GameObject* eft = m_diamondEft.get()) eft->setActive(false);
    BroadcastCenter::registerBroadcast(GameData::BROADCAST_SHARE_SUCCESS);
    // Connected after the nodes are found, since shareSuccess passes the diamond effect and the
    // canvas on to the payment.
    m_listening = BroadcastCenter::connect(GameData::BROADCAST_SHARE_SUCCESS, this, &ArchiveView::shareSuccess);
}

void ArchiveView::onDestroyed() {
    BaseUI::onDestroyed();
}

// Paths start from "bg", which sits under the first child of the canvas, itself the first child of
// this view. A node that is not found leaves an empty handle, so users of these handles check them
// before use.
void ArchiveView::findNodes() {
    engine::GameObject* canvas = firstChild(&gameObject());
    mCanvas = engine::Handle(canvas ? canvas->getComponent<engine::RectTransform>() : nullptr);
    engine::GameObject* bg = at(firstChild(canvas), "bg");
    m_bg = engine::Handle(bg);
    if (!bg) return;
    m_root = engine::Handle(at(bg, "catPhoto"));
    m_CatList = engine::Handle(at(bg, "catPhoto/catList"));
    m_paglList = engine::Handle(at(bg, "catPhoto/pageList"));
    m_nextBtn = engine::Handle(at(bg, "catPhoto/nextBtn"));
    m_lastBtn = engine::Handle(at(bg, "catPhoto/lastBtn"));
    m_catDes = engine::Handle(at(bg, "catDes"));
    m_shipinRoot = engine::Handle(at(bg, "shipinPhoto"));
    m_shipinList = engine::Handle(at(bg, "shipinPhoto/shipinList"));
    m_pagListShiPin = engine::Handle(at(bg, "shipinPhoto/pageList"));
    m_picRoot = engine::Handle(at(bg, "picRoot"));
    m_picList = engine::Handle(at(bg, "picRoot/picList"));
    m_pageListPic = engine::Handle(at(bg, "picRoot/pageList"));
    m_catBtn = engine::Handle(at(bg, "bg/catBtn"));
    m_shipinbtn = engine::Handle(at(bg, "bg/decorationBtn"));
    m_picBtn = engine::Handle(at(bg, "bg/picBtn"));
    // The effect is searched by name at any depth of the card, so it may move within the card
    // without a change here.
    engine::GameObject* card = firstChild(m_catDes.get());
    m_diamondEft = engine::Handle(card ? card->findDeep("eft_diamond") : nullptr);
}

void ArchiveView::wireButtons() {
    // Wraps each action with the click sound and skips a missing root. The sound comes first
    // because an action may close the view, and the wrapper itself touches nothing of the view.
    auto wire = [](engine::GameObject* root, std::string_view name, std::function<void()> action) {
        if (root) registButtonEvent(root, name, [action = std::move(action)] {
                clickSound();
                action();
            });
    };
    // Every tab closes the handbook, not only the cats tab: a player on
    // another tab should not have to switch back to leave.
    for (engine::GameObject* tab : {m_root.get(), m_shipinRoot.get(), m_picRoot.get()}) {
        if (!tab) continue;
        // The close button is looked up first, so a tab without one is simply not wired for
        // closing.
        if (at(tab, "closeBtn")) wire(tab, "closeBtn", [this] { zorv::UI::UIManager::DestoryView(this); });
        wire(tab, "lastBtn", [this] { lastPage(); });
        wire(tab, "nextBtn", [this] { nextPage(); });
    }
    if (engine::GameObject* card = firstChild(m_catDes.get())) {
        wire(card, "closeBtn", [this] { hideCatCard(); });
        wire(card, "shareBtn", [this] { keyShare(); });
    }
    // registButtonEvent takes a root and a child name, so a button already held by handle is
    // passed as its parent plus its own name.
    if (engine::GameObject* cat = m_catBtn.get()) wire(cat->parent(), cat->name(), [this] { switchTab(Tab::Cats); });
    if (engine::GameObject* shipin = m_shipinbtn.get())
        wire(shipin->parent(), shipin->name(), [this] { switchTab(Tab::Accessories); });
    if (engine::GameObject* pic = m_picBtn.get()) wire(pic->parent(), pic->name(), [this] { switchTab(Tab::Pictures); });
}

// Gives -1 until onStart has set the counts and 0 for a value outside the enum; callers must treat
// both as no pages.
int ArchiveView::pageCount(Tab tab) const {
    switch (tab) {
    case Tab::Cats: return m_maxPage;
    case Tab::Accessories: return m_maxShiPinPage;
    case Tab::Pictures: return m_maxPicPage;
    }
    return 0;
}

void ArchiveView::nextPage() {
    const int pages = pageCount(m_tab);
    // Without this check a count of -1 would let lastPage step from page 0 to -2, and the cells
    // would be drawn for negative ids.
    if (pages <= 0) return;
    // With 3 pages the index runs 0, 1, 2, 0.
    m_pageIdx = m_pageIdx + 1 >= pages ? 0 : m_pageIdx + 1;
    flushPage();
}

void ArchiveView::lastPage() {
    const int pages = pageCount(m_tab);
    if (pages <= 0) return;
    m_pageIdx = m_pageIdx - 1 < 0 ? pages - 1 : m_pageIdx - 1;
    flushPage();
}

void ArchiveView::switchTab(Tab tab) {
    // Set before flushTabButtons and flushPage, which both read m_tab and not the parameter.
    m_tab = tab;
    flushTabButtons();
    if (engine::GameObject* o = m_root.get()) o->setActive(tab == Tab::Cats);
    if (engine::GameObject* o = m_shipinRoot.get()) o->setActive(tab == Tab::Accessories);
    if (engine::GameObject* o = m_picRoot.get()) o->setActive(tab == Tab::Pictures);
    // The subtitle tells what the tab shown collects.
    zorv::UI::setKey(at(m_bg.get(), "bg/tip"), tab == Tab::Cats          ? "key_archive_tip"
                                               : tab == Tab::Accessories ? "key_archive_tip_shipin"
                                                                         : "key_archive_tip_pics");
    // The three tabs share one page index. Keeping it could point past the end of a tab with fewer
    // pages, for example page 5 of the cats against three picture pages.
    m_pageIdx = 0;
    flushPage();
}

void ArchiveView::flushTabButtons() {
    struct Look {
        engine::GameObject* button;
        Tab tab;
        const char* on;
        const char* off;
    };
    // The pictures tab has the same camera icon in both states, so only the button's background
    // shows whether it is chosen.
    const Look looks[] = {
        {m_catBtn.get(), Tab::Cats, "ui/common/archiveView/xiaomao", "ui/common/archiveView/maomi"},
        {m_shipinbtn.get(), Tab::Accessories, "ui/common/archiveView/lingdang2", "ui/common/archiveView/lingdao"},
        {m_picBtn.get(), Tab::Pictures, "ui/common/travelView/bg_camera", "ui/common/travelView/bg_camera"},
    };
    for (const Look& l : looks) {
        if (!l.button) continue;
        const bool chosen = l.tab == m_tab;
        if (auto* image = l.button->getComponent<engine::Image>())
            image->setSpritePath(chosen ? "ui/common/archiveView/btn01" : "ui/common/archiveView/btn");
        // The background is the button's own image; the icon is the image on its first child.
        engine::GameObject* icon = firstChild(l.button);
        if (auto* img = icon ? icon->getComponent<engine::Image>() : nullptr) img->setSpritePath(chosen ? l.on : l.off);
    }
}

void ArchiveView::flushPage() {
    switch (m_tab) {
    case Tab::Cats:
        flushCatPage();
        flushPageDots(m_paglList.get(), m_maxPage);
        break;
    case Tab::Accessories:
        flushShipinPage();
        flushPageDots(m_pagListShiPin.get(), m_maxShiPinPage);
        break;
    case Tab::Pictures:
        flushPicPage();
        flushPageDots(m_pageListPic.get(), m_maxPicPage);
        break;
    }
}

void ArchiveView::flushPageDots(engine::GameObject* pageList, int pages) {
    if (!pageList) return;
    // Bounded by both the page count and the dots present: extra pages get no dot, and extra dots
    // are left untouched.
    for (int k = 0; k < pages && k < static_cast<int>(pageList->childCount()); ++k) {
        engine::GameObject* dot = pageList->child(static_cast<std::size_t>(k));
        auto* image = dot->getComponent<engine::Image>();
        if (!image) continue;
        if (k == m_pageIdx) {
            image->setSpritePath("ui/common/archiveView/003");
            image->setNativeSize();
        } else {
            image->setSpritePath("ui/common/archiveView/001");
            // The size is set back by hand because the dot may still have the native size of the
            // current-page picture from an earlier draw.
            if (auto* rect = dot->getComponent<engine::RectTransform>()) rect->setSizeDelta(m_defaultSize);
        }
    }
}

// Does not check that the cat is reached; flushCatPage ensures that by giving a listener only to
// open cells.
void ArchiveView::showCatCard(int catId) {
    engine::GameObject* des = m_catDes.get();
    engine::GameObject* card = firstChild(des);
    const CatData* cat = GameData::m_catDatas.find(catId);
    if (!card || !cat) {
        engine::Log::warning("ArchiveView: no card for cat " + std::to_string(catId));
        return;
    }
    m_cardCat = catId;
    des->setActive(true);
    engine::GameObject* bg = at(card, "bg");
    if (auto* icon = widget<engine::Image>(bg, "icon")) {
        icon->setSpritePath(cat->m_icon);
        // The still picture is hidden because the animated figure placed below stands in for it.
        icon->gameObject().setActive(false);
    }
    // The cat's own name and line, from the table of the player's language.
    setText(bg, "name", cat->m_name);
    setText(bg, "des", cat->m_describ);
    // Starts from zero so the tween can pop the card open; OutBack overshoots slightly before
    // settling at 1. Without this a reused card would already be at full size.
    card->transform().setLocalScale({0, 0, 0});
    placeCatFigure(bg, catId);
    engine::Tween::scale(card->transform(), engine::Vec3(1, 1, 1), 0.25f).setEase(engine::Ease::OutBack);
}

// Only hides the card: its figure and m_cardCat stay until the next cat replaces them.
void ArchiveView::hideCatCard() {
    if (engine::GameObject* des = m_catDes.get()) des->setActive(false);
}

// Pays nothing itself; the reward waits for BROADCAST_SHARE_SUCCESS.
void ArchiveView::keyShare() { SharePanel::share(*this); }

// Ignores both arguments and makes no check of its own, so it hands every success broadcast to
// payShareReward, whichever screen the share began on.
void ArchiveView::shareSuccess(const std::string& /*key*/, zorv::DataBundle* /*db*/) {
    payShareReward(PlayerData::m_shareRewardCompound, PlayerPrefs::kShareRewardCompound, m_diamondEft.get(),
                   mCanvas.get());
}
