#include "app/startup.h"

#include "engine/application.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "framework/platform/PlatformServices.h"
#include "game/board/BoardComponents.h"

namespace app {

void prepareEngine(const Options& options) {
    engine::Application::clearQuit();
    if (!options.dataDir.empty()) engine::Application::setPersistentDataPath(options.dataDir);
    engine::registerEngineComponents();
    registerBoardComponents(); // the game's own template components
    engine::Application::setScreenSize(engine::Application::kDesignWidth, engine::Application::kDesignHeight);
    zorv::PlatformServices::installFrameHook();
}

std::string firstSceneName(const Options& options) {
    if (!options.scene.empty()) return options.scene;
    if (!engine::Resources::resolve("scenes/title", {".xml"}).empty()) return "title";
    return "widgets_demo";
}

bool loadFirstScene(const Options& options) {
    std::string scene = firstSceneName(options);
    if (engine::Resources::resolve("scenes/" + scene, {".xml"}).empty()) {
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
}

} // namespace app
