#include "tools/gallery/GallerySaves.h"

#include <algorithm>
#include <cmath>

#include "data/config/BaseData.h"
#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "decoration/DecorationActions.h"
#include "decoration/DecorationMainView.h"
#include "engine/clock.h"

namespace gallery {
namespace {

using zorv::room_type;
namespace C = zorv::Common;

// Fills the usable slots with opened cats from low up to high, leaving
// `empty` slots free and a gift box in the first slot when asked; returns
// the cats (gift boxes not counted) left on the board.
int fillBoard(int low, int high, int empty, bool gift) {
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
    int cats = 0;
    for (const auto& slot : PlayerData::m_playerCatRacks)
        if (slot->m_catId >= 0 && !slot->m_isGift) ++cats;
    return cats;
}

// Buys `pieces` pieces in each of the first `rooms` rooms through the room
// screen's own purchase, in the order the game offers them: a room opens
// only when its key piece is bought, so that piece comes first once it is
// on offer. The love is the player's own afterwards.
void furnish(int rooms, int pieces) {
    const double love = PlayerData::Love();
    PlayerData::setLove(1e12);
    for (int r = 0; r < rooms; ++r) {
        const auto type = static_cast<room_type>(r);
        const auto next = static_cast<room_type>(r + 1);
        for (int bought = 0; bought < pieces || (r + 1 < rooms && !PlayerData::PlayerDecorationsDic().contains(next));) {
            auto owned = PlayerData::PlayerDecorationsDic().find(type);
            if (owned == PlayerData::PlayerDecorationsDic().end()) break;
            int pick = -1;
            for (const auto& [id, row] : C::GameData::m_decorationDatas) {
                if (row.m_parentRoomType != type || !DecorationMainView::isBuyable(row, owned->second)) continue;
                if (pick < 0 || (r + 1 < rooms && row.m_unlockRoomType == next)) pick = id;
            }
            if (pick < 0 || !decorationactions::buyFurniture(type, pick)) break;
            ++bought;
        }
    }
    PlayerData::setLove(love);
}

// Seats the cat on the first piece with a free seat, as the rooms' cat list does.
void seat(int catId) {
    for (auto& [room, owned] : PlayerData::PlayerDecorationsDic())
        for (PlayerDecoration& piece : owned)
            for (int& s : piece.m_catIds)
                if (s < 0) {
                    s = catId;
                    return;
                }
}

void completeTeach() {
    for (int i = 0; i < C::step_max; ++i) PlayerData::completeTeach(static_cast<C::teach_Idx>(i));
}

// The best cat and the level as a play gets there: every cat's first time
// counted by the new-cat notice, every level by the level-up notice (each
// one opening a shelf row too) on top of the new game's 1, the cage
// upgraded as far as the best cat lets it.
void progress(int level, double expShare, int bestCat, int cageCat) {
    PlayerData::setLevel(level);
    PlayerData::setExp(std::floor(PlayerData::nextLevelExp(level) * expShare));
    PlayerData::setAchiveValue(C::ACHIEVE_GETLEVEL, 1 + level);
    PlayerData::setAchiveValue(C::ACHIEVE_UNLOCKCATCAGE, 1 + level);
    PlayerDataBase::setCurOpenedCatId(bestCat);
    PlayerData::setAchiveValue(C::ACHIEVE_GETCAT, bestCat + 1);
    PlayerDataBase::setCurCatCageCatId(std::min(cageCat, std::max(0, bestCat - zorv::Global::butCatIdMaxFor(bestCat))));
}

// Cats bought in the cat shop (the shop's own count, which also prices the
// next), merges, and the cages opened that the rest of the cats came from.
void catsThatCame(const std::vector<std::pair<int, int>>& bought, int merges, int onBoard) {
    int n = 0;
    for (const auto& [cat, times] : bought)
        for (int i = 0; i < times; ++i, ++n) PlayerData::addBuyNum(cat);
    PlayerData::setAchiveValue(C::ACHIEVE_COMPOUNDNUM, 1 + merges);
    // Each merge takes one cat off the board: every cat that came and is not
    // on it any more went into a merge.
    PlayerData::setAchiveValue(C::ACHIEVE_CLICKCATCAGE, 1 + std::max(0, merges + onBoard - n));
}

// Accessories as the capsule machine grants them, each of a cat the player has.
void charms(int count) {
    int given = 0;
    for (const auto& [id, row] : C::GameData::m_ornamentData)
        if (given < count && row.m_cat <= PlayerDataBase::CurOpenedCatId()) {
            PlayerData::addOrnamentDataById(id, 1);
            ++given;
        }
}

} // namespace

std::string explorerSavePath(SaveKind kind) {
    return std::string(CATRACKS_GALLERY_SAVES) + "/" + saveName(kind) + ".assets";
}

std::string explorerPrefsPath(SaveKind kind) {
    return std::string(CATRACKS_GALLERY_SAVES) + "/" + saveName(kind) + ".prefs.txt";
}

engine::DateTime explorerSaveTime(SaveKind kind) {
    // The explorer's clock starts its new game on 2 March 2026 at 9:00;
    // these are the save's own quit times (GallerySaves_test reads them back).
    return kind == SaveKind::LateGame ? engine::DateTime::fromCivil(2026, 3, 11, 13, 35, 35)
                                      : engine::DateTime::fromCivil(2026, 3, 3, 18, 15, 5);
}

bool writeRepresentativeSave(SaveKind kind, const std::function<void()>& also) {
    const engine::DateTime now = engine::Clock::now();
    switch (kind) {
    case SaveKind::NewPlayer:
        if (also) also();
        return true;
    case SaveKind::MidGame: {
        completeTeach(); // a tutorial left open would dim every screen
        PlayerData::m_firstLoginTime = now.addSeconds(-5 * 3600.0); // this morning
        progress(8, 0.4, 11, 3);
        PlayerData::setGold(2.5e6);
        PlayerData::setDiamond(120);
        PlayerData::setLove(4200);
        PlayerData::setNickName("<i>Mochi</i>");
        const int onBoard = fillBoard(6, 10, 3, true);
        catsThatCame({{4, 9}, {5, 6}}, 140, onBoard);
        furnish(1, 3);
        seat(11); // the best cat rests in the living room
        charms(1);
        PlayerData::addProp(1, 2);
        // The tutorial's journey from the first place came back, its first box brought the cubes.
        PlayerData::unlockPlace(0);
        PlayerData::startTravel(0, 6);
        PlayerData::finishTravel(0);
        PlayerData::resetTravel(0);
        PlayerData::setChuck(12);
        PlayerData::startTravel(0, 7); // and a cat is away again
        PlayerData::m_travelTimes = 2;
        break;
    }
    case SaveKind::LateGame: {
        completeTeach();
        PlayerData::m_firstLoginTime = now.addSeconds(-20 * 86400.0);
        progress(25, 0.9, 30, 18);
        PlayerData::setGold(3.7e15);
        PlayerData::setDiamond(98765);
        PlayerData::setLove(8.4e7);
        PlayerData::setChuck(860);
        PlayerData::setNickName("喵喵星球的超级铲屎官大人");
        PlayerData::setHeadIconId(3);
        const int onBoard = fillBoard(22, 29, 2, false);
        catsThatCame({{18, 40}, {19, 30}, {20, 12}}, 25000, onBoard);
        furnish(4, 6);
        seat(30);
        seat(28);
        charms(6);
        for (int p = 1; p <= 6; ++p) PlayerData::addProp(p, 15);
        // Three journeys from the first place opened the second, where a cat is away now.
        PlayerData::unlockPlace(0);
        for (int j = 0; j < 3; ++j) {
            PlayerData::startTravel(0, 20 + j);
            PlayerData::finishTravel(0);
            PlayerData::resetTravel(0);
        }
        PlayerData::startTravel(1, 25);
        PlayerData::m_travelTimes = 1; // the journeys of the day before were counted then
        // Pictures no journey collects: they come only with a save of an older
        // version, kept here so the handbook's pictures are seen unlocked.
        for (int pic = 0; pic < 4; ++pic) PlayerData::unlockTravelCollect(pic);
        // Three days of this week's sign-in taken, today's waiting: the
        // week moved on to day 3 this morning.
        PlayerData::setDailySignNum(1);
        PlayerData::setCurDailySignDay(3);
        PlayerData::setIsGetDailySignRew(false);
        PlayerData::setLastGetDailySignTime(now.addSeconds(-3 * 3600.0));
        break;
    }
    }
    if (also) also();
    // The best gold rate seen, as the game keeps it after each merge.
    PlayerData::cheackGoldratioAchive();
    return PlayerData::saveToFile();
}

} // namespace gallery
