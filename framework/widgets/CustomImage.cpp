/*
 * Swaps the language folder in the template's sprite path for the current one and loads the result
 * once, at creation. Without a default path or language, the template's own sprite stays.
 */
#include "framework/widgets/CustomImage.h"

#include "engine/resources.h"
#include "engine/template.h"
#include "framework/widgets/CustomText.h"

namespace zorv::UI {

// Example: "ui/cht/logo" from cht to en gives "ui/en/logo". The slashes keep "ch" from matching
// inside "cht". The search resumes after the replacement; otherwise equal languages would find the
// same segment forever.
std::string CustomImage::localisedPath(const std::string& path, res_Location from, res_Location to) {
    const std::string a = "/" + std::string(languageFolder(from)) + "/";
    const std::string b = "/" + std::string(languageFolder(to)) + "/";
    std::string out = path;
    for (std::size_t at = out.find(a); at != std::string::npos; at = out.find(a, at + b.size()))
        out.replace(at, a.size(), b);
    return out;
}

void CustomImage::cheackLocationSprite() {
    const res_Location current = RunState::language;
    if (m_isLocationSprite && !m_defaultImgpath.empty() && m_defaultanguage != res_Location_none &&
        current != res_Location_none && current != res_Location_max) {
        // A sprite missing in this language leaves the widget without one;
        // dropping the template's sprite lets its texture go.
        setSprite(engine::Resources::loadSprite(localisedPath(m_defaultImgpath, m_defaultanguage, current)));
    }
    // Runs whether or not the sprite was swapped, so a plain image is sized to its sprite too.
    setNativeSize();
}

void CustomImage::onCreate() {
    Image::onCreate();
    cheackLocationSprite();
}

void CustomImage::configure(const engine::TemplateNode& node) {
    Image::configure(node);
    m_isLocationSprite = node.flag("isLocationSprite", m_isLocationSprite);
    m_defaultImgpath = node.str("defaultImgpath", m_defaultImgpath);
    m_defaultLocationStr = node.str("defaultLocationStr", m_defaultLocationStr);
    if (node.has("defaultLanguage") && !parseLanguage(node.str("defaultLanguage"), m_defaultanguage))
        node.fail("defaultLanguage must be none, en, cht or ch, not '" + node.str("defaultLanguage") + "'");
}

} // namespace zorv::UI
