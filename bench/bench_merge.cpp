// The merge mode's per-frame work on a full board of 42 producing cats, and
// the settlement of four hours away (gold of every cat, cages for the free
// slots) when the mode is entered or resumed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/GameModeBench.h"
#include "bench/LoopLog.h"
#include "data/config/GameLoader.h"
#include "engine/resources.h"
#include "app/composition.h"
#include "data/config/BaseData.h"
#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "engine/clock.h"
#include "game/board/CatCompoundManager.h"
#include "game/flow/GameManager.h"

namespace {

constexpr int kSlots = 42;

// A player with a board of 42 slots on the shipped tables and templates,
// for the life of the program, so that settling redraws the real board.
class MergeWorld {
public:
    MergeWorld() : m_bench("merge") {
        engine::Resources::setRoot(CATRACKS_ASSETS);
        zorv::Common::GameLoader::hooks = {};
        if (!zorv::Common::GameLoader::initData()) {
            m_error = "the shipped tables do not load: " + zorv::Common::GameLoader::lastError();
            return;
        }
        app::registerAllComponents();
        PlayerData::resetState();
        PlayerData::m_instance = std::make_unique<PlayerData>();
        PlayerData::m_teachStepVal |= 1 << zorv::Common::step_catCompound;
        PlayerData::clearPlayerCatRack();
        for (int i = 0; i < kSlots; ++i) PlayerData::addCatRack(1);
        zorv::Global::m_currentGame = zorv::Game_Mode_Compound;
        m_manager = BaseGameManager::create<CatCompoundManager>(GameManager::COMPOUND_PANEL, nullptr);
        if (!m_manager) m_error = "the merge panel does not build";
    }
    ~MergeWorld() {
        m_manager.reset(); // before the engine goes with m_bench
    }

    // Empty when the world stands; else why the benchmarks cannot run.
    const std::string& error() const { return m_error; }

    // Every slot holds an opened cat, their payouts spread over the 5 s period.
    void fillBoard() {
        const int cats = static_cast<int>(BaseData::m_catDatas.size());
        for (int i = 0; i < kSlots; ++i) {
            PlayerCatRack& slot = *PlayerData::getCatRackDataByIndex(i);
            slot.m_catId = i % cats;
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
    std::string m_error;
};

MergeWorld& world() {
    static MergeWorld w;
    return w;
}

void BM_MergeFrameFullBoard(benchmark::State& state) {
    MergeWorld& w = world();
    if (!w.error().empty()) return state.SkipWithError(w.error().c_str());
    w.fillBoard();
    LoopLog log;
    for (auto _ : state) w.manager().Update(1.0f / 60.0f);
    log.check(state);
    benchmark::DoNotOptimize(PlayerData::Gold());
    state.SetItemsProcessed(state.iterations() * kSlots);
}
BENCHMARK(BM_MergeFrameFullBoard);

// Includes resetting the 42 slots, which is small beside the settlement, and
// the redraw of the board that the settlement ends with.
void BM_OfflineCatchUpFourHours(benchmark::State& state) {
    MergeWorld& w = world();
    if (!w.error().empty()) return state.SkipWithError(w.error().c_str());
    LoopLog log;
    for (auto _ : state) {
        w.awayFourHours();
        benchmark::DoNotOptimize(w.manager().getOfflineGold());
    }
    log.check(state);
}
BENCHMARK(BM_OfflineCatchUpFourHours);

} // namespace

BENCHMARK_MAIN();
