/*
 * Checks that the screen templates of the handbook and the picture viewer hold the nodes, with the
 * right widget on each, that their screens look up by path. handbookNodes builds the long list for
 * the handbook, while the viewer's short list stands in the suite's values. Each list goes with a
 * view id through one parameterized test, which also requires that no error or warning is logged
 * on the way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "tests/story/HandbookFixture.h"
#include "tests/support/NodeList.h"

namespace handbooktest {
namespace {

using testsupport::Widget;

// Every node the handbook reads, each cell of each page included.
testsupport::NodeNeeds handbookNodes() {
    // The list comes to 193 entries: 10 here, 3 tab icons, 23 for paging, 63 for cats, 70 for
    // accessories and 24 for pictures. Widget::Node is used where no text, image or button is
    // asked for.
    testsupport::NodeNeeds out = {
        {"bg/tip", Widget::Text},           {"bg/catBtn", Widget::Button},         {"bg/decorationBtn", Widget::Button},
        {"bg/picBtn", Widget::Button},      {"catDes/card/bg/icon", Widget::Image}, {"catDes/card/bg/name", Widget::Text},
        {"catDes/card/bg/catitem", Widget::Node}, {"catDes/card/closeBtn", Widget::Button},
        {"catDes/card/shareBtn", Widget::Button}, {"catDes/card/shareBtn/eft_diamond", Widget::Node},
    };
    for (const char* icon : {"bg/catBtn/icon", "bg/decorationBtn/icon", "bg/picBtn/icon"}) out.push_back({icon, Widget::Image});
    // The number beside each tab is its count of page dots, so the paths run from dot0 to dot3,
    // dot6 and dot2. It has to change together with the dots in the template.
    const std::pair<const char*, int> tabs[] = {{"catPhoto", 4}, {"shipinPhoto", 7}, {"picRoot", 3}};
    for (const auto& [tab, pages] : tabs) {
        for (const char* b : {"/lastBtn", "/nextBtn", "/closeBtn"}) out.push_back({std::string(tab) + b, Widget::Button});
        for (int k = 0; k < pages; ++k) out.push_back({std::string(tab) + "/pageList/dot" + std::to_string(k), Widget::Image});
    }
    // Cells are numbered from 0 on a page, not by cat id, so nine cells serve all the pages of
    // this tab.
    for (int k = 0; k < 9; ++k) {
        const std::string c = "catPhoto/catList/cat" + std::to_string(k);
        // The icon is needed as a Button here, while the icon of a shipinList cell below is needed
        // only as an Image.
        out.push_back({c + "/icon", Widget::Button});
        out.push_back({c + "/catitem", Widget::Node});
        for (const char* t : {"/num", "/name"}) out.push_back({c + t, Widget::Text});
        for (const char* i : {"/lock", "/unlock", "/suo"}) out.push_back({c + i, Widget::Node});
    }
    for (int k = 0; k < 5; ++k) {
        const std::string c = "shipinPhoto/shipinList/cat" + std::to_string(k);
        out.push_back({c + "/catitem", Widget::Node});
        for (const char* i : {"/icon", "/rewIcon"}) out.push_back({c + i, Widget::Image});
        for (const char* t : {"/addRate", "/getNum"}) out.push_back({c + t, Widget::Text});
        // Each of the three slots is itself the button, with its icon and lock as children, which
        // adds nine entries to a cell.
        for (int s = 0; s < 3; ++s) {
            const std::string slot = c + "/dj" + std::to_string(s);
            out.push_back({slot, Widget::Button});
            out.push_back({slot + "/icon", Widget::Image});
            out.push_back({slot + "/lock", Widget::Node});
        }
    }
    for (int k = 0; k < 6; ++k) {
        const std::string c = "picRoot/picList/pic" + std::to_string(k);
        out.push_back({c + "/img_icon", Widget::Button});
        for (const char* i : {"/img_lock", "/img_new", "/img_comingsoon"}) out.push_back({c + i, Widget::Node});
    }
    return out;
}

using TemplateCase = testsupport::ScreenNodes;

// HandbookTest already is a gtest fixture, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class HandbookTemplates : public HandbookTest, public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(HandbookTemplates, EveryNodeTheScreenReadsIsThere) {
    // The capture has to exist before the screen is checked, otherwise messages logged during the
    // check would not be counted.
    engine::LogCapture log;
    testsupport::expectScreenNodes(GetParam());
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0u) << "no missing button, text key or skeleton";
}

// The suite prefix is left empty, so a test's name ends in just the case name. gtest needs these
// names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(, HandbookTemplates,
                         ::testing::Values(TemplateCase{"Handbook", zorv::ui_view_ArchiveView, handbookNodes()},
                                           TemplateCase{"PictureViewer",
                                                        zorv::ui_view_watch_pic,
                                                        {{"img_icon", Widget::Image},
                                                         {"Button", Widget::Button},
                                                         {"btn_share", Widget::Button},
                                                         {"btn_share/eft_diamond", Widget::Image}}}),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace handbooktest
