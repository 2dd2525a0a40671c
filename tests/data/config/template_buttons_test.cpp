// A button takes a tap through a picture or a text of its own that the
// pointer hits: one drawn whose every graphic lets taps through shows lit
// and never answers (an arrow that does not turn the page).
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <string>
#include <string_view>

#include "config_support.h"

namespace fs = std::filesystem;

namespace {

bool isGraphic(std::string_view tag) {
    return tag == "Image" || tag == "Text" || tag == "CustomText" || tag == "SkeletonGraphic";
}

// A graphic on the object or under it (hit: one the pointer hits).
bool hasGraphic(pugi::xml_node object, bool hit) {
    for (pugi::xml_node c : object.children()) {
        if (std::string_view(c.name()) == "object") {
            if (hasGraphic(c, hit)) return true;
        } else if (isGraphic(c.name()) && (!hit || std::string_view(c.attribute("raycastTarget").value()) != "false")) {
            return true;
        }
    }
    return false;
}

void check(pugi::xml_node object, const std::string& path, const std::string& file) {
    for (const char* widget : {"Button", "Toggle", "Slider", "InputField"})
        // A slider set to take no input is a bar that only shows a value.
        if (pugi::xml_node w = object.child(widget);
            w && !(std::string_view(widget) == "Slider" && std::string_view(w.attribute("interactable").value()) == "false")) {
            // One with nothing drawn (a placeholder the screen never shows) is not seen either.
            EXPECT_TRUE(hasGraphic(object, true) || !hasGraphic(object, false))
                << file << " " << path << ": a " << widget << " drawn where no tap reaches it";
        }
    for (pugi::xml_node child : object.children("object"))
        check(child, path + "/" + child.attribute("name").value(), file);
}

} // namespace

TEST(TemplateButtons, EveryButtonHasAGraphicATapHits) {
    int files = 0;
    for (const fs::path& file : configtest::screenTemplates()) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(file.c_str())) << file;
        pugi::xml_node root = doc.child("object");
        check(root, root.attribute("name").value(), file.filename().string());
        ++files;
    }
    EXPECT_GT(files, 0);
}
