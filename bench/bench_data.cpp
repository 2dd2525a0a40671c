// The whole start-up data load (every table, both message tables, the
// skeleton list) against pugixml's plain parse of the same bytes: the
// difference is what reading the rows into records costs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "data/config/GameLoader.h"
#include "engine/application.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace {

void prepare(engine::SystemLanguage language) {
    engine::Application::setSystemLanguage(language);
    engine::Application::setPersistentDataPath((std::filesystem::temp_directory_path() / "catracks-bench").string());
    engine::Log::setStderrLevel(engine::LogLevel::Error);
    zorv::Common::GameLoader::hooks = {};
}

// The texts the load reads in English: the English variants where they exist.
std::vector<std::string> tableTexts() {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(engine::Resources::root()) / "xmlData";
    std::vector<std::string> texts;
    for (const auto& e : fs::directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        const fs::path english = root / "en" / e.path().filename();
        const std::string name = e.path().stem().string();
        auto text = engine::Resources::loadText(fs::exists(english) ? "xmlData/en/" + name : "xmlData/" + name);
        if (text) texts.push_back(std::move(*text));
    }
    if (auto spine = engine::Resources::loadText("CatSpineData")) texts.push_back(std::move(*spine));
    return texts;
}

void BM_StartupDataLoad(benchmark::State& state) {
    prepare(engine::SystemLanguage::English);
    for (auto _ : state) {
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

} // namespace

BENCHMARK_MAIN();
