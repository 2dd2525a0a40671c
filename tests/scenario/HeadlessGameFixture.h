#pragma once
// The shipped game on a clean slate for whole-game runs: an empty private
// folder (named by the prefix and the process id), the shipped assets, the
// board's components registered, mouse input; all of it put back afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <utility>

#include "data/config/Global.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/resources.h"
#include "app/composition.h"
#include "game/flow/DateRequest.h"

class HeadlessGameFixture : public ::testing::Test {
protected:
    explicit HeadlessGameFixture(std::string folderPrefix = "catracks_scenario_")
        : m_folderPrefix(std::move(folderPrefix)) {}

    void SetUp() override {
        engine::Engine::reset();
        m_folder = std::filesystem::temp_directory_path() / (m_folderPrefix + std::to_string(::getpid()));
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        engine::Application::setPersistentDataPath(m_folder.string());
        engine::Application::setScreenSize(engine::Application::kDesignWidth, engine::Application::kDesignHeight);
        engine::Resources::setRoot(CATRACKS_ASSETS);
        app::registerAllComponents();
        engine::Input::setMobile(false);
        zorv::Global::m_initRes = false;
    }
    void TearDown() override {
        DateRequest::reset();
        engine::Clock::reset();
        engine::Engine::reset();
        engine::Input::clearMobileOverride();
        std::filesystem::remove_all(m_folder);
    }

    std::string m_folderPrefix;
    std::filesystem::path m_folder;
};
