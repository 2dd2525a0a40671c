#pragma once
// The merge tests' set-up plus the decoration mode installed: the test panel
// "Prefab/GamePanel/Decoration_panel", the bus keys of love and travel, the
// manager's statics back at their process-start values, cat 1 (2 love/s
// every 5 s) seated on piece 4 of the living room, and travel place 0
// (30-minute journeys, a box every 10 minutes).
#include <memory>

#include "decoration/DecorationManager.h"
#include "framework/bus/BroadcastRecorder.h"
#include "tests/game/MergeFixture.h"

namespace gametest {

using zorv::Common::GameData;

class DecorationTest : public MergeTest {
protected:
    void SetUp() override {
        MergeTest::SetUp();
        for (const std::string* key : {&GameData::BROADCAST_ADDLOVE, &GameData::BROADCAST_REFRESH_TRAVEL_TIME,
                                       &GameData::BROADCAST_REFRESH_ROOM})
            zorv::BroadcastCenter::registerBroadcast(*key);
        resetStatics();
        installDecorationMode();
        PlayerDecoration sofa;
        sofa.m_id = 4; // two seats, no bonus
        sofa.m_catIds = {1, -1};
        sofa.m_timing = {0, 0};
        PlayerData::m_playerDecorationsDic[zorv::room_type::type_livingRoom] = {sofa};
        PlayerData::initTravel();
        PlayerData::setLove(0);
    }

    void TearDown() override {
        m_decoration.reset();
        resetStatics();
        MergeTest::TearDown();
    }

    static void resetStatics() {
        DecorationManager::m_offlineLove = -1;
        DecorationManager::setOfflineTravelTime(0); // also drops a span kept at a scene start
        DecorationManager::m_offlineTravelTime = 0;
        DecorationManager::calcuTravelFinish = false;
    }

    DecorationManager& buildDecoration() {
        m_decoration = BaseGameManager::create<DecorationManager>(GameManager::DECORATION_PANEL, nullptr);
        return *m_decoration;
    }

    // Place 0 on a journey of `seconds` so far.
    static zorv::Common::PlayerTravelPlace& journeyAt(double seconds) {
        zorv::Common::PlayerTravelPlace& place = PlayerData::m_playerPlaceDic[0];
        place.m_isTraveling = true;
        place.m_catId = 3;
        place.m_time = seconds;
        return place;
    }

    static void setBoxMinutes(int minutes) { GameData::m_travelPlaceDatas.find(0)->m_boxTime = minutes; }

    // The time away from the decoration mode starts `seconds` ago.
    void leftModeAgo(double seconds) {
        PlayerData::m_decorationGameExitTime = SettleStamp(m_clock->now().addSeconds(-seconds));
    }

    std::unique_ptr<DecorationManager> m_decoration;
};

} // namespace gametest
