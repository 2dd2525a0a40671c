#pragma once
// The decoration screen's buy panel: the piece on offer, its price in love,
// and the purchase (which may open a new room). Owned by DecorationMainView,
// which keeps the panel's node (its open and close animations are the
// screen's) and says what follows a purchase.
#include <functional>

#include "data/config/ConfigTypes.h"
#include "engine/object.h"

namespace engine {
class GameObject;
}
namespace zorv::UI {
class BaseUI;
}

class DecorationBuyPanel {
public:
    // What the panel asks of its screen; the screen fills them in.
    struct Actions {
        std::function<void()> close;                    // the panel's closing animation
        std::function<void(zorv::room_type)> openRoom;  // a room the purchase unlocked, once its notice is read
        std::function<void()> redraw;                   // the room and the tutorial's guide after a purchase
        std::function<bool()> guideShown;               // the tutorial's guide is up
    };

    // panel and shown are the screen's; read here, never written.
    DecorationBuyPanel(zorv::UI::BaseUI& screen, const engine::Handle<engine::GameObject>& panel,
                       const zorv::room_type& shown, Actions actions)
        : m_screen(screen), m_panel(panel), m_shown(shown), m_actions(std::move(actions)) {}

    // Shows piece furId: its name, picture, seats and price, and whether the love pays for it.
    void update(int furId);
    // The panel's "btn_buy" for piece furId.
    void buy(int furId);

private:
    zorv::UI::BaseUI& m_screen;
    const engine::Handle<engine::GameObject>& m_panel;
    const zorv::room_type& m_shown;
    Actions m_actions;
};
