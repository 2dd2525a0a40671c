// Travel: unlocked places and chapters, the journeys with their clocks that
// stop at each reward box, finishing and clearing a place, and the cards a
// journey draws.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "data/player/PlayerRoomsSupport.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/random.h"
#include "framework/bus/BroadcastCenter.h"

using namespace zorv::Common;
using playerrooms::boxMoment;

namespace {

// Unlocking the place with this id also opens the second chapter, see unlockPlace.
constexpr int kSecondChapterPlace = 3;

// The cards of one kind that fit the place: its own and the common ones, in table order.
std::vector<int> cardsOf(TravelDesType type, int placeId) {
    std::vector<int> ids;
    for (const auto& [id, card] : GameData::m_travelDesDatas)
        if (card.m_type == type && (card.m_parentId == placeId || card.isCommon())) ids.push_back(id);
    return ids;
}

int drawOne(const std::vector<int>& ids) {
    if (ids.empty()) return -1;
    // The upper bound has to be exclusive: four cards allow the indices 0 to 3.
    return ids[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(ids.size())))];
}

// The first reward box the journey has reached and that is not rolled yet; -1 when none.
int waitingBox(const PlayerTravelPlace& place, const TravelPlaceData& row) {
    // Boxes are tried in order, so the earliest one still open wins. With a box time of 5 and the
    // clock at 620, box 0 (300) already rolled and box 1 (600) not, the result is 1.
    for (int i = 0; i < 3; ++i) {
        const bool rolled = place.m_rewardTypes[static_cast<std::size_t>(i)] != ITEM_NONE;
        if (place.m_time >= boxMoment(row, i) && !rolled) return i;
    }
    return -1;
}

} // namespace

// ---- Places, chapters and pictures ----

PlayerTravelPlace* PlayerData::getPlaceDataById(int id) {
    auto it = m_playerPlaceDic.find(id);
    return it == m_playerPlaceDic.end() ? nullptr : &it->second;
}

bool PlayerData::isChapterUnlock(int idx) {
    return std::any_of(m_playerChapterList.begin(), m_playerChapterList.end(),
                       [idx](ChapterType c) { return static_cast<int>(c) == idx; });
}

void PlayerData::unlockChapter(ChapterType type) {
    if (!isChapterUnlock(static_cast<int>(type))) m_playerChapterList.push_back(type);
}

bool PlayerData::isPicUnlock(int picId) {
    return std::find(m_playerTravelCollectList.begin(), m_playerTravelCollectList.end(), picId) !=
           m_playerTravelCollectList.end();
}

// Appends to the list; what the caller already had in it stays.
void PlayerData::getAllTravelCollectIds(std::vector<int>& list) {
    list.insert(list.end(), m_playerTravelCollectList.begin(), m_playerTravelCollectList.end());
}

void PlayerData::unlockTravelCollect(int collecId) {
    if (!isPicUnlock(collecId)) m_playerTravelCollectList.push_back(collecId);
}

void PlayerData::unlockPlace(int placeId) {
    // The check for a known place protects its progress: the assignment below would replace its
    // rounds and journey with a fresh record.
    if (placeId < 0 || m_playerPlaceDic.contains(placeId)) return;
    // A place without its row could never travel nor be shown: keep it locked.
    if (!playerrooms::placeRow(placeId)) return;
    m_playerPlaceDic[placeId] = PlayerTravelPlace(placeId);
    if (placeId == kSecondChapterPlace) unlockChapter(ChapterType::type_second);
}

// ---- Journeys ----

void PlayerData::startTravel(int placeId, int catId) {
    PlayerTravelPlace* place = getPlaceDataById(placeId);
    if (!place) {
        engine::Log::error("a journey from the locked place " + std::to_string(placeId) + ": not started");
        return;
    }
    // Starting over a journey or over waiting rewards would lose them.
    if (!place->isEmpty()) {
        engine::Log::error("place " + std::to_string(placeId) + " is not free: the journey is not started");
        return;
    }
    if (catId < 0 || checkCurCatIsInTravel(catId)) {
        engine::Log::error("cat " + std::to_string(catId) + " cannot start a journey from place " +
                           std::to_string(placeId));
        return;
    }
    // All refusals lie above this point, so a rejected start changes neither the place nor the
    // seats.
    place->m_travelTiming = 0;
    place->m_cinemaTiming = 0;
    place->m_time = 0;
    place->m_catId = catId;
    place->m_desList.clear();
    place->m_isTraveling = true;
    const int first = drawOne(cardsOf(TravelDesType::type_start, placeId));
    if (first >= 0)
        place->m_desList.emplace_back(first, engine::Clock::now());
    else
        engine::Log::error("no start card fits place " + std::to_string(placeId) + ": the journey has no first card");
    m_travelTimes += 1;
    // The cat leaves its seat in whichever room it sits, so it cannot earn love while away. The
    // seat stays in the list as -1, which keeps cats and timers at matching indices.
    for (auto& [room, pieces] : m_playerDecorationsDic)
        for (PlayerDecoration& piece : pieces)
            std::replace(piece.m_catIds.begin(), piece.m_catIds.end(), catId, -1);
    // Sent after the seats are emptied, so that the rooms are redrawn without the cat.
    zorv::BroadcastCenter::BoradCast(GameData::BROADCAST_REFRESH_ROOM);
    saveToFile();
}

void PlayerData::settleAdvertJourneys() {
    // Counts the journeys made beyond the normal limit, capped by the advert limit. If the limits
    // were 5 and 3, then 7 journeys give 2, 12 give 3 and 4 give -1, which the max below discards;
    // m_addTravelNum never goes down here.
    const int granted = std::min(m_travelTimes - zorv::Global::TRAVEL_TIMES_MAX, zorv::Global::TRAVEL_AD_ADD_MAX);
    m_addTravelNum = std::max(m_addTravelNum, granted);
}

void PlayerData::updateTravelTime(float dt) {
    // The negated test also turns away a dt that is not a number, which would spoil the clocks for
    // good.
    if (!(dt > 0)) return;
    for (auto& [key, place] : m_playerPlaceDic) {
        if (!place.m_isTraveling || place.isPause()) continue;
        const TravelPlaceData* row = playerrooms::placeRow(place.m_id);
        if (!row) continue; // without its row the journey has no boxes and no end
        // Needed twice below: as the floor that keeps the clock from running backwards, and to
        // tell whether a new whole second was reached.
        const double before = place.m_time;
        place.m_travelTiming += dt;
        place.m_cinemaTiming += dt;
        place.m_time = std::min(place.m_time + dt, playerrooms::journeyEnd(*row, before));
        // A long frame must not carry the journey past the box it reached.
        const int box = waitingBox(place, *row);
        // Sets the clock back to the box's exact moment. With a box at 300, a step from 299.5 by 2
        // seconds gives 301.5 and ends at 300.
        if (box >= 0) place.m_time = boxMoment(*row, box);
        // Limits the refresh to frames that cross a whole second: 299.5 to 300 sends it, 299.1 to
        // 299.6 does not.
        if (std::floor(place.m_time) > std::floor(before)) {
            place.m_travelTiming = 0;
            zorv::BroadcastCenter::BoradCast(GameData::BROADCAST_REFRESH_TRAVEL_TIME);
        }
        // Comes after the clock is set, so listeners find the journey standing at the box.
        if (box >= 0) playerrooms::broadcastTravelPause();
    }
}

void PlayerData::finishTravel(int placeId) {
    PlayerTravelPlace* place = getPlaceDataById(placeId);
    if (!place) return;
    // Only a journey under way finishes: a second claim must not count a round twice.
    if (!place->m_isTraveling) {
        engine::Log::error("place " + std::to_string(placeId) + " has no journey to finish");
        return;
    }
    const TravelPlaceData* row = playerrooms::placeRow(placeId);
    // Checked before anything is changed: without a row the journey stays under way.
    if (!row) return;
    place->m_isTraveling = false;
    // Rounds stop at the number needed: with 3 needed, 2 becomes 3 and a further journey leaves it
    // at 3.
    place->m_round = std::min(place->m_round + 1, row->m_needNum);
    place->m_travelTiming = 0;
    place->m_time = row->m_needTime * 60.0;
    // Reached again by each later journey of a completed place; unlockPlace ignores a negative id
    // or a place already open.
    if (place->m_round >= row->m_needNum) unlockPlace(row->m_unlockId);
    saveToFile();
}

// Clears the journey but keeps m_round, so progress towards the next place survives. Afterwards
// checkCurCatIsInTravel no longer finds the cat here.
void PlayerData::resetTravel(int placeId) {
    PlayerTravelPlace* place = getPlaceDataById(placeId);
    if (!place) return;
    place->m_isTraveling = false;
    place->m_cinemaTiming = 0;
    place->m_desList.clear();
    // Belongs together with clearing the reward types below: with the old time left, waitingBox
    // would report the boxes as reached and waiting once more.
    place->m_time = 0;
    place->m_catId = -1;
    place->m_rewardTypes.fill(ITEM_NONE);
    place->m_rewardNums.fill(-1);
}

bool PlayerData::checkCanGetRewardBox() {
    for (const auto& [key, place] : m_playerPlaceDic) {
        // Asks the table directly, so a missing row is passed over without a log entry.
        const TravelPlaceData* row = GameData::m_travelPlaceDatas.find(place.m_id);
        if (row && waitingBox(place, *row) >= 0) return true;
    }
    return false;
}

bool PlayerData::checkCatFinishTravel() {
    return std::any_of(m_playerPlaceDic.begin(), m_playerPlaceDic.end(),
                       [](const auto& entry) { return entry.second.isFinish(); });
}

// ---- Later cards ----

int PlayerData::getOneDesId(int placeId, int cinemaLength) {
    const PlayerTravelPlace* place = getPlaceDataById(placeId);
    if (!place || place->m_desList.empty()) return -1;
    // True when the next card is the last one: for a length of 5, once four cards are on the list.
    if (cinemaLength == static_cast<int>(place->m_desList.size()) + 1) return getEndDesId(placeId);
    const int r = engine::Random::range(1, 101);
    int rate = zorv::Global::TRAVEL_SPECIAL_DES_RATE;
    // Starts at 1 to leave out the start card. Each card since the last special one raises the
    // chance by 1 to 10, and a special card drops it to 0. The raises are drawn anew on each call,
    // not stored.
    for (std::size_t i = 1; i < place->m_desList.size(); ++i) {
        const TravelDesData* card = GameData::m_travelDesDatas.find(place->m_desList[i].m_id);
        if (card && card->m_type == TravelDesType::type_special)
            rate = 0;
        else
            rate += engine::Random::range(1, 11);
    }
    // r runs from 1 to 100, so rate is the chance in percent: at 26, draws of 1 to 26 give a
    // special card. At 0 the card is always normal, so two special cards never follow each other
    // directly.
    const TravelDesType kind = rate < r ? TravelDesType::type_normal : TravelDesType::type_special;
    return drawOne(cardsOf(kind, placeId));
}

int PlayerData::getEndDesId(int placeId) { return drawOne(cardsOf(TravelDesType::type_end, placeId)); }
