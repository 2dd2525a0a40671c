// An object template (a screen, a panel, an item) on any text, built with
// every component type of the game: either it is refused with nothing of it
// left in the world, or it stands for a frame and goes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/template.h"
#include "fuzz/FuzzGameWorld.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::initGameWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text;
    pugi::xml_document doc;
    if (!fuzzsupport::parseXml(data, size, text, doc)) return 0;
    const std::size_t before = engine::Engine::roots().size();
    engine::GameObject* root = engine::TemplateInstancer::instantiate(doc, "fuzz.xml", text, nullptr, true);
    if (!root) {
        engine::Engine::flushDestroyed();
        fuzzsupport::check(engine::Engine::roots().size() == before, "a refused template left objects behind");
        fuzzsupport::check(!engine::TemplateInstancer::lastError().empty(), "a refused template gave no reason");
    }
    fuzzsupport::settleAndClear();
    return 0;
}
