#pragma once
// What the start-up data load reads, for the benchmarks that hold it to a
// plain read and parse of the same files.
#include <filesystem>
#include <string>
#include <vector>

#include "data/config/GameLoader.h"
#include "engine/application.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace benchdata {

inline void prepare(engine::SystemLanguage language) {
    engine::Application::setSystemLanguage(language);
    engine::Application::setPersistentDataPath((std::filesystem::temp_directory_path() / "catracks-bench").string());
    engine::Log::setStderrLevel(engine::LogLevel::Error);
    zorv::Common::GameLoader::hooks = {};
}

// The resources the load reads in English: the English variants where they exist.
inline std::vector<std::string> tablePaths() {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(engine::Resources::root()) / "xmlData";
    std::vector<std::string> paths;
    for (const auto& e : fs::directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        const fs::path english = root / "en" / e.path().filename();
        const std::string name = e.path().stem().string();
        paths.push_back(fs::exists(english) ? "xmlData/en/" + name : "xmlData/" + name);
    }
    paths.push_back("CatSpineData");
    return paths;
}

} // namespace benchdata
