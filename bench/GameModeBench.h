#pragma once
// What the game-mode benchmarks share: a private folder of their own under the
// temporary folder, the test panels as resources, quiet logs and the
// components the mode panels need; all undone when the program ends.
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

#include "data/config/Global.h"
#include "engine/application.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "game/GameComponents.h"

class GameModeBench {
public:
    explicit GameModeBench(const std::string& name) {
        std::string leaf = "catracks-bench-";
        leaf += name;
        leaf += '-';
        leaf += std::to_string(::getpid());
        m_dir = std::filesystem::temp_directory_path() / leaf;
        std::filesystem::create_directories(m_dir);
        engine::Log::setStderrLevel(engine::LogLevel::Error);
        engine::Application::setPersistentDataPath(m_dir.string());
        zorv::Global::mWritePath = m_dir.string() + "/";
        engine::Resources::setRoot(CATRACKS_GAME_TEST_DATA);
        engine::registerEngineComponents();
        registerGameComponents();
    }
    ~GameModeBench() {
        engine::Engine::reset();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    GameModeBench(const GameModeBench&) = delete;
    GameModeBench& operator=(const GameModeBench&) = delete;

private:
    std::filesystem::path m_dir;
};
