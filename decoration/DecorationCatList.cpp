// Nothing is saved here; the room shows the new seats when the list closes
// and love production uses them from the next frame.
#include "decoration/DecorationCatList.h"

#include <string>

#include "data/config/CatData.h"
#include "data/config/DecorationData.h"
#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "decoration/DecorationRoom.h"
#include "decoration/FurnitureSelectItem.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/platform/AudioManager.h"
#include "framework/platform/MobileMethd.h"
#include "framework/ui/NodeHelpers.h"

using zorv::AudioManager;
using zorv::Common::DecorationData;
using zorv::Common::GameData;

namespace {

using zorv::UI::setSprite;

// A null list stands for a room the player has no entry for, so nothing in it counts as owned.
bool ownsPiece(const std::vector<PlayerDecoration>* pieces, int id) {
    if (!pieces) return false;
    for (const PlayerDecoration& p : *pieces)
        if (p.m_id == id) return true;
    return false;
}

// The picture each cell has in the screen resource, restored when a cell
// that showed an empty slot holds a cat again.
const std::string kCellPicture = "ui/common/panel_white";

} // namespace

void DecorationCatList::attach(engine::GameObject* viewRoot) {
    m_catListPanel = engine::Handle<engine::GameObject>(zorv::UI::at(viewRoot, "catListPanel"));
    m_content = engine::Handle<engine::GameObject>(zorv::UI::at(viewRoot, "catListPanel/scrollRect/content"));
    m_selectPanel = engine::Handle<engine::GameObject>(zorv::UI::at(viewRoot, "catListPanel/selectPanel"));
}

// Rebuilds the tabs from scratch, then selects furId and shows its first page of cats. Passing -1
// selects the first owned furniture piece in config order; if there is none, furId stays -1 and
// the page below comes out with every cell empty.
void DecorationCatList::initCatListPanel(int furId) {
    engine::GameObject* content = m_content.get();
    if (!content) return;
    while (content->childCount() > 0) engine::GameObject::destroy(content->child(content->childCount() - 1));

    const auto& rooms = PlayerData::PlayerDecorationsDic();
    auto room = rooms.find(m_shown);
    const std::vector<PlayerDecoration>* owned = room == rooms.end() ? nullptr : &room->second;
    const engine::Handle<engine::Component> live(&m_screen);
    // Walks the config rather than the owned pieces, so furniture not yet bought still gets a tab,
    // locked and not interactable.
    for (std::size_t n = 0; n < GameData::m_decorationDatas.size(); ++n) {
        const DecorationData& row = GameData::m_decorationDatas.entry(n).second;
        if (row.m_parentRoomType != m_shown || !row.m_isFurniture) continue;
        engine::GameObject* tab = engine::Resources::instantiate("Prefab/Item/FurnitureSelectItem", content);
        if (!tab) continue;
        tab->transform().setLocalScale({1, 1, 1});
        auto* item = tab->getComponent<FurnitureSelectItem>();
        if (!item) item = tab->addComponent<FurnitureSelectItem>();
        // updateCatListTopPanel later finds the selected tab by this id, not by its position,
        // which changes as owned tabs move forward.
        item->m_furnitureId = row.m_id;
        const bool mine = ownsPiece(owned, row.m_id);
        if (furId == -1 && mine) furId = row.m_id;

        engine::GameObject* icon = tab->find("img_icon");
        if (engine::Image* img = zorv::UI::widget<engine::Image>(icon)) {
            img->setSprite(engine::Resources::loadSprite(row.m_icon));
            if (auto* rt = icon->getComponent<engine::RectTransform>()) rt->setSizeDelta({50, 30});
            zorv::Global::scaleImage(img);
        }
        engine::GameObject* select = tab->find("btn_select");
        if (engine::Button* b = zorv::UI::button(select)) b->setInteractable(mine);
        zorv::UI::show(tab->find("img_lock"), !mine);
        const int id = row.m_id;
        zorv::UI::onClick(select, [this, live, id] {
            if (!live) return;
            AudioManager::playAudio("click_normal");
            updateCatListTopPanel(id);
            updateCatListSelectPanel(id, 0);
        });
        // Owned tabs go to the front, the latest one first: with A and C owned and B locked, the
        // order becomes C, A, B. The default selection is still A, because it was taken in config
        // order.
        if (mine) tab->setAsFirstSibling();
    }
    updateCatListTopPanel(furId);
    updateCatListSelectPanel(furId, 0);
    // The tutorial callback runs each time the list is filled, not only on a seat choice.
    m_advanceTeach();
}

void DecorationCatList::updateCatListTopPanel(int furId) {
    engine::GameObject* content = m_content.get();
    if (!content) return;
    for (std::size_t i = 0; i < content->childCount(); ++i) {
        engine::GameObject* tab = content->child(i);
        auto* item = tab->getComponent<FurnitureSelectItem>();
        const bool selected = item && item->m_furnitureId == furId;
        setSprite(tab->find("btn_select"),
                  selected ? "ui/common/decorationView/room_bg_13" : "ui/common/decorationView/room_bg_14");
    }
}

// Fills the fixed cells with one page of the piece's cats and rewires the arrows. The cells are
// reused between pages and pieces, so each branch below has to set again whatever another branch
// may have changed: pictures, visibility, colour, handler and interactability.
void DecorationCatList::updateCatListSelectPanel(int furId, int curPage) {
    engine::GameObject* cells = m_selectPanel.get();
    if (!cells) return;
    const DecorationData* row = GameData::m_decorationDatas.find(furId);
    static const zorv::Common::ConfigList<int> kNone;
    const zorv::Common::ConfigList<int>& ids = row ? row->m_catIds : kNone;
    const int count = static_cast<int>(ids.size());
    // A page past the list (a stale call) shows the last page instead.
    if (curPage < 0) curPage = 0;
    // With 20 cats the last page is (20 - 1) / 9 = 2, so a request for page 5 shows page 2. With
    // 18 cats it is 17 / 9 = 1, not an empty page 2.
    if (count > 0 && curPage > (count - 1) / PAGE_CAT_NUM) curPage = (count - 1) / PAGE_CAT_NUM;
    m_catListFurId = furId;
    // chooseCat redraws from this page, so a seat choice keeps the player where they were.
    m_catListPage = curPage;
    const engine::Handle<engine::Component> live(&m_screen);
    // Page 1 covers list indexes 9 to 17, which land on cells 0 to 8.
    for (int i = curPage * PAGE_CAT_NUM; i < curPage * PAGE_CAT_NUM + PAGE_CAT_NUM; ++i) {
        const int pos = i % PAGE_CAT_NUM;
        if (static_cast<std::size_t>(pos) >= cells->childCount()) break;
        engine::GameObject* cell = cells->child(static_cast<std::size_t>(pos));
        engine::Button* button = zorv::UI::button(cell);
        if (button) button->setInteractable(true);
        if (i >= count) {
            for (std::size_t k = 0; k < cell->childCount(); ++k) cell->child(k)->setActive(false);
            setSprite(cell, "ui/common/decorationView/room_bg_02");
            zorv::UI::show(cell->find("img_comingsoon"), true);
            if (button) button->setInteractable(false);
            // Replaces the handler left from an earlier page, which would still seat the cat that
            // was shown here then.
            zorv::UI::onClick(cell, [] {});
            continue;
        }
        const int c = ids[static_cast<std::size_t>(i)];
        const CatData* cat = GameData::m_catDatas.find(c);
        cell->setActive(true);
        setSprite(cell, kCellPicture);
        zorv::UI::show(cell->find("img_comingsoon"), false);
        engine::GameObject* icon = cell->find("img_icon");
        engine::GameObject* nameBg = cell->find("img_namebg");
        engine::GameObject* name = cell->find("txt_name");
        zorv::UI::show(icon, true);
        zorv::UI::show(nameBg, true);
        zorv::UI::setText(name, cat ? cat->m_name : "");
        zorv::UI::show(cell->find("img_indoor"), PlayerData::checkCurCatIsIndoor(m_shown, c, furId));
        const bool travelling = PlayerData::checkCurCatIsInTravel(c);
        zorv::UI::show(cell->find("img_travel"), travelling);
        // A travelling cat stays visible but cannot be seated; the button was switched on above,
        // so this has to come after it.
        if (travelling && button) button->setInteractable(false);
        zorv::UI::onClick(cell, [this, live, furId, c, pos] {
            if (live) chooseCat(furId, c, pos);
        });
        engine::GameObject* spine = icon ? icon->find("catspine") : nullptr;
        // A cat not opened yet, or one without a config row, is drawn as a locked silhouette
        // without its name.
        if (c > PlayerDataBase::CurOpenedCatId() || !cat) {
            zorv::UI::show(name, false);
            setSprite(nameBg, "ui/common/archiveView/bg02");
            zorv::UI::show(nameBg ? nameBg->find("suo") : nullptr, true);
            if (engine::Image* img = zorv::UI::widget<engine::Image>(icon)) {
                std::string shadow = cat ? cat->m_icon.str() : std::string();
                // The silhouette lives in a sister folder: "/cat/" in the icon's path, five
                // characters, becomes "/catShadow/". A path without that part loads the ordinary
                // icon.
                if (auto at = shadow.find("/cat/"); at != std::string::npos) shadow.replace(at, 5, "/catShadow/");
                if (!shadow.empty()) img->setSprite(engine::Resources::loadSprite(shadow));
                // An opened cat shown here before left the icon transparent, so the silhouette
                // needs full alpha again.
                img->setColor(engine::Color{1, 1, 1, 1});
                zorv::Global::scaleImage(img); // the art is larger than the cell: it fills the icon's box
            }
            if (button) button->setInteractable(false);
            // Removes the animated cat that an earlier page may have left under the icon, or it
            // would show together with the silhouette.
            if (spine) engine::GameObject::destroy(spine);
            continue;
        }
        zorv::UI::show(name, true);
        setSprite(nameBg, "ui/common/archiveView/bg01");
        zorv::UI::show(nameBg ? nameBg->find("suo") : nullptr, false);
        // Only the flat picture is made transparent. Deactivating the icon instead would also hide
        // the animated cat, which is its child.
        if (engine::Image* img = zorv::UI::widget<engine::Image>(icon)) img->setColor(engine::Color{1, 1, 1, 0});
        if (!icon) continue;
        // The lines below use spine without a check, so a returned skeleton must mean that spine
        // is set, also when the cell had none before.
        engine::SkeletonGraphic* sk = DecorationRoom::playStandby(icon, spine, c);
        if (!sk) continue;
        auto* rt = icon->getComponent<engine::RectTransform>();
        // Placed by the feet, as in the travel list: the cat stands on the bottom
        // edge of "img_icon" above its name plate instead of sinking behind it.
        if (auto* own = spine->getComponent<engine::RectTransform>()) own->setPivot({0.5f, 0});
        spine->transform().setLocalPosition({0, -(rt ? rt->rect().height : 0) / 2, 0});
        spine->transform().setLocalScale({0.65f, 0.65f, 1});
        zorv::Global::flushCatShiping(sk->skeleton(), c);
    }
    engine::GameObject* list = m_catListPanel.get();
    engine::GameObject* left = list ? list->find("btn_left") : nullptr;
    engine::GameObject* right = list ? list->find("btn_right") : nullptr;
    zorv::UI::show(left, curPage > 0);
    // With 20 cats the right arrow shows on pages 0 and 1 and is hidden on 2. With no cats, (0 -
    // 1) / 9 truncates to 0, so it is hidden too.
    zorv::UI::show(right, curPage < (count - 1) / PAGE_CAT_NUM);
    zorv::UI::onClick(left, [this, live, furId, curPage] {
        if (!live) return;
        AudioManager::playAudio("click_normal");
        updateCatListSelectPanel(furId, curPage - 1);
    });
    zorv::UI::onClick(right, [this, live, furId, curPage] {
        if (!live) return;
        AudioManager::playAudio("click_normal");
        updateCatListSelectPanel(furId, curPage + 1);
    });
}

// Toggles a cat on a piece: one already seated there stands up, another takes a seat if the rules
// below allow it. The player's record is changed in place through pd, where -1 marks an empty
// seat, and the page is then redrawn.
void DecorationCatList::chooseCat(int furId, int catId, int pos) {
    // Only the first cell moves the tutorial on, and it does so before the checks, even if the
    // choice is then refused.
    if (pos == 0) m_advanceTeach();
    AudioManager::playAudio("click_normal");
    PlayerDecoration* pd = DecorationRoom::pieceIn(m_shown, furId);
    const DecorationData* row = GameData::m_decorationDatas.find(furId);
    if (!pd || !row) {
        engine::Log::warning("DecorationMainView: no owned piece " + std::to_string(furId) + " to seat a cat on");
        return;
    }
    auto& seats = pd->m_catIds;
    const int n = row->m_slot;
    // A record with fewer seats than its piece (an older save) gets the
    // missing seats empty instead of writing past its end.
    if (n > 0 && static_cast<int>(seats.size()) < n) {
        // Seats and timings run in parallel, one entry per seat, so both grow together: a two-seat
        // piece with the record {4} becomes {4, -1}.
        seats.resize(static_cast<std::size_t>(n), -1);
        pd->m_timing.resize(static_cast<std::size_t>(n), 0.0f);
    }
    // Looked up before the seatable test, so a seated cat can stand up whatever that test would
    // say.
    for (int& s : seats) {
        if (s != catId) continue;
        s = -1;
        updateCatListSelectPanel(furId, m_catListPage);
        return;
    }
    // The cell is disabled for these; a stray call must not seat them either.
    const bool seatable = catId >= 0 && catId <= PlayerDataBase::CurOpenedCatId() &&
                          !PlayerData::checkCurCatIsInTravel(catId) && n > 0;
    if (seatable) {
        // On two seats {5, -1}, cat 7 gives {5, 7}, and cat 9 then changes nothing because both
        // are taken. A single seat has no such refusal: {5} becomes {9}, the newcomer replacing
        // the sitter.
        if (seats[0] == -1) seats[0] = catId;
        else if (n == 1) seats[0] = catId;
        else if (seats[static_cast<std::size_t>(n - 1)] == -1) seats[static_cast<std::size_t>(n - 1)] = catId;
    }
    // Sent even when the cat found no free seat; standing up returned earlier and sends nothing.
    zorv::Common::MobileMethd::onEvent("chose_cat_" + std::to_string(catId), "param,1");
    updateCatListSelectPanel(furId, m_catListPage);
}
