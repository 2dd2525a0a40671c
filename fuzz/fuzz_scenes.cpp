// A scene file on any text, built with every component type of the game: its
// objects stand for a frame (the title's camera and screen manager, the
// game's managers) and the world is emptied again.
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
    (void)engine::TemplateInstancer::instantiateScene(doc, "fuzz.xml", text);
    fuzzsupport::settleAndClear();
    return 0;
}
