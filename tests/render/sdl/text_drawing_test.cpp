// Text as the renderer draws it: present, in its colours, where its layout
// says, and laid out by the same fonts that draw it.
#include "engine/ui/outline.h"
#include "engine/ui/text.h"

#include "tests/render/render_fixture.h"

namespace test {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Rect;
using engine::Vec2;

class TextDrawingTest : public RenderTest {
protected:
    // A label whose rectangle is r (design space, lower-left corner) on a full-screen canvas.
    engine::Text* label(const std::string& content, Rect r, int size = 32, Color colour = Color::white()) {
        if (!m_canvas) m_canvas = canvas("Canvas");
        Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
        GameObject* o = widget(m_canvas, "label", {centre.x - 360, centre.y - 640}, {r.width, r.height});
        auto* t = o->addComponent<engine::Text>();
        t->setText(content);
        t->setFontSize(size);
        t->setColor(colour);
        return t;
    }
    int count(Rect r, const std::function<bool(engine::Rgba)>& pred) const {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
                if (pred(at(static_cast<float>(x), static_cast<float>(y)))) ++n;
        return n;
    }
    // The rows (design y) that hold ink: lowest and highest.
    std::pair<int, int> inkRows(Rect r) const {
        int low = -1, high = -1;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
                if (!near(at(static_cast<float>(x), static_cast<float>(y)), kBlack, 60)) {
                    if (low < 0) low = y;
                    high = y;
                    break;
                }
        return {low, high};
    }

    GameObject* m_canvas = nullptr;
};

TEST_F(TextDrawingTest, LabelInkAppearsInsideItsRectangle) {
    Rect r{100, 600, 520, 60};
    label("Merge two cats!", r, 40);
    frame();
    EXPECT_GT(countUnlike(r, kBlack), 300);
    EXPECT_EQ(countUnlike({0, 0, 720, 590}, kBlack), 0);
    EXPECT_EQ(countUnlike({0, 670, 720, 610}, kBlack), 0);
}

// A button turned by its attention wobble turns its label with it: the
// label's ink stays centred on the turned plate, not beside it.
TEST_F(TextDrawingTest, ATurnedLabelStaysCentredOnItsPlate) {
    Rect r{260, 600, 200, 80};
    engine::Text* t = label("Spin", r, 30);
    t->setAlignment(engine::TextAnchor::MiddleCenter);
    t->transform().setLocalRotationZ(15);
    frame();
    float sx = 0, sy = 0;
    int n = 0;
    for (int y = 560; y < 720; ++y)
        for (int x = 200; x < 520; ++x)
            if (!near(at(static_cast<float>(x), static_cast<float>(y)), kBlack, 60)) {
                sx += static_cast<float>(x);
                sy += static_cast<float>(y);
                ++n;
            }
    ASSERT_GT(n, 50);
    EXPECT_NEAR(sx / static_cast<float>(n), 360, 6);
    EXPECT_NEAR(sy / static_cast<float>(n), 640, 6);
}

TEST_F(TextDrawingTest, RichTextRunsKeepTheirColours) {
    Rect r{40, 600, 640, 80};
    label("<color=#ff0000>RED</color> plain <color=#0000ff>BLUE</color>", r, 48);
    frame();
    auto reddish = [](engine::Rgba p) { return p.r > 150 && p.g < 80 && p.b < 80; };
    auto bluish = [](engine::Rgba p) { return p.b > 150 && p.r < 80 && p.g < 80; };
    auto whitish = [](engine::Rgba p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    int red = count(r, reddish), blue = count(r, bluish), white = count(r, whitish);
    EXPECT_GT(red, 100);
    EXPECT_GT(blue, 100);
    EXPECT_GT(white, 100);
    // Left to right: red, then white, then blue.
    EXPECT_EQ(count({r.x + r.width / 2, r.y, r.width / 2, r.height}, reddish), 0);
    EXPECT_EQ(count({r.x, r.y, r.width / 3, r.height}, bluish), 0);
}

// An outlined label keeps its own colour in its glyphs and rings them with
// the outline's, on every side and no further than its width; fading the
// label fades its outline too.
TEST_F(TextDrawingTest, AnOutlineRingsTheGlyphsInItsColour) {
    Rect r{100, 600, 520, 80};
    engine::Text* t = label("Spin", r, 48);
    t->setAlignment(engine::TextAnchor::MiddleCenter);
    frame();
    auto greenish = [](engine::Rgba p) { return p.g > 150 && p.r < 80 && p.b < 80; };
    auto whitish = [](engine::Rgba p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    const int bare = count(r, whitish);
    const auto [left, right] = inkColumns(r, kBlack);
    EXPECT_EQ(count(r, greenish), 0);
    auto* edge = t->gameObject().addComponent<engine::Outline>();
    edge->setColor(Color(0, 1, 0));
    edge->setWidth(3);
    frame();
    EXPECT_GT(count(r, greenish), bare / 3);
    EXPECT_GT(count(r, whitish), bare / 2); // the glyphs are drawn over their outline
    const auto [outLeft, outRight] = inkColumns(r, kBlack);
    EXPECT_NEAR(left - outLeft, 3, 1);
    EXPECT_NEAR(outRight - right, 3, 1);
    t->setAlpha(0);
    frame();
    EXPECT_EQ(countUnlike(r, kBlack), 0);
}

TEST_F(TextDrawingTest, ChineseTextIsDrawnWithTheCjkFont) {
    Rect r{100, 600, 520, 80};
    label("\xE5\x90\x88\xE6\x88\x90\xE7\x8C\xAB\xE5\x92\xAA", r, 48); // 合成猫咪
    frame();
    EXPECT_GT(countUnlike(r, kBlack), 500);
    auto [first, last] = inkColumns(r, kBlack);
    // Four wide glyphs: about four em.
    EXPECT_GT(last - first, 150);
}

// The layout measures with the fonts that draw: a label sized to its own
// preferred width ends its ink at its right edge, whatever the alignment.
struct FitCase {
    const char* name;
    const char* text;
    engine::TextAnchor alignment;
};

class TextFitTest : public TextDrawingTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(TextFitTest, InkFillsThePreferredWidthExactly) {
    engine::Text* t = label(GetParam().text, {0, 0, 10, 10}, 30);
    t->setHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    t->setAlignment(GetParam().alignment);
    float width = t->preferredWidth();
    ASSERT_GT(width, 50);
    Rect r{100, 600, width, 50};
    auto* rt = &t->rectTransform();
    rt->setSizeDelta({r.width, r.height});
    rt->setAnchoredPosition({r.x + r.width / 2 - 360, r.y + r.height / 2 - 640});
    frame();
    auto [first, last] = inkColumns({0, r.y, 720, r.height}, kBlack);
    EXPECT_NEAR(first, r.x, 4) << GetParam().name;
    EXPECT_NEAR(last, r.x + r.width, 4) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Fits, TextFitTest,
    ::testing::Values(FitCase{"latinLeft", "Lv.12 Tabby cat", engine::TextAnchor::UpperLeft},
                      FitCase{"latinRight", "Gold 1.25K/s", engine::TextAnchor::MiddleRight},
                      FitCase{"mixedCentre", "Cat \xE7\x8C\xAB 35", engine::TextAnchor::LowerCenter},
                      FitCase{"bold", "<b>BOLD</b> and plain", engine::TextAnchor::UpperLeft}),
    [](const ::testing::TestParamInfo<FitCase>& p) { return std::string(p.param.name); });

TEST_F(TextDrawingTest, WrappedLinesStayInsideTheirBox) {
    Rect r{200, 400, 240, 400};
    label("A long line of words that cannot fit on one line of a narrow box", r, 28);
    frame();
    EXPECT_GT(countUnlike(r, kBlack), 500);
    EXPECT_EQ(countUnlike({r.x + r.width + 1, r.y, 720 - r.x - r.width - 1, r.height}, kBlack), 0);
    EXPECT_EQ(countUnlike({0, r.y, r.x - 1, r.height}, kBlack), 0);
    auto [low, high] = inkRows(r);
    EXPECT_GT(high - low, 3 * 28); // several lines
}

TEST_F(TextDrawingTest, MiddleCenterPutsTheInkInTheMiddle) {
    Rect r{100, 500, 500, 300};
    engine::Text* t = label("Hello", r, 40);
    t->setAlignment(engine::TextAnchor::MiddleCenter);
    frame();
    auto [first, last] = inkColumns(r, kBlack);
    auto [low, high] = inkRows(r);
    EXPECT_NEAR((first + last) / 2.0, r.x + r.width / 2, 4);
    EXPECT_NEAR((low + high) / 2.0, r.y + r.height / 2, 8);
}

TEST_F(TextDrawingTest, TruncatedTextDropsLinesBelowItsBox) {
    Rect r{100, 600, 500, 45};
    engine::Text* t = label("first line\nsecond line\nthird line", r, 32);
    frame();
    EXPECT_GT(countUnlike(r, kBlack), 100);
    EXPECT_EQ(countUnlike({0, 0, 720, r.y - 2}, kBlack), 0);
    t->setVerticalOverflow(engine::VerticalWrapMode::Overflow);
    frame();
    EXPECT_GT(countUnlike({0, r.y - 100, 720, 98}, kBlack), 100);
}

TEST_F(TextDrawingTest, TextGrowsWithItsTransformsScale) {
    Rect r{60, 600, 600, 120};
    engine::Text* t = label("Scale me", r, 30);
    t->setAlignment(engine::TextAnchor::MiddleCenter); // grows about the middle, staying on screen
    frame();
    auto [a0, a1] = inkColumns(r, kBlack);
    t->transform().setLocalScale({2, 2, 1});
    frame();
    auto [b0, b1] = inkColumns({0, 500, 720, 300}, kBlack);
    EXPECT_NEAR(static_cast<double>(b1 - b0), 2.0 * (a1 - a0), 8);
}

} // namespace
} // namespace test
