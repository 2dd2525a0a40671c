/*
 * Settles the love and journey time earned away from the decoration mode, then advances both every
 * frame while it runs. At scene start settleAtSceneStart has to run before setOfflineTravelTime,
 * which turns the kept s_playedBeforePause into m_offlineTravelTime for the next catch-up to
 * spend. Building the manager and resuming the app both go through settleTimeAway, while pausing,
 * leaving or dropping it moves the exit time to now.
 */
#include "decoration/DecorationManager.h"

#include <algorithm>
#include <memory>
#include <sstream>

#include "data/player/PlayerData.h"
#include "data/player/PlayerRoomsSupport.h"
#include "data/player/seams/PlayerSeams.h"
#include "dialogs/cinemaView.h"
#include "engine/log.h"
#include "game/board/ICatCompoundManager.h"
#include "game/flow/GameFlowSeams.h"

using namespace zorv::Common;

namespace {

// Default stream precision keeps six significant digits, so 1234567 is logged as 1.23457e+06.
std::string numberText(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

} // namespace

void DecorationManager::construct(const std::string& gamePrefab, zorv::DataBundle* db) {
    BaseGameManager::construct(gamePrefab, db);
    settleTimeAway();
}

DecorationManager::~DecorationManager() {
    // Dropped with its scene, never left: the mode ends here all the same, so
    // the next settlement neither repeats the on-line time nor the stored amount.
    if (m_left) return;
    m_offlineLove = -1;
    PlayerData::m_decorationGameExitTime.settleNow();
}

void DecorationManager::settleTimeAway() {
    catchUpJourneys();
    m_offlineLove = getOfflineLove();
    PlayerData::saveToFile();
}

void DecorationManager::calcTravelPlaceData() {
    catchUpJourneys();
    PlayerData::saveToFile();
}

void DecorationManager::catchUpJourneys() {
    const double span = PlayerData::m_decorationGameExitTime.secondsAway();
    const double extra = std::max(0.0, m_offlineTravelTime);
    engine::Log::info("m_offlineTravelTime---" + numberText(extra));
    // Spent at once, so a later catch-up does not add the same seconds again.
    m_offlineTravelTime = 0;
    for (auto& [key, place] : PlayerData::m_playerPlaceDic) {
        if (!place.m_isTraveling || place.isPause()) continue;
        const TravelPlaceData* row = playerrooms::placeRow(place.m_id);
        if (!row) continue; // without its row the journey has no boxes and no end
        const double reached = span + extra + place.m_time;
        place.m_time = std::min(reached, playerrooms::journeyEnd(*row, place.m_time));
        for (int i = 0; i < 3; ++i) {
            const double boxAt = playerrooms::boxMoment(*row, i);
            // Compares against the uncapped total: with 100 s away, 50 extra and 200 on the clock,
            // reached is 350, so an unrolled box at 300 sets the clock to 300 and pauses there.
            if (boxAt <= reached && place.m_rewardTypes[static_cast<std::size_t>(i)] == ITEM_NONE) {
                place.m_time = boxAt;
                playerrooms::broadcastTravelPause();
                break;
            }
        }
    }
    calcuTravelFinish = true;
}

double DecorationManager::getOfflineLove() {
    // Zero counts as settled too; only a negative value leads to a new settlement. The amount is
    // not stored here: settleTimeAway does that.
    if (m_offlineLove >= 0) return m_offlineLove;
    const double dt = PlayerData::m_decorationGameExitTime.secondsAway();
    const double love =
        PlayerData::getOfflineLove(static_cast<float>(std::min(dt, ICatCompoundManager::maxOfflineSeconds())));
    // Six hours away under the four-hour cap gives love for 14400 seconds but takes 21600 from the
    // boosters.
    PlayerData::propOffLineUsedUpdate(static_cast<float>(dt), zorv::Game_Mode_Decoration);
    PlayerData::m_decorationGameExitTime.settleNow();
    return love;
}

double DecorationManager::settleAtSceneStart() {
    if (m_offlineLove < 0) {
        const double span = PlayerData::m_decorationGameExitTime.secondsAway();
        // Must be read before getOfflineLove moves the exit time: left 1000 s ago and quit 300 s
        // ago keeps 700, and setOfflineTravelTime(300) then yields 1000.
        s_playedBeforePause = std::max(0.0, span - PlayerData::m_quitTime.secondsAway());
    }
    return getOfflineLove();
}

void DecorationManager::setOfflineTravelTime(double seconds) {
    m_offlineTravelTime = std::max(0.0, seconds) + s_playedBeforePause;
    s_playedBeforePause = 0;
}

void DecorationManager::Update(float dt) {
    BaseGameManager::Update(dt);
    PlayerData::updateDecrationAddLove(dt);
    if (calcuTravelFinish) PlayerData::updateTravelTime(dt);
}

void DecorationManager::exitGame() {
    BaseGameManager::exitGame();
    m_left = true;
    m_offlineLove = -1;
    PlayerData::m_decorationGameExitTime.settleNow();
}

void DecorationManager::onAppPause(bool isPaused) {
    BaseGameManager::onAppPause(isPaused);
    if (isPaused) {
        PlayerData::m_decorationGameExitTime.settleNow();
        return;
    }
    // Without this reset getOfflineLove would return the amount of the previous settlement and
    // credit nothing for the pause.
    m_offlineLove = -1;
    settleTimeAway();
}

void installDecorationMode() {
    GameFlowSeams::createDecorationManager = [](const std::string& gamePrefab, zorv::DataBundle* db) {
        // The caller receives ownership of the new manager.
        return std::unique_ptr<BaseGameManager>(BaseGameManager::create<DecorationManager>(gamePrefab, db));
    };
    GameFlowSeams::getOfflineLove = [] { return DecorationManager::settleAtSceneStart(); };
    GameFlowSeams::setOfflineTravelTime = [](double seconds) { DecorationManager::setOfflineTravelTime(seconds); };
    PlayerSeams::showCinema = [](int idx) { cinemaView::showCinema(idx); };
}
