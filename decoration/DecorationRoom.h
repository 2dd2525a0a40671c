#pragma once
// The room the decoration screen shows: owned pieces with their skin
// picture, seats and seated cats, and buy buttons on the pieces that may be
// bought next. Owned by DecorationMainView, which keeps the rooms' node and
// the room shown and says what the room's buttons open.
#include <functional>
#include <string>
#include <vector>

#include "data/config/ConfigTypes.h"
#include "engine/object.h"

namespace engine {
class Component;
class GameObject;
class SkeletonGraphic;
} // namespace engine
namespace zorv::Common {
class DecorationData;
}
class PlayerDecoration;

class DecorationRoom {
public:
    // What the room's buttons open; the screen fills them in.
    struct Actions {
        std::function<void()> updateTopPanel;
        // A piece's buy button, tapped at from.
        std::function<void(int furId, engine::GameObject* from)> buy;
        // A piece's skin button in the skin mode.
        std::function<void(int furId, engine::GameObject* piece)> changeSkin;
        // A seat or a seated cat of a piece.
        std::function<void(int furId)> seatCats;
    };

    // rooms (one child per room type) and shown are the screen's; read here, never written.
    DecorationRoom(engine::Component& screen, const engine::Handle<engine::GameObject>& rooms,
                   const zorv::room_type& shown, Actions actions)
        : m_screen(screen), m_rooms(rooms), m_shown(shown), m_actions(std::move(actions)) {}

    void updateRoom();
    void setFurnitureView(engine::GameObject* piece, const PlayerDecoration& pd);
    void hideAllPutCatBtn();
    // The room node shown (child m_curSelectType of m_roomBg); null when missing.
    engine::GameObject* curRoom() const;

    // Whether piece row can be offered in room: not owned, and its unlock ids owned there.
    static bool isBuyable(const zorv::Common::DecorationData& row, const std::vector<PlayerDecoration>& owned);
    // The player's piece furId in room; null when not owned.
    static PlayerDecoration* pieceIn(zorv::room_type room, int furId);
    static engine::GameObject* createCatUiPre(int catIdx);
    // The standing cat of a seat or a list cell: the "catspine" child of icon,
    // made when spine is null, playing cat's "standby" loop; null when it cannot be shown.
    static engine::SkeletonGraphic* playStandby(engine::GameObject* icon, engine::GameObject*& spine, int cat);
    // Not the framework's setSprite: a row without a picture keeps the one the template shows.
    static void setPicture(engine::GameObject* o, const std::string& path);

private:
    engine::Component& m_screen;
    const engine::Handle<engine::GameObject>& m_rooms;
    const zorv::room_type& m_shown;
    Actions m_actions;
};
