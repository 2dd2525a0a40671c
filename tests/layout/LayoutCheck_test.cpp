// The layout check: its rules on small made-up screens, then every screen of
// the gallery in English and in Chinese. A finding fails the test unless it
// is in the list of known open faults below, which are printed instead.
// CATRACKS_LAYOUT_SHOTS=DIR keeps a PNG of every screen with a finding there
// (else they go to a temporary folder, named in the failure);
// CATRACKS_LAYOUT_ASSETS and CATRACKS_LAYOUT_ART_LIST check another copy of
// the assets and of tools/artgen/art.list; CATRACKS_LAYOUT_NO_KNOWN=1 fails
// on the known faults too.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/composition.h"
#include "data/config/GameData.h"
#include "data/player/SaveStore.h"
#include "dialogs/SaveFailureNotice.h"
#include "dialogs/WaringView.h"
#include "engine/application.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/gameobject.h"
#include "engine/resources.h"
#include "engine/camera.h"
#include "engine/sdl/font_measurer.h"
#include "engine/sdl/render_target.h"
#include "engine/sdl/rgba_image.h"
#include "engine/sdl/scene_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/tween/tween.h"
#include "engine/tween/widget_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/GuidView.h"
#include "framework/widgets/GuideHighlightMask.h"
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
        {"saved: /home/a-player/saves", {"saved: /home/", "a-player/saves"}, -1}, // a path after a separator
        {"12000/22400", {"12000/", "22400"}, 0},                                  // a fraction is no path
    };
    for (const Case& c : cases) EXPECT_EQ(gallery::wordCut(c.text, c.lines), c.cut) << c.text;
}

TEST(LayoutRules, AWrapLeavingOneCjkCharacterAloneIsFound) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
        bool lone;
    };
    const std::vector<Case> cases = {
        {"小不点的贝雷帽", {"小不点的贝雷", "帽"}, true},   // a prize's name, the last character hanging
        {"豆豆的贝雷帽", {"豆豆的贝雷", "帽 "}, true},      // a space after it changes nothing
        {"小不点的贝雷帽", {"小不点的", "贝雷帽"}, false},  // balanced
        {"帽", {"帽"}, false},                              // one character on its one line
        {"第一行\n二", {"第一行", "二"}, false},           // the text's own break before it
        {"Free Diamonds", {"Free", "Diamonds"}, false},      // Latin text is the word rule's
        {"Claim a", {"Claim", "a"}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(gallery::loneLastCharacter(c.text, c.lines), c.lone) << c.text;
}

TEST(LayoutRules, AShortChineseNameBrokenOverLinesIsFound) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
        bool broken;
    };
    const std::vector<Case> cases = {
        {"豆豆的贝雷帽", {"豆豆的贝", "雷帽"}, true},        // a prize's name cut inside "贝雷帽"
        {"小不点的围巾", {"小不点的", "围巾"}, true},        // wrapped at all: the next name may not be so lucky
        {"豆豆的贝雷帽", {"豆豆的贝雷帽"}, false},           // on one line
        {"小不点的\n贝雷帽", {"小不点的", "贝雷帽"}, false}, // broken by the screen itself
        {"经典懒人沙发椅子很大", {"经典懒人沙发", "椅子很大"}, false}, // longer than a name
        {"你购买的钻石已到账：60钻石", {"你购买的钻石已到账：", "60钻石"}, false}, // a sentence
        {"等级 43", {"等级", "43"}, false},
        {"Pebble's Beret", {"Pebble's", "Beret"}, false}, // Latin names break at their spaces
    };
    for (const Case& c : cases) EXPECT_EQ(gallery::cjkNameBroken(c.text, c.lines), c.broken) << c.text;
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

TEST(LayoutRules, FilePathsAreNoLatinWordsInChinese) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"进度未能保存：/tmp/catracks_gallery_25053/ch_mid_16 是一个文件", ""},
        {"损坏的文件：xmlData/cat", ""},
        {"存档在 ~/.local/share/catracks/saves/save.dat 里", ""},
        {"存档在 C:\\Users\\player\\AppData 里", ""},
        {"路径 /home/a-player-with-a-long-name/saves/ 不可写", ""},
        // Words beside a path, or parted by a spaced slash, are still words.
        {"无法写入 /tmp/x Retry", "Retry"},
        {"设置 Settings / Options", "Settings Options"},
    };
    for (const auto& [text, latin] : cases) EXPECT_EQ(gallery::latinWords(text, {}), latin) << text;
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

public: // the screens of a table are built by lambdas handed the fixture
    // An empty screen again, for the next case of a table.
    void freshScreen() {
        engine::Engine::reset();
        engine::registerEngineComponents();
        m_canvas = canvas("Canvas", 0);
    }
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
    // A picture widget; sliced with a border when one is given (no file: the
    // rules that do not draw read only its rectangle).
    engine::Image* picture(engine::GameObject* parent, const char* name, engine::Vec2 pos, engine::Vec2 size,
                           std::array<float, 4> border = {}) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->path = std::string("made-up/") + name;
        sprite->width = 64;
        sprite->height = 64;
        sprite->border = border;
        engine::Image* img = widget(parent, name, pos, size)->addComponent<engine::Image>();
        img->setSprite(sprite);
        if (border[0] > 0) img->setType(engine::ImageType::Sliced);
        return img;
    }
    engine::Button* button(engine::GameObject* parent, const char* name, engine::Vec2 pos, engine::Vec2 size) {
        picture(parent, name, pos, size);
        return parent->find(name)->addComponent<engine::Button>();
    }
    std::vector<Finding> check(Language lang = Language::English, engine::GameObject* modal = nullptr,
                               engine::GameObject* top = nullptr) {
        engine::Canvas::forceUpdateCanvases();
        gallery::CheckContext ctx;
        if (m_renderer) ctx.render = [this] { return m_renderer->capture(); };
        ctx.screen = "made-up";
        ctx.language = lang;
        ctx.top = top ? top : modal ? modal : m_canvas;
        ctx.modal = modal;
        ctx.playerTexts = {"<b>Tom</b>"};
        return gallery::checkScreen(ctx);
    }
    static bool has(const std::vector<Finding>& f, const std::string& rule, const std::string& node) {
        for (const Finding& x : f)
            if (x.rule == rule && x.node.find(node) != std::string::npos) return true;
        return false;
    }

    // Draws the screens, as the gallery does, for the rules that read pixels.
    void drawn() {
        m_metrics = engine::installDefaultFontMeasurer();
        m_target = std::make_unique<engine::MemoryTarget>(engine::Application::kDesignWidth,
                                                          engine::Application::kDesignHeight);
        m_renderer = std::make_unique<engine::SceneRenderer>(*m_target, m_metrics);
    }
    ~LayoutScreen() override {
        if (m_metrics) engine::installFontMeasurer(nullptr);
    }

    engine::GameObject* m_canvas = nullptr;
    std::shared_ptr<engine::TextMetrics> m_metrics;
    std::unique_ptr<engine::MemoryTarget> m_target;
    std::unique_ptr<engine::SceneRenderer> m_renderer;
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

TEST_F(LayoutScreen, ATurnedLabelIsOffTheScreenByItsGlyphsNotItsBoxsCorners) {
    struct Case {
        const char* name;
        float x;    // the button's middle on the screen
        float turn; // degrees
        const char* label;
        bool off;
    };
    const std::vector<Case> cases = {
        {"a spinning button by the edge", 64, 45, "Spin", false}, // its box's corners sweep to x -4
        {"the same upright, its box past the edge", 40, 0, "Spin", true},
        {"a turned label whose words run past the edge", 64, 45, "Spin the lucky wheel now", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshScreen();
        engine::Button* b = button(m_canvas, "btn_wheel", {c.x - 360, 400}, {96, 96});
        engine::Text* label = text(&b->gameObject(), "label", c.label, {96, 96});
        label->setAlignment(engine::TextAnchor::MiddleCenter);
        label->setHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
        b->transform().setLocalRotationZ(c.turn);
        EXPECT_EQ(has(check(), "text-off-screen", "btn_wheel/label"), c.off);
    }
}

// Words glued to the screen's edge are found by where their glyphs are
// drawn, not by their box or the plate they lie on.
TEST_F(LayoutScreen, WordsWithinTheMarginOfTheScreensEdgeAreFoundByTheirGlyphs) {
    struct Case {
        const char* name;
        std::function<void(LayoutScreen&, engine::GameObject*)> build; // builds "label" on the canvas
        bool found;
    };
    // A left-aligned caption whose box (and so its first glyph) starts x px in.
    auto fromLeft = [](float x) {
        return [x](LayoutScreen& t, engine::GameObject* c) {
            t.text(c, "label", "Lucky Wheel", {200, 40}, {x + 100 - 360, 400})->setAlignment(engine::TextAnchor::MiddleLeft);
        };
    };
    const std::vector<Case> cases = {
        {"a caption 3 px from the left edge", fromLeft(3), true},
        {"a caption at the margin", fromLeft(8), false},
        {"a right-aligned amount 4 px from the right edge", [](LayoutScreen& t, engine::GameObject* c) {
             t.text(c, "label", "12.5k", {200, 40}, {360 - 4 - 100, 0})->setAlignment(engine::TextAnchor::MiddleRight);
         }, true},
        {"a line 2 px over the bottom edge", [](LayoutScreen& t, engine::GameObject* c) {
             t.text(c, "label", "Tap to continue", {400, 40}, {0, -640 + 2 + 20})->setAlignment(engine::TextAnchor::LowerCenter);
         }, true},
        // Its box's corners sweep to x -4 in the spin; its glyphs stay well in.
        {"a turned label by the edge", [](LayoutScreen& t, engine::GameObject* c) {
             engine::Button* b = t.button(c, "btn_wheel", {64 - 360, 400}, {96, 96});
             engine::Text* l = t.text(&b->gameObject(), "label", "Spin", {96, 96});
             l->setAlignment(engine::TextAnchor::MiddleCenter);
             b->transform().setLocalRotationZ(45);
         }, false},
        {"a centred caption whose box starts at the edge", [](LayoutScreen& t, engine::GameObject* c) {
             t.text(c, "label", "Lucky Wheel", {240, 40}, {120 - 360, 400})->setAlignment(engine::TextAnchor::MiddleCenter);
         }, false},
        {"the words of a full-width banner whose art runs to the edge", [](LayoutScreen& t, engine::GameObject* c) {
             engine::Image* banner = t.picture(c, "banner", {0, 560}, {720, 120});
             t.text(&banner->gameObject(), "label", "Daily Rewards", {720, 120})
                 ->setAlignment(engine::TextAnchor::MiddleCenter);
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshScreen();
        c.build(*this, m_canvas);
        const auto f = check();
        EXPECT_EQ(has(f, "text-at-edge", "label"), c.found);
        EXPECT_FALSE(has(f, "text-off-screen", "label")); // within the screen: the edge's rule alone
    }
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

TEST_F(LayoutScreen, AButtonWhoseCentreATapDoesNotReachIsCoveredOnItsOwnCanvasToo) {
    button(m_canvas, "btn_free", {-200, 0}, {120, 80});
    engine::Button* labelled = button(m_canvas, "btn_labelled", {0, 0}, {120, 80});
    text(&labelled->gameObject(), "label", "Shop", {100, 40}); // its own label takes the tap for it
    button(m_canvas, "btn_under", {200, 0}, {120, 80});
    picture(m_canvas, "banner", {200, 0}, {300, 60}); // drawn after it, over its middle
    const auto f = check();
    EXPECT_FALSE(has(f, "button-covered", "btn_free"));
    EXPECT_FALSE(has(f, "button-covered", "btn_labelled"));
    EXPECT_TRUE(has(f, "button-covered", "btn_under"));
}

TEST_F(LayoutScreen, WidgetsDrawnOverEachOtherAreFoundButPlatesAndBackgroundsAreNot) {
    struct Case {
        const char* name;
        std::function<void(LayoutScreen&, engine::GameObject*)> build;
        const char* node; // the element found drawn over another, "" for none
    };
    const std::vector<Case> cases = {
        {"a label on its own plate", [](LayoutScreen& t, engine::GameObject* c) {
             t.picture(c, "plate", {0, 0}, {300, 80});
             t.text(c->find("plate"), "label", "Lucky Wheel", {280, 60});
         }, ""},
        {"a label on a background drawn before it", [](LayoutScreen& t, engine::GameObject* c) {
             t.picture(c, "panel", {0, 0}, {600, 600});
             t.text(c, "label", "Lucky Wheel", {280, 60});
         }, ""},
        {"a button's parts", [](LayoutScreen& t, engine::GameObject* c) {
             engine::Button* b = t.button(c, "btn_shop", {0, 0}, {160, 160});
             t.picture(&b->gameObject(), "icon", {40, 40}, {100, 100});
             t.text(&b->gameObject(), "label", "Shop", {140, 40}, {0, -60});
         }, ""},
        {"a button half over another", [](LayoutScreen& t, engine::GameObject* c) {
             t.button(c, "btn_cubes", {0, 0}, {160, 160});
             t.button(c, "btn_plus", {80, 60}, {100, 100});
         }, "btn_plus"},
        {"a banner over a button", [](LayoutScreen& t, engine::GameObject* c) {
             t.button(c, "btn_500", {0, 0}, {120, 80});
             t.picture(c, "banner", {0, 0}, {700, 200});
         }, "banner"},
        {"an icon over the label beside it", [](LayoutScreen& t, engine::GameObject* c) {
             t.text(c, "txt_name", "Lucky Wheel", {280, 60})->setAlignment(engine::TextAnchor::MiddleCenter);
             t.picture(c, "badge", {40, 0}, {80, 80});
         }, "badge"},
        {"a boost's falling coin over a button", [](LayoutScreen& t, engine::GameObject* c) {
             t.button(c, "btn_auto", {0, 0}, {88, 88});
             t.picture(t.widget(c, "goldeft(Clone)", {50, 30}, {48, 48}), "coin", {0, 0}, {48, 48});
         }, ""},
        {"a coin of no passing effect over a button", [](LayoutScreen& t, engine::GameObject* c) {
             t.button(c, "btn_auto", {0, 0}, {88, 88});
             t.picture(t.widget(c, "goldeffect", {50, 30}, {48, 48}), "coin", {0, 0}, {48, 48});
         }, "coin"},
        {"two pictures without words", [](LayoutScreen& t, engine::GameObject* c) {
             t.picture(c, "cloud", {0, 0}, {200, 100});
             t.picture(c, "sun", {90, 40}, {100, 100});
         }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshScreen();
        c.build(*this, m_canvas);
        const auto f = check();
        if (*c.node) EXPECT_TRUE(has(f, "overlap", c.node));
        else EXPECT_FALSE(has(f, "overlap", "")) << (f.empty() ? "" : f.front().node + " " + f.front().detail);
    }
}

// A picture is over a button where it puts pixels, not where its box
// reaches: a round disc's box takes in corners its art leaves see-through.
TEST_F(LayoutScreen, APictureIsOverAButtonWhereItsPixelsAreNotWhereItsBoxReaches) {
    drawn();
    struct Case {
        const char* name;
        engine::Vec2 button; // the button's place, beside the disc's corner or on its face
        bool found;
    };
    const std::vector<Case> cases = {
        {"a button in the disc's see-through corner", {-215, 215}, false},
        {"a button on the disc's face", {-150, 150}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshScreen();
        button(m_canvas, "btn_close", c.button, {64, 64});
        engine::Image* disc = picture(m_canvas, "disc", {0, 0}, {500, 500});
        auto art = std::make_shared<engine::Sprite>(*disc->sprite());
        art->file = std::string(CATRACKS_ASSETS) + "/ui/common/turntable/disc.png";
        disc->setSprite(art);
        EXPECT_EQ(has(check(), "overlap", "disc"), c.found);
    }
}

TEST_F(LayoutScreen, ATextOnTheFrameOfItsPlateIsFound) {
    // Where the label lies: on its plate as the plate's child; beside it, a
    // name plate drawn just before it in the same cell; the same cell as a
    // row of a list, whole or half scrolled under the list's mask; or with
    // the plate drawn after it, which it does not lie on.
    enum class Place { Child, Beside, InList, UnderMask, PlateAfter };
    struct Case {
        const char* name;
        engine::Vec2 textSize;
        std::array<float, 4> border;
        bool found;
        int line = -1; // the art's frame line, px wide at its sides (4 at top and bottom); -1: no art, the border counts
        Place place = Place::Child;
    };
    // A 300x80 plate; "Refreshes today: 0/5" is some 220 wide at size 24.
    const std::vector<Case> cases = {
        {"inside the plain plate", {280, 40}, {}, false},
        {"inside the frame", {280, 40}, {20, 20, 20, 20}, false},
        {"on a wide frame", {280, 40}, {60, 20, 60, 20}, true},
        {"past the plate", {280, 40}, {}, false}, // the text is changed below
        // A wide border whose art is plain face but for a thin line at the edge.
        {"on the plain face of a wide border", {280, 40}, {60, 20, 60, 20}, false, 4},
        {"over the line of a wide border", {280, 40}, {60, 20, 60, 20}, true, 48},
        {"on a name plate's frame beside it", {280, 40}, {60, 20, 60, 20}, true, -1, Place::Beside},
        {"inside a name plate's frame beside it", {280, 40}, {20, 20, 20, 20}, false, -1, Place::Beside},
        {"on a name plate's frame in a list row", {280, 40}, {60, 20, 60, 20}, true, -1, Place::InList},
        {"in a list row half under the list's mask", {280, 40}, {60, 20, 60, 20}, false, -1, Place::UnderMask},
        {"under a plate drawn after it", {280, 40}, {60, 20, 60, 20}, false, -1, Place::PlateAfter},
    };
    const auto art = std::filesystem::temp_directory_path() / ("catracks_frame_" + std::to_string(::getpid()) + ".png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshScreen();
        engine::GameObject* cell = m_canvas;
        if (c.place == Place::InList || c.place == Place::UnderMask) {
            // A list 400 high; its content holds the cell, moved half out of sight when asked.
            engine::GameObject* list = widget(m_canvas, "list", {0, 0}, {400, 400});
            list->addComponent<engine::RectMask2D>();
            engine::GameObject* content = widget(list, "Content", {0, 0}, {400, 400});
            auto* scroll = list->addComponent<engine::ScrollRect>();
            scroll->setContent(engine::RectTransform::of(*content));
            scroll->setHorizontal(false);
            cell = widget(content, "row", {0, c.place == Place::UnderMask ? 200.0f : 0.0f}, {320, 100});
        } else if (c.place != Place::Child) {
            cell = widget(m_canvas, "cell", {0, 0}, {320, 100});
        }
        engine::Image* plate = picture(cell, "plate", {0, 0}, {300, 80}, c.border);
        if (c.line >= 0) {
            engine::RgbaImage png(128, 64, {255, 200, 50, 255});
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 128; ++x)
                    if (std::min(x, 127 - x) < c.line || std::min(y, 63 - y) < 4) png.set(x, y, {90, 50, 20, 255});
            ASSERT_TRUE(engine::savePng(png, art.string()));
            auto sprite = std::make_shared<engine::Sprite>(*plate->sprite());
            sprite->path = "made-up/plate_" + std::to_string(c.line); // the check reads each picture once
            sprite->file = art.string() + "." + std::to_string(c.line) + ".png";
            std::filesystem::rename(art, sprite->file);
            sprite->width = 128;
            plate->setSprite(sprite);
        }
        engine::GameObject* on = c.place == Place::Child ? &plate->gameObject() : cell;
        engine::Text* t = text(on, "label", "Refreshes today: 0/5", c.textSize);
        t->setAlignment(engine::TextAnchor::MiddleCenter);
        if (c.place == Place::PlateAfter) plate->gameObject().setSiblingIndex(1);
        const bool past = std::string(c.name) == "past the plate";
        if (past) {
            t->setHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
            t->setText("Refreshes today: 0/5 and again tomorrow");
        }
        const auto f = check();
        if (c.line >= 0) std::filesystem::remove(plate->sprite()->file);
        EXPECT_EQ(has(f, "text-on-frame", "label"), c.found || past);
    }
}

// A line set as a right-aligned label and a left-aligned value reads as one
// line: on a panel that centres its lines it stands centred too.
TEST_F(LayoutScreen, ASplitLineOffTheMiddleOfACentredPanelIsFound) {
    struct Case {
        const char* name;
        const char* label;
        float labelX, valueX; // the boxes' middles on the 580 wide panel
        bool centredLine;     // a centred line under them
        bool found;
    };
    // "2.52h" is some 70 wide at size 24: the pair's boxes meet at x -10..0.
    const std::vector<Case> cases = {
        {"short words in boxes laid for long ones", "你离开了", -160, 60, true, true},
        {"boxes laid for these words", "你离开了", 0, 0, true, false}, // placed below from the words' widths
        {"a panel that does not centre its lines", "你离开了", -160, 60, false, false},
        {"apart, not one line", "你离开了", -160, 160, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshScreen();
        engine::GameObject* panel = widget(m_canvas, "bg", {0, 0}, {580, 640});
        engine::Text* label = text(panel, "txt_away", c.label, {300, 50}, {c.labelX, -60});
        label->setAlignment(engine::TextAnchor::MiddleRight);
        label->setHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
        engine::Text* value = text(panel, "txt_time", "2.52h", {120, 50}, {c.valueX, -60});
        value->setAlignment(engine::TextAnchor::MiddleLeft);
        if (c.labelX == 0) { // the pair's words centred, 10 apart
            const float start = -(label->preferredWidth() + 10 + value->preferredWidth()) / 2;
            label->rectTransform().setAnchoredPosition({start + label->preferredWidth() - 150, -60});
            value->rectTransform().setAnchoredPosition({start + label->preferredWidth() + 10 + 60, -60});
        }
        engine::Text* under = text(panel, "txt_max", "Up to 4 hours", {400, 36}, {0, -105});
        under->setAlignment(c.centredLine ? engine::TextAnchor::MiddleCenter : engine::TextAnchor::MiddleLeft);
        EXPECT_EQ(has(check(), "line-off-centre", "txt_time"), c.found);
    }
}

TEST_F(LayoutScreen, AGridSetFromACornerOfAWiderBoxIsFound) {
    struct Case {
        const char* name;
        engine::TextAnchor alignment;
        int cells;
        float boxWidth;
        bool found;
    };
    // Four 90 wide columns: the prize list's cells in its 380 wide prize area.
    const std::vector<Case> cases = {
        {"full rows from the top left corner", engine::TextAnchor::UpperLeft, 8, 380, true},
        {"full rows from the top right corner", engine::TextAnchor::UpperRight, 8, 380, true},
        {"one short row from the left", engine::TextAnchor::UpperLeft, 2, 380, true},
        {"centred rows", engine::TextAnchor::UpperCenter, 8, 380, false},
        {"a centred short row", engine::TextAnchor::MiddleCenter, 2, 380, false},
        {"columns that fill the box", engine::TextAnchor::UpperLeft, 8, 360, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshScreen();
        engine::GameObject* panel = widget(m_canvas, "bg", {0, 0}, {520, 400});
        engine::GameObject* area = widget(panel, "content", {0, 0}, {c.boxWidth, 180});
        auto* grid = area->addComponent<engine::GridLayoutGroup>();
        grid->setCellSize({90, 90});
        grid->setConstraint(engine::GridConstraint::FixedColumnCount);
        grid->setConstraintCount(4);
        grid->setChildAlignment(c.alignment);
        for (int i = 0; i < c.cells; ++i) picture(area, ("cell" + std::to_string(i)).c_str(), {0, 0}, {90, 90});
        EXPECT_EQ(has(check(), "grid-off-centre", "content"), c.found);
    }
}

TEST_F(LayoutScreen, WordsOverAPictureOfTheWorldAreFound) {
    engine::Resources::setRoot(CATRACKS_ASSETS);
    drawn();
    struct Case {
        const char* name;
        engine::Vec2 caption; // the caption's place on the screen's canvas, from its middle
        bool plate;           // the caption stands on a plate of its own
        bool found;
    };
    // A gift box of the world, 240 px square, on the middle of the screen.
    const std::vector<Case> cases = {
        {"a caption across the box", {0, 0}, false, true},
        {"a caption whose last letters reach the box's edge", {-150, 60}, false, true},
        {"a caption beside the box", {-230, 60}, false, false},
        {"a caption on its own plate over the box", {0, 0}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshScreen();
        engine::GameObject* eye = engine::GameObject::create("Main Camera");
        eye->setTag("MainCamera");
        eye->transform().setPosition({0, 0, -10});
        eye->addComponent<engine::Camera>()->setOrthographicSize(6.4f);
        engine::GameObject* box = engine::GameObject::create("gift");
        ASSERT_TRUE(box->addComponent<engine::SkeletonAnimation>()->setSkeletonData("giftbox_closed"));
        box->getComponent<engine::SkeletonAnimation>()->initialize(true);
        engine::GameObject* holder = m_canvas;
        if (c.plate) {
            holder = widget(m_canvas, "plate", c.caption, {220, 50});
            holder->addComponent<engine::Image>()->setColor({1, 0.95f, 0.85f, 1});
        }
        engine::Text* caption = text(holder, "txt_wheel", "Lucky Wheel", {200, 40}, c.plate ? engine::Vec2{} : c.caption);
        caption->setAlignment(engine::TextAnchor::MiddleCenter);
        caption->setColor({0.42f, 0.24f, 0.12f, 1});
        EXPECT_EQ(has(check(), "text-on-world", "txt_wheel"), c.found);
    }
}

// A 9-slice picture's frame is the line its art draws in the border, not
// the whole border: a button's wide rounded edge is mostly its plain face.
TEST(LayoutRules, AFrameIsWhereTheArtDrawsItsLine) {
    const engine::Rgba face{255, 200, 50, 255}, line{90, 50, 20, 255}, clear{0, 0, 0, 0};
    struct Case {
        const char* name;
        std::function<engine::Rgba(int in, engine::Rgba shade)> paint; // in: pixels in from the nearest edge
        float inset;
    };
    const std::vector<Case> cases = {
        {"a plain face to the edge", [&](int, engine::Rgba f) { return f; }, 0},
        {"a line 3 px wide at the edge", [&](int in, engine::Rgba f) { return in < 3 ? line : f; }, 3},
        {"see-through round a plate", [&](int in, engine::Rgba f) { return in < 4 ? clear : f; }, 4},
        {"a line inside the border", [&](int in, engine::Rgba f) { return in >= 8 && in < 11 ? line : f; }, 11},
        {"a soft line over four pixels",
         [&](int in, engine::Rgba f) {
             const std::uint8_t k = static_cast<std::uint8_t>(std::min(in, 4) * 30);
             return in < 4 ? engine::Rgba{static_cast<std::uint8_t>(130 + k), static_cast<std::uint8_t>(80 + k), 30, 255} : f;
         },
         4},
        {"the whole border drawn", [&](int in, engine::Rgba f) { return in < 20 ? line : f; }, 20},
        {"a shine inside the line",
         [&](int in, engine::Rgba f) { return in < 2 ? line : in < 12 ? engine::Rgba{255, 240, 160, 255} : f; }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RgbaImage art(64, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // A face shaded from top to bottom, as the buttons are: no line.
                const engine::Rgba shade{face.r, static_cast<std::uint8_t>(face.g - y / 2), face.b, face.a};
                art.set(x, y, c.paint(std::min({x, y, 63 - x, 63 - y}), shade));
            }
        const std::array<float, 4> insets = gallery::frameInsets(art, {20, 20, 20, 20});
        for (float side : insets) EXPECT_FLOAT_EQ(side, c.inset);
    }
}

TEST_F(LayoutScreen, ThePointersOfHintsKeepOffTheWords) {
    engine::Resources::setRoot(CATRACKS_ASSETS);
    // The idle hint's hand put on a button with a label just above it.
    button(m_canvas, "btn_gems", {0, 0}, {100, 100});
    text(m_canvas, "txt_wheel", "Lucky Wheel", {200, 40}, {0, 70})->setAlignment(engine::TextAnchor::MiddleCenter);
    engine::GameObject* hand = engine::Resources::instantiate("Prefab/guideHand", m_canvas);
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(has(check(), "hint-over-text", "guideHand"));
    hand->transform().setLocalPosition({0, -250, 0}); // on a button with nothing written above it
    EXPECT_FALSE(has(check(), "hint-over-text", "guideHand"));
}

// Words under an open dialog, or under the shade a panel dims its screen
// with, are out of the player's sight: a pointer or a panel over them hides nothing.
TEST_F(LayoutScreen, WordsUnderADialogOrAShadeAreOutOfSight) {
    engine::Resources::setRoot(CATRACKS_ASSETS);
    using Build = std::function<engine::GameObject*(LayoutScreen&)>; // builds the screen, gives the dialog
    auto label = [](LayoutScreen& t, engine::GameObject* on) {
        t.text(on, "txt_wheel", "Lucky Wheel", {200, 40}, {0, 70})->setAlignment(engine::TextAnchor::MiddleCenter);
    };
    auto hand = [](engine::GameObject* on) { return engine::Resources::instantiate("Prefab/guideHand", on) != nullptr; };
    auto shade = [](LayoutScreen& t) {
        t.widget(t.m_canvas, "maskPanel", {0, 0}, {720, 1280})->addComponent<engine::Image>()->setColor({0, 0, 0, 0.7f});
    };
    struct Case {
        const char* name;
        Build build;
        const char* rule;
        bool found;
    };
    const std::vector<Case> cases = {
        {"the hand on the dialog's own words", [&](LayoutScreen& t) {
             engine::GameObject* d = canvas("Dialog", 5);
             label(t, d);
             EXPECT_TRUE(hand(d));
             return d;
         }, "hint-over-text", true},
        {"the hand on the words of the screen under the dialog", [&](LayoutScreen& t) {
             label(t, t.m_canvas);
             engine::GameObject* d = canvas("Dialog", 5);
             EXPECT_TRUE(hand(d));
             return d;
         }, "hint-over-text", false},
        {"the hand on words under a panel's shade", [&](LayoutScreen& t) {
             label(t, t.m_canvas);
             shade(t);
             EXPECT_TRUE(hand(t.m_canvas));
             return static_cast<engine::GameObject*>(nullptr);
         }, "hint-over-text", false},
        {"a panel over a button under its shade", [&](LayoutScreen& t) {
             t.button(t.m_canvas, "btn_500", {0, 0}, {120, 80});
             shade(t);
             t.picture(t.m_canvas, "catListPanel", {0, 0}, {600, 800});
             return static_cast<engine::GameObject*>(nullptr);
         }, "overlap", false},
        {"a panel over a button with no shade between", [&](LayoutScreen& t) {
             t.button(t.m_canvas, "btn_500", {0, 0}, {120, 80});
             t.picture(t.m_canvas, "catListPanel", {0, 0}, {600, 800});
             return static_cast<engine::GameObject*>(nullptr);
         }, "overlap", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshScreen();
        engine::GameObject* dialog = c.build(*this);
        EXPECT_EQ(has(check(Language::English, dialog), c.rule, ""), c.found);
    }
}

TEST_F(LayoutScreen, AGuideOverAScreenWithAnotherOnTopIsFound) {
    engine::Resources::setRoot(CATRACKS_ASSETS);
    app::registerAllComponents();
    engine::Button* cats = button(m_canvas, "btn_handbook", {0, -400}, {120, 120});
    engine::GameObject* panel = engine::Resources::instantiate("Prefab/teachPanel", m_canvas);
    ASSERT_NE(panel, nullptr);
    panel->getComponent<zorv::UI::GuidView>()->setTargetObject(&cats->gameObject(), engine::RectTransform::of(*m_canvas),
                                                               false);
    engine::GameObject* levelUp = canvas("AddLevelView", 5);
    picture(levelUp, "bg", {0, 0}, {600, 500});
    EXPECT_TRUE(has(check(Language::English, levelUp), "guide-under-screen", "teachPanel"));
    EXPECT_FALSE(has(check(Language::English, nullptr, m_canvas), "guide-under-screen", "teachPanel"));
    // A guide that waits under the dialog, its dimming hidden and its arrow
    // put away, shows nothing there.
    panel->getComponent<zorvUI::GuideHighlightMask>()->setHidden(true);
    panel->getComponent<zorv::UI::GuidView>()->mArrow->setActive(false);
    EXPECT_FALSE(has(check(Language::English, levelUp), "guide-under-screen", "teachPanel"));
}

// A step's mask holds back every button but its target: the ones beside it
// and the menu button whose pop-up holds it; the target takes its taps.
TEST_F(LayoutScreen, AGuidesMaskHoldsBackTheButtonsButItsTarget) {
    engine::Resources::setRoot(CATRACKS_ASSETS);
    app::registerAllComponents();
    engine::Button* more = button(m_canvas, "btn_more", {-250, -500}, {100, 100});
    engine::GameObject* pop = widget(&more->gameObject(), "pop", {100, 150}, {300, 100});
    engine::Button* goals = button(pop, "btn_goals", {0, 0}, {80, 80});
    button(m_canvas, "btn_shop", {250, -500}, {100, 100});
    engine::GameObject* panel = engine::Resources::instantiate("Prefab/teachPanel", m_canvas);
    ASSERT_NE(panel, nullptr);
    panel->getComponent<zorv::UI::GuidView>()->setTargetObject(&goals->gameObject(),
                                                               engine::RectTransform::of(*m_canvas), false);
    const auto f = check();
    for (const char* held : {"btn_more", "btn_shop", "btn_goals"}) EXPECT_FALSE(has(f, "button-covered", held)) << held;
}

TEST(LayoutRules, ContrastIsTheRatioOfRelativeLuminances) {
    struct Case {
        engine::Rgba a, b;
        double ratio;
    };
    const std::vector<Case> cases = {
        {{0, 0, 0, 255}, {255, 255, 255, 255}, 21.0},
        {{128, 128, 128, 255}, {128, 128, 128, 255}, 1.0},
        {{255, 255, 255, 255}, {118, 118, 118, 255}, 4.54}, // the grey of 4.5:1 on white
        {{255, 240, 150, 255}, {255, 248, 225, 255}, 1.1},  // pale yellow on cream
    };
    for (const Case& c : cases) EXPECT_NEAR(gallery::contrastRatio(c.a, c.b), c.ratio, 0.05);
}

TEST_F(LayoutScreen, APaleTextOnAPaleGroundIsFoundFromTheDrawnPixels) {
    drawn();
    struct Case {
        const char* name;
        engine::Color ground, ink;
        bool found;
        float outline = 0; // its width; the outline is dark brown
        int size = 48;
        bool dimmed = false;
    };
    const engine::Color yellow{1, 0.78f, 0.2f, 1};
    const std::vector<Case> cases = {
        {"brown on cream", {1, 0.97f, 0.88f, 1}, {0.29f, 0.2f, 0.14f, 1}, false},
        {"pale yellow on cream", {1, 0.97f, 0.88f, 1}, {1, 0.94f, 0.6f, 1}, true},
        {"pale cyan on cream", {1, 0.97f, 0.88f, 1}, {0.7f, 0.95f, 1, 1}, true},
        {"white on dark grey", {0.25f, 0.25f, 0.25f, 1}, {1, 1, 1, 1}, false},
        {"pale yellow on grey", {0.6f, 0.6f, 0.6f, 1}, {1, 0.95f, 0.55f, 1}, true},
        // A button's label: white on its yellow plate, then with a dark edge round its glyphs.
        {"white on yellow", yellow, {1, 1, 1, 1}, true},
        {"white on yellow, outlined", yellow, {1, 1, 1, 1}, false, 2},
        {"small white on yellow, outlined", yellow, {1, 1, 1, 1}, false, 2, 22},
        // The edge is what the glyphs touch: brown words in a dark brown edge are lost in it.
        {"brown on yellow, outlined", yellow, {0.42f, 0.24f, 0.12f, 1}, true, 2},
        // A tutorial step dims all but its target on purpose: no words to read there.
        {"pale yellow on cream, dimmed by a tutorial step", {1, 0.97f, 0.88f, 1}, {1, 0.94f, 0.6f, 1}, false, 0, 48, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshScreen();
        // A plain coloured ground (no picture) with the amount on it.
        engine::Image* ground = widget(m_canvas, "ground", {0, 0}, {400, 120})->addComponent<engine::Image>();
        ground->setColor(c.ground);
        engine::Text* t = text(&ground->gameObject(), "amount", "+5.75m", {380, 100});
        t->setFontSize(c.size);
        t->setColor(c.ink);
        if (c.outline > 0) {
            auto* edge = t->gameObject().addComponent<engine::Outline>();
            edge->setWidth(c.outline);
            edge->setColor({0.3f, 0.16f, 0.06f, 1});
        }
        if (c.dimmed) {
            auto* dim = widget(m_canvas, "dim", {0, 0}, {720, 1280})->addComponent<zorvUI::GuideHighlightMask>();
            dim->setColor({0, 0, 0, 0.6f});
        }
        const auto f = check();
        EXPECT_EQ(has(f, "low-contrast", "amount"), c.found);
    }
}

// ---- Every screen of the gallery ----

// The gallery sees a screen once its opening has played out: a widget still
// fading in keeps it waiting, a loop that never ends does not hold it past
// its bound, and a screen standing still is seen at once.
TEST(GallerySession, AScreenIsSeenOnceItsOpeningHasPlayedOut) {
    struct Case {
        const char* name;
        float fade;  // seconds of a fade in of a widget on the dialog; 0: none
        bool endless; // the fade goes back and forth without end
        bool box;     // a gift box on the dialog plays its opening once
        bool settled;
        std::uint64_t atMost; // frames it may take
    };
    const std::vector<Case> cases = {
        {"a widget fading in", 1.5f, false, false, true, 100},
        {"a box playing its opening once", 0, false, true, true, 360},
        {"a fade that never ends", 0.5f, true, false, false, 120},
        {"a screen standing still", 0, false, false, true, 1},
    };
    gallery::Options o;
    o.assetsDir = CATRACKS_ASSETS;
    const bool booted = gallery::withGame(o, Language::English, [&](gallery::Session& s) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            WaringView* box = WaringView::showMsgByKey("key_adsFailed");
            ASSERT_NE(box, nullptr);
            s.frames(60);
            engine::GameObject* glow = engine::GameObject::create("glow", &box->gameObject());
            engine::RectTransform::of(*glow)->setSizeDelta({100, 100});
            auto* picture = glow->addComponent<engine::Image>();
            if (c.fade > 0) {
                picture->setColor({1, 1, 1, 0});
                engine::Tween fade = engine::WidgetTween::fade(*picture, 1, c.fade);
                if (c.endless) fade.setLoops(-1, engine::LoopType::Yoyo);
            }
            std::shared_ptr<engine::TrackEntry> opening;
            if (c.box) {
                engine::GameObject* gift = engine::GameObject::create("sp_box", &box->gameObject());
                engine::RectTransform::of(*gift)->setSizeDelta({240, 240});
                auto* closed = gift->addComponent<engine::SkeletonGraphic>();
                ASSERT_TRUE(closed->setSkeletonData("giftbox_closed"));
                closed->initialize(true);
                opening = closed->state().setAnimation(0, "animation", false);
                ASSERT_TRUE(opening);
                ASSERT_GT(opening->animationDuration(), 1.0f);
            }
            s.frames(1);
            const std::uint64_t start = engine::Time::frameCount();
            EXPECT_EQ(s.untilOpened(c.box ? 360 : 120), c.settled);
            EXPECT_LE(engine::Time::frameCount() - start, c.atMost);
            if (opening) {
                EXPECT_TRUE(opening->isComplete());
            }
            if (c.settled && c.fade > 0) {
                EXPECT_FLOAT_EQ(picture->color().a, 1.0f);
            }
            zorv::UI::UIManager::DestoryView(box);
            s.frames(40);
        }
    });
    ASSERT_TRUE(booted);
}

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
// REVIEW: what the rules see that no fault report names yet, left for a
// decision on the art.
const std::vector<KnownFault> kKnownFaults = {
    // The lock drawn on a locked photo says it is locked: meant.
    {"/handbook_photos", "img_lock", "overlap", "a lock over a locked photo is meant"},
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
        // The message box's texts are the next test's.
        if (*kKnownFaults[i].rule && used[i] == 0 && std::string(kKnownFaults[i].screen) != "/message/")
            std::printf("known fault no longer seen (remove it from the list): %s %s [%s]\n", kKnownFaults[i].screen,
                        kKnownFaults[i].node, kKnownFaults[i].rule);
    if (unknown == 0 && !(keep && *keep)) std::filesystem::remove_all(o.outDir);
}

// The message box shows every text it is given whole: each message of the
// tables, their holes filled with a long data path, and the save-failure
// notices of every cause with that path.
TEST_P(ScreenGallery, EveryMessageShowsWholeInTheMessageBox) {
    gallery::Options o;
    o.assetsDir = CATRACKS_ASSETS;
    const std::string path = "/home/a-player-with-a-long-name/.local/share/catracks/saves/slot-one/";
    std::vector<std::pair<std::string, std::string>> texts; // a name and the text
    std::vector<int> used(kKnownFaults.size(), 0);
    const bool booted = gallery::withGame(o, GetParam(), [&](gallery::Session& s) {
        // The save's messages name its folder; the others' holes take an amount.
        for (const auto& [key, text] : zorv::Common::GameData::m_msgDynDatas) {
            std::string filled = text;
            for (int hole = 0; hole < 4; ++hole) {
                const std::string mark = "{" + std::to_string(hole) + "}";
                const std::string value = key.find("saveFailed") != std::string::npos ? path : "123456";
                for (std::size_t at; (at = filled.find(mark)) != std::string::npos;) filled.replace(at, mark.size(), value);
            }
            texts.emplace_back(key, filled);
        }
        using Cause = SaveStore::Failure::Cause;
        for (auto [name, cause] : {std::pair{"notFolder", Cause::NotAFolder}, std::pair{"readOnly", Cause::ReadOnly},
                                   std::pair{"diskFull", Cause::DiskFull}, std::pair{"other", Cause::Other}}) {
            SaveStore::Failure f;
            f.cause = cause;
            f.path = path + "save.dat";
            f.detail = "Input/output error";
            texts.emplace_back(std::string("saveFailure_") + name, SaveFailureNotice::textOf(f));
        }
        for (const auto& [name, text] : texts) {
            WaringView* box = WaringView::showMsgByKey("key_adsFailed");
            ASSERT_NE(box, nullptr);
            box->m_contentText = text; // read when the box starts, a frame on
            s.frames(45);
            gallery::CheckContext ctx;
            ctx.screen = std::string(gallery::languageCode(GetParam())) + "/message/" + name;
            ctx.language = GetParam();
            ctx.top = ctx.modal = &box->gameObject();
            for (const Finding& f : gallery::checkScreen(ctx)) {
                // The words of the tables are the other rules' (and the gallery's); here, the fit.
                if (f.rule.rfind("text-", 0) != 0) continue;
                if (known(f, used)) {
                    std::printf("known open fault: %s  %s  [%s] %s\n", f.screen.c_str(), f.node.c_str(),
                                f.rule.c_str(), f.detail.c_str());
                    continue;
                }
                ADD_FAILURE() << f.screen << "  " << f.node << "  [" << f.rule << "] " << f.detail;
            }
            zorv::UI::UIManager::DestoryView(box);
            s.frames(40);
        }
    });
    ASSERT_TRUE(booted);
    EXPECT_GT(texts.size(), 40u) << "the message tables were not loaded";
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ScreenGallery, ::testing::Values(Language::English, Language::Chinese),
                         [](const auto& run) { return std::string(gallery::languageCode(run.param)); });

} // namespace
