/*
 * Gives each platform test a fresh engine, simulated services and a temporary folder for
 * persistent data. SetUp installs the doubles and keeps shared pointers to them, so a test can
 * steer the same objects that the code under test calls. Much of the state is static and outlives
 * a test, which is why TearDown resets it again. Derived fixtures must call the base SetUp first
 * and the base TearDown last.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "data/config/Global.h"
#include "engine/application.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_recorder.h"
#include "engine/engine.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "framework/bus/BroadcastCenter.h"
#include "framework/platform/AdsScript.h"
#include "framework/platform/AudioManager.h"
#include "framework/platform/FaceBookUtils.h"
#include "framework/platform/MobileMethd.h"
#include "framework/platform/PlatformServices.h"
#include "framework/platform/ScreenCapture.h"
#include "framework/platform/Settings.h"
#include "framework/platform/SimulatedAdService.h"
#include "framework/platform/SimulatedHost.h"
#include "framework/platform/SimulatedSocialNetwork.h"

namespace test {

// A clean engine and bus, fresh simulated services, a private folder of its
// own and the test assets under tests/framework/data.
class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::reset();
        engine::Resources::setRoot(CATRACKS_TEST_DATA);
        engine::Resources::clearCache();
        recorder = &engine::Audio::installRecorder();
        zorv::BroadcastCenter::clearAllBroadCasts();
        // mkdtemp overwrites the X's in place, so it needs a writable string. On failure it
        // returns null and privateFolder stays empty.
        std::string pattern = (std::filesystem::temp_directory_path() / "catracks-platform-XXXXXX").string();
        privateFolder = ::mkdtemp(pattern.data()) ? pattern : std::string();
        m_oldPersistent = engine::Application::persistentDataPath();
        engine::Application::setPersistentDataPath(privateFolder);
        engine::Application::setPlatform(engine::RuntimePlatform::LinuxPlayer);
        // Prefs and settings are reloaded after the path has changed, so that they don't carry
        // over values from the previous folder.
        engine::Prefs::reload();
        zorv::Settings::reset();
        host = std::make_shared<zorv::SimulatedHost>();
        zorv::Common::MobileMethd::setHost(host);
        ads = std::make_shared<zorv::SimulatedAdService>();
        zorv::AdsScript::setService(ads);
        zorv::AdsScript::reset();
        social = std::make_shared<zorv::SimulatedSocialNetwork>();
        zorv::FaceBookUtils::setService(social);
        zorv::FaceBookUtils::resetInstance();
        zorv::ScreenCapture::setCapturer(nullptr);
        zorv::AudioManager::reset();
        zorv::Global::isWatchAd = false;
    }
    void TearDown() override {
        zorv::FaceBookUtils::resetInstance();
        zorv::AudioManager::reset();
        zorv::AdsScript::reset();
        zorv::ScreenCapture::setCapturer(nullptr);
        zorv::BroadcastCenter::clearAllBroadCasts();
        engine::Engine::reset();
        // Takes out the recorder that SetUp installed; the recorder pointer must not be used after
        // this.
        engine::Audio::setBackend(nullptr);
        zorv::Settings::reset();
        // The old path comes back before the prefs are reloaded, and the folder is deleted last,
        // when nothing should read from it.
        engine::Application::setPersistentDataPath(m_oldPersistent);
        engine::Prefs::reload();
        // With an error code remove_all does not throw, so a failed clean-up does not fail the
        // test.
        std::error_code ec;
        std::filesystem::remove_all(privateFolder, ec);
    }

    engine::HeadlessDriver driver{0.1f};
    // Not owned: it refers to the recorder that installRecorder returned.
    engine::AudioRecorder* recorder = nullptr;
    std::shared_ptr<zorv::SimulatedHost> host;
    std::shared_ptr<zorv::SimulatedAdService> ads;
    std::shared_ptr<zorv::SimulatedSocialNetwork> social;
    std::string privateFolder;

private:
    std::string m_oldPersistent;
};

} // namespace test
