// The handbook's three pages: cats, accessories and travel pictures.
#include <charconv>
#include <cmath>

#include "data/config/CatData.h"
#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/transform.h"
#include "framework/platform/AudioManager.h"
#include "story/ArchiveView.h"
#include "story/HandbookNodes.h"
#include "story/WatchPicView.h"

using zorv::Global;
using zorv::Common::GameData;
using namespace handbooknodes;

namespace {

// "ui/cat/cat_3" -> "ui/catShadow/cat_3".
std::string shadowOf(const std::string& icon) {
    std::string out = icon;
    // Only the first "/cat/" is swapped; a path without it comes back unchanged, so a locked cat
    // would then show its normal picture.
    if (const auto at = out.find("/cat/"); at != std::string::npos) out.replace(at, 5, "/catShadow/");
    return out;
}

// The second "_" field of the cat's picture, as a number (cat_3 -> 3); -1
// when it has none, so a badly named picture draws no accessory.
int pictureNumber(const std::string& icon) {
    // Takes what lies between the first and second underscore, or up to the end when there is only
    // one: "cat_12_b" gives "12". The whole field must parse as a number, so "cat_3x" and "cat_"
    // both give -1.
    const auto first = icon.find('_');
    if (first == std::string::npos) return -1;
    const auto second = icon.find('_', first + 1);
    const std::string field = icon.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    int n = -1;
    const auto res = std::from_chars(field.data(), field.data() + field.size(), n);
    return res.ec == std::errc{} && res.ptr == field.data() + field.size() ? n : -1;
}

// 12.5 -> "12.5", 15 -> "15": the shortest form that reads back the same.
std::string plainDecimal(float v) {
    // Infinity and NaN have no decimal form to show on the bonus label, so they read as "0".
    if (!std::isfinite(v)) return "0";
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return std::string(buf, res.ptr);
}

} // namespace

// Serves both the accessory cells and the cat card. The figure is created once per holder and
// afterwards only given another skeleton, so paging or reopening the card reuses the node. Without
// a holder, a prefab or usable spine data it returns before the animation and the accessories are
// set.
void ArchiveView::placeCatFigure(engine::GameObject* g, int catId) {
    engine::GameObject* holder = at(g, "catitem");
    if (!holder) return;
    if (holder->childCount() == 0) {
        engine::GameObject* figure = engine::Resources::instantiate("Prefab/uiCatItem/catIcon", holder);
        if (!figure) return;
        figure->transform().setLocalPosition({0, 0, 0});
        // The holder's x scale is applied again to the figure, evenly on all axes: a holder at 0.5
        // gets a figure whose own scale is 0.5 too.
        const float s = holder->transform().localScale().x;
        figure->transform().setLocalScale({s, s, s});
    }
    auto* skeleton = holder->child(0)->getComponent<engine::SkeletonGraphic>();
    const std::string* spine = GameData::m_catSpineData.find(catId);
    if (!skeleton || !spine || !skeleton->setSkeletonData(*spine)) {
        engine::Log::warning("ArchiveView: no skeleton for cat " + std::to_string(catId));
        return;
    }
    // Animation and looping are set before initialize, and the accessories go on after it, since
    // flushCatShiping works on the skeleton itself. This is also how a switched accessory becomes
    // visible: toggleShipin changes the state, then calls this function again.
    skeleton->setStartingAnimation("standby");
    skeleton->setStartingLoop(true);
    skeleton->initialize(true);
    Global::flushCatShiping(skeleton->skeleton(), catId);
}

// The loop takes child 0 again each time, so it depends on destroy removing the child from the
// holder at once.
void ArchiveView::removeCatFigure(engine::GameObject* g) {
    engine::GameObject* holder = at(g, "catitem");
    while (holder && holder->childCount() > 0) engine::GameObject::destroy(holder->child(0));
}

void ArchiveView::flushCatPage() {
    engine::GameObject* list = m_CatList.get();
    if (!list) return;
    // The highest level itself counts as reached: with 4 here, ids 0 to 4 are open and 5 is the
    // first shadow.
    const int reached = PlayerData::getUnlockMaxLevel();
    for (std::size_t k = 0; k < list->childCount(); ++k) {
        engine::GameObject* cell = list->child(k);
        // Cell index plus the cells of the pages before: with nine cats a page, cell 2 of page 1
        // is id 11, labelled 12.
        const int id = static_cast<int>(k) + m_pageIdx * Global::m_ArchPageShowCatNum;
        const CatData* cat = GameData::m_catDatas.find(id);
        // A level the cat table lacks has nothing to show: hide it like the
        // levels past the last one.
        cell->setActive(id < Global::m_catTypeNum && cat);
        // Also protects the uses of cat below, because a cell is active only when its row exists.
        if (!cell->activeSelf()) continue;
        setPicture(cell, "icon", cat->m_icon);
        setText(cell, "num", std::to_string(id + 1));
        // Cells are reused from page to page, so the old listener goes first; otherwise a tap
        // would also open the card of the cat shown here before. A locked cat gets no new one.
        engine::UiEvent<>* tap = clearedClick(cell, "icon");
        setText(cell, "name", cat->m_name);
        const bool locked = id > reached;
        if (locked) {
            removeCatFigure(cell);
            if (auto* icon = widget<engine::Image>(cell, "icon")) icon->setColor(engine::Color::white());
            setPicture(cell, "icon", shadowOf(cat->m_icon));
        } else if (tap) {
            tap->addListener([this, id] { showCatCard(id); });
        }
        // Mind the node names: "lock" is shown on reached cats, "unlock" and "suo" on those not
        // reached yet.
        zorv::UI::show(cell, "name", !locked);
        zorv::UI::show(cell, "lock", !locked);
        zorv::UI::show(cell, "unlock", locked);
        zorv::UI::show(cell, "suo", locked);
    }
}

void ArchiveView::flushShipinPage() {
    engine::GameObject* list = m_shipinList.get();
    if (!list) return;
    const int reached = PlayerData::getUnlockMaxLevel();
    // Cell 1 of page 2 stands for cat 1 + 2 * 5 = 11.
    for (std::size_t k = 0; k < list->childCount(); ++k)
        flushShipinCell(list->child(k), static_cast<int>(k) + m_pageIdx * kShipinPerPage, reached);
}

// A cell has three states: hidden without a cat row, a shadow for a cat not reached, and the full
// view with figure, bonus and slots. Since cells are reused, the shadow and the full view each set
// again what the other one changes.
void ArchiveView::flushShipinCell(engine::GameObject* cell, int catId, int reached) {
    const CatData* cat = GameData::m_catDatas.find(catId);
    cell->setActive(cat != nullptr);
    if (!cat) return;
    if (catId > reached) {
        removeCatFigure(cell);
        zorv::UI::show(cell, "icon", true);
        setPicture(cell, "icon", shadowOf(cat->m_icon));
        zorv::UI::show(cell, "rewIcon", false);
        zorv::UI::show(cell, "addRate", false);
        setText(cell, "getNum", "0/" + std::to_string(Global::CAT_SHIPING_NUM));
        for (int s = 0; s < Global::CAT_SHIPING_NUM; ++s) {
            engine::GameObject* slot = at(cell, "dj" + std::to_string(s));
            // Drops the switch a reached cat may have left on this slot, so a locked cat's
            // accessories cannot be toggled.
            clearedClick(slot);
            zorv::UI::show(slot, "icon", false);
            zorv::UI::show(slot, "lock", true);
        }
        return;
    }
    zorv::UI::show(cell, "icon", false);
    if (auto* rew = widget<engine::Image>(cell, "rewIcon")) {
        rew->setSpritePath(isFromDecoration ? "ui/common/life" : "ui/common/battle_gold_1");
        rew->setNativeSize();
        // Only the love picture is halved and the gold branch does not restore the scale, which
        // works as long as isFromDecoration stays the same while the dialog is open.
        if (isFromDecoration) rew->gameObject().transform().setLocalScale({0.5f, 0.5f, 0.5f});
    }
    zorv::UI::show(cell, "rewIcon", true);
    zorv::UI::show(cell, "addRate", true);
    const float bonus = isFromDecoration ? PlayerData::GetOrnamentsLoveBuffByCatData(*cat)
                                         : PlayerData::GetOrnamentsBuffByCatData(*cat);
    setText(cell, "addRate", plainDecimal(bonus) + "%");
    setText(cell, "getNum",
            std::to_string(PlayerData::getOrnamentNumByCatId(catId)) + "/" + std::to_string(Global::CAT_SHIPING_NUM));
    for (int s = 0; s < Global::CAT_SHIPING_NUM; ++s) {
        engine::GameObject* slot = at(cell, "dj" + std::to_string(s));
        if (!slot) continue;
        const int a = cat->getShiping(s);
        engine::UiEvent<>* tap = clearedClick(slot);
        // Owning an accessory and having it switched on are separate: an owned one gets the
        // switch, and flushShipinSlot then decides from its state how the slot looks.
        if (PlayerData::isHasOrnamentData(a)) {
            // The listener holds plain pointers to cell and slot, so these nodes must be reused,
            // as paging does, and not rebuilt under it.
            if (tap) tap->addListener([this, cell, slot, a, catId] { toggleShipin(cell, slot, a, catId); });
            flushShipinSlot(slot, a, catId);
        } else {
            zorv::UI::show(slot, "icon", false);
            zorv::UI::show(slot, "lock", true);
        }
    }
    placeCatFigure(cell, catId);
}

void ArchiveView::flushShipinSlot(engine::GameObject* slot, int accessory, int catId) {
    const CatData* cat = GameData::m_catDatas.find(catId);
    const int n = cat ? pictureNumber(cat->m_icon) : -1;
    // An owned accessory that is switched off looks the same as one not owned; only its click
    // differs.
    if (!PlayerData::isOpenOrnamentLevel(accessory) || n < 0) {
        zorv::UI::show(slot, "icon", false);
        zorv::UI::show(slot, "lock", true);
        return;
    }
    zorv::UI::show(slot, "icon", true);
    // Picture files count from 1: for a cat with picture "cat_3" and accessory 7, n is 3 and 7 % 3
    // is 1, giving "cat4_shipin2".
    setPicture(slot, "icon",
               "ui/common/shipin/cat" + std::to_string(n + 1) + "_shipin" + std::to_string(accessory % 3 + 1));
    zorv::UI::show(slot, "lock", false);
}

void ArchiveView::toggleShipin(engine::GameObject* cell, engine::GameObject* slot, int accessory, int catId) {
    zorv::AudioManager::playAudio("click_normal");
    // The state must change before the two redraws, as both read it back.
    PlayerData::changeOrnamentState(accessory);
    placeCatFigure(cell, catId);
    flushShipinSlot(slot, accessory, catId);
}

// Relies on the rows being keyed 0 to count - 1 without gaps at the end: with 18 rows it looks up
// key 17 and returns that row's id. The -1 result makes flushPicPage mark all its cells as coming
// soon.
int ArchiveView::lastPictureId() {
    const auto& table = GameData::m_travelCollectDatas;
    const auto* last = table.count() > 0 ? table.find(static_cast<int>(table.count()) - 1) : nullptr;
    return last ? last->m_id : -1;
}

void ArchiveView::flushPicPage() {
    engine::GameObject* list = m_picList.get();
    if (!list) return;
    const int last = lastPictureId();
    for (std::size_t k = 0; k < list->childCount(); ++k) {
        engine::GameObject* cell = list->child(k);
        const int p = static_cast<int>(k) + m_pageIdx * kPicsPerPage;
        // Cleared before the early continue below, so a coming-soon cell cannot open the picture
        // it held on another page.
        engine::UiEvent<>* tap = clearedClick(cell, "img_icon");
        zorv::UI::show(cell, "img_new", false);
        const auto* row = GameData::m_travelCollectDatas.find(p);
        // An id inside the range whose row is missing cannot be shown: it
        // waits as coming soon rather than opening an empty viewer.
        if (p > last || !row) {
            zorv::UI::show(cell, "img_comingsoon", true);
            continue;
        }
        zorv::UI::show(cell, "img_comingsoon", false);
        setPicture(cell, "img_icon", row->m_imgName);
        const bool unlocked = PlayerData::isPicUnlock(p);
        zorv::UI::show(cell, "img_lock", !unlocked);
        if (unlocked && tap) tap->addListener([p] {
            zorv::AudioManager::playAudio("click_normal");
            WatchPicView::showMsg(p);
        });
    }
}
