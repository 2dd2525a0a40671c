/*
 * Rebuilds the room on display from the player's owned pieces and the decoration table, and wires
 * up the buttons it leaves visible. updateRoom hides the old state first, then shows owned pieces
 * through setFurnitureView, then offers those that isBuyable accepts. The room type is read
 * through a reference to the screen's value, so after that value changes updateRoom has to run
 * again before the nodes match it. Taps leave through the Actions callbacks, and no purchase or
 * seating is done here. hideAllPutCatBtn takes the buttons away again until the next updateRoom.
 */
#include "decoration/DecorationRoom.h"

#include <algorithm>

#include "data/config/CatData.h"
#include "data/config/DecorationData.h"
#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "engine/gameobject.h"
#include "engine/resources.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "framework/platform/AudioManager.h"
#include "framework/ui/NodeHelpers.h"

using zorv::AudioManager;
using zorv::Common::GameData;
using zorv::Common::DecorationData;

namespace {

bool owns(const std::vector<PlayerDecoration>& pieces, int id) {
    return std::any_of(pieces.begin(), pieces.end(), [id](const PlayerDecoration& p) { return p.m_id == id; });
}

} // namespace

void DecorationRoom::setPicture(engine::GameObject* o, const std::string& path) {
    auto* image = o ? o->getComponent<engine::Image>() : nullptr;
    // An empty path leaves both sprite and size alone. The size call follows setSprite because it
    // takes its measure from the sprite just set.
    if (!image || path.empty()) return;
    image->setSprite(engine::Resources::loadSprite(path));
    image->setNativeSize();
}

// The result points into the player's stored list, so writing through it changes the player's
// data. Use it at once: adding or removing pieces in that room can leave it dangling. The lookup
// uses find, not operator[], because an entry created by accident would make a locked room look
// open to updateRoom.
PlayerDecoration* DecorationRoom::pieceIn(zorv::room_type room, int furId) {
    auto& rooms = PlayerData::PlayerDecorationsDic();
    auto it = rooms.find(room);
    if (it == rooms.end()) return nullptr;
    for (PlayerDecoration& p : it->second)
        if (p.m_id == furId) return &p;
    return nullptr;
}

engine::GameObject* DecorationRoom::curRoom() const {
    engine::GameObject* rooms = m_rooms.get();
    const int idx = static_cast<int>(m_shown);
    // The room type's number doubles as the child index: type 2 needs at least three children.
    // Negative values are turned away before the cast to size_t would make them huge.
    if (!rooms || idx < 0 || idx >= static_cast<int>(rooms->childCount())) return nullptr;
    return rooms->child(static_cast<std::size_t>(idx));
}

bool DecorationRoom::isBuyable(const DecorationData& row, const std::vector<PlayerDecoration>& owned) {
    // Ownership is tested first, so a piece granted at the start is not offered again once the
    // player has it. An empty unlock list passes the last test; with unlock ids 3 and 5, owning
    // only 3 does not.
    if (owns(owned, row.m_id)) return false;
    if (row.isOwnAtFirst()) return true;
    // The ids are looked up in the same room: a piece of another room never unlocks it.
    return std::all_of(row.m_unlockIds.begin(), row.m_unlockIds.end(),
                       [&owned](int id) { return owns(owned, id); });
}

void DecorationRoom::updateRoom() {
    m_actions.updateTopPanel();
    engine::GameObject* room = curRoom();
    if (!room) return;
    // The last child is left as it is. Writing i + 1 < count instead of i < count - 1 matters for
    // a room without children, where the unsigned subtraction would wrap round.
    for (std::size_t i = 0; i + 1 < room->childCount(); ++i) room->child(i)->setActive(false);
    engine::GameObject* slots = room->find("slotPos");
    if (slots)
        for (std::size_t i = 0; i < slots->childCount(); ++i) slots->child(i)->setActive(false);

    auto& rooms = PlayerData::PlayerDecorationsDic();
    auto it = rooms.find(m_shown);
    // A locked room shows nothing to buy: its pieces are offered once it opens.
    if (it == rooms.end()) return;
    // This is a reference to the stored list, not a copy, so nothing called in the loops below may
    // add or remove pieces.
    const std::vector<PlayerDecoration>& owned = it->second;
    for (const PlayerDecoration& pd : owned) {
        const DecorationData* row = GameData::m_decorationDatas.find(pd.m_id);
        engine::GameObject* piece = row ? room->find(row->m_objName) : nullptr;
        if (!piece) continue;
        piece->setActive(true);
        zorv::UI::show(room->find("slotPos/" + row->m_objName), true);
        // The button may still be showing from a pass in which this piece was for sale.
        zorv::UI::show(piece->find("btn_buy"), false);
        setFurnitureView(piece, pd);
    }
    // The click handlers hold a plain this pointer. The handle on the screen tells them whether
    // the screen still exists, so it must be tested before any member is touched.
    const engine::Handle<engine::Component> live(&m_screen);
    for (std::size_t n = 0; n < GameData::m_decorationDatas.size(); ++n) {
        const DecorationData& row = GameData::m_decorationDatas.entry(n).second;
        if (row.m_parentRoomType != m_shown || !isBuyable(row, owned)) continue;
        engine::GameObject* piece = room->find(row.m_objName);
        if (!piece) continue;
        piece->setActive(true);
        // A piece for sale shows no skin picture; setFurnitureView turns it on once the piece is
        // owned.
        zorv::UI::show(piece->find("img_config"), false);
        engine::GameObject* buy = piece->find("btn_buy");
        zorv::UI::show(buy, true);
        const int id = row.m_id;
        engine::Handle<engine::GameObject> from(buy);
        zorv::UI::onClick(buy, [this, live, id, from] {
            if (!live) return;
            AudioManager::playAudio("click_buy");
            m_actions.buy(id, from.get());
        });
    }
}

// Node paths are resolved in the room shown now, so piece has to belong to that room. Skin picture
// and skin button are set for every piece, seats only for furniture.
void DecorationRoom::setFurnitureView(engine::GameObject* piece, const PlayerDecoration& pd) {
    const DecorationData* row = GameData::m_decorationDatas.find(pd.m_id);
    engine::GameObject* room = curRoom();
    if (!piece || !row || !room) return;
    engine::GameObject* config = piece->find("img_config");
    zorv::UI::show(config, true);
    // A negative skin id, or one the table lacks, leaves the picture as it was.
    if (pd.m_skinId >= 0)
        if (const auto* skin = GameData::m_decorationSkinDatas.find(pd.m_skinId)) setPicture(config, skin->m_imgName);

    const engine::Handle<engine::Component> live(&m_screen);
    const int furId = pd.m_id;
    engine::Handle<engine::GameObject> pieceHandle(piece);
    if (engine::GameObject* skinBtn = room->find("slotPos/" + row->m_objName + "/btn_changeSkin")) {
        skinBtn->setActive(false); // shown only in the skin mode
        zorv::UI::onClick(skinBtn, [this, live, furId, pieceHandle] {
            if (!live) return;
            AudioManager::playAudio("click_normal");
            m_actions.changeSkin(furId, pieceHandle.get());
        });
    }
    if (!row->m_isFurniture) return;

    // An empty seat's add button and a seated cat's icon share this action, so both lead to the
    // same choice for the piece.
    auto seatAction = [this, live, furId] {
        if (!live) return;
        AudioManager::playAudio("click_normal");
        m_actions.seatCats(furId);
    };
    for (int i = 1; i <= row->m_slot; ++i) {
        engine::GameObject* seat = room->find("slotPos/" + row->m_objName + "/slot" + std::to_string(i));
        if (!seat) continue;
        zorv::UI::show(seat->find("lifeAnim"), false);
        engine::GameObject* add = seat->find("btn_addCat");
        engine::GameObject* icon = seat->find("img_icon");
        // Seat names count from 1, the seat list from 0.
        const std::size_t k = static_cast<std::size_t>(i - 1);
        // The list may be shorter than the number of seats. With three seats and one cat id
        // stored, seats 2 and 3 read as -1 and count as empty.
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
        // Undoes the disabling done by hideAllPutCatBtn.
        if (auto* b = icon->getComponent<engine::Button>()) b->setInteractable(true);
        if (const CatData* catRow = GameData::m_catDatas.find(cat)) setPicture(icon, catRow->m_icon);
        zorv::UI::onClick(icon, seatAction);
        // The flat picture is made fully transparent rather than hidden, because deactivating the
        // icon would also hide the animated cat parented to it and stop its taps.
        if (auto* image = icon->getComponent<engine::Image>()) image->setColor(engine::Color{1, 1, 1, 0});
        engine::GameObject* spine = icon->find("catspine");
        // spine is passed by reference, so a cat made inside the call is available here too; after
        // a non-null result it is never null.
        engine::SkeletonGraphic* sk = playStandby(icon, spine, cat);
        if (!sk) continue;
        zorv::Global::flushCatShiping(sk->skeleton(), cat);
        spine->transform().setLocalScale({0.9f, 0.9f, 1});
        auto* rt = icon->getComponent<engine::RectTransform>();
        const float h = rt ? rt->rect().height : 0;
        const engine::Vec3 at = icon->transform().localPosition();
        spine->transform().setLocalPosition({at.x, at.y - h / 2, at.z});
    }
}

// Empty seats lose their add button, while seated cats stay visible and only stop reacting. A room
// the player does not have yet skips the seats but still has its buy buttons hidden.
void DecorationRoom::hideAllPutCatBtn() {
    engine::GameObject* room = curRoom();
    if (!room) return;
    const auto& rooms = PlayerData::PlayerDecorationsDic();
    if (auto it = rooms.find(m_shown); it != rooms.end()) {
        for (const PlayerDecoration& pd : it->second) {
            const DecorationData* row = GameData::m_decorationDatas.find(pd.m_id);
            if (!row) continue;
            for (int i = 1; i <= row->m_slot; ++i) {
                engine::GameObject* seat = room->find("slotPos/" + row->m_objName + "/slot" + std::to_string(i));
                if (!seat) continue;
                zorv::UI::show(seat->find("btn_addCat"), false);
                engine::GameObject* icon = seat->find("img_icon");
                if (auto* b = icon ? icon->getComponent<engine::Button>() : nullptr) b->setInteractable(false);
            }
        }
    }
    // Goes through all table rows of this room, owned or not, so there is no need to work out
    // which pieces are on offer.
    for (std::size_t n = 0; n < GameData::m_decorationDatas.size(); ++n) {
        const DecorationData& row = GameData::m_decorationDatas.entry(n).second;
        if (row.m_parentRoomType != m_shown) continue;
        if (engine::GameObject* piece = room->find(row.m_objName)) zorv::UI::show(piece->find("btn_buy"), false);
    }
}

engine::SkeletonGraphic* DecorationRoom::playStandby(engine::GameObject* icon, engine::GameObject*& spine, int cat) {
    // An existing child is reused, so refreshing a seat does not pile up cats under its icon.
    if (!spine) {
        spine = createCatUiPre(cat);
        if (!spine) return nullptr;
        spine->setParent(icon, false);
    }
    auto* sk = spine->getComponent<engine::SkeletonGraphic>();
    if (!sk) return nullptr;
    if (const std::string* data = GameData::m_catSpineData.find(cat)) sk->setSkeletonData(*data);
    sk->setStartingLoop(true);
    sk->setStartingAnimation("standby");
    // Loop flag, animation and data are starting values, so they are set before the skeleton is
    // built. Passing true forces a rebuild, which a reused child needs when another cat takes the
    // seat.
    sk->initialize(true);
    return sk;
}

// The index is ignored: one prefab serves all cats, and playStandby gives it the cat's skeleton.
// The name must stay "catspine", since setFurnitureView finds the child by it.
engine::GameObject* DecorationRoom::createCatUiPre(int /*catIdx*/) {
    engine::GameObject* o = engine::Resources::instantiate("Prefab/uiCatItem/catIcon");
    if (o) o->setName("catspine");
    return o;
}
