// The merge mode's per-frame work on a full board of 42 producing cats, and
// the settlement of four hours away (gold of every cat, cages for the free
// slots) when the mode is entered or resumed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/GameModeBench.h"
#include "data/config/BaseData.h"
#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "engine/clock.h"
#include "game/board/CatCompoundManager.h"
#include "game/flow/GameManager.h"

namespace {

constexpr int kSlots = 42;

// A player with a board of 42 slots and the test panel, for the life of the program.
class MergeWorld {
public:
    MergeWorld() : m_bench("merge") {
        for (int id = 0; id < 35; ++id) {
            CatData cat;
            cat.m_id = id;
            cat.m_productSpd = 2.0 * (id + 1);
            cat.m_productCd = 5;
            BaseData::m_catDatas.insert(id, cat);
        }
        GameBgData bg;
        bg.m_path = "ui/board/bg0";
        BaseData::m_gameBgDatas.insert(0, bg);
        PlayerData::resetState();
        PlayerData::m_instance = std::make_unique<PlayerData>();
        PlayerData::m_teachStepVal |= 1 << zorv::Common::step_catCompound;
        for (int i = 0; i < kSlots; ++i) PlayerData::addCatRack(1);
        zorv::Global::m_currentGame = zorv::Game_Mode_Compound;
        m_manager = BaseGameManager::create<CatCompoundManager>(GameManager::COMPOUND_PANEL, nullptr);
    }
    ~MergeWorld() {
        m_manager.reset(); // before the engine goes with m_bench
    }

    // Every slot holds an opened cat, their payouts spread over the 5 s period.
    void fillBoard() {
        for (int i = 0; i < kSlots; ++i) {
            PlayerCatRack& slot = *PlayerData::getCatRackDataByIndex(i);
            slot.m_catId = i % 35;
            slot.m_Opened = true;
            slot.m_isGift = false;
            slot.m_timing = 5.0f * static_cast<float>(i) / kSlots;
        }
    }

    // Two cats and 40 free slots, last settled four hours ago.
    void awayFourHours() {
        for (int i = 0; i < kSlots; ++i) {
            PlayerCatRack& slot = *PlayerData::getCatRackDataByIndex(i);
            slot.m_catId = i < 2 ? i : -1;
            slot.m_Opened = true;
            slot.m_isGift = false;
        }
        PlayerData::m_compoundGameExitTime = m_clock.now().addSeconds(-4 * 3600);
        m_manager->m_offlineGold = -1;
    }

    CatCompoundManager& manager() { return *m_manager; }

private:
    GameModeBench m_bench;
    engine::ManualClock m_clock;
    std::unique_ptr<CatCompoundManager> m_manager;
};

MergeWorld& world() {
    static MergeWorld w;
    return w;
}

void BM_MergeFrameFullBoard(benchmark::State& state) {
    MergeWorld& w = world();
    w.fillBoard();
    for (auto _ : state) w.manager().Update(1.0f / 60.0f);
    benchmark::DoNotOptimize(PlayerData::Gold());
    state.SetItemsProcessed(state.iterations() * kSlots);
}
BENCHMARK(BM_MergeFrameFullBoard);

// Includes resetting the 42 slots, which is small beside the settlement.
void BM_OfflineCatchUpFourHours(benchmark::State& state) {
    MergeWorld& w = world();
    for (auto _ : state) {
        w.awayFourHours();
        benchmark::DoNotOptimize(w.manager().getOfflineGold());
    }
}
BENCHMARK(BM_OfflineCatchUpFourHours);

} // namespace

BENCHMARK_MAIN();
