#pragma once
// An image widget whose sprite follows the language: the template names the
// sprite in its own language (a path with that language's folder, "en",
// "cht" or "ch"), and at creation the widget shows the same path in the
// current language's folder. Later language changes are not followed.
#include <string>

#include "framework/common/RunState.h"
#include "engine/ui/image.h"

namespace zorv::UI {

class CustomImage : public engine::Image {
public:
    bool m_isLocationSprite = false;
    std::string m_defaultImgpath;                    // in the template's language
    res_Location m_defaultanguage = res_Location_none; // the language of m_defaultImgpath
    std::string m_defaultLocationStr;                // kept from the template; not read

    // Shows the sprite of the current language, then sizes the widget to the sprite.
    void cheackLocationSprite();
    // The path with every "/<from>/" segment replaced by "/<to>/".
    static std::string localisedPath(const std::string& path, res_Location from, res_Location to);

    void onCreate() override;
    void configure(const engine::TemplateNode& node) override;
};

} // namespace zorv::UI
