#pragma once
// For the template and scene targets: the game as it stands after its
// start-up (the shipped tables, a new player, every component type
// registered), so that what an object's hooks expect is there, and a world
// that is emptied after every input.
#include <cstddef>
#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "data/config/GameLoader.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "framework/platform/PlatformServices.h"
#include "framework/platform/Settings.h"
#include "fuzz/FuzzSupport.h"
#include "app/composition.h"

namespace fuzzsupport {

inline void initGameWorld() {
    init();
    engine::Resources::setRoot(CATRACKS_FUZZ_ASSETS);
    engine::Application::setStreamingAssetsPath(std::string(CATRACKS_FUZZ_ASSETS) + "/StreamingAssets");
    engine::Application::setSystemLanguage(engine::SystemLanguage::English);
    engine::Application::setScreenSize(engine::Application::kDesignWidth, engine::Application::kDesignHeight);
    zorv::Settings::set(zorv::Settings::TimeServer, "-"); // never a request
    app::registerAllComponents();
    zorv::PlatformServices::installFrameHook();
    // The start-up has run: a camera in a scene does not run it again.
    if (!zorv::Common::GameLoader::initData()) fail("the shipped tables do not load");
}

// The input as an XML document; false when it is not one (nothing to build).
inline bool parseXml(const std::uint8_t* data, std::size_t size, std::string& text, pugi::xml_document& doc) {
    text.assign(reinterpret_cast<const char*>(data), size);
    return static_cast<bool>(doc.load_buffer(text.data(), text.size()));
}

// Runs one frame (the start hooks), then empties the world as the end of a
// run does: the objects, and the tasks they left waiting (a task of a gone
// object is otherwise dropped only at the next frame, and the last input's
// would count as leaked at exit).
inline void settleAndClear() {
    engine::Engine::tick(1.0f / 60);
    engine::Engine::reset();
    zorv::PlatformServices::installFrameHook(); // the reset took the hooks too
}

} // namespace fuzzsupport
