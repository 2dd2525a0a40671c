// The catracks executable: the desktop game, or a headless run for tests,
// tools and screenshots.
#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/application.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::parseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "catracks: %s\n\n%s", error.c_str(), app::usage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(app::usage().c_str(), stdout);
        return 0;
    }
    if (!options->dataDir.empty()) engine::Application::setPersistentDataPath(options->dataDir);
    engine::registerEngineComponents();

    if (engine::Resources::resolve("scenes/" + options->scene, {".xml"}).empty()) {
        engine::Log::warning("no scene '" + options->scene + "' yet under " + engine::Resources::root() +
                             "; running an empty world");
    } else if (!engine::Engine::loadSceneNow(options->scene)) {
        return 1;
    }

    // The window comes with the SDL back end; until then every run is headless.
    engine::HeadlessDriver driver(1.0f / 60);
    for (int i = 0; i < options->frames && !engine::Application::quitRequested(); ++i) driver.step();
    engine::Engine::appPause(true);
    engine::Log::info("catracks ran " + std::to_string(engine::Time::frameCount()) + " frames");
    engine::Engine::reset();
    return 0;
}
