#include "engine/sdl/text_metrics.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/log.h"
#include "engine/sdl/font_cache.h"
#include "engine/sdl/utf8.h"

namespace engine {
namespace {

// One set of fonts for the whole suite: opening them is the slow part.
TextMetrics& metrics() {
    static TextMetrics m{FontSettings{}};
    return m;
}

std::vector<std::string> lineTexts(const TextBlock& block) {
    std::vector<std::string> out;
    for (const TextBlockLine& line : block.lines) {
        std::string s;
        for (const TextPiece& p : line.pieces) s += p.text;
        out.push_back(s);
    }
    return out;
}

TEST(TextMetrics, DefaultFontsOpen) {
    ASSERT_TRUE(metrics().ready()) << "fonts-dejavu-core and fonts-wqy-microhei must be installed";
    EXPECT_GT(metrics().advance(U'W', 20), metrics().advance(U'i', 20));
    EXPECT_GT(metrics().advance(U'a', 20, true), metrics().advance(U'a', 20) - 0.01f);
    EXPECT_NEAR(metrics().advance(U'a', 40), 2 * metrics().advance(U'a', 20), 2);
    EXPECT_GT(metrics().lineHeight(20), 20);
    EXPECT_LT(metrics().lineHeight(20), 32);
}

// SDL_ttf's own font opened at one size, in a style, the way the game drew
// its text before it placed the glyphs itself.
struct OwnFont {
    TTF_Font* font = nullptr;
    OwnFont(const std::string& file, int size, int style) {
        if (TTF_WasInit() <= 0 && TTF_Init() != 0) return;
        font = TTF_OpenFont(file.c_str(), size);
        if (font) TTF_SetFontStyle(font, style);
        if (font) TTF_SetFontKerning(font, 0);
    }
    ~OwnFont() {
        if (font) TTF_CloseFont(font);
    }
    OwnFont(const OwnFont&) = delete;
    OwnFont& operator=(const OwnFont&) = delete;
};

// Every face, set to sizes in turn and again, measures and draws as SDL_ttf's
// blended rendering with a font of its own at that size: the same advances,
// line metrics, box and pixels, byte for byte (kerning, marks, the synthetic
// bold and italic, a blank, glyphs loaded at one size drawn after another),
// and the same line kept as its coverage alone.
TEST(TextMetrics, EveryFaceDrawsAsSdlTtfDrawsItAtEverySize) {
    FontCache cache{FontSettings{}};
    ASSERT_TRUE(cache.ready());
    struct Case {
        const char* what;
        int face;
        std::string file;
        int style;
        std::vector<const char*> texts;
    };
    const FontSettings& f = cache.settings();
    const std::vector<Case> cases{
        {"regular", cache.primaryFace({}, false, false), f.latin, TTF_STYLE_NORMAL,
         {"Ag Wi 42", "AVATAR Te To Wa yo.", "merge the cats, fill the shelves", "e\xCC\x81 \xC3\xA9 n\xCC\x83 x\xCC\x81 q\xCC\xA3", " "}},
        {"bold file", cache.primaryFace({}, true, false), f.latinBold, TTF_STYLE_NORMAL,
         {"Tap to continue", "Cat Racks", "1,234,567 +89%"}},
        {"italic", cache.primaryFace({}, false, true), f.latin, TTF_STYLE_ITALIC, {"Ag Wi 42", "fly"}},
        {"CJK", cache.fallbackFace(false, false), f.cjk, TTF_STYLE_NORMAL,
         {"\xE7\x8C\xAB Ag", "a\xCC\x81 x\xCC\xA3 \xE7\x8C\xAB\xCC\x81", "\xE5\x90\x88\xE6\x88\x90\xE7\x8C\xAB\xE5\x92\xAA\xEF\xBC\x8C\xE6\x91\x86"}},
        {"CJK bold", cache.fallbackFace(true, false), f.cjk, TTF_STYLE_BOLD,
         {"\xE7\x8C\xAB\xE5\x92\xAA\xE8\xB4\xA7\xE6\x9E\xB6", "\xE7\x82\xB9\xE5\x87\xBB 12"}},
    };
    for (const Case& c : cases) {
        for (const int size : {12, 40, 12, 23, 86, 40, 1}) {
            OwnFont own(c.file, size, c.style);
            ASSERT_TRUE(own.font) << c.file;
            EXPECT_EQ(cache.ascent(c.face, size), TTF_FontAscent(own.font)) << c.what << " at " << size;
            if (c.face == cache.primaryFace({}, false, false)) {
                EXPECT_EQ(cache.lineSkip(size), TTF_FontLineSkip(own.font));
            }
            for (const char* text : c.texts) {
                for (char32_t cp : utf8::decode(text)) {
                    int adv = 0;
                    ASSERT_EQ(TTF_GlyphMetrics32(own.font, cp, nullptr, nullptr, nullptr, nullptr, &adv), 0);
                    EXPECT_EQ(cache.advance(c.face, size, cp), adv) << c.what << " U+" << std::hex << unsigned(cp);
                }
                const FontCache::TextImage a = cache.render(c.face, size, text);
                SDL_Surface* b = TTF_RenderUTF8_Blended(own.font, text, SDL_Color{255, 255, 255, 255});
                ASSERT_EQ(a.pixels != nullptr, b != nullptr) << c.what << " '" << text << "' at " << size;
                if (!b) continue;
                ASSERT_EQ(a.width, b->w) << c.what << " '" << text << "' at " << size;
                ASSERT_EQ(a.height, b->h) << c.what << " '" << text << "' at " << size;
                for (int y = 0; y < a.height; ++y)
                    ASSERT_EQ(std::memcmp(a.pixels + y * a.width, static_cast<const std::uint8_t*>(b->pixels) + y * b->pitch,
                                          std::size_t(a.width) * 4),
                              0)
                        << c.what << " '" << text << "' at " << size << " row " << y;
                SDL_FreeSurface(b);
                // The line as coverage alone: the alpha of the same pixels,
                // none of them inked outside the box it is given over.
                std::vector<std::uint8_t> coverage;
                const FontCache::TextMask m = cache.renderMask(c.face, size, text, coverage);
                ASSERT_FALSE(m.colour);
                ASSERT_EQ(coverage.size(), std::size_t(m.width) * m.height);
                for (int y = 0; y < a.height; ++y)
                    for (int x = 0; x < a.width; ++x) {
                        const bool inside = x >= m.left && x < m.left + m.width && y >= m.top && y < m.top + m.height;
                        const unsigned alpha = a.pixels[y * a.width + x] >> 24;
                        ASSERT_EQ(inside ? coverage[std::size_t((y - m.top) * m.width + x - m.left)] : 0u, alpha)
                            << c.what << " '" << text << "' at " << size << " pixel " << x << "," << y;
                    }
            }
        }
    }
}

// A line's height and ascent at any size come from the face's own metrics,
// scaled: asking them sets no size, so the face keeps the size its glyphs
// load at (setting another would run its hinting program again).
TEST(TextMetrics, LineMetricsAtAnotherSizeLeaveTheFaceAtItsSize) {
    FontCache cache{FontSettings{}};
    ASSERT_TRUE(cache.ready());
    struct Case {
        bool cjk;
        int drawn;
        std::vector<int> asked;
    };
    const Case cases[] = {
        {false, 28, {86, 44, 28, 86}},
        {true, 44, {86, 28, 44, 12}},
    };
    for (const Case& c : cases) {
        // The CJK face has no bold file: it is the one made bold by the style.
        const int face = c.cjk ? cache.fallbackFace(true, false) : cache.primaryFace({}, false, false);
        const std::string file = c.cjk ? cache.settings().cjk : cache.settings().latin;
        const int style = c.cjk ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
        cache.advance(face, c.drawn, U'A');
        ASSERT_EQ(cache.sizeSetFor(face), c.drawn);
        const std::size_t changes = cache.glyphSizeChanges();
        for (const int size : c.asked) {
            OwnFont sized(file, size, style);
            ASSERT_TRUE(sized.font);
            EXPECT_EQ(cache.ascent(face, size), TTF_FontAscent(sized.font)) << file << " at " << size;
            if (!c.cjk) {
                EXPECT_EQ(cache.lineSkip(size), TTF_FontLineSkip(sized.font)) << size;
            }
            EXPECT_EQ(cache.sizeSetFor(face), c.drawn) << "asked " << size;
        }
        EXPECT_EQ(cache.glyphSizeChanges(), changes);
    }
}

TEST(TextMetrics, ChineseFallsBackToTheCjkFace) {
    // Ideographs come from the CJK font, about one em wide; Latin from DejaVu.
    float han = metrics().advance(U'\u732B', 24);
    EXPECT_NEAR(han, 24, 3);
    TextStyle style;
    style.size = 24;
    TextBlock block = metrics().layout({{"Cat \xE7\x8C\xAB\xE5\x92\xAA", Color::white()}}, style, 0);
    ASSERT_EQ(block.lines.size(), 1u);
    ASSERT_EQ(block.lines[0].pieces.size(), 2u);
    EXPECT_EQ(block.lines[0].pieces[0].text, "Cat ");
    EXPECT_EQ(block.lines[0].pieces[1].text, "\xE7\x8C\xAB\xE5\x92\xAA");
    EXPECT_NE(block.lines[0].pieces[0].face, block.lines[0].pieces[1].face);
    EXPECT_NEAR(block.lines[0].pieces[1].x, block.lines[0].pieces[0].width, 1e-3);
}

TEST(TextMetrics, MeasureSumsAdvancesAndCountsLines) {
    float expected = 0;
    for (char32_t c : std::u32string(U"Gold 12")) expected += metrics().advance(c, 18);
    Vec2 one = metrics().measure("Gold 12", 18);
    EXPECT_NEAR(one.x, expected, 1e-3);
    EXPECT_NEAR(one.y, metrics().lineHeight(18), 1e-3);
    Vec2 two = metrics().measure("Gold 12\nGo", 18);
    EXPECT_NEAR(two.x, expected, 1e-3);
    EXPECT_NEAR(two.y, 2 * metrics().lineHeight(18), 1e-3);
    EXPECT_EQ(metrics().measure("", 18).x, 0);
}

TEST(TextMetrics, WrapsAtSpacesThenInsideLongWords) {
    TextStyle style;
    style.size = 20;
    float width = metrics().measure("merge two", 20).x + 1;
    TextBlock block = metrics().layout({{"merge two cats now", Color::white()}}, style, width);
    EXPECT_EQ(lineTexts(block), (std::vector<std::string>{"merge two", "cats now"}));
    for (const TextBlockLine& line : block.lines) EXPECT_LE(line.width, width);
    EXPECT_NEAR(block.lines[1].top, block.lines[0].height, 1e-3);

    TextBlock longWord = metrics().layout({{"abcdefghijklmnop", Color::white()}}, style, 50);
    EXPECT_GT(longWord.lines.size(), 2u);
    for (const TextBlockLine& line : longWord.lines) EXPECT_LE(line.width, 50.01f);

    style.wrap = false;
    EXPECT_EQ(metrics().layout({{"merge two cats now", Color::white()}}, style, width).lines.size(), 1u);
}

TEST(TextMetrics, ChineseWrapsBetweenCharactersButNotBeforeClosingMarks) {
    TextStyle style;
    style.size = 20;
    float han = metrics().advance(U'\u732B', 20);
    // Room for three ideographs; the fourth character is a comma that stays on line one.
    std::string text = "\xE7\x8C\xAB\xE7\x8C\xAB\xE7\x8C\xAB\xEF\xBC\x8C\xE5\x92\xAA";
    TextBlock block = metrics().layout({{text, Color::white()}}, style, han * 3 + 1);
    auto lines = lineTexts(block);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].substr(0, 3), "\xE7\x8C\xAB"); // a line never starts with the comma
    EXPECT_EQ(lines[0].find("\xEF\xBC\x8C"), std::string::npos);
}

TEST(TextMetrics, RichTextRunsKeepTheirColoursAndSizes) {
    TextStyle style;
    style.size = 20;
    Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    TextBlock block = metrics().layout({{"Level ", red}, {"12", blue, true, false, 30}}, style, 0);
    ASSERT_EQ(block.lines.size(), 1u);
    ASSERT_EQ(block.lines[0].pieces.size(), 2u);
    EXPECT_EQ(block.lines[0].pieces[0].color, red);
    EXPECT_EQ(block.lines[0].pieces[1].color, blue);
    EXPECT_EQ(block.lines[0].pieces[1].size, 30);
    // The line is as tall as its biggest run.
    EXPECT_NEAR(block.lines[0].height, metrics().lineHeight(30), 1e-3);
}

TEST(TextMetrics, MissingFontFilesFallBackAndSay) {
    LogCapture log;
    FontSettings s;
    s.latin = "/nonexistent/latin.ttf";
    s.latinBold = "/nonexistent/bold.ttf";
    TextMetrics m(s);
    EXPECT_TRUE(m.ready()); // the CJK font has Latin letters too
    EXPECT_GT(m.advance(U'A', 20), 5);
    EXPECT_TRUE(log.contains("/nonexistent/latin.ttf"));

    FontSettings none;
    none.latin = none.latinBold = none.cjk = "/nonexistent/x.ttf";
    TextMetrics empty(none);
    EXPECT_FALSE(empty.ready());
    EXPECT_FLOAT_EQ(empty.advance(U'A', 20), 10); // 0.5 em
}

} // namespace
} // namespace engine

namespace engine {
namespace {

TEST(FontSettings, EnvironmentReplacesTheDefaults) {
    ::setenv("CATRACKS_FONT_CJK", "/fonts/other.ttc", 1);
    FontSettings s = FontSettings::fromEnvironment();
    ::unsetenv("CATRACKS_FONT_CJK");
    EXPECT_EQ(s.cjk, "/fonts/other.ttc");
    EXPECT_EQ(s.latin, FontSettings{}.latin);
    EXPECT_EQ(FontSettings::fromEnvironment().cjk, FontSettings{}.cjk);
}

} // namespace
} // namespace engine
