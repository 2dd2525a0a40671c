#include "tools/gallery/GallerySaves.h"

#include "data/config/BaseData.h"
#include "data/config/GameData.h"
#include "data/player/PlayerData.h"

namespace gallery {
namespace {

using zorv::room_type;
namespace C = zorv::Common;

// Fills the usable slots with opened cats from low up to high, leaving
// `empty` slots free and a gift box in the first slot when asked.
void fillBoard(int low, int high, int empty, bool gift) {
    int n = 0;
    for (const auto& slot : PlayerData::m_playerCatRacks) {
        if (slot->m_unLocakLevel > PlayerData::Level()) continue;
        ++n;
        slot->m_isGift = false;
        slot->m_Opened = true;
        slot->m_catId = low + (n / 2) % (high - low + 1);
    }
    for (auto it = PlayerData::m_playerCatRacks.rbegin(); it != PlayerData::m_playerCatRacks.rend() && empty > 0; ++it)
        if ((*it)->m_unLocakLevel <= PlayerData::Level()) {
            (*it)->m_catId = -1;
            (*it)->m_Opened = false;
            --empty;
        }
    if (gift && !PlayerData::m_playerCatRacks.empty()) {
        PlayerCatRack& first = *PlayerData::m_playerCatRacks.front();
        first.m_isGift = true;
        first.m_catId = low;
        first.m_Opened = false;
    }
}

// Unlocks the rooms up to `rooms` and buys the first `pieces` furniture pieces of each.
void furnish(int rooms, int pieces) {
    for (int r = 0; r < rooms; ++r) {
        const auto type = static_cast<room_type>(r);
        PlayerData::m_playerDecorationsDic[type];
        int bought = 0;
        for (const auto& [id, row] : C::GameData::m_decorationDatas)
            if (row.m_parentRoomType == type && bought < pieces && !PlayerData::getPlayerDecorationById(type, id)) {
                PlayerData::addDecoration(type, id);
                ++bought;
            }
    }
}

void completeTeach(int upTo) {
    for (int i = 0; i <= upTo; ++i) PlayerData::completeTeach(static_cast<C::teach_Idx>(i));
}

} // namespace

bool writeRepresentativeSave(SaveKind kind) {
    switch (kind) {
    case SaveKind::NewPlayer:
        return true;
    case SaveKind::MidGame:
        completeTeach(C::step_max - 1); // a tutorial left open would dim every screen
        PlayerData::setLevel(8);
        PlayerData::setExp(300);
        PlayerData::setGold(2.5e6);
        PlayerData::setDiamond(120);
        PlayerData::setLove(4200);
        PlayerData::setChuck(12);
        PlayerData::setNickName("<i>Mochi</i>");
        PlayerDataBase::setCurOpenedCatId(11);
        PlayerDataBase::setCurCatCageCatId(3);
        fillBoard(6, 10, 3, true);
        furnish(1, 3);
        PlayerData::addProp(1, 2);
        PlayerData::setAchiveValue(C::ACHIEVE_COMPOUNDNUM, 140);
        PlayerData::setAchiveValue(C::ACHIEVE_GETLEVEL, 8);
        break;
    case SaveKind::LateGame:
        completeTeach(C::step_max - 1);
        PlayerData::setLevel(25);
        PlayerData::setExp(PlayerData::nextLevelExp(25) * 0.9);
        PlayerData::setGold(3.7e15);
        PlayerData::setDiamond(98765);
        PlayerData::setLove(8.4e7);
        PlayerData::setChuck(860);
        PlayerData::setNickName("喵喵星球的超级铲屎官大人");
        PlayerData::setHeadIconId(3);
        for (int m = 1; m < 6; ++m) PlayerData::unlockMedal(m);
        PlayerDataBase::setCurOpenedCatId(30);
        PlayerDataBase::setCurCatCageCatId(18);
        fillBoard(22, 29, 2, false);
        furnish(4, 6);
        for (int p = 1; p <= 6; ++p) PlayerData::addProp(p, 15);
        PlayerData::setAchiveValue(C::ACHIEVE_COMPOUNDNUM, 25000);
        PlayerData::setAchiveValue(C::ACHIEVE_GETLEVEL, 25);
        PlayerData::setAchiveValue(C::ACHIEVE_GETCAT, 30);
        // A cat away on a journey from the first place: the travel screen in progress.
        PlayerData::unlockPlace(0);
        PlayerData::startTravel(0, 25);
        break;
    }
    return PlayerData::saveToFile();
}

} // namespace gallery
