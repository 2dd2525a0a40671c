#pragma once
// The skin panel of the decoration screen: up to four skins of a piece; an
// owned one is worn at once, a locked one shows for a moment where it is
// obtained. Above the room in the skin mode, its tips banner says how to pick
// a piece. Owned by DecorationMainView, which says which room is shown.
#include "data/config/ConfigTypes.h"
#include "engine/object.h"

namespace engine {
class Component;
class GameObject;
} // namespace engine

class DecorationSkinPanel {
public:
    static constexpr int SKIN_NUM = 4;

    // shown is the screen's room shown; read here, never written.
    DecorationSkinPanel(engine::Component& screen, const zorv::room_type& shown) : m_screen(screen), m_shown(shown) {}

    // Finds the panel's nodes under the screen's root.
    void attach(engine::GameObject* viewRoot);

    // A piece's skin button: the skins of piece furId over the banner.
    void open(int furId, engine::GameObject* piece);
    // The panel's close button: back to the banner.
    void close();
    // The skin mode starts or ends: the banner shows or hides.
    void showTips(bool on);

    void updateChangeSkinPanel(int furId, engine::GameObject* piece);
    // The tip of a locked skin: shows where skinId is obtained, or hides a tip that is showing.
    void showSkinFromTip(int skinId, engine::GameObject* item);

    engine::Handle<engine::GameObject> m_changeSkinPanel;
    engine::Handle<engine::GameObject> m_changeSkinTipsPanel;
    engine::Handle<engine::GameObject> m_skinFromTipPanel;

private:
    engine::Component& m_screen;
    const zorv::room_type& m_shown;
};
