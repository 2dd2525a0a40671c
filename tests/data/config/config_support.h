#pragma once
// Helpers for the configuration tests: a scratch folder, a temporary asset
// root, and the shipped tables loaded in one language.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/config/GameData.h"
#include "data/config/GameLoader.h"
#include "data/config/Global.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/resources.h"

#include <cstdlib>
#include <stdexcept>

namespace configtest {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed at the end.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& tag) {
        // mkdtemp: test processes run in parallel and must never share a folder.
        std::string pattern = (fs::temp_directory_path() / ("catracks-" + tag + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder: " + pattern);
        m_path = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const fs::path& path() const { return m_path; }
    std::string str() const { return m_path.string(); }

    void write(const std::string& relative, const std::string& text) const {
        fs::path p = m_path / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

private:
    fs::path m_path;
};

// The shipped asset folder (the resources root the test program starts with).
inline const std::string& shippedAssets() {
    static const std::string root = engine::Resources::root();
    return root;
}

// The screen templates, without the widget demo (a developer's page that shows
// both languages side by side on purpose).
inline std::vector<fs::path> screenTemplates() {
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(shippedAssets() + "/Prefab"))
        if (e.is_regular_file() && e.path().extension() == ".xml" && e.path().parent_path().filename() != "demo")
            files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Application and loader state that a test changes, put back afterwards.
class LoaderState {
public:
    LoaderState()
        : m_platform(engine::Application::platform()), m_language(engine::Application::systemLanguage()),
          m_persistent(engine::Application::persistentDataPath()),
          m_streaming(engine::Application::streamingAssetsPath()), m_writePath(zorv::Global::mWritePath),
          m_streamingPath(zorv::Global::StreamingAssetsPath), m_catTypeNum(zorv::Global::m_catTypeNum) {
        shippedAssets();
    }
    ~LoaderState() {
        engine::Application::setPlatform(m_platform);
        engine::Application::setSystemLanguage(m_language);
        engine::Application::setPersistentDataPath(m_persistent);
        engine::Application::setStreamingAssetsPath(m_streaming);
        engine::Resources::setRoot(shippedAssets());
        zorv::Common::GameLoader::hooks = zorv::Common::GameLoader::defaultHooks();
        GameBaseConfig::m_curLanguage = res_Location_en;
        zorv::Global::mWritePath = m_writePath;
        zorv::Global::StreamingAssetsPath = m_streamingPath;
        zorv::Global::m_catTypeNum = m_catTypeNum;
    }
    LoaderState(const LoaderState&) = delete;
    LoaderState& operator=(const LoaderState&) = delete;

private:
    engine::RuntimePlatform m_platform;
    engine::SystemLanguage m_language;
    std::string m_persistent, m_streaming;
    std::string m_writePath, m_streamingPath;
    int m_catTypeNum;
};

// Runs the start-up load on the shipped tables in one language, with the
// private folder in a scratch folder and no later layer plugged in.
inline bool loadShipped(res_Location language, const std::string& privateDir) {
    engine::Resources::setRoot(shippedAssets());
    engine::Application::setPlatform(engine::RuntimePlatform::LinuxPlayer);
    engine::Application::setSystemLanguage(language == res_Location_ch ? engine::SystemLanguage::ChineseSimplified
                                                                         : engine::SystemLanguage::English);
    engine::Application::setPersistentDataPath(privateDir);
    zorv::Common::GameLoader::hooks = {};
    return zorv::Common::GameLoader::initData();
}

} // namespace configtest
