#include "app/startup.h"

#include <memory>

#include "app/composition.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "framework/platform/FaceBookUtils.h"
#include "framework/platform/MobileMethd.h"
#include "framework/platform/PlatformServices.h"
#include "framework/platform/Settings.h"
#include "framework/platform/SimulatedHost.h"
#include "framework/platform/SimulatedSocialNetwork.h"
#include "framework/platform/SimulatedTimeService.h"
#include "game/flow/FolderInUseScreen.h"

namespace app {
namespace {

constexpr const char* kStoreBookFile = "simulated-store.book";
constexpr float kShareAnswerSeconds = 1.2f;

} // namespace

void installDesktopPlatform() {
    // The phone's code path everywhere (the diamond shop included), played with the mouse.
    engine::Application::setPlatform(engine::RuntimePlatform::Android);
    engine::Input::setMobile(false);

    auto host = std::make_shared<zorv::SimulatedHost>();
    const std::string mode = zorv::Settings::get(zorv::Settings::SimulatedStore);
    if (auto m = zorv::SimulatedHost::storeModeNamed(mode)) {
        host->m_storeMode = *m;
    } else {
        engine::Log::warning("setting host.store: \"" + mode.substr(0, 20) +
                             "\" is none of confirm, refuse, twice, late, restart, never; the store confirms");
    }
    host->setBookFile(engine::Application::persistentDataPath() + "/" + kStoreBookFile);
    zorv::Common::MobileMethd::setHost(host);

    // Without a configured time service the device's date stands in for it,
    // so the daily reset comes as on a phone.
    zorv::SimulatedTimeService::install(true);

    auto social = std::make_shared<zorv::SimulatedSocialNetwork>();
    social->m_answerDelay = kShareAnswerSeconds;
    social->m_hostConfirmsShares = true;
    zorv::FaceBookUtils::setService(social);
}

void prepareEngine(const Options& options) {
    engine::Application::clearQuit();
    if (!options.dataDir.empty()) engine::Application::setPersistentDataPath(options.dataDir);
    // Before anything reads or writes the folder: one game on it at a time.
    FolderInUseScreen::take(engine::Application::persistentDataPath());
    // The preferences as the folder holds them now, not as an earlier run in
    // this process left them in memory: that run gave the folder up, and its
    // unsaved values are not the folder's (a run starts as a new process does).
    engine::Prefs::reload();
    registerAllComponents(); // every subsystem's components and the seams between them
    engine::Application::setScreenSize(engine::Application::kDesignWidth, engine::Application::kDesignHeight);
    installDesktopPlatform();
    zorv::PlatformServices::installFrameHook();
}

std::string firstSceneName(const Options& options) {
    if (!options.scene.empty()) return options.scene;
    if (!engine::Resources::resolve("scenes/title", {".xml"}).empty()) return "title";
    return "widgets_demo";
}

bool loadFirstScene(const Options& options) {
    std::string scene = firstSceneName(options);
    // The title was looked for already when it was chosen.
    const bool found = options.scene.empty() && scene == "title";
    if (!found && engine::Resources::resolve("scenes/" + scene, {".xml"}).empty()) {
        engine::Log::error("no scene '" + scene + "' under " + engine::Resources::root() + "/scenes");
        return false;
    }
    if (!engine::Engine::loadSceneNow(scene)) {
        engine::Log::error("scene '" + scene + "' could not be loaded");
        return false;
    }
    engine::Log::info("scene '" + scene + "' loaded");
    return true;
}

void finishRun() {
    if (!engine::Engine::appPaused()) engine::Engine::appPause(true);
    engine::Engine::reset();
    FolderInUseScreen::release(); // after the last save
}

} // namespace app
