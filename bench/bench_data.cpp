// The whole start-up data load (every table, both message tables, the
// skeleton list) run again and again, beside reading the same files and
// parsing them plainly with pugixml, and the plain parse from memory; reading
// alone apart. The game loads once per process: that figure, held to its
// limit, is data_once's (bench/data_once.cpp), in a fresh process each.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "bench/DataFiles.h"
#include "data/config/GameData.h"
#include "data/config/GameLoader.h"
#include "engine/resources.h"

namespace {

using benchdata::prepare;
using benchdata::tablePaths;

std::vector<std::string> tableTexts() {
    std::vector<std::string> texts;
    for (const std::string& path : tablePaths())
        if (auto text = engine::Resources::loadText(path)) texts.push_back(std::move(*text));
    return texts;
}

void BM_StartupDataLoad(benchmark::State& state) {
    prepare(engine::SystemLanguage::English);
    for (auto _ : state) {
        // The game loads into empty tables once per process: freeing the
        // previous round's records is not part of the load, and neither is
        // the allocator merging the small blocks they leave, which it does at
        // the first large request (a fresh process has none to merge).
        state.PauseTiming();
        zorv::Common::GameData::clearAll();
        void* large = std::malloc(64 * 1024);
        benchmark::DoNotOptimize(large);
        std::free(large);
        state.ResumeTiming();
        bool ok = zorv::Common::GameLoader::initData();
        benchmark::DoNotOptimize(ok);
        if (!ok) state.SkipWithError(zorv::Common::GameLoader::lastError().c_str());
    }
}
BENCHMARK(BM_StartupDataLoad)->Unit(benchmark::kMillisecond);

void BM_PlainParseOfTheSameBytes(benchmark::State& state) {
    const std::vector<std::string> texts = tableTexts();
    std::size_t bytes = 0;
    for (const auto& t : texts) bytes += t.size();
    for (auto _ : state) {
        for (const auto& t : texts) {
            pugi::xml_document doc;
            benchmark::DoNotOptimize(doc.load_buffer(t.data(), t.size()));
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes * state.iterations()));
}
BENCHMARK(BM_PlainParseOfTheSameBytes)->Unit(benchmark::kMillisecond);

// Reading each of the same resources and parsing it plainly: the least a load
// from the files does, on a machine where opening a file is not free.
void BM_ReadAndPlainParseOfTheSameFiles(benchmark::State& state) {
    const std::vector<std::string> paths = tablePaths();
    for (auto _ : state)
        for (const std::string& path : paths) {
            const auto text = engine::Resources::loadText(path);
            if (!text) {
                state.SkipWithError(("cannot read " + path).c_str());
                return;
            }
            pugi::xml_document doc;
            benchmark::DoNotOptimize(doc.load_buffer(text->data(), text->size()));
        }
}
BENCHMARK(BM_ReadAndPlainParseOfTheSameFiles)->Unit(benchmark::kMillisecond);

// Only reading the same resources into memory, the part of the load that
// belongs to the engine's file layer.
void BM_ReadOfTheSameResources(benchmark::State& state) {
    const std::vector<std::string> paths = tablePaths();
    for (auto _ : state)
        for (const std::string& path : paths) benchmark::DoNotOptimize(engine::Resources::loadText(path));
}
BENCHMARK(BM_ReadOfTheSameResources)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
