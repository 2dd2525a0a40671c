#include "engine/sdl/painter.h"

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/sdl/draw_list.h"
#include "engine/sdl/font_cache.h"
#include "engine/sdl/scene_paint.h"
#include "sdl_test_support.h"

namespace engine {
namespace {

constexpr Rgba kBackground{20, 20, 20, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

// Design point to image pixel on a 1:1 target: y flips.
int row(float designY) { return static_cast<int>(1280 - designY); }

class PainterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_text = std::make_shared<TextMetrics>(FontSettings{}); }
    static void TearDownTestSuite() { s_text.reset(); }

    void SetUp() override {
        Engine::reset();
        ASSERT_TRUE(m_target.valid());
        m_white = test::writePng(m_dir, "white.png", 32, 32, [](int, int) { return kWhite; });
        // Left half red, right half blue: shows turns and flips.
        m_halves = test::writePng(m_dir, "halves.png", 40, 20, [](int x, int) { return x < 20 ? kRed : kBlue; });
        // A 10-pixel red frame around a blue middle.
        m_frame = test::writePng(m_dir, "frame.png", 30, 30, [](int x, int y) {
            return x >= 10 && x < 20 && y >= 10 && y < 20 ? kBlue : kRed;
        });
        m_painter.beginFrame(Color(20 / 255.0f, 20 / 255.0f, 20 / 255.0f));
    }
    void TearDown() override { Engine::reset(); }

    RgbaImage frame() {
        m_painter.endFrame();
        return m_target.readPixels();
    }
    static bool near(Rgba a, Rgba b, int tolerance = 8) { return a.distance(b) <= tolerance; }

    static inline std::shared_ptr<TextMetrics> s_text;
    test::ScratchDir m_dir;
    MemoryTarget m_target{720, 1280};
    Painter m_painter{m_target, s_text};
    std::string m_white, m_halves, m_frame;
};

TEST_F(PainterTest, FillsRectsWithColourAndAlpha) {
    m_painter.fillRect({10, 1100, 100, 100}, Color(1, 0, 0));
    m_painter.fillRect({200, 1100, 100, 100}, Color(1, 1, 1, 0.5f));
    m_painter.fillRect({400, 1100, 100, 100}, Color(1, 1, 1, 0)); // invisible
    RgbaImage img = frame();
    EXPECT_TRUE(near(img.at(60, row(1150)), kRed));
    EXPECT_TRUE(near(img.at(10, row(1199)), kRed));  // upper-left corner pixel
    EXPECT_TRUE(near(img.at(9, row(1150)), kBackground)); // just outside
    EXPECT_TRUE(near(img.at(250, row(1150)), Rgba{138, 138, 138, 255}, 3));
    EXPECT_TRUE(near(img.at(450, row(1150)), kBackground));
}

TEST_F(PainterTest, SpritesTintTurnAndFlip) {
    m_painter.drawSprite({m_white, {100, 1000, 64, 64}, Color(0, 1, 0)});
    m_painter.drawSprite({m_white, {200, 1000, 64, 64}, Color(0, 0, 1, 0.5f)});
    m_painter.drawSprite({m_halves, {300, 1000, 80, 40}});
    m_painter.drawSprite({m_halves, {400, 1000, 80, 40}, Color::white(), 0, {0.5f, 0.5f}, true});
    // A quarter turn counter-clockwise puts the red left half at the bottom.
    m_painter.drawSprite({m_halves, {500, 1000, 80, 40}, Color::white(), 90});
    RgbaImage img = frame();
    EXPECT_TRUE(near(img.at(132, row(1032)), kGreen));
    EXPECT_TRUE(near(img.at(232, row(1032)), Rgba{10, 10, 138, 255}, 3));
    EXPECT_TRUE(near(img.at(310, row(1020)), kRed));
    EXPECT_TRUE(near(img.at(370, row(1020)), kBlue));
    EXPECT_TRUE(near(img.at(410, row(1020)), kBlue)); // flipped
    EXPECT_TRUE(near(img.at(470, row(1020)), kRed));
    EXPECT_TRUE(near(img.at(540, row(1020 - 30)), kRed));  // below the pivot
    EXPECT_TRUE(near(img.at(540, row(1020 + 30)), kBlue)); // above it
    EXPECT_TRUE(near(img.at(505, row(1020)), kBackground)); // the old left end is empty now
}

TEST_F(PainterTest, QuadsFollowTheirCorners) {
    // A parallelogram leaning right: lower-left, upper-left, upper-right, lower-right.
    m_painter.drawQuad(m_halves, {Vec2{100, 800}, Vec2{140, 900}, Vec2{340, 900}, Vec2{300, 800}}, Color::white());
    m_painter.drawQuad(m_halves, {Vec2{100, 600}, Vec2{100, 700}, Vec2{300, 700}, Vec2{300, 600}}, Color::white(),
                       true);
    RgbaImage img = frame();
    EXPECT_TRUE(near(img.at(150, row(850)), kRed));
    EXPECT_TRUE(near(img.at(290, row(850)), kBlue));
    EXPECT_TRUE(near(img.at(105, row(895)), kBackground)); // left of the leaning edge
    EXPECT_TRUE(near(img.at(335, row(895)), kBlue));
    EXPECT_TRUE(near(img.at(120, row(650)), kBlue)); // flipped
    EXPECT_TRUE(near(img.at(280, row(650)), kRed));
}

// A picture a quarter turn round lies on an upright rectangle; the software
// renderer used to draw such a pair of triangles as an unturned stretch.
TEST_F(PainterTest, QuarterTurnedRectanglesKeepTheirTurn) {
    // The picture's left (red) half at the bottom, its right (blue) half on top.
    m_painter.drawQuad(m_halves, {Vec2{300, 100}, Vec2{100, 100}, Vec2{100, 500}, Vec2{300, 500}}, Color::white());
    const Color w = Color::white();
    std::vector<MeshVertex> v{{{400, 100}, w, {0, 0}}, {{400, 500}, w, {1, 0}}, {{600, 500}, w, {1, 1}},
                              {{600, 100}, w, {0, 1}}};
    m_painter.drawMesh(v, {0, 1, 2, 2, 3, 0}, m_halves); // the same turn, as a mesh
    RgbaImage img = frame();
    EXPECT_TRUE(near(img.at(200, row(150)), kRed));
    EXPECT_TRUE(near(img.at(200, row(450)), kBlue));
    EXPECT_TRUE(near(img.at(500, row(150)), kRed));
    EXPECT_TRUE(near(img.at(500, row(450)), kBlue));
}

TEST_F(PainterTest, NineSliceKeepsItsCorners) {
    Rect r{100, 700, 200, 100};
    m_painter.drawNineSlice(m_frame, r, {10, 10, 10, 10}, Color::white());
    m_painter.drawNineSlice(m_frame, {400, 700, 200, 100}, {10, 10, 10, 10}, Color::white(), false);
    RgbaImage img = frame();
    int top = row(800);
    EXPECT_TRUE(near(img.at(105, top + 5), kRed));   // corner
    EXPECT_TRUE(near(img.at(200, top + 5), kRed));   // top edge, stretched along
    EXPECT_TRUE(near(img.at(105, top + 50), kRed));  // left edge
    EXPECT_TRUE(near(img.at(115, top + 15), kBlue)); // corners stay 10 units
    EXPECT_TRUE(near(img.at(200, top + 50), kBlue)); // the middle stretches
    EXPECT_TRUE(near(img.at(295, top + 95), kRed));
    EXPECT_TRUE(near(img.at(405, top + 5), kRed));
    EXPECT_TRUE(near(img.at(500, top + 50), kBackground)); // no middle
}

TEST_F(PainterTest, NineSliceSmallerThanItsBordersShrinksThem) {
    m_painter.drawNineSlice(m_frame, {100, 700, 10, 10}, {10, 10, 10, 10}, Color::white());
    RgbaImage img = frame();
    EXPECT_EQ(test::countDifferent(img, 100, row(710), 10, 10, kRed), 0);
    EXPECT_TRUE(near(img.at(111, row(705)), kBackground));
}

TEST_F(PainterTest, RadialFillShowsAQuarter) {
    m_painter.drawFilled(m_white, {100, 400, 100, 100}, {FillMethod::Radial360, 2, 0.25f, true}, Color(1, 1, 0));
    m_painter.drawFilled(m_white, {300, 400, 100, 100}, {FillMethod::Horizontal, 0, 0.5f, true}, Color(1, 1, 0));
    RgbaImage img = frame();
    const Rgba yellow{255, 255, 0, 255};
    EXPECT_TRUE(near(img.at(175, row(475)), yellow)); // upper right: filled
    EXPECT_TRUE(near(img.at(125, row(475)), kBackground));
    EXPECT_TRUE(near(img.at(175, row(425)), kBackground));
    EXPECT_TRUE(near(img.at(125, row(425)), kBackground));
    int filled = 100 * 100 - test::countDifferent(img, 100, row(500), 100, 100, yellow, 8);
    EXPECT_NEAR(filled, 2500, 150);
    EXPECT_TRUE(near(img.at(320, row(450)), yellow));
    EXPECT_TRUE(near(img.at(380, row(450)), kBackground));
}

TEST_F(PainterTest, MeshesCarryVertexColours) {
    const Color red(1, 0, 0);
    std::vector<MeshVertex> v{{{100, 100}, red, {}}, {{300, 100}, red, {}}, {{100, 300}, red, {}}};
    m_painter.drawMesh(v, {0, 1, 2});
    LogCapture log;
    m_painter.drawMesh(v, {0, 1, 7}); // a bad index draws nothing and says so
    EXPECT_TRUE(log.contains("bad triangle indices"));
    RgbaImage img = frame();
    EXPECT_TRUE(near(img.at(130, row(130)), kRed));
    EXPECT_TRUE(near(img.at(280, row(280)), kBackground));
}

TEST_F(PainterTest, ClipsNestAndIntersect) {
    m_painter.pushClip({0, 0, 400, 1280});
    m_painter.pushClip({200, 0, 400, 1280}); // the overlap: 200..400
    m_painter.fillRect({0, 600, 720, 100}, Color(1, 0, 0));
    m_painter.popClip();
    m_painter.fillRect({0, 400, 720, 100}, Color(0, 1, 0));
    m_painter.popClip();
    m_painter.fillRect({0, 200, 720, 100}, Color(0, 0, 1));
    m_painter.pushClip({0, 0, 10, 10});
    m_painter.pushClip({500, 500, 10, 10}); // disjoint: nothing shows
    EXPECT_TRUE(m_painter.clippedAway());
    m_painter.fillRect({0, 0, 720, 1280}, Color(1, 1, 1));
    m_painter.popClip();
    m_painter.popClip();
    EXPECT_EQ(m_painter.clipDepth(), 0u);
    RgbaImage img = frame();
    EXPECT_TRUE(near(img.at(150, row(650)), kBackground));
    EXPECT_TRUE(near(img.at(250, row(650)), kRed));
    EXPECT_TRUE(near(img.at(450, row(650)), kBackground));
    EXPECT_TRUE(near(img.at(50, row(450)), kGreen));
    EXPECT_TRUE(near(img.at(450, row(450)), kBackground));
    EXPECT_TRUE(near(img.at(700, row(250)), kBlue));
    EXPECT_TRUE(near(img.at(600, row(1000)), kBackground)); // the white fill was clipped away
}

TEST_F(PainterTest, TextDrawsInsideItsBoxAndObeysClips) {
    ASSERT_TRUE(s_text->ready());
    TextStyle style;
    style.size = 40;
    Rect box{100, 900, 400, 60};
    m_painter.pushClip({100, 900, 200, 60}); // the left half of the box
    m_painter.drawText("Hello World Hello", box, style, Color::white());
    m_painter.popClip();
    TextStyle centred = style;
    centred.alignH = TextAlignH::Center;
    centred.alignV = TextAlignV::Middle;
    m_painter.drawText("\xE7\x8C\xAB", {100, 600, 400, 200}, centred, Color(1, 1, 0));
    RgbaImage img = frame();
    EXPECT_GT(test::countDifferent(img, 100, row(960), 200, 60, kBackground), 200);
    EXPECT_EQ(test::countDifferent(img, 300, row(960), 200, 60, kBackground), 0);
    // Nothing leaks out of the box above or below.
    EXPECT_EQ(test::countDifferent(img, 100, row(1000), 400, 40, kBackground), 0);
    // The ideograph sits in the middle of its box, drawn from the CJK face.
    EXPECT_GT(test::countDifferent(img, 280, row(720), 40, 40, kBackground), 100);
    EXPECT_EQ(test::countDifferent(img, 100, row(800), 400, 60, kBackground), 0);
    EXPECT_EQ(test::countDifferent(img, 100, row(660), 400, 60, kBackground), 0);
}

TEST_F(PainterTest, TurnedTextTurnsAboutItsPivot) {
    ASSERT_TRUE(s_text->ready());
    TextStyle style;
    style.size = 40;
    style.wrap = false;
    // A wide line across (360, 640); a quarter turn about its middle stands it on end there.
    const float w = s_text->measure("HHHHHH", 40).x;
    const Rect box{360 - w / 2, 620, w, 40};
    m_painter.drawText({{"HHHHHH", Color::white()}}, box, style, 90, {360, 640});
    RgbaImage img = frame();
    const int half = static_cast<int>(w / 2);
    EXPECT_GT(test::countDifferent(img, 340, row(640 + half), 40, 2 * half, kBackground), 200); // upright strip
    // Where it lay, left and right of the strip, nothing is drawn.
    EXPECT_EQ(test::countDifferent(img, 360 - half, row(660), half - 30, 40, kBackground), 0);
    EXPECT_EQ(test::countDifferent(img, 390, row(660), half - 30, 40, kBackground), 0);
}

// An unturned piece keeps only its inked pixels, a turned one its whole box:
// a whole turn, drawn through the turn, lands on the very same pixels, over
// a background that shows any shift, in every tint and at every size.
TEST_F(PainterTest, TextKeepsOnlyItsInkedPixelsWhereTheyWere) {
    ASSERT_TRUE(s_text->ready());
    const std::string stripes = test::writePng(m_dir, "stripes.png", 64, 64, [](int x, int y) {
        return Rgba{static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4), 90, 255};
    });
    struct Case {
        const char* text;
        int size;
        Color color;
    };
    for (const Case& c : {Case{"Tap to continue", 40, Color::white()}, Case{"g,j (Q)", 31, Color(0.8f, 0.3f, 0.1f)},
                          Case{"\xE7\x8C\xAB 9", 52, Color(0.2f, 0.9f, 0.4f, 0.6f)}}) {
        RgbaImage drawn[2];
        for (int turned = 0; turned < 2; ++turned) {
            m_painter.beginFrame(Color(20 / 255.0f, 20 / 255.0f, 20 / 255.0f));
            m_painter.drawSprite(SpriteDraw{stripes, Rect{0, 900, 720, 300}});
            TextStyle style;
            style.size = c.size;
            m_painter.drawText({{c.text, c.color}}, {13, 1000, 600, 100}, style, turned ? 360.0f : 0.0f, {200, 1050});
            drawn[turned] = frame();
        }
        EXPECT_GT(test::countDifferent(drawn[0], 13, row(1100), 600, 100, drawn[0].at(700, row(1100))), 0) << c.text;
        EXPECT_TRUE(drawn[0].pixels == drawn[1].pixels) << c.text;
    }
}

TEST_F(PainterTest, RichTextColoursEachRun) {
    TextStyle style;
    style.size = 48;
    m_painter.drawText({{"HH", Color(1, 0, 0)}, {"HH", Color(0, 0, 1)}}, {0, 1000, 720, 80}, style);
    RgbaImage img = frame();
    float half = s_text->measure("HH", 48).x;
    int reds = 0, blues = 0;
    for (int y = row(1080); y < row(1000); ++y) {
        for (int x = 0; x < static_cast<int>(half * 2); ++x) {
            Rgba p = img.at(x, y);
            if (p.r > 200 && p.b < 60) reds += x < half ? 1 : -1000;
            if (p.b > 200 && p.r < 60) blues += x >= half ? 1 : -1000;
        }
    }
    EXPECT_GT(reds, 100);
    EXPECT_GT(blues, 100);
}

TEST_F(PainterTest, TruncatedTextKeepsToItsBox) {
    TextStyle style;
    style.size = 30;
    style.truncate = true;
    float line = s_text->lineHeight(30);
    m_painter.drawText("one\ntwo\nthree", {0, 1000, 300, line * 2 + 1}, style, Color::white());
    RgbaImage img = frame();
    EXPECT_GT(test::countDifferent(img, 0, row(1000 + line * 2), 300, static_cast<int>(line * 2), kBackground), 50);
    EXPECT_EQ(test::countDifferent(img, 0, row(1000) + 1, 300, 100, kBackground), 0);
}

// A frame's lines of text are laid out and looked up first and the pieces
// not kept yet rendered together, grouped by face and size, those at the
// size the measuring left their face at first: the pixels are those of each
// line drawn on its own in turn (clips, turns, runs of other sizes, blanks,
// a piece asked twice), and drawing what the measuring loaded, in either
// order, sets no face to another size (its glyphs are drawn as loaded).
TEST(PainterTexts, LinesDrawnTogetherGiveThePixelsOfEachDrawnInTurn) {
    struct Line {
        std::vector<TextSpan> spans;
        Rect box;
        int clip = -1;
        float turn = 0;
    };
    const Color ink{0.9f, 0.8f, 0.3f};
    auto bold = [&](std::string text, int size) { return TextSpan{std::move(text), ink, true, false, size}; };
    auto plain = [&](std::string text, int size) { return TextSpan{std::move(text), Color::white(), false, false, size}; };
    const std::vector<Rect> clips{{100, 500, 150, 40}, {0, 0, 0, 0}};
    const std::vector<Line> lines{
        {{bold("one cat", 30)}, {40, 1180, 400, 40}},
        {{bold("two cats", 44)}, {40, 1110, 400, 60}},
        {{bold("three cats", 30)}, {40, 1060, 400, 40}},
        {{bold("four cats", 44)}, {40, 990, 400, 60}},
        {{bold("one cat", 30)}, {300, 1180, 400, 40}}, // the same piece again
        {{plain("Gold", 28), bold("   ", 44), bold("1234", 44)}, {40, 900, 500, 60}},
        {{plain("\xE7\x8C\xAB\xE5\x92\xAA Cat", 36)}, {40, 820, 400, 50}},
        {{plain("half shown", 30)}, {100, 500, 300, 40}, 0},
        {{plain("never shown", 30)}, {100, 400, 300, 40}, 1},
        {{plain("turned", 30)}, {300, 300, 200, 40}, -1, 30},
    };
    DrawList list;
    list.clips = clips;
    for (const Line& l : lines) {
        DrawCommand c;
        c.kind = DrawKind::TextLine;
        c.clip = l.clip;
        c.box = l.box;
        c.turn = l.turn;
        c.pivot = {l.box.x + l.box.width / 2, l.box.y + l.box.height / 2};
        c.firstSpan = list.spans.size();
        for (const TextSpan& s : l.spans) list.spans.push_back({s.text, s.color, s.bold, s.italic, s.size});
        c.spanCount = l.spans.size();
        list.commands.push_back(c);
    }
    auto styleOf = [](const Line& l) {
        TextStyle style;
        style.size = l.spans.front().size;
        style.wrap = false;
        return style;
    };

    auto together = std::make_shared<TextMetrics>(FontSettings{});
    ASSERT_TRUE(together->ready());
    // The scene's measuring, as collecting it does, in turn.
    for (const Line& l : lines) together->layout(l.spans, styleOf(l), 0);
    MemoryTarget a{720, 1280};
    Painter inOneGo{a, together};
    inOneGo.beginFrame(Color(0.1f, 0.1f, 0.1f));
    const std::size_t before = together->cache().glyphSizeChanges();
    paintDrawList(inOneGo, list, true);
    const std::size_t changesTogether = together->cache().glyphSizeChanges() - before;
    EXPECT_EQ(changesTogether, 0u);
    inOneGo.endFrame();
    const RgbaImage drawnTogether = a.readPixels();

    auto alone = std::make_shared<TextMetrics>(FontSettings{});
    for (const Line& l : lines) alone->layout(l.spans, styleOf(l), 0);
    MemoryTarget b{720, 1280};
    Painter inTurn{b, alone};
    inTurn.beginFrame(Color(0.1f, 0.1f, 0.1f));
    const std::size_t beforeInTurn = alone->cache().glyphSizeChanges();
    for (const Line& l : lines) {
        if (l.clip >= 0) inTurn.pushClip(clips[static_cast<std::size_t>(l.clip)]);
        inTurn.drawText(l.spans, l.box, styleOf(l), l.turn, {l.box.x + l.box.width / 2, l.box.y + l.box.height / 2});
        if (l.clip >= 0) inTurn.popClip();
    }
    EXPECT_EQ(alone->cache().glyphSizeChanges() - beforeInTurn, 0u);
    inTurn.endFrame();
    const RgbaImage drawnInTurn = b.readPixels();

    const Rgba background = drawnTogether.at(700, 10);
    for (const Line& l : lines) {
        if (l.clip >= 0 || l.turn != 0) continue;
        const Rect& r = l.box;
        EXPECT_GT(test::countDifferent(drawnTogether, static_cast<int>(r.x), row(r.y + r.height), 200,
                                       static_cast<int>(r.height), background),
                  100)
            << l.spans.front().text;
    }
    // Past the blank run, the number.
    EXPECT_GT(test::countDifferent(drawnTogether, 150, row(960), 110, 60, background), 200);
    EXPECT_GT(test::countDifferent(drawnTogether, 100, row(540), 150, 40, background), 50);
    EXPECT_EQ(test::countDifferent(drawnTogether, 250, row(540), 150, 40, background), 0);
    EXPECT_EQ(test::countDifferent(drawnTogether, 100, row(440), 300, 40, background), 0);
    ASSERT_EQ(drawnTogether.pixels.size(), drawnInTurn.pixels.size());
    EXPECT_TRUE(drawnTogether.pixels == drawnInTurn.pixels);
}

TEST_F(PainterTest, TextTexturesAreReused) {
    TextStyle style;
    for (int i = 0; i < 3; ++i) {
        m_painter.drawText("Gold 100", {0, 0, 300, 40}, style, Color::white());
        m_painter.endFrame();
        m_painter.beginFrame();
    }
    EXPECT_EQ(m_painter.textTextureCount(), 1u);
}

// Sizes drawn again in later frames are stretched once and kept (a band of a
// large part whose rows or columns are all alike from its first frame); the
// pixels must be the ones the renderer gives by stretching on every copy.
TEST_F(PainterTest, KeptStretchesDrawTheSamePixels) {
    // Uneven pictures, some with soft alpha, so any change in the filtering shows.
    std::string noisy = test::writePng(m_dir, "noisy.png", 37, 23, [](int x, int y) {
        return Rgba{static_cast<std::uint8_t>(x * 7 ^ y * 13), static_cast<std::uint8_t>(x * y * 3),
                    static_cast<std::uint8_t>(200 - x * 5), 255};
    });
    std::string soft = test::writePng(m_dir, "soft.png", 50, 50, [](int x, int y) {
        int dx = x - 25, dy = y - 25;
        return Rgba{static_cast<std::uint8_t>(x * 5), 180, static_cast<std::uint8_t>(y * 5),
                    static_cast<std::uint8_t>(std::max(0, 255 - (dx * dx + dy * dy) / 3))};
    });
    // Parts whose rows or columns are all alike keep a band of the stretch.
    std::string panel = test::writePng(m_dir, "panel.png", 40, 40, [](int x, int y) {
        bool middle = x >= 12 && x < 28 && y >= 12 && y < 28;
        return middle ? Rgba{250, 240, 220, 230} : Rgba{static_cast<std::uint8_t>(90 + x * 3), 60, static_cast<std::uint8_t>(y * 5), 255};
    });
    std::string columns = test::writePng(m_dir, "columns.png", 9, 6, [](int x, int) {
        return Rgba{static_cast<std::uint8_t>(x * 29), 100, static_cast<std::uint8_t>(250 - x * 20), static_cast<std::uint8_t>(120 + x * 15)};
    });
    std::string rows = test::writePng(m_dir, "rows.png", 5, 11, [](int, int y) {
        return Rgba{static_cast<std::uint8_t>(y * 23), static_cast<std::uint8_t>(200 - y * 9), 40, 255};
    });
    auto draw = [&] {
        m_painter.drawSprite({noisy, {0, 0, 720, 1280}});                           // full screen, up
        m_painter.drawNineSlice(panel, {30, 150, 610, 1000}, {12, 12, 12, 12}, Color(1, 0.9f, 0.9f, 0.95f));
        m_painter.drawSprite({columns, {20, 40, 300, 333}, Color(1, 1, 1, 0.8f)});
        m_painter.drawSprite({rows, {400, 40, 287, 301}});
        m_painter.drawSprite({rows, {380, 380, 300, 290}, Color(1, 1, 1, 0.6f)}); // faded: blended along its band
        m_painter.drawSprite({columns, {20, 420, 280, 300}});                     // soft, plain
        m_painter.drawSprite({noisy, {10.6f, 1100.3f, 18.7f, 11.2f}});              // down, fractional
        m_painter.drawSprite({soft, {100, 900, 72, 72}, Color(1, 0.8f, 0.8f, 0.9f)}); // tinted, faded
        m_painter.drawSprite({soft, {200, 900, 72, 72}});
        m_painter.drawSprite({soft, {300, 900, 120, 90}, Color(0.5f, 1, 1)});
        m_painter.drawSprite({soft, {-30, 700, 80, 80}});   // partly off the target
        m_painter.drawSprite({soft, {680, -20, 90, 60}});
        m_painter.drawNineSlice(soft, {100, 500, 300, 150}, {12, 12, 12, 12}, Color(1, 1, 1, 0.7f));
        m_painter.drawRegion(noisy, {450, 500, 200, 120}, {0.2f, 0.1f, 0.5f, 0.7f}, Color::white());
        m_painter.pushClip({120, 300, 100, 100}); // cuts the next one: stretched on each copy
        m_painter.drawSprite({soft, {100, 280, 150, 150}});
        m_painter.popClip();
    };
    // The reference: every copy stretched by the renderer itself.
    m_painter.setStretchEveryCopy(true);
    draw();
    RgbaImage first = frame();
    EXPECT_EQ(m_painter.scaledTextureCount(), 0u);
    m_painter.setStretchEveryCopy(false);
    RgbaImage later;
    for (int i = 0; i < 3; ++i) {
        m_painter.beginFrame(Color(20 / 255.0f, 20 / 255.0f, 20 / 255.0f));
        draw();
        later = frame();
        EXPECT_TRUE(later.pixels == first.pixels) << "frame " << i + 2;
    }
    EXPECT_GE(m_painter.scaledTextureCount(), 8u);
}

// Tinted, faded and plain copies on a target in memory are blended by the
// painter itself: they must give the bytes SDL gives when it draws them all,
// as it does into a texture target. Sprites, slices, regions and text, whole
// or stretched, clipped, partly off the target, over a noisy background.
TEST_F(PainterTest, TintedCopiesGiveTheBytesSdlGives) {
    ASSERT_TRUE(s_text->ready());
    const std::string noisy = test::writePng(m_dir, "noisy.png", 37, 23, [](int x, int y) {
        return Rgba{static_cast<std::uint8_t>(x * 7 ^ y * 13), static_cast<std::uint8_t>(x * y * 3),
                    static_cast<std::uint8_t>(200 - x * 5), 255};
    });
    const std::string soft = test::writePng(m_dir, "soft.png", 50, 50, [](int x, int y) {
        int dx = x - 25, dy = y - 25;
        return Rgba{static_cast<std::uint8_t>(x * 5), 180, static_cast<std::uint8_t>(y * 5),
                    static_cast<std::uint8_t>(std::max(0, 255 - (dx * dx + dy * dy) / 3))};
    });
    // A panel whose edges and middle have rows or columns all alike (its
    // colour follows the distance to the nearest edges, up to the border).
    const std::string framed = test::writePng(m_dir, "framed.png", 40, 40, [](int x, int y) {
        const int dx = std::min({x, 39 - x, 12}), dy = std::min({y, 39 - y, 12});
        return Rgba{static_cast<std::uint8_t>(100 + dx * 10), static_cast<std::uint8_t>(60 + dy * 12),
                    static_cast<std::uint8_t>(200 - dx * 3 - dy * 4), static_cast<std::uint8_t>(140 + dx * 4 + dy * 5)};
    });
    // A panel with an opaque middle of one colour, an opaque edge line, a
    // see-through one and soft ones.
    const std::string ringed = test::writePng(m_dir, "ringed.png", 40, 40, [](int x, int y) {
        const int d = std::min({x, 39 - x, y, 39 - y, 12});
        const std::uint8_t alpha = d == 12 || d == 4 ? 255 : d == 1 ? 0 : static_cast<std::uint8_t>(90 + d * 13);
        return Rgba{static_cast<std::uint8_t>(240 - d * 9), static_cast<std::uint8_t>(200 + d * 4), 150, alpha};
    });
    auto draw = [&](Painter& p) {
        p.beginFrame(Color(20 / 255.0f, 20 / 255.0f, 20 / 255.0f));
        p.drawSprite({noisy, {0, 0, 720, 1280}});
        p.drawNineSlice(ringed, {20, 1000, 330, 150}, {12, 12, 12, 12}, Color(1, 1, 1, 0.92f)); // one-colour middle
        p.drawNineSlice(ringed, {20, 820, 300, 140}, {12, 12, 12, 12}, Color(1, 1, 1));
        p.drawNineSlice(ringed, {20, 640, 70, 150}, {12, 12, 12, 12}, Color(0.8f, 0.4f, 1));
        p.drawNineSlice(framed, {380, 980, 310, 130}, {12, 12, 12, 12}, Color(1, 1, 1, 0.92f)); // bands of alike lines
        p.drawNineSlice(framed, {380, 800, 250, 150}, {12, 12, 12, 12}, Color(1, 1, 1));
        p.drawNineSlice(framed, {400, 650, 45, 100}, {12, 12, 12, 12}, Color(0.9f, 0.5f, 1));
        p.drawSprite({soft, {100.7f, 1100.2f, 50, 50}, Color(1, 0.8f, 0.8f, 0.9f)});  // whole, fractional place
        p.drawSprite({soft, {200, 1100, 50, 50}, Color(1, 1, 1, 0.5f)});             // faded
        p.drawSprite({soft, {300, 900, 120, 90}, Color(0.5f, 1, 1)});                // stretched
        p.drawSprite({soft, {-20, 700, 50, 50}, Color(0.3f, 0.6f, 1)});              // partly off the target
        p.drawSprite({soft, {690, 600, 90, 60}, Color(0.3f, 0.6f, 1, 0.8f)});        // stretched, partly off
        p.drawNineSlice(soft, {100, 500, 300, 150}, {12, 12, 12, 12}, Color(1, 1, 1, 0.7f));
        p.drawSprite({soft, {400, 1100, 50, 50}});                                    // plain
        p.drawSprite({soft, {500, 1000, 70, 40}});                                    // plain, stretched
        p.drawSprite({soft, {600, 1150, 31, 22}});                                    // plain, shrunk
        p.drawSprite({soft, {-25, 1200, 50, 50}});                                    // plain, partly off
        p.drawNineSlice(soft, {100, 700, 260, 120}, {12, 12, 12, 12}, Color(1, 1, 1));
        p.drawRegion(noisy, {450, 500, 200, 120}, {0.2f, 0.1f, 0.5f, 0.7f}, Color(1, 1, 1, 0.4f));
        p.drawRegion(noisy, {450, 300, 11, 15}, {0.2f, 0.1f, 0.3f, 0.65f}, Color(0.9f, 0.2f, 0.4f));
        p.pushClip({120, 300, 100, 100}); // cuts the next ones
        p.drawSprite({soft, {100, 280, 150, 150}, Color(1, 0.5f, 0.5f)});
        p.drawSprite({soft, {150, 330, 50, 50}, Color(0.5f, 0.5f, 1, 0.6f)});
        p.drawSprite({soft, {195, 275, 50, 50}, Color(0.5f, 1, 0.5f, 0.6f)}); // whole, cut right and below
        p.drawSprite({soft, {95, 375, 50, 50}, Color(1, 1, 0.5f)});            // whole, cut left and above
        p.drawSprite({soft, {190, 370, 50, 50}});                               // plain, cut right and below
        p.popClip();
        TextStyle style;
        style.size = 40;
        for (Vec2 d : {Vec2{-2, -2}, Vec2{2, 2}, Vec2{0, 0}})
            p.drawText({{"Tap to continue", d.x == 0 ? Color(1, 1, 1) : Color(0.35f, 0.2f, 0.08f)}},
                       {100 + d.x, 200 + d.y, 600, 60}, style);
        p.pushClip({0, 100, 230, 60});
        p.drawText({{"Cat \xE7\x8C\xAB 9", Color(0.8f, 0.35f, 0.14f, 0.9f)}}, {13, 100, 600, 60}, style);
        p.popClip();
        p.endFrame();
    };
    SDL_Renderer* r = m_target.renderer();
    RgbaImage ours, sdls;
    {
        Painter p(m_target, s_text);
        draw(p);
        ours = m_target.readPixels();
    }
    SDL_Texture* drawnBySdl = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 720, 1280);
    ASSERT_NE(drawnBySdl, nullptr);
    ASSERT_EQ(SDL_SetRenderTarget(r, drawnBySdl), 0);
    {
        Painter p(m_target, s_text);
        draw(p);
        sdls = m_target.readPixels();
        p.clearCaches();
    }
    // Text kept as its coverage on the target in memory, then drawn where
    // the pixels cannot be reached, draws through a texture made from it.
    RgbaImage keptThenSdls;
    {
        SDL_SetRenderTarget(r, nullptr);
        Painter p(m_target, s_text);
        draw(p);
        SDL_SetRenderTarget(r, drawnBySdl);
        draw(p);
        keptThenSdls = m_target.readPixels();
        p.clearCaches();
    }
    SDL_SetRenderTarget(r, nullptr);
    SDL_DestroyTexture(drawnBySdl);
    ASSERT_FALSE(sdls.empty());
    EXPECT_GT(test::countDifferent(ours, 100, row(260), 400, 60, ours.at(710, row(260))), 100); // the text is there
    EXPECT_TRUE(ours.pixels == sdls.pixels);
    EXPECT_TRUE(keptThenSdls.pixels == sdls.pixels);
}

// Large opaque pictures of few colours are held as runs on a target in
// memory and filled there when copied pixel to pixel, whole or in part,
// clipped, partly off the target; any other draw makes them a texture. Each
// frame must give the bytes SDL gives drawing every copy from a texture, as
// it does into a texture target (where they are not held as runs).
TEST_F(PainterTest, PicturesHeldAsRunsDrawTheBytesOfTheirTexture) {
    // A background the target's size, and a smaller picture of bands whose
    // runs end one pixel from its edges.
    const std::string screen = test::writePng(m_dir, "screen.png", 720, 1280, [](int x, int y) {
        return Rgba{static_cast<std::uint8_t>(y / 9), static_cast<std::uint8_t>(60 + x / 90 * 20), 140, 255};
    });
    auto paintBands = [](int x, int y) {
        return Rgba{static_cast<std::uint8_t>(x / 50 * 30), static_cast<std::uint8_t>(y / 7 * 5),
                    static_cast<std::uint8_t>(x < 1 || x > 398 ? 9 : 200), 255};
    };
    const std::string bands = test::writePng(m_dir, "bands.png", 400, 300, paintBands);
    // Each other draw meets a copy of its own still held as runs.
    std::vector<std::string> copies;
    for (int i = 0; i < 6; ++i) copies.push_back(test::writePng(m_dir, "bands" + std::to_string(i) + ".png", 400, 300, paintBands));
    const Color white = Color::white();
    auto pixelToPixel = [&](Painter& p) {
        p.drawSprite({screen, {0, 0, 720, 1280}});
        p.drawSprite({bands, {100.6f, 700.3f, 400, 300}});  // at a fractional place
        p.drawSprite({bands, {-150.5f, 1100, 400, 300}});   // off the target's left and top
        p.drawSprite({bands, {500, -100, 400, 300}});       // off its right and bottom
        p.pushClip({150, 400, 200, 100});
        p.drawSprite({bands, {100, 350, 400, 300}});        // cut by a clip
        p.drawRegion(bands, {50, 420, 200, 150}, {0.25f, 0.1f, 0.5f, 0.5f}, white); // a part, cut
        p.popClip();
        p.drawRegion(bands, {50, 50, 200, 150}, {0.25f, 0.1f, 0.5f, 0.5f}, white);  // a part
    };
    auto others = [&](Painter& p) {
        p.drawSprite({copies[0], {300, 300, 300, 200}});                    // scaled
        p.drawSprite({copies[1], {20, 900, 400, 300}, Color(1, 1, 1, 0.6f)}); // faded
        p.drawSprite({copies[2], {320, 880, 400, 300}, Color(0.5f, 1, 0.8f)}); // tinted
        p.drawSprite({copies[3], {200, 200, 400, 300}, white, 30});          // turned
        p.drawSprite({copies[4], {600, 600, -400, 300}});                   // mirrored
        p.drawRegion(copies[5], {200, 600, -200, 150}, {0.25f, 0.1f, 0.5f, 0.5f}, white); // a part, mirrored
        p.drawSprite({bands, {300, 300, 300, 200}});
    };
    // The frame's fill is left out only under a picture that covers it all.
    auto offByOne = [&](Painter& p) { p.drawSprite({screen, {1, 0, 720, 1280}}); };
    auto underAClip = [&](Painter& p) {
        p.pushClip({0, 0, 360, 640});
        p.drawSprite({screen, {0, 0, 720, 1280}});
        p.popClip();
    };
    const std::vector<std::function<void(Painter&)>> frames = {
        pixelToPixel, [&](Painter& p) { pixelToPixel(p); others(p); }, pixelToPixel, offByOne, underAClip,
        [](Painter&) {}};
    auto drawFrames = [&](Painter& p, std::vector<std::size_t>* held) {
        std::vector<RgbaImage> shots;
        for (const auto& draw : frames) {
            p.beginFrame(Color(20 / 255.0f, 20 / 255.0f, 20 / 255.0f));
            draw(p);
            p.endFrame();
            shots.push_back(m_target.readPixels());
            if (held) held->push_back(p.runPictureCount());
        }
        return shots;
    };
    std::vector<RgbaImage> ours, sdls;
    std::vector<std::size_t> held;
    {
        Painter p(m_target, s_text);
        ours = drawFrames(p, &held);
    }
    SDL_Renderer* r = m_target.renderer();
    SDL_Texture* drawnBySdl = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 720, 1280);
    ASSERT_NE(drawnBySdl, nullptr);
    ASSERT_EQ(SDL_SetRenderTarget(r, drawnBySdl), 0);
    {
        Painter p(m_target, s_text);
        sdls = drawFrames(p, nullptr);
        EXPECT_EQ(p.runPictureCount(), 0u);
        p.clearCaches();
    }
    SDL_SetRenderTarget(r, nullptr);
    SDL_DestroyTexture(drawnBySdl);
    // Held as runs while only copied pixel to pixel, a texture once drawn
    // otherwise.
    EXPECT_EQ(held, (std::vector<std::size_t>{2, 1, 1, 1, 1, 1}));
    for (std::size_t i = 0; i < frames.size(); ++i) EXPECT_TRUE(ours[i].pixels == sdls[i].pixels) << "frame " << i + 1;
    EXPECT_EQ(ours[0].at(100, row(120)), (Rgba{90, 140, 200, 255})); // the part drawn: its pixel (150, 200)
}

// A picture no longer drawn is freed, with its kept stretches, and read
// again when it is drawn again; one still drawn stays.
TEST_F(PainterTest, PicturesNoLongerDrawnAreFreedAndComeBackTheSame) {
    auto draw = [&](bool both) {
        m_painter.drawSprite({m_halves, {100, 100, 80, 40}});
        if (both) m_painter.drawSprite({m_frame, {300, 300, 90, 90}});
    };
    auto frames = [&](int n, bool both) {
        for (int i = 0; i < n; ++i) {
            m_painter.beginFrame(Color(20 / 255.0f, 20 / 255.0f, 20 / 255.0f));
            draw(both);
            frame();
        }
    };
    draw(true);
    const RgbaImage first = frame();
    frames(3, true);
    EXPECT_EQ(m_painter.textureCount(), 2u);
    EXPECT_EQ(m_painter.scaledTextureCount(), 2u);
    frames(240, false);
    EXPECT_EQ(m_painter.textureCount(), 1u);
    EXPECT_EQ(m_painter.scaledTextureCount(), 1u);
    m_painter.beginFrame(Color(20 / 255.0f, 20 / 255.0f, 20 / 255.0f));
    draw(true);
    EXPECT_TRUE(frame().pixels == first.pixels);
}

// A size drawn once in a while (a dialog popping up passes through many) is
// dropped when its part of the picture is drawn at another size and it is
// not; a size drawn in every frame stays, and the pixels stay the same.
TEST_F(PainterTest, SizesAnAnimationPassedAreDropped) {
    auto at = [&](float size) {
        m_painter.beginFrame(Color(20 / 255.0f, 20 / 255.0f, 20 / 255.0f));
        m_painter.drawSprite({m_frame, {300, 300, 90, 90}}); // every frame
        m_painter.drawNineSlice(m_halves, {100, 100, size, size / 2}, {4, 4, 4, 4}, Color::white());
        return frame();
    };
    at(100);
    at(100);
    const std::size_t kept = m_painter.scaledTextureCount();
    EXPECT_GE(kept, 2u); // the steady one and the slices at 100
    const RgbaImage stretchedOnCopy = at(120);
    EXPECT_TRUE(at(120).pixels == stretchedOnCopy.pixels);
    // The slices at 100 went when those at 120 were kept in their place.
    EXPECT_EQ(m_painter.scaledTextureCount(), kept);
    at(140);
    at(140);
    at(140);
    EXPECT_EQ(m_painter.scaledTextureCount(), kept);
}

// When the game leaves a screen (it unloads its unused assets), what the
// next frame does not draw goes at once; without it a picture not drawn
// waits out its grace.
TEST_F(PainterTest, AScreenLeftFreesWhatTheNextFrameDoesNotDraw) {
    TextStyle style;
    auto draw = [&](bool both) {
        m_painter.beginFrame(Color(20 / 255.0f, 20 / 255.0f, 20 / 255.0f));
        m_painter.drawSprite({m_halves, {100, 100, 80, 40}});
        if (both) {
            m_painter.drawSprite({m_frame, {300, 300, 90, 90}});
            m_painter.drawText("Title", {0, 600, 300, 40}, style, Color::white());
        }
        return frame();
    };
    const RgbaImage first = draw(true);
    draw(false);
    draw(false);
    EXPECT_EQ(m_painter.textureCount(), 2u);
    EXPECT_EQ(m_painter.textTextureCount(), 1u);
    draw(true);
    EXPECT_FALSE(m_painter.leftScreen());
    Resources::unloadUnusedAssets();
    draw(false);
    draw(false);
    EXPECT_EQ(m_painter.textureCount(), 1u);
    EXPECT_EQ(m_painter.textTextureCount(), 0u);
    EXPECT_TRUE(draw(true).pixels == first.pixels);
    // Told the frame's pictures ahead, the painter frees the others before drawing.
    Resources::unloadUnusedAssets();
    m_painter.beginFrame(Color(20 / 255.0f, 20 / 255.0f, 20 / 255.0f));
    EXPECT_TRUE(m_painter.leftScreen());
    m_painter.keepOnlyPictures({m_halves});
    EXPECT_EQ(m_painter.textureCount(), 1u);
    m_painter.drawSprite({m_halves, {100, 100, 80, 40}});
    frame();
}

// A headless run steps frames it does not draw: a picture left in them is as
// old as in a window, where each is drawn, and is freed at the next drawn frame.
TEST_F(PainterTest, PicturesAgeInFramesSteppedWithoutDrawing) {
    m_painter.drawSprite({m_halves, {100, 100, 80, 40}});
    m_painter.drawSprite({m_frame, {300, 300, 90, 90}});
    frame();
    for (int i = 0; i < 100; ++i) Engine::tick(1.0f / 60);
    m_painter.beginFrame(Color(20 / 255.0f, 20 / 255.0f, 20 / 255.0f));
    m_painter.drawSprite({m_halves, {100, 100, 80, 40}});
    frame();
    EXPECT_EQ(m_painter.textureCount(), 2u); // not yet two seconds
    for (int i = 0; i < 100; ++i) Engine::tick(1.0f / 60);
    m_painter.beginFrame(Color(20 / 255.0f, 20 / 255.0f, 20 / 255.0f));
    m_painter.drawSprite({m_halves, {100, 100, 80, 40}});
    frame();
    EXPECT_EQ(m_painter.textureCount(), 1u);
}

// A count that goes up every frame shows a new piece of text each frame: the
// ones no longer drawn are dropped once the kept text passes its budget,
// while a label drawn in every frame stays.
TEST_F(PainterTest, TextThatChangesEveryFrameKeepsABoundedCache) {
    TextStyle style;
    style.size = 120;
    style.wrap = false;
    for (int i = 0; i < 170; ++i) {
        m_painter.beginFrame(Color(20 / 255.0f, 20 / 255.0f, 20 / 255.0f));
        m_painter.drawText("Gold", {10, 1100, 700, 150}, style, Color::white());
        m_painter.drawText(std::to_string(100000 + i * 7), {10, 800, 700, 150}, style, Color::white());
        frame();
    }
    EXPECT_LT(m_painter.textTextureCount(), 60u);
    EXPECT_GE(m_painter.textTextureCount(), 2u);
}

// A picture drawn where it leaves no pixel (squashed flat as it pops in,
// faded out) is not read from its file; once it shows, it is.
TEST_F(PainterTest, PicturesThatLeaveNoPixelAreNotRead) {
    const struct {
        const char* what;
        std::function<void(Painter&, const std::string&)> draw;
    } cases[] = {
        {"sprite of no height", [](Painter& p, const std::string& f) { p.drawSprite({f, {100, 100, 80, 0}}); }},
        {"sprite of no width", [](Painter& p, const std::string& f) { p.drawSprite({f, {100, 100, 0, 40}, Color::white(), 30}); }},
        {"faded sprite", [](Painter& p, const std::string& f) { p.drawSprite({f, {100, 100, 80, 40}, Color(1, 1, 1, 0)}); }},
        {"flat slices", [](Painter& p, const std::string& f) { p.drawNineSlice(f, {100, 100, 300, 0}, {5, 5, 5, 5}, Color::white()); }},
        {"faded slices", [](Painter& p, const std::string& f) { p.drawNineSlice(f, {100, 100, 300, 90}, {5, 5, 5, 5}, Color(1, 1, 1, 0)); }},
        {"region under a pixel", [](Painter& p, const std::string& f) { p.drawRegion(f, {100, 100, 0.2f, 40}, {0, 0, 1, 1}, Color::white()); }},
        {"faded region", [](Painter& p, const std::string& f) { p.drawRegion(f, {100, 100, 80, 40}, {0, 0, 1, 1}, Color(1, 1, 1, 0)); }},
    };
    for (const auto& c : cases) {
        m_painter.clearCaches();
        c.draw(m_painter, m_halves);
        EXPECT_EQ(m_painter.textureCount(), 0u) << c.what;
    }
    m_painter.drawSprite({m_halves, {100, 100, 80, 1}});
    EXPECT_EQ(m_painter.textureCount(), 1u);
}

TEST_F(PainterTest, MissingSpritesAreReportedOnce) {
    LogCapture log;
    for (int i = 0; i < 3; ++i) m_painter.drawSprite({m_dir.file("nothing.png"), {0, 0, 10, 10}});
    EXPECT_EQ(log.count("nothing.png"), 1u);
    int w = 0, h = 0;
    EXPECT_FALSE(m_painter.textureSize(m_dir.file("nothing.png"), w, h));
    EXPECT_TRUE(m_painter.textureSize(m_halves, w, h));
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 20);
}

TEST(PainterLetterbox, BarsStayBlackOnAWideTarget) {
    Engine::reset();
    MemoryTarget target(1000, 1000);
    Painter painter(target, std::make_shared<TextMetrics>(FontSettings{}));
    painter.beginFrame(Color(0, 0, 1));
    painter.fillRect({-500, -500, 2000, 2000}, Color(1, 0, 0)); // bigger than the design
    painter.endFrame();
    RgbaImage img = target.readPixels();
    ASSERT_EQ(img.width, 1000);
    EXPECT_EQ(img.at(100, 500), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(img.at(900, 500), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(img.at(500, 500), kRed);
    // Design (0, 0) is the lower-left corner of the centred area.
    Vec2 p = painter.letterbox().toPixel({0, 0});
    EXPECT_EQ(img.at(static_cast<int>(p.x), static_cast<int>(p.y) - 1), kRed);
    EXPECT_EQ(img.at(static_cast<int>(p.x) - 1, static_cast<int>(p.y) - 1), (Rgba{0, 0, 0, 255}));
}

TEST(PngFiles, RoundTripKeepsEveryChannel) {
    test::ScratchDir dir;
    RgbaImage image(3, 2);
    image.set(0, 0, {255, 0, 0, 255});
    image.set(1, 0, {0, 255, 0, 128});
    image.set(2, 0, {0, 0, 255, 0});
    image.set(0, 1, {1, 2, 3, 4});
    image.set(2, 1, {250, 251, 252, 253});
    ASSERT_TRUE(savePng(image, dir.file("round.png")));
    auto back = loadPng(dir.file("round.png"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->pixels, image.pixels);

    std::vector<std::uint8_t> bytes = encodePng(image);
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG");

    LogCapture log;
    EXPECT_FALSE(loadPng(dir.file("absent.png")));
    EXPECT_FALSE(savePng(RgbaImage(), dir.file("empty.png")));
    EXPECT_EQ(log.count(LogLevel::Error), 2u);
}

TEST(PngFiles, ScreenCaptureRoundTrip) {
    test::ScratchDir dir;
    MemoryTarget target(72, 128);
    Painter painter(target, std::make_shared<TextMetrics>(FontSettings{}));
    painter.beginFrame(Color(0, 0.5f, 0));
    painter.fillRect({0, 0, 360, 640}, Color(1, 0, 0)); // the lower-left quarter
    painter.endFrame();
    RgbaImage shot = target.readPixels();
    ASSERT_TRUE(savePng(shot, dir.file("shot.png")));
    auto back = loadPng(dir.file("shot.png"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels, shot.pixels);
    EXPECT_EQ(back->at(10, 120), kRed);
    EXPECT_EQ(back->at(60, 10), (Rgba{0, 128, 0, 255}));
}

} // namespace
} // namespace engine

namespace engine {
namespace {

TEST(PainterLifetime, OutlivingItsTargetFreesNothingTwice) {
    test::ScratchDir dir;
    std::string file = test::writePng(dir, "dot.png", 4, 4, [](int, int) { return Rgba{9, 9, 9, 255}; });
    auto target = std::make_unique<MemoryTarget>(72, 128);
    auto painter = std::make_unique<Painter>(*target, std::make_shared<TextMetrics>(FontSettings{}));
    painter->beginFrame();
    painter->drawSprite({file, {0, 0, 100, 100}});
    painter->drawText("x", {0, 0, 100, 100}, TextStyle{}, Color::white());
    painter->endFrame();
    EXPECT_EQ(painter->textureCount(), 1u);
    target.reset(); // the renderer takes its textures with it
    painter.reset();
}

} // namespace
} // namespace engine
