#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "tests/story/HandbookFixture.h"

namespace handbooktest {
namespace {

enum class Kind { Node, Button, Text, Image };

struct NodeCase {
    std::string path; // under "Canvas/Panel/bg"
    Kind kind;
};

// Every node the handbook reads, each cell of each page included.
std::vector<NodeCase> handbookNodes() {
    std::vector<NodeCase> out = {
        {"bg/tip", Kind::Text},           {"bg/catBtn", Kind::Button},         {"bg/decorationBtn", Kind::Button},
        {"bg/picBtn", Kind::Button},      {"catDes/card/bg/icon", Kind::Image}, {"catDes/card/bg/name", Kind::Text},
        {"catDes/card/bg/catitem", Kind::Node}, {"catDes/card/closeBtn", Kind::Button},
        {"catDes/card/shareBtn", Kind::Button}, {"catDes/card/shareBtn/eft_diamond", Kind::Node},
    };
    for (const char* icon : {"bg/catBtn/icon", "bg/decorationBtn/icon", "bg/picBtn/icon"}) out.push_back({icon, Kind::Image});
    const std::pair<const char*, int> tabs[] = {{"catPhoto", 4}, {"shipinPhoto", 7}, {"picRoot", 3}};
    for (const auto& [tab, pages] : tabs) {
        for (const char* b : {"/lastBtn", "/nextBtn", "/closeBtn"}) out.push_back({std::string(tab) + b, Kind::Button});
        for (int k = 0; k < pages; ++k) out.push_back({std::string(tab) + "/pageList/dot" + std::to_string(k), Kind::Image});
    }
    for (int k = 0; k < 9; ++k) {
        const std::string c = "catPhoto/catList/cat" + std::to_string(k);
        out.push_back({c + "/icon", Kind::Button});
        out.push_back({c + "/catitem", Kind::Node});
        for (const char* t : {"/num", "/name"}) out.push_back({c + t, Kind::Text});
        for (const char* i : {"/lock", "/unlock", "/suo"}) out.push_back({c + i, Kind::Node});
    }
    for (int k = 0; k < 5; ++k) {
        const std::string c = "shipinPhoto/shipinList/cat" + std::to_string(k);
        out.push_back({c + "/catitem", Kind::Node});
        for (const char* i : {"/icon", "/rewIcon"}) out.push_back({c + i, Kind::Image});
        for (const char* t : {"/addRate", "/getNum"}) out.push_back({c + t, Kind::Text});
        for (int s = 0; s < 3; ++s) {
            const std::string slot = c + "/dj" + std::to_string(s);
            out.push_back({slot, Kind::Button});
            out.push_back({slot + "/icon", Kind::Image});
            out.push_back({slot + "/lock", Kind::Node});
        }
    }
    for (int k = 0; k < 6; ++k) {
        const std::string c = "picRoot/picList/pic" + std::to_string(k);
        out.push_back({c + "/img_icon", Kind::Button});
        for (const char* i : {"/img_lock", "/img_new", "/img_comingsoon"}) out.push_back({c + i, Kind::Node});
    }
    return out;
}

struct TemplateCase {
    const char* name;
    int viewId;
    std::vector<NodeCase> nodes;
};

class HandbookTemplates : public HandbookTest, public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(HandbookTemplates, EveryNodeTheScreenReadsIsThere) {
    const TemplateCase& c = GetParam();
    engine::LogCapture log;
    zorv::UI::BaseUI* view = zorv::UI::UIManager::LoadDialg(c.viewId, nullptr);
    ASSERT_NE(view, nullptr);
    frame();
    frame();
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0u) << "no missing button, text key or skeleton";
    for (const NodeCase& n : c.nodes) {
        engine::GameObject* o = node(view, n.path);
        ASSERT_NE(o, nullptr) << n.path;
        switch (n.kind) {
        case Kind::Node: break;
        case Kind::Button: EXPECT_NE(o->getComponent<engine::Button>(), nullptr) << n.path; break;
        case Kind::Text: EXPECT_NE(o->getComponent<engine::Text>(), nullptr) << n.path; break;
        case Kind::Image: EXPECT_NE(o->getComponent<engine::Image>(), nullptr) << n.path; break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, HandbookTemplates,
                         ::testing::Values(TemplateCase{"Handbook", zorv::ui_view_ArchiveView, handbookNodes()},
                                           TemplateCase{"PictureViewer",
                                                        zorv::ui_view_watch_pic,
                                                        {{"img_icon", Kind::Image},
                                                         {"Button", Kind::Button},
                                                         {"btn_share", Kind::Button},
                                                         {"btn_share/eft_diamond", Kind::Image}}}),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace handbooktest
