// The room shown on the decoration screen: owned pieces with their skin
// picture, seats and seated cats, buy buttons on the pieces that may be
// bought next, and the purchase with love (which may open a new room).
#include <algorithm>

#include "data/config/CatData.h"
#include "data/config/DecorationData.h"
#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "decoration/DecorationActions.h"
#include "decoration/DecorationMainView.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/bus/BroadcastCenter.h"
#include "framework/bus/DataBundle.h"
#include "framework/platform/AudioManager.h"
#include "framework/ui/NodeHelpers.h"
#include "story/ProgressNotices.h"
#include "story/RefusalNotice.h"

using zorv::AudioManager;
using zorv::room_type;
using zorv::Common::GameData;
using zorv::Common::DecorationData;

namespace {

// A linear search by id; an empty list owns nothing.
bool owns(const std::vector<PlayerDecoration>& pieces, int id) {
    return std::any_of(pieces.begin(), pieces.end(), [id](const PlayerDecoration& p) { return p.m_id == id; });
}

// Not the framework's setSprite: a row without a picture keeps the one the
// template shows.
void setPicture(engine::GameObject* o, const std::string& path) {
    auto* image = o ? o->getComponent<engine::Image>() : nullptr;
    // Without an image or a path nothing is loaded and the node keeps its sprite and size.
    if (!image || path.empty()) return;
    image->setSprite(engine::Resources::loadSprite(path));
    image->setNativeSize();
}

} // namespace

// Child order under the rooms' node has to follow the numbers of room_type, since the type is used
// as an index. A value below 0 or past the last child gives null, which callers take as having no
// room to draw.
engine::GameObject* DecorationMainView::curRoom() const {
    engine::GameObject* rooms = m_roomBg.get();
    const int idx = static_cast<int>(m_curSelectType);
    if (!rooms || idx < 0 || idx >= static_cast<int>(rooms->childCount())) return nullptr;
    return rooms->child(static_cast<std::size_t>(idx));
}

// Decides the offer from three tests in order: owned pieces are out, starting pieces are in, and
// the rest need every unlock id in the owned list. A piece that names no unlock ids is therefore
// on offer from the start.
bool DecorationMainView::isBuyable(const DecorationData& row, const std::vector<PlayerDecoration>& owned) {
    if (owns(owned, row.m_id)) return false;
    if (row.isOwnAtFirst()) return true;
    // The ids are looked up in the same room: a piece of another room never unlocks it.
    return std::all_of(row.m_unlockIds.begin(), row.m_unlockIds.end(),
                       [&owned](int id) { return owns(owned, id); });
}

// Both parameters are ignored; the state is read afresh from the player's data. The top panel is
// refreshed before any early return, so it is up to date even when the room is missing or locked.
void DecorationMainView::updateRoom(const std::string&, zorv::DataBundle*) {
    updateTopPanel();
    engine::GameObject* room = curRoom();
    if (!room) return;
    // Clears what an earlier pass showed, except for the room's last child. With five children,
    // indexes 0 to 3 are hidden.
    for (std::size_t i = 0; i + 1 < room->childCount(); ++i) room->child(i)->setActive(false);
    engine::GameObject* slots = room->find("slotPos");
    // The seat groups under slotPos are hidden one by one, and the loop over owned pieces brings
    // back those it needs.
    if (slots)
        for (std::size_t i = 0; i < slots->childCount(); ++i) slots->child(i)->setActive(false);

    auto& rooms = PlayerData::PlayerDecorationsDic();
    auto it = rooms.find(m_curSelectType);
    // A locked room shows nothing to buy: its pieces are offered once it opens.
    if (it == rooms.end()) return;
    const std::vector<PlayerDecoration>& owned = it->second;
    for (const PlayerDecoration& pd : owned) {
        // A stored id without a table row, or a row without a node in this room, is skipped and
        // does not stop the other pieces.
        const DecorationData* row = GameData::m_decorationDatas.find(pd.m_id);
        engine::GameObject* piece = row ? room->find(row->m_objName) : nullptr;
        if (!piece) continue;
        piece->setActive(true);
        // A piece and its seat group share the name m_objName, one directly under the room and the
        // other under slotPos.
        zorv::UI::show(room->find("slotPos/" + row->m_objName), true);
        zorv::UI::show(piece->find("btn_buy"), false);
        setFurnitureView(piece, pd);
    }
    // The handlers below outlive this call, so they hold a handle and check it instead of relying
    // on this.
    engine::Handle<DecorationMainView> self(this);
    for (std::size_t n = 0; n < GameData::m_decorationDatas.size(); ++n) {
        const DecorationData& row = GameData::m_decorationDatas.entry(n).second;
        if (row.m_parentRoomType != m_curSelectType || !isBuyable(row, owned)) continue;
        engine::GameObject* piece = room->find(row.m_objName);
        if (!piece) continue;
        piece->setActive(true);
        zorv::UI::show(piece->find("img_config"), false);
        engine::GameObject* buy = piece->find("btn_buy");
        zorv::UI::show(buy, true);
        // Id and button are captured by value, since the loop's locals are gone by the time of the
        // tap.
        const int id = row.m_id;
        engine::Handle<engine::GameObject> from(buy);
        zorv::UI::onClick(buy, [self, id, from] {
            if (!self) return;
            AudioManager::playAudio("click_buy");
            // The panel is filled before it opens, so it does not come up with the name and price
            // of the piece viewed before.
            self->updateBuyPanel(id);
            self->executeTeach();
            self->openPanelAnim(self->m_buyPanel.get(), from.get(), type_scale);
        });
    }
}

// Draws one owned piece: skin picture, hidden skin button, then a cat or an add button for each
// seat. It looks nodes up in the current room, so piece must come from there. It can be called
// again for the same piece, as the cat nodes are reused.
void DecorationMainView::setFurnitureView(engine::GameObject* piece, const PlayerDecoration& pd) {
    const DecorationData* row = GameData::m_decorationDatas.find(pd.m_id);
    engine::GameObject* room = curRoom();
    if (!piece || !row || !room) return;
    engine::GameObject* config = piece->find("img_config");
    zorv::UI::show(config, true);
    // Ids below 0 mean that no skin is set, so the lookup is skipped and the picture stays.
    if (pd.m_skinId >= 0)
        if (const auto* skin = GameData::m_decorationSkinDatas.find(pd.m_skinId)) setPicture(config, skin->m_imgName);

    engine::Handle<DecorationMainView> self(this);
    const int furId = pd.m_id;
    engine::Handle<engine::GameObject> pieceHandle(piece);
    if (engine::GameObject* skinBtn = room->find("slotPos/" + row->m_objName + "/btn_changeSkin")) {
        // Wired up even while hidden, so whoever shows the button for the skin mode has no handler
        // to add.
        skinBtn->setActive(false); // shown only in the skin mode
        zorv::UI::onClick(skinBtn, [self, furId, pieceHandle] {
            if (!self) return;
            AudioManager::playAudio("click_normal");
            zorv::UI::show(self->m_changeSkinPanel.get(), true);
            zorv::UI::show(self->m_changeSkinTipsPanel.get(), false);
            self->updateChangeSkinPanel(furId, pieceHandle.get());
        });
    }
    // Pieces that are not furniture take no cats, so the seat nodes are not touched.
    if (!row->m_isFurniture) return;

    // Used for free and taken seats alike; it passes the piece, not the seat, so the cat list
    // opens for the whole piece.
    auto seatAction = [self, furId] {
        if (!self) return;
        AudioManager::playAudio("click_normal");
        self->initCatListPanel(furId);
        self->openPanelAnim(self->m_catListPanel.get(), nullptr, type_rTol);
    };
    for (int i = 1; i <= row->m_slot; ++i) {
        engine::GameObject* seat = room->find("slotPos/" + row->m_objName + "/slot" + std::to_string(i));
        if (!seat) continue;
        zorv::UI::show(seat->find("lifeAnim"), false);
        engine::GameObject* add = seat->find("btn_addCat");
        engine::GameObject* icon = seat->find("img_icon");
        // Seat names count from 1, the seat list from 0.
        const std::size_t k = static_cast<std::size_t>(i - 1);
        // A stored -1 and a missing entry both mean a free seat. For ids {7, -1} and three seats,
        // seat 1 holds cat 7 and seats 2 and 3 are free.
        const int cat = k < pd.m_catIds.size() ? pd.m_catIds[k] : -1;
        if (cat < 0) {
            zorv::UI::show(add, true);
            zorv::UI::show(icon, false);
            zorv::UI::onClick(add, seatAction);
            continue;
        }
        zorv::UI::show(add, false);
        if (!icon) continue;
        icon->setActive(true);
        // hideAllPutCatBtn may have turned this button off, and drawing the seat again has to turn
        // it back on.
        if (auto* b = icon->getComponent<engine::Button>()) b->setInteractable(true);
        if (const CatData* catRow = GameData::m_catDatas.find(cat)) setPicture(icon, catRow->m_icon);
        zorv::UI::onClick(icon, seatAction);
        // Zero alpha hides the still picture but leaves the node active, which the animated cat
        // beneath it depends on. It comes after setPicture, which still sets the node's size.
        if (auto* image = icon->getComponent<engine::Image>()) image->setColor(engine::Color{1, 1, 1, 0});
        engine::GameObject* spine = icon->find("catspine");
        // Made only on the first use of a seat. Later passes find the child by the name given in
        // createCatUiPre and change its cat.
        if (!spine) {
            spine = createCatUiPre(cat);
            if (!spine) continue;
            spine->setParent(icon, false);
        }
        auto* sk = spine->getComponent<engine::SkeletonGraphic>();
        if (!sk) continue;
        // A cat without an entry keeps whatever skeleton the node already has.
        if (const std::string* data = GameData::m_catSpineData.find(cat)) sk->setSkeletonData(*data);
        sk->setStartingLoop(true);
        sk->setStartingAnimation("standby");
        // Has to follow the three settings above, which take effect when the skeleton is built.
        // The forced rebuild also replaces the skeleton of a cat that sat here before, and
        // flushCatShiping then works on the new one.
        sk->initialize(true);
        zorv::Global::flushCatShiping(sk->skeleton(), cat);
        spine->transform().setLocalScale({0.9f, 0.9f, 1});
        auto* rt = icon->getComponent<engine::RectTransform>();
        const float h = rt ? rt->rect().height : 0;
        const engine::Vec3 at = icon->transform().localPosition();
        spine->transform().setLocalPosition({at.x, at.y - h / 2, at.z});
    }
}

// Leaves the room as a plain picture: add and buy buttons vanish, and seated cats stay but cannot
// be tapped. updateRoom restores all of this from the data, so nothing has to be remembered here.
void DecorationMainView::hideAllPutCatBtn() {
    engine::GameObject* room = curRoom();
    if (!room) return;
    const auto& rooms = PlayerData::PlayerDecorationsDic();
    // A room without an entry has no seats to treat, but the buy button loop below still runs.
    if (auto it = rooms.find(m_curSelectType); it != rooms.end()) {
        for (const PlayerDecoration& pd : it->second) {
            const DecorationData* row = GameData::m_decorationDatas.find(pd.m_id);
            if (!row) continue;
            for (int i = 1; i <= row->m_slot; ++i) {
                engine::GameObject* seat = room->find("slotPos/" + row->m_objName + "/slot" + std::to_string(i));
                if (!seat) continue;
                zorv::UI::show(seat->find("btn_addCat"), false);
                engine::GameObject* icon = seat->find("img_icon");
                // Disabled instead of hidden, because hiding the icon would take the cat away with
                // it.
                if (auto* b = icon ? icon->getComponent<engine::Button>() : nullptr) b->setInteractable(false);
            }
        }
    }
    for (std::size_t n = 0; n < GameData::m_decorationDatas.size(); ++n) {
        const DecorationData& row = GameData::m_decorationDatas.entry(n).second;
        if (row.m_parentRoomType != m_curSelectType) continue;
        if (engine::GameObject* piece = room->find(row.m_objName)) zorv::UI::show(piece->find("btn_buy"), false);
    }
}

// Fills the buy panel for one piece and ties its button to that piece. An unknown piece returns
// early and leaves the panel with its former content and handler, so callers should pass an id
// from the table.
void DecorationMainView::updateBuyPanel(int furId) {
    engine::GameObject* panel = m_buyPanel.get();
    const DecorationData* row = GameData::m_decorationDatas.find(furId);
    if (!panel || !row) return;
    zorv::UI::setText(panel->findDeep("txt_name"), row->m_name);
    setPicture(panel->findDeep("img_fur"), row->m_buyIcon);
    zorv::UI::setText(panel->findDeep("txt_slotNum"), "X" + std::to_string(row->m_slot));
    engine::GameObject* buy = panel->find("btn_buy");
    zorv::UI::setText(buy ? buy->findDeep("txt_price") : nullptr, std::to_string(row->m_cost));
    // Having exactly the price is enough: with a cost of 50, love of 50 enables the button and 49
    // does not. Setting it on each fill also revives the button after buyFurniture has switched it
    // off.
    zorv::UI::setInteractable(buy, PlayerData::Love() >= row->m_cost);
    engine::Handle<DecorationMainView> self(this);
    zorv::UI::onClick(buy, [self, furId] {
        if (self) self->buyFurniture(furId);
    });
}

// Buys the piece for the current room and then brings the screen up to date. The button is
// disabled and the panel starts to close before the outcome is known, so a refusal is reported
// with the panel already on its way out.
void DecorationMainView::buyFurniture(int furId) {
    engine::GameObject* panel = m_buyPanel.get();
    engine::GameObject* buy = panel ? panel->find("btn_buy") : nullptr;
    zorv::UI::setInteractable(buy, false);
    AudioManager::playAudio("click_normal");
    closePanelAnim(panel, type_scale);

    // The buy button is only reachable for a buyable piece with enough love;
    // a second tap while the panel closes, or a call from elsewhere, must not
    // pay twice, buy into a locked room or run the love below zero.
    room_type unlocked = room_type::type_none;
    // unlocked is passed by address so that the call can report a room opened by this purchase;
    // type_none means there was none.
    const ActionResult r = decorationactions::buyFurniture(m_curSelectType, furId, &unlocked);
    // A refusal ends here: the room is not redrawn, the tutorial does not move on and no refresh
    // is broadcast.
    if (!r) {
        engine::Log::warning("DecorationMainView: piece " + std::to_string(furId) +
                             " cannot be bought now: " + refusalName(r.reason));
        refusalnotice::showRefusal(*this, r);
        return;
    }
    if (unlocked != room_type::type_none) {
        engine::Handle<DecorationMainView> self(this);
        UnlockRoomView::showMsg(unlocked, [self](room_type room) {
            // The message may be answered after this screen has gone, hence the handle.
            if (self) self->openRoom(room);
        });
    }
    // Redrawing moves the piece from the offered to the owned ones and brings up whatever it
    // unlocks: if piece 4 needs only piece 3, buying 3 puts 4 on sale. Runs before executeTeach,
    // so the tutorial moves on with the new nodes already in place.
    updateRoom();
    executeTeach();
    // Tested after executeTeach, so it sees the guide panel as that call left it. The refresh is
    // held back while a guide is on screen.
    if (!mTeachPanel) {
        zorv::DataBundle* db = zorv::DataBundle::getDefaultBundle();
        db->setValue("type", 5);
        zorv::BroadcastCenter::BoradCast(GameData::BROADCAST_REFRESH_FISH, db);
    }
}

// setFurnitureView finds the cat again by this name, so both places must change together. The
// index has no influence, because the cat's own skeleton is set after creation.
engine::GameObject* DecorationMainView::createCatUiPre(int /*catIdx*/) {
    engine::GameObject* o = engine::Resources::instantiate("Prefab/uiCatItem/catIcon");
    if (o) o->setName("catspine");
    return o;
}
