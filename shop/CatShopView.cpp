/*
 * Runs the cat shop dialog: a list of cats to buy, a free cat paid for with a video, a timed gift
 * box, a discount switch and one tutorial purchase. onStart binds the widgets and scrollListItem
 * builds a row from the state of the moment; purchases and gifts go through shopactions. Rows keep
 * what they showed when built, so a change of gold, discount or free cat needs reloadList.
 * onUpdate runs the box's countdown and offers a free cat that comes due while the shop is open. A
 * live mTeachPanel marks the tutorial, and the next purchase counts as the tutorial's.
 */
#include "shop/CatShopView.h"

#include <cstdio>
#include <utility>

#include "data/config/BaseData.h"
#include "data/config/CatData.h"
#include "data/config/GameBaseConfig.h"
#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/player/CoolDown.h"
#include "data/player/PlayerData.h"
#include "data/player/PlayerPrefs.h"
#include "dialogs/RefusalNotice.h"
#include "dialogs/WaringView.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/bus/BroadcastCenter.h"
#include "framework/platform/AudioManager.h"
#include "framework/platform/VideoRequest.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/ui_view.h"
#include "framework/widgets/ScrollList.h"
#include "game/flow/GameManager.h"
#include "shop/CatShopTeach.h"
#include "shop/ShopActions.h"
#include "shop/ShopViewCells.h"

using namespace zorv::Common;
using namespace shopcells;
using zorv::Global;
using zorv::UI::UIManager;

namespace {

constexpr int DISCOUNT_PROP = Prop_type_catDiscount; // the discount prop's id is its type

bool discountHeld() { return PlayerData::getPropNum(DISCOUNT_PROP) > 0; }

void playAudio(const char* clip) { zorv::AudioManager::playAudio(clip); }

bool inTutorialStep() { return Global::m_curTech == step_catShop; }

} // namespace

// ---- Rules that need no screen ------------------------------------------------

int catShopView::buyableLimit() {
    const int highest = PlayerDataBase::CurOpenedCatId();
    // The limit is exclusive: cats 0 to limit - 1 can be bought. With highest cat 10 and a margin
    // of 4 it is 6, so cats 0 to 5 are on sale.
    const int limit = highest - Global::butCatIdMaxFor(highest);
    return limit > 0 ? limit : 0;
}

int catShopView::pickFreeCat(int limit) {
    // Low limits offer the best buyable cat: limit 5 gives cat 4, and limit 0 gives -1, no free
    // cat. From 6 up the pick is random near the top; limit 10 asks for range(6, 9).
    if (limit < 6) return limit - 1 >= 0 ? limit - 1 : -1;
    return engine::Random::range(limit - 4, limit - 1);
}

bool catShopView::freeCatDue() {
    // elapsed is in seconds and the constant in minutes, hence the 60. Reaching the limit exactly
    // counts as due.
    return CoolDown::elapsed(PlayerData::m_freeCatTime, engine::Clock::now(), PlayerPrefs::kFreeCatTime) >=
           Global::FREEBTN_REFRESH_MINUTE * 60.0;
}

std::string catShopView::getTimeStr(const engine::DateTime& time1, const engine::DateTime& time2) {
    double span = time1.secondsSince(time2);
    if (span < 0) span = 0; // a countdown never shows a negative time
    // Fractions are cut off: 3725.9 s becomes 3725 and prints as 01:02:05. Hours wrap at 24, so 25
    // hours print as 01:00:00.
    const long long total = static_cast<long long>(span);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", (total / 3600) % 24, (total / 60) % 60, total % 60);
    return buf;
}

// Touches no member of the screen, so the video callback can use it after the shop has closed.
bool catShopView::grantFreeCat(int catId) { return shopactions::takeFreeCat(catId).ok; }

// ---- The screen -----------------------------------------------------------------

void catShopView::onCreate() {
    BaseUI::onCreate();
    // excuteTeach schedules the method by this name from onStart, so it has to be registered by
    // then.
    registerMethod("updateTeachClip", [this] { updateTeachClip(); });
}

void catShopView::onStart() {
    BaseUI::onStart();
    engine::GameObject* bg = firstChild(firstChild(&gameObject()));
    bg = bg ? bg->find("bg") : nullptr;
    m_root = engine::Handle(bg ? bg->find("root") : nullptr);
    m_NoRackTipRoot = engine::Handle(bg ? bg->find("noRackTip") : nullptr);
    engine::GameObject* root = m_root.get();
    // Everything bound below hangs off this node. The noRackTip popup is optional: a missing one
    // leaves its handle empty, and the code that opens it checks for that.
    if (!root) {
        engine::Log::error("catShopView: the dialog has no \"bg/root\"");
        return;
    }

    // Picked before the list loads, so the first build can already mark the free row. When none is
    // due, needCheckFreeCat makes onUpdate keep looking.
    if (freeCatDue()) m_curFreeCatId = pickFreeCat(buyableLimit());
    else needCheckFreeCat = true;

    engine::GameObject* scroll = root->find("scrollView");
    m_listView = engine::Handle(scroll ? scroll->getComponent<zorv::UI::ScrollList>() : nullptr);
    if (zorv::UI::ScrollList* list = m_listView.get()) {
        // The list's own handlers come off first, so that the two below replace them instead of
        // joining them. reloadData follows once both are in place.
        list->fCellNumber.remove(list->cellNumberHandler());
        list->fcellAtIndex.remove(list->cellAtIndexHandler());
        list->fCellNumber += [this] { return ScrollCellNum(m_listView.get()); };
        list->fcellAtIndex += [this](zorv::UI::TabviewView* v, int i) { return scrollListItem(v, i); };
        list->reloadData();
    } else {
        engine::Log::error("catShopView: no list \"root/scrollView\"");
    }

    m_getFreeBtn = engine::Handle(root->find("freeBtn"));
    m_getHighLevBtn = engine::Handle(root->find("hightGetBtn"));
    m_discoundBtn = engine::Handle(root->find("discountBtn"));
    registButtonEvent(root, "closeBtn", [this] { keyExit(); });
    registButtonEvent(root, "freeBtn", [this] { getFreeCat(); });
    registButtonEvent(root, "hightGetBtn", [this] { getHighLevelCat(); });
    registButtonEvent(root, "discountBtn", [this] { keyDiscountClick(); });
    if (engine::GameObject* tip = m_NoRackTipRoot.get()) {
        engine::GameObject* tipRoot = tip->find("root");
        registButtonEvent(tipRoot, "closeBtn", [this] { keyExitNoRackTip(); });
        registButtonEvent(tipRoot, "sureBtn", [this] { keyExitNoRackTip(); });
    }

    refreshDiscountSate();
    // Comes after the list is set up, because the tutorial reloads the rows and points at the
    // first one.
    if (inTutorialStep()) excuteTeach();

    // Both box pictures start hidden; onUpdate shows the one that fits the countdown.
    zorv::UI::show(root->find("freeBtn/catCage"), false);
    zorv::UI::show(root->find("freeBtn/giftClose"), false);
    // Read once at opening: a player who reaches cat 7 while the shop is open gets the gift box
    // the next time it opens.
    needUpdate = PlayerDataBase::CurOpenedCatId() >= 7;
    if (!needUpdate) zorv::UI::show(m_getFreeBtn.get(), false);

    if (engine::GameObject* tip = root->find("tip"))
        engine::Tween::scale(tip->transform(), engine::Vec3(1.3f, 1.3f, 1), 0.3f)
            .setDelay(0.3f)
            .setLoops(2, engine::LoopType::Yoyo);
}

// Cats that are still locked count too; scrollListItem decides by index which look a row gets.
int catShopView::ScrollCellNum(zorv::UI::TabviewView* /*tbv*/) const { return Global::m_catTypeNum; }

engine::GameObject* catShopView::scrollListItem(zorv::UI::TabviewView* tbv, int index) {
    // The rows are being rebuilt, so a pointer noted over an old button no longer counts. A flag
    // left true would keep onUpdate from offering the free cat.
    isInBuyBtn = false;
    engine::GameObject* cell = tbv ? tbv->dequeueCell() : nullptr;
    if (!cell) {
        zorv::UI::ScrollList* list = m_listView.get();
        cell = list ? makeCell(list->mCellItem, nullptr) : nullptr;
    }
    if (!cell) return nullptr;

    engine::GameObject* buy = cell->find("buyBtn");
    // A recycled cell still carries the click handlers of its former row, and the buy handler
    // holds that row's index. Without clearing them, a tap could buy the wrong cat.
    zorv::UI::onClick(cell->find("unlockBtn"), nullptr);
    zorv::UI::onClick(buy, nullptr);
    if (buy) {
        // The pointer component is added once per button and found again when the cell is reused;
        // its callback is set anew each time.
        auto* pointer = buy->getComponent<catShopPointer>();
        if (!pointer) pointer = buy->addComponent<catShopPointer>();
        pointer->m_onChange = [this](bool inside) { inside ? pointEnter() : pointExit(); };
    }

    const CatData* cat = BaseData::m_catDatas.find(index);
    setText(cell->find("name"), cat ? cat->m_name : "");
    zorv::UI::show(cell->find("btn_free"), false);

    // Rows from the limit up are locked: silhouette and unlock button, with no price and no buy
    // handler.
    if (index >= buyableLimit()) {
        // A reused cell may hold the animated cat of a buyable row. The loop relies on destroy
        // taking the child off its parent at once.
        if (engine::GameObject* item = cell->find("catitem"))
            while (item->childCount()) engine::GameObject::destroy(item->child(0));
        zorv::UI::show(cell->find("discount"), false);
        engine::GameObject* icon = cell->find("icon");
        zorv::UI::show(icon, true);
        std::string path = cat ? cat->m_icon : "";
        // Swaps the folder and leaves the rest of the path: "a/cat/b" becomes "a/catShadow/b". A
        // path without "/cat/" is used as it is.
        if (const std::size_t at = path.find("/cat/"); at != std::string::npos) path.replace(at, 5, "/catShadow/");
        // The silhouette art is larger than the row: it fills the icon's box instead.
        setSprite(icon, path);
        if (icon) Global::scaleImage(icon->getComponent<engine::Image>());
        zorv::UI::show(buy, false);
        zorv::UI::show(cell->find("unlockBtn"), true);
        return cell;
    }

    zorv::UI::show(cell->find("icon"), false);
    zorv::UI::show(buy, true);
    zorv::UI::show(cell->find("unlockBtn"), false);
    zorv::UI::show(cell->find("discount"), Global::m_isUseDiscount);
    const double price = shopactions::catPrice(index);
    setText(firstChild(buy), GameBaseConfig::getNumberWithUnit(price));
    // In the tutorial step the first cat can be tapped whatever the player's gold.
    const bool open = PlayerData::Gold() >= price || (index == 0 && inTutorialStep());
    setInteractable(buy, open);
    // A row that costs too much stays without a handler, as the old one was cleared above.
    if (open) zorv::UI::onClick(buy, [this, index] { buyCat(index); });

    createCatUiPre(index, cell);

    // The free button takes the place of the buy button on this row. During the tutorial the swap
    // is left out, so the guide has a buy button to point at. An m_curFreeCatId of -1 matches no
    // row.
    if (index == m_curFreeCatId && !mTeachPanel) {
        zorv::UI::show(buy, false);
        engine::GameObject* free = cell->find("btn_free");
        zorv::UI::show(free, true);
        zorv::UI::onClick(free, [this] { keyFreeCat(); });
    }
    return cell;
}

void catShopView::createCatUiPre(int catIdx, engine::GameObject* go) {
    engine::GameObject* item = go ? go->find("catitem") : nullptr;
    if (!item) return;
    // The icon is made once per cell and kept through reuse; refreSpinAnim then gives it the
    // skeleton of the row's cat.
    if (!item->childCount()) {
        engine::GameObject* icon = engine::Resources::instantiate(CELL_ICON, item);
        if (!icon) {
            engine::Log::error(std::string("catShopView: the template \"") + CELL_ICON + "\" did not load");
            return;
        }
        icon->transform().setLocalPosition({0, 0, 0});
        icon->transform().setLocalScale({0.6f, 0.6f, 0.6f});
        // Set before refreSpinAnim runs, since that is where the graphic is initialized.
        if (auto* sk = icon->getComponent<engine::SkeletonGraphic>()) {
            sk->setStartingAnimation("standby");
            sk->setStartingLoop(true);
        }
    }
    refreSpinAnim(go, catIdx);
}

void catShopView::refreSpinAnim(engine::GameObject* go, int catIdx) {
    engine::GameObject* item = go ? go->find("catitem") : nullptr;
    engine::GameObject* icon = firstChild(item);
    auto* sk = icon ? icon->getComponent<engine::SkeletonGraphic>() : nullptr;
    if (!sk) return;
    const std::string* asset = GameData::m_catSpineData.find(catIdx);
    if (!asset || !sk->setSkeletonData(*asset)) {
        engine::Log::warning("catShopView: no skeleton for cat " + std::to_string(catIdx));
        return;
    }
    // The order matters: the new data is set, the graphic is initialized with it, and the
    // accessories then go on the resulting skeleton.
    sk->initialize(true);
    Global::flushCatShiping(sk->skeleton(), catIdx);
}

void catShopView::reloadList() {
    if (zorv::UI::ScrollList* list = m_listView.get()) list->reloadData();
}

// ---- Buying ---------------------------------------------------------------------

void catShopView::buyCat(int catIdx) {
    // Noted before the panel is destroyed below, because the kind of purchase depends on it.
    const bool tutorialBuy = static_cast<bool>(mTeachPanel);
    if (tutorialBuy) {
        engine::GameObject::destroy(mTeachPanel.get());
        mTeachPanel = {};
        PlayerData::completeTeach(step_catShop);
        // keyExit reads this step and opens the sign-in dialog when the shop closes.
        Global::m_curTech = step_dailySign;
        if (GameManager* gm = GameManager::s_Instance()) gm->resumeGame();
    }
    using shopactions::CatBuyKind;
    const CatBuyKind kind = tutorialBuy ? CatBuyKind::CatBuyKind_tutorial : CatBuyKind::CatBuyKind_paid;
    // Asked before buying so that a refusal gets the plain click and a message, and a purchase
    // gets its own sound. A full board has its own popup; other refusals go to the shared notice.
    if (const ActionResult q = shopactions::canBuyCat(catIdx, kind); !q) {
        playAudio("click_normal");
        if (q.reason == Refusal::Refusal_boardFull) {
            showNoRackTip();
            return;
        }
        engine::Log::warning("catShopView: not enough gold for cat " + std::to_string(catIdx));
        refusalnotice::showRefusal(*this, q);
        // The row was tappable by older numbers, so the list is redrawn with the present gold and
        // price.
        reloadList();
        return;
    }
    playAudio("click_buy");
    // Runs before reloadList because it may switch the discount off, and the rows read that flag.
    if (shopactions::buyCat(catIdx, kind)) refreshDiscountSate();
    reloadList();
}

void catShopView::showNoRackTip() {
    engine::GameObject* tip = m_NoRackTipRoot.get();
    if (!tip) return;
    tip->setActive(true);
    if (engine::GameObject* panel = firstChild(tip)) {
        // Reset on each opening, so the popup grows from nothing every time and not just the
        // first.
        panel->transform().setLocalScale({0, 0, 0});
        engine::Tween::scale(panel->transform(), engine::Vec3(1, 1, 1), 0.25f).setEase(engine::Ease::OutBack);
    }
}

void catShopView::keyExitNoRackTip() {
    playAudio("click_normal");
    zorv::UI::show(m_NoRackTipRoot.get(), false);
}

// ---- Discount ---------------------------------------------------------------------

void catShopView::refreshDiscountSate() {
    const int held = PlayerData::getPropNum(DISCOUNT_PROP);
    // The flag is global and outlives this screen; this keeps it from staying on with no discount
    // prop held.
    if (held <= 0) Global::m_isUseDiscount = false;
    engine::GameObject* btn = m_discoundBtn.get();
    setSprite(btn, Global::m_isUseDiscount ? "ui/common/propicon/tb_off_02" : "ui/common/propicon/tb_off_03");
    setText(firstChild(btn), std::to_string(held > 0 ? held : 0));
}

void catShopView::keyDiscountClick() {
    if (!discountHeld()) return;
    Global::m_isUseDiscount = !Global::m_isUseDiscount;
    // Here the list may be redrawn first: a prop is held, so refreshDiscountSate will not change
    // the flag.
    reloadList();
    refreshDiscountSate();
}

// ---- Free gift box and the higher cat -------------------------------------------

void catShopView::getFreeCat() {
    playAudio("click_normal");
    // No redraw is needed after a success, as onUpdate works out the box's remaining time afresh
    // each frame.
    const ActionResult r = shopactions::getFreeCage(engine::Clock::now());
    if (r.reason == Refusal::Refusal_boardFull) showNoRackTip();
    else refusalnotice::showRefusal(*this, r);
}

void catShopView::getHighLevelCat() { playAudio("click_normal"); }

// ---- Free cat for a video --------------------------------------------------------

void catShopView::keyFreeCat() {
    // Checked before the video, so nobody watches one with no room for the cat.
    // watchSuccessFreeCat checks again, since the board may have filled meanwhile.
    if (!PlayerDataBase::hasEmptyCatRack()) {
        playAudio("click_normal");
        showNoRackTip();
        return;
    }
    playAudio("click_buy");
    engine::Handle<catShopView> self(this);
    // Copied now because the callback for a closed shop has no screen to read it from.
    const int catId = m_curFreeCatId;
    auto paid = std::make_shared<bool>(false);
    // One video pays once. The shop closed while the video played, the cat still reaches the board.
    keyAds(zorv::videoResultFor(
        self,
        [paid](catShopView& view, bool ok, const std::string& platform) {
            // exchange returns the old value: the first result sees false and goes on, a later one
            // sees true and stops. A failed video uses up the flag as well.
            if (std::exchange(*paid, true)) return;
            view.watchSuccessFreeCat(ok, platform);
        },
        [catId, paid](bool ok) {
            if (std::exchange(*paid, true)) return;
            if (ok) grantFreeCat(catId);
        }));
}

void catShopView::keyAds(zorv::AdsScript::VideoComplete::Fn callback) {
    zorv::requestVideo(std::move(callback));
}

void catShopView::watchSuccessFreeCat(bool isSuccess, const std::string& /*platform*/) {
    if (!isSuccess) {
        WaringView::showMsgByKey("key_adsFailed");
    } else if (m_curFreeCatId >= 0 && PlayerDataBase::hasEmptyCatRack()) {
        if (grantFreeCat(m_curFreeCatId)) {
            // Withdraws the offer, so the reload gives the row its buy button back.
            // needCheckFreeCat is not set again here, so no second free cat follows in this
            // opening.
            m_curFreeCatId = -1;
            reloadList();
        }
    } else if (m_curFreeCatId >= 0) {
        playAudio("click_normal");
        // The offer stays: m_curFreeCatId is kept, and the row still shows its free button.
        showNoRackTip();
        PlayerData::saveToFile();
    }
    zorv::AdsScript::mVideoCallback = nullptr;
}

// ---- Tutorial, exit, frame --------------------------------------------------------

void catShopView::excuteTeach() {
    engine::GameObject* root = m_root.get();
    engine::GameObject* panel = catshopteach::makePanel(root);
    if (!panel) return;
    // Stored before reloadList, as a live handle is what makes scrollListItem keep the buy button
    // on the free row.
    mTeachPanel = engine::Handle(panel);
    // The tutorial row shows its buy button, not the free-cat one: redraw before pointing at it.
    reloadList();
    engine::GameObject* first = firstChild(root->find("scrollView/Content"));
    engine::GameObject* canvasObj = gameObject().find("Canvas");
    // The row's three ends share one place; the guide needs the one that shows
    // there (the tutorial row is buyable, so its "unlockBtn" is hidden).
    engine::GameObject* target = nullptr;
    // Takes the first active button in this order. If none is active, target stays null and is
    // handed to the guide like that.
    for (const char* end : {"unlockBtn", "buyBtn", "btn_free"}) {
        engine::GameObject* b = first ? first->find(end) : nullptr;
        if (b && b->activeSelf() && !target) target = b;
    }
    catshopteach::aim(panel, target, canvasObj ? canvasObj->getComponent<engine::RectTransform>() : nullptr);
    // Called by name after about half a second; until then the mask is clear.
    invoke("updateTeachClip", 0.51f);
}

// If the tutorial purchase came first, the panel is gone, the handle gives null and darken does
// nothing.
void catShopView::updateTeachClip() { catshopteach::darken(mTeachPanel.get()); }

void catShopView::keyExit() {
    playAudio("click_normal");
    // True after the tutorial purchase, which moves the step on in buyCat; the tutorial thus
    // continues in the sign-in dialog.
    if (Global::m_curTech == step_dailySign) UIManager::LoadDialg(zorv::ui_view_DailySign, nullptr);
    UIManager::DestoryView(this);
}

void catShopView::onUpdate(float /*dt*/) {
    engine::GameObject* free = m_getFreeBtn.get();
    if (needUpdate && free) {
        // One reading of the clock serves both the wait and the text, so the difference getTimeStr
        // takes is exactly left: 65.4 s shows as 00:01:05.
        const engine::DateTime now = engine::Clock::now();
        const double left = shopactions::freeCageSecondsLeft(now);
        const bool waiting = left > 0;
        setText(firstChild(free), waiting ? getTimeStr(now.addSeconds(left), now) : GameData::getMsgByKey("key_free_get").str());
        setInteractable(free, !waiting);
        zorv::UI::show(free->find("catCage"), waiting);
        zorv::UI::show(free->find("giftClose"), !waiting);
    }
    // Waits while the pointer is over a buy button, because the reload could put the free button
    // under it. The flag is cleared first, so this runs once; the limit is read again, as it may
    // have risen since opening.
    if (needCheckFreeCat && !isInBuyBtn && freeCatDue()) {
        needCheckFreeCat = false;
        m_curFreeCatId = pickFreeCat(buyableLimit());
        reloadList();
    }
}
