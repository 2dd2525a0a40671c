// The decoration screen's buy panel (DecorationBuyPanel.h). The room itself
// is drawn by the screen's DecorationRoom panel.
#include <algorithm>

#include "data/config/CatData.h"
#include "data/config/DecorationData.h"
#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "decoration/DecorationActions.h"
#include "decoration/DecorationBuyPanel.h"
#include "decoration/DecorationRoom.h"
#include "dialogs/RefusalNotice.h"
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
#include "game/dialogs/ProgressNotices.h"

using zorv::AudioManager;
using zorv::room_type;
using zorv::Common::GameData;
using zorv::Common::DecorationData;

void DecorationBuyPanel::update(int furId) {
    engine::GameObject* panel = m_panel.get();
    const DecorationData* row = GameData::m_decorationDatas.find(furId);
    if (!panel || !row) return;
    zorv::UI::setText(panel->findDeep("txt_name"), row->m_name);
    DecorationRoom::setPicture(panel->findDeep("img_fur"), row->m_buyIcon);
    zorv::UI::setText(panel->findDeep("txt_slotNum"), "X" + std::to_string(row->m_slot));
    engine::GameObject* button = panel->find("btn_buy");
    zorv::UI::setText(button ? button->findDeep("txt_price") : nullptr, std::to_string(row->m_cost));
    zorv::UI::setInteractable(button, PlayerData::Love() >= row->m_cost);
    // The panel lives as long as its screen: the screen's handle guards both.
    const engine::Handle<engine::Component> live(&m_screen);
    zorv::UI::onClick(button, [this, live, furId] {
        if (live) buy(furId);
    });
}

void DecorationBuyPanel::buy(int furId) {
    engine::GameObject* panel = m_panel.get();
    zorv::UI::setInteractable(panel ? panel->find("btn_buy") : nullptr, false);
    AudioManager::playAudio("click_normal");
    m_actions.close();

    // The buy button is only reachable for a buyable piece with enough love;
    // a second tap while the panel closes, or a call from elsewhere, must not
    // pay twice, buy into a locked room or run the love below zero.
    room_type unlocked = room_type::type_none;
    const ActionResult r = decorationactions::buyFurniture(m_shown, furId, &unlocked);
    if (!r) {
        engine::Log::warning("DecorationMainView: piece " + std::to_string(furId) +
                             " cannot be bought now: " + refusalName(r.reason));
        refusalnotice::showRefusal(m_screen, r);
        return;
    }
    if (unlocked != room_type::type_none) {
        const engine::Handle<engine::Component> live(&m_screen);
        UnlockRoomView::showMsg(unlocked, [this, live](room_type room) {
            if (live) m_actions.openRoom(room);
        });
    }
    m_actions.redraw();
    if (!m_actions.guideShown()) {
        zorv::DataBundle* db = zorv::DataBundle::getDefaultBundle();
        db->setValue("type", 5);
        zorv::BroadcastCenter::BoradCast(GameData::BROADCAST_REFRESH_FISH, db);
    }
}
