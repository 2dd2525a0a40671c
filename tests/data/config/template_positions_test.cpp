// A widget whose template gives no "pos" keeps the position its transform has
// when the template is built, which is the parent's pivot point. Under a parent
// whose pivot is off-centre, or with anchors away from that point, the widget
// lands somewhere else than its anchors say (room names cut in half at the foot
// of their cards, the settings tip half out of its plate): such widgets must
// say where they go.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>

#include "config_support.h"

namespace fs = std::filesystem;

namespace {

struct V2 {
    float x = 0.5f, y = 0.5f;
};

V2 vec(pugi::xml_node rt, const char* name, V2 fallback) {
    pugi::xml_attribute a = rt.attribute(name);
    if (!a) return fallback;
    V2 v;
    char comma = 0;
    std::istringstream(a.value()) >> v.x >> comma >> v.y;
    return v;
}

void check(pugi::xml_node object, V2 parentPivot, bool hasParent, const std::string& path, const std::string& file) {
    V2 pivot;
    if (pugi::xml_node rt = object.child("RectTransform")) {
        V2 amin = vec(rt, "anchorMin", {}), amax = vec(rt, "anchorMax", {});
        if (rt.attribute("anchor")) amin = amax = vec(rt, "anchor", {});
        pivot = vec(rt, "pivot", {});
        // Without "pos" the anchored position is what puts the pivot at the
        // parent's origin: zero only when the reference point is that origin.
        const float dx = amin.x + (amax.x - amin.x) * pivot.x - parentPivot.x;
        const float dy = amin.y + (amax.y - amin.y) * pivot.y - parentPivot.y;
        if (hasParent && !rt.attribute("pos")) {
            EXPECT_TRUE(std::abs(dx) < 1e-4f && std::abs(dy) < 1e-4f)
                << file << " " << path << " has no pos and is moved by (" << dx << ", " << dy << ") of its parent's size";
        }
    }
    for (pugi::xml_node child : object.children("object"))
        check(child, pivot, true, path + "/" + child.attribute("name").value(), file);
}

} // namespace

TEST(TemplatePositions, EveryWidgetOffItsParentsPivotSaysWhereItGoes) {
    int files = 0;
    for (const fs::path& file : configtest::screenTemplates()) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(file.c_str())) << file;
        pugi::xml_node root = doc.child("object");
        check(root, {}, false, root.attribute("name").value(), file.filename().string());
        ++files;
    }
    EXPECT_GT(files, 0);
}
