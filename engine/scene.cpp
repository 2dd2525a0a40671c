/*
 * Reads a scene's XML text, parses it and hands the document to TemplateInstancer, returning false
 * with a logged error when reading or parsing fails.
 */
#include "engine/scene.h"

#include <pugixml.hpp>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/template.h"

namespace engine {

bool Scene::instantiate(const std::string& name) {
    std::string file, text;
    if (Resources::loadXml("scenes/" + name, file, text) != Files::ReadStatus::Ok) {
        Log::error("scene error: missing scene '" + name + "' under '" + Resources::root() + "'");
        return false;
    }
    pugi::xml_document doc;
    // load_buffer parses a copy, so text is still intact when instantiateScene takes it.
    auto res = doc.load_buffer(text.data(), text.size());
    if (!res) {
        Log::error("scene error: " + file + ": " + res.description());
        return false;
    }
    return TemplateInstancer::instantiateScene(doc, file, text);
}

} // namespace engine
