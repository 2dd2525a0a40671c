// The decoration mode's per-frame work with all five rooms furnished and
// every seat taken, and ten places on a journey; and the settlement of four
// hours away (every seat's love, every journey) when the mode is entered.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/GameModeBench.h"
#include "data/config/BaseData.h"
#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "decoration/DecorationManager.h"
#include "engine/clock.h"
#include "framework/bus/BroadcastCenter.h"
#include "game/flow/GameManager.h"

namespace {

using namespace zorv::Common;

constexpr int kRooms = 5;
constexpr int kPiecesPerRoom = 8; // 6 sofas of 3 seats and 2 ornaments
constexpr int kPlaces = 10;

// A player with a furnished house and the test panel, for the life of the program.
class DecorationWorld {
public:
    DecorationWorld() : m_bench("decoration") {
        for (const std::string* key : {&GameData::BROADCAST_ADDLOVE, &GameData::BROADCAST_REFRESH_TRAVEL_TIME})
            zorv::BroadcastCenter::registerBroadcast(*key);
        for (int id = 0; id < 35; ++id) {
            CatData cat;
            cat.m_id = id;
            cat.m_loveProductSpd = 1 + id;
            cat.m_loveProductCd = 5;
            BaseData::m_catDatas.insert(id, cat);
        }
        DecorationData sofa;
        sofa.m_id = 0;
        sofa.m_isFurniture = true;
        sofa.m_slot = 3;
        sofa.m_addition = 10;
        GameData::m_decorationDatas.insert(0, sofa);
        DecorationData lamp;
        lamp.m_id = 1;
        lamp.m_addition = 20;
        GameData::m_decorationDatas.insert(1, lamp);
        DecorationSkilData skin;
        skin.m_id = 0;
        skin.m_addition = 5;
        GameData::m_decorationSkinDatas.insert(0, skin);
        for (int id = 0; id < kPlaces; ++id) {
            TravelPlaceData place;
            place.m_id = id;
            place.m_needNum = 3;
            place.m_needTime = 300000; // journeys so long that the clocks never stop at a box here
            place.m_boxTime = 100000;
            GameData::m_travelPlaceDatas.insert(id, place);
        }
        PlayerData::resetState();
        PlayerData::m_instance = std::make_unique<PlayerData>();
        furnish();
        DecorationManager::calcuTravelFinish = true;
        m_manager = BaseGameManager::create<DecorationManager>(GameManager::DECORATION_PANEL, nullptr);
    }
    ~DecorationWorld() {
        m_manager.reset(); // before the engine goes with m_bench
    }

    // Every seat holds a cat, their payouts spread over the 5 s period; every place travels.
    static void furnish() {
        int cat = 0;
        for (int room = 0; room < kRooms; ++room) {
            std::vector<PlayerDecoration> pieces;
            for (int k = 0; k < kPiecesPerRoom; ++k) {
                PlayerDecoration piece;
                const bool ornament = k >= 6;
                piece.m_id = ornament ? 1 : 0;
                piece.m_skinId = k % 2 == 0 ? 0 : -1;
                if (!ornament) {
                    for (int s = 0; s < 3; ++s) {
                        piece.m_catIds.push_back(cat % 35);
                        piece.m_timing.push_back(5.0f * static_cast<float>(cat % 90) / 90);
                        ++cat;
                    }
                }
                pieces.push_back(piece);
            }
            PlayerData::m_playerDecorationsDic[static_cast<zorv::room_type>(room)] = pieces;
        }
        for (int id = 0; id < kPlaces; ++id) {
            PlayerTravelPlace place(id);
            place.m_isTraveling = true;
            place.m_catId = 50 + id;
            PlayerData::m_playerPlaceDic[id] = place;
        }
    }

    void awayFourHours() {
        for (auto& [id, place] : PlayerData::m_playerPlaceDic) place.m_time = 0;
        PlayerData::m_decorationGameExitTime = SettleStamp(m_clock.now().addSeconds(-4 * 3600));
        DecorationManager::m_offlineLove = -1;
    }

    DecorationManager& manager() { return *m_manager; }

private:
    GameModeBench m_bench;
    engine::ManualClock m_clock;
    std::unique_ptr<DecorationManager> m_manager;
};

DecorationWorld& world() {
    static DecorationWorld w;
    return w;
}

void BM_DecorationFrameFullHouse(benchmark::State& state) {
    DecorationWorld& w = world();
    for (auto _ : state) w.manager().Update(1.0f / 60.0f);
    benchmark::DoNotOptimize(PlayerData::Love());
    state.SetItemsProcessed(state.iterations() * kRooms * 6 * 3);
}
BENCHMARK(BM_DecorationFrameFullHouse);

void BM_DecorationCatchUpFourHours(benchmark::State& state) {
    DecorationWorld& w = world();
    for (auto _ : state) {
        w.awayFourHours();
        DecorationManager::calcTravelPlaceData();
        benchmark::DoNotOptimize(DecorationManager::getOfflineLove());
    }
}
BENCHMARK(BM_DecorationCatchUpFourHours);

} // namespace

BENCHMARK_MAIN();
