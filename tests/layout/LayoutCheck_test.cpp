// The layout check: its rules on small made-up screens, then every screen of
// the gallery in English and in Chinese. A finding fails the test unless it
// is in the list of known open faults below, which are printed instead.
// CATRACKS_LAYOUT_SHOTS=DIR keeps a PNG of every screen with a finding there
// (else they go to a temporary folder, named in the failure);
// CATRACKS_LAYOUT_ASSETS and CATRACKS_LAYOUT_ART_LIST check another copy of
// the assets and of tools/artgen/art.list; CATRACKS_LAYOUT_NO_KNOWN=1 fails
// on the known faults too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/application.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/gameobject.h"
#include "engine/ui/selectable.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/LayoutCheck.h"

namespace gallery {
void PrintTo(Language l, std::ostream* os) { *os << languageCode(l); }
} // namespace gallery

namespace {

using gallery::Finding;
using gallery::Language;

// ---- The rules' helpers ----

TEST(LayoutRules, AWrapInsideAWordIsFoundAndOneAtASpaceIsNot) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
        int cut;
    };
    const std::vector<Case> cases = {
        {"12000/22400", {"12000/2240", "0"}, 0},               // the experience counter cut in its number
        {"Current", {"Curren", "t"}, 0},                       // a word cut in two
        {"Auto Merge", {"Auto", "Merge"}, -1},                 // at the space
        {"Free\nDiamonds", {"Free", "Diamonds"}, -1},          // at the text's own line break
        {"达成目标即可领取奖励", {"达成目标即可", "领取奖励"}, -1}, // anywhere between CJK characters
        {"一共3000金币", {"一共30", "00金币"}, 0},             // a number cut between CJK text
        {"one line", {"one line"}, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(gallery::wordCut(c.text, c.lines), c.cut) << c.text;
}

TEST(LayoutRules, NumbersUnitsAndNamesAreNoLatinWordsInChinese) {
    struct Case {
        std::string text;
        std::vector<std::string> names;
        std::string latin;
    };
    const std::vector<Case> cases = {
        {"金币 12.5k", {}, ""},
        {"3aa/s", {}, ""},
        {"x2 双倍", {}, ""},
        {"Lv.12", {}, ""},
        {"00:12:45", {}, ""},
        {"Mochi的房间", {"Mochi"}, ""},
        {"设置 Settings", {}, "Settings"},
        {"Tap to continue", {}, "Tap to continue"},
        {"Cage+", {}, "Cage"},
    };
    for (const Case& c : cases) EXPECT_EQ(gallery::latinWords(c.text, c.names), c.latin) << c.text;
}

TEST(LayoutRules, MessageKeysAndFormatHolesAreRaw) {
    for (const char* raw : {"key_setting_tip", "收集 {0} 只猫", "TextKey_Idx_none", "Get {1}!"})
        EXPECT_TRUE(gallery::looksRaw(raw)) << raw;
    for (const char* fine : {"Settings", "monkey_business", "{x}", "100%"}) EXPECT_FALSE(gallery::looksRaw(fine)) << fine;
}

TEST(LayoutRules, PicturesWithWordsComeFromTheArtList) {
    const auto file = std::filesystem::temp_directory_path() / ("catracks_art_" + std::to_string(::getpid()));
    {
        std::ofstream f(file);
        f << "# a comment\n"
             "ui/common/CinemaView/btn_skip   button  color=grey text=Skip size=140x56\n"
             "ui/common/travelView/bg_{1..3}  label   text=Chapter_{}_of_{+1} color=white\n"
             "ui/cat/cat_{0..4}               cat     level={}\n";
    }
    const gallery::PictureWords words = gallery::readPictureWords(file.string());
    std::filesystem::remove(file);
    EXPECT_EQ(words.at("ui/common/CinemaView/btn_skip"), "Skip");
    EXPECT_EQ(words.at("ui/common/travelView/bg_2"), "Chapter 2 of 3");
    EXPECT_EQ(words.count("ui/cat/cat_3"), 0u); // a picture without words
    EXPECT_EQ(words.size(), 4u);
}

// ---- The rules on made-up screens ----

class LayoutScreen : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::reset();
        engine::registerEngineComponents();
        engine::Application::setScreenSize(engine::Application::kDesignWidth, engine::Application::kDesignHeight);
        m_canvas = canvas("Canvas", 0);
    }
    void TearDown() override { engine::Engine::reset(); }

    // A root overlay canvas over the whole screen.
    static engine::GameObject* canvas(const char* name, int order) {
        engine::GameObject* o = engine::GameObject::create(name);
        o->addComponent<engine::Canvas>()->setSortingOrder(order);
        engine::RectTransform* rt = engine::RectTransform::of(*o);
        rt->setSizeDelta({720, 1280});
        rt->setAnchoredPosition({360, 640});
        return o;
    }
    engine::GameObject* widget(engine::GameObject* parent, const char* name, engine::Vec2 pos, engine::Vec2 size) {
        engine::GameObject* o = engine::GameObject::create(name, parent);
        engine::RectTransform* rt = engine::RectTransform::of(*o);
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(pos);
        return o;
    }
    engine::Text* text(engine::GameObject* parent, const char* name, const std::string& s, engine::Vec2 size,
                       engine::Vec2 pos = {0, 0}) {
        engine::Text* t = widget(parent, name, pos, size)->addComponent<engine::Text>();
        t->setFontSize(24);
        t->setText(s);
        return t;
    }
    std::vector<Finding> check(Language lang = Language::English, engine::GameObject* modal = nullptr) {
        engine::Canvas::forceUpdateCanvases();
        gallery::CheckContext ctx;
        ctx.screen = "made-up";
        ctx.language = lang;
        ctx.top = modal ? modal : m_canvas;
        ctx.modal = modal;
        ctx.playerTexts = {"<b>Tom</b>"};
        return gallery::checkScreen(ctx);
    }
    static bool has(const std::vector<Finding>& f, const std::string& rule, const std::string& node) {
        for (const Finding& x : f)
            if (x.rule == rule && x.node.find(node) != std::string::npos) return true;
        return false;
    }

    engine::GameObject* m_canvas = nullptr;
};

TEST_F(LayoutScreen, TextsThatDoNotFitAreFoundAndTextsThatFitAreNot) {
    text(m_canvas, "fits", "Settings", {300, 40});
    engine::Text* wide = text(m_canvas, "wide", "A long line that runs past its box", {120, 30}, {0, 200});
    wide->setHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    text(m_canvas, "cut", "Current", {60, 30}, {0, -200});            // wraps, its second line dropped
    engine::Text* tall = text(m_canvas, "tall", "one two three four five six", {120, 30}, {0, 400});
    tall->setVerticalOverflow(engine::VerticalWrapMode::Overflow);
    text(m_canvas, "raw", "key_setting_tip", {400, 40}, {0, -400});
    // Shrunk by its own scale until it fits, as a long gift code is: no fault.
    engine::Text* shrunk = text(m_canvas, "fits_shrunk", "WWWWWWWWWWWWWWWWWWWW", {120, 30}, {0, 300});
    shrunk->setHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    const float s = 120 / shrunk->preferredWidth();
    shrunk->transform().setLocalScale({s, s, 1});
    const auto f = check();
    for (const Finding& x : f) EXPECT_EQ(x.node.find("fits"), std::string::npos) << x.rule << " " << x.detail;
    EXPECT_TRUE(has(f, "text-overflow", "wide"));
    EXPECT_TRUE(has(f, "text-cut", "cut"));
    EXPECT_TRUE(has(f, "text-overflow", "tall"));
    EXPECT_TRUE(has(f, "raw-key", "raw"));
}

TEST_F(LayoutScreen, EnglishWordsInAChineseScreenAreFoundButNamesAreNot) {
    text(m_canvas, "title", "Settings", {300, 40});
    text(m_canvas, "gold", "金币 12.5k", {300, 40}, {0, 100});
    engine::Text* name = text(m_canvas, "nick", "<b>Tom</b>", {300, 40}, {0, 200});
    name->setSupportRichText(false);
    const auto f = check(Language::Chinese);
    EXPECT_TRUE(has(f, "latin-in-chinese", "title"));
    EXPECT_FALSE(has(f, "latin-in-chinese", "gold"));
    EXPECT_FALSE(has(f, "latin-in-chinese", "nick"));
    EXPECT_FALSE(has(f, "rich-text-name", "nick"));
}

TEST_F(LayoutScreen, AnAmountAbbreviatedBesideAmountsWrittenInFullIsFound) {
    engine::GameObject* row = widget(m_canvas, "rewards", {0, 0}, {700, 200});
    const char* amounts[] = {"30", "1000", "3k"};
    for (int i = 0; i < 3; ++i) {
        const std::string day = "day" + std::to_string(i);
        text(widget(row, day.c_str(), {-200.0f + 200 * i, 0}, {150, 150}), "num", amounts[i], {120, 40});
    }
    const auto f = check();
    EXPECT_TRUE(has(f, "number-format", "day2/num"));
    EXPECT_FALSE(has(f, "number-format", "day1/num"));
    text(widget(m_canvas, "gold", {0, 400}, {150, 150}), "num", "2.5m", {120, 40}); // alone: a unit is fine
    EXPECT_FALSE(has(check(), "number-format", "gold/num"));
}

TEST_F(LayoutScreen, APlayersNameReadAsRichTextIsFound) {
    text(m_canvas, "nick", "<b>Tom</b>", {300, 40});
    EXPECT_TRUE(has(check(), "rich-text-name", "nick"));
}

TEST_F(LayoutScreen, AButtonCutByTheScreenEdgeOrUnderAnotherCanvasIsFound) {
    engine::GameObject* edge = widget(m_canvas, "btn_edge", {-340, 0}, {100, 100}); // half off the left edge
    edge->addComponent<engine::Image>();
    edge->addComponent<engine::Button>();
    engine::GameObject* parked = widget(m_canvas, "btn_parked", {-600, 0}, {100, 100}); // wholly off screen
    parked->addComponent<engine::Image>();
    parked->addComponent<engine::Button>();
    engine::GameObject* hidden = widget(m_canvas, "btn_hidden", {0, 300}, {100, 100});
    hidden->addComponent<engine::Image>();
    hidden->addComponent<engine::Button>();
    engine::GameObject* other = canvas("Other", 5);
    widget(other, "cover", {0, 300}, {200, 200})->addComponent<engine::Image>();
    const auto f = check();
    EXPECT_TRUE(has(f, "button-off-screen", "btn_edge"));
    EXPECT_FALSE(has(f, "button-off-screen", "btn_parked"));
    EXPECT_TRUE(has(f, "button-covered", "btn_hidden"));
}

TEST_F(LayoutScreen, AHudWidgetDrawnOverAnOpenDialogIsFound) {
    engine::GameObject* dialog = canvas("Dialog", 2);
    widget(dialog, "panel", {0, 0}, {600, 800})->addComponent<engine::Image>();
    engine::GameObject* hud = canvas("Hud", 9);
    widget(hud, "btn_bonus", {0, 0}, {120, 120})->addComponent<engine::Image>();
    EXPECT_TRUE(has(check(Language::English, dialog), "over-modal", "btn_bonus"));
    hud->getComponent<engine::Canvas>()->setSortingOrder(1); // now below the dialog
    EXPECT_FALSE(has(check(Language::English, dialog), "over-modal", "btn_bonus"));
}

// ---- Every screen of the gallery ----

// Faults the check finds that are not mended yet: reported as known, not
// failed. Each names the screens (a part of "lang/save/screen"), the node
// (a part of its path) and the rule, for example
//   {"ch/", "SettingView(Clone)/", "latin-in-chinese", "settings: fixed English labels"},
// Remove a line when its fault is mended.
struct KnownFault {
    const char* screen;
    const char* node;
    const char* rule;
    const char* why;
};
const std::vector<KnownFault> kKnownFaults = {
    // Seen on the screens players reach that the gallery shows since it plays
    // the tutorial, comes back to journeys and fills the rooms; open.
    {"/idle_hint_", "btn_cage/txt_full", "text-off-plate", "the cage button's FULL, once the board fills while idle"},
    {"/save_failed", "WaringView(Clone)/Panel/bg/Text", "text-cut", "the save-failure box cuts its text"},
    {"/save_failed", "WaringView(Clone)/Panel/bg/Text", "text-wrap", "the save-failure box splits the data path"},
    {"ch/mid/save_failed", "WaringView(Clone)/Panel/bg/Text", "latin-in-chinese", "the data path in Chinese text"},
    {"ch/new/damaged_files", "DamagedFilesScreen/shade/bg/file", "latin-in-chinese", "the file's path in Chinese text"},
    {"/", "img_icon/catspine", "picture-misplaced", "a seated cat drawn half beside its seat"},
    {"/tutorial/", "topPanel/btn_wheel/label", "text-off-screen", "the rooms' wheel label in its wobble"},
    {"en/mid/wheel_refused", "turntableView(Clone)/Canvas/toastbg", "toast-on-border", "the long English refusal"},
    {"/mid/daily_sign_refused", "DailySignView(Clone)/Canvas/toastbg", "toast-on-border", "the toast on the frame"},
};

bool known(const Finding& f, std::vector<int>& used) {
    if (const char* all = std::getenv("CATRACKS_LAYOUT_NO_KNOWN"); all && *all) return false;
    for (std::size_t i = 0; i < kKnownFaults.size(); ++i) {
        const KnownFault& k = kKnownFaults[i];
        if (!*k.rule) continue;
        if (f.screen.find(k.screen) != std::string::npos && f.node.find(k.node) != std::string::npos &&
            f.rule == k.rule) {
            ++used[i];
            return true;
        }
    }
    return false;
}

class ScreenGallery : public ::testing::TestWithParam<Language> {};

TEST_P(ScreenGallery, EveryScreenPassesTheLayoutCheck) {
    gallery::Options o;
    const char* keep = std::getenv("CATRACKS_LAYOUT_SHOTS");
    o.outDir = keep && *keep ? std::string(keep)
                             : (std::filesystem::temp_directory_path() /
                                ("catracks_layout_" + std::string(gallery::languageCode(GetParam())) + "_" +
                                 std::to_string(::getpid())))
                                   .string();
    o.languages = {GetParam()};
    // Another copy of the assets (an older commit's) may be checked instead.
    const char* assets = std::getenv("CATRACKS_LAYOUT_ASSETS");
    const char* artList = std::getenv("CATRACKS_LAYOUT_ART_LIST");
    o.assetsDir = assets && *assets ? assets : CATRACKS_ASSETS;
    o.artList = artList && *artList ? artList : CATRACKS_ART_LIST;
    const gallery::Result r = gallery::run(o);
    EXPECT_GT(r.shots.size(), 40u) << "the gallery did not reach its screens";

    std::vector<int> used(kKnownFaults.size(), 0);
    int unknown = 0;
    for (const Finding& f : r.findings) {
        if (known(f, used)) {
            std::printf("known open fault: %s  %s  [%s] %s\n", f.screen.c_str(), f.node.c_str(), f.rule.c_str(),
                        f.detail.c_str());
            continue;
        }
        ++unknown;
        ADD_FAILURE() << f.screen << "  " << f.node << "  [" << f.rule << "] " << f.detail
                      << (f.shot.empty() ? "" : "\n  screenshot: " + f.shot);
    }
    for (std::size_t i = 0; i < kKnownFaults.size(); ++i)
        if (*kKnownFaults[i].rule && used[i] == 0)
            std::printf("known fault no longer seen (remove it from the list): %s %s [%s]\n", kKnownFaults[i].screen,
                        kKnownFaults[i].node, kKnownFaults[i].rule);
    if (unknown == 0 && !(keep && *keep)) std::filesystem::remove_all(o.outDir);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ScreenGallery, ::testing::Values(Language::English, Language::Chinese),
                         [](const auto& run) { return std::string(gallery::languageCode(run.param)); });

} // namespace
