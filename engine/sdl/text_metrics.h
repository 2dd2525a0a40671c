#pragma once
// Fonts, text measurement and line layout with SDL2_ttf. One TextMetrics
// serves the whole process: widgets measure through it (it answers the same
// questions as their text measurer: an advance per code point and a line
// height) and a Painter draws the lines it lays out. Design units throughout:
// a font size is its pixel size when the design space is drawn 1:1.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {

// Font files: Latin (regular and bold) and the CJK fallback used for every
// code point the Latin face lacks. The defaults are Debian's DejaVu Sans and
// WenQuanYi Micro Hei; the environment variables CATRACKS_FONT,
// CATRACKS_FONT_BOLD and CATRACKS_FONT_CJK replace them.
struct FontSettings {
    std::string latin = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string latinBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    std::string cjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    static FontSettings fromEnvironment();
};

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

// A stretch of text in one look: rich text arrives as several spans.
struct TextSpan {
    std::string text; // UTF-8
    Color color = Color::white();
    bool bold = false;
    bool italic = false;
    int size = 0; // 0: the style's size
};

struct TextStyle {
    int size = 14;
    bool bold = false;   // for spans that do not ask themselves
    bool italic = false;
    TextAlignH alignH = TextAlignH::Left;
    TextAlignV alignV = TextAlignV::Top;
    bool wrap = true;      // break lines at the box width
    bool truncate = false; // drop lines below the box (the first line always shows)
    float lineSpacing = 1;
    std::string font;      // a font file replacing the Latin default; "" for the default
};

// One drawable piece of a line: same span, same face.
struct TextPiece {
    std::string text;
    Color color;
    int size = 0;
    int face = -1; // the font face, an index of the metrics' face table
    float x = 0;   // from the line's left edge
    float width = 0;
};

struct TextBlockLine {
    std::vector<TextPiece> pieces;
    float width = 0;    // without trailing spaces
    float top = 0;      // from the block's top, downwards
    float baseline = 0; // from the block's top, downwards
    float height = 0;
};

struct TextBlock {
    std::vector<TextBlockLine> lines;
    float width = 0;  // the widest line
    float height = 0; // all lines
};

class FontCache;

class TextMetrics {
public:
    explicit TextMetrics(FontSettings settings = FontSettings::fromEnvironment());
    ~TextMetrics();
    TextMetrics(const TextMetrics&) = delete;
    TextMetrics& operator=(const TextMetrics&) = delete;

    // False when no font could be opened; measurements then use a fixed
    // 0.5 em per character and text draws nothing (logged once).
    bool ready() const;
    const FontSettings& settings() const;

    // Horizontal advance of one code point in the face that would draw it.
    float advance(char32_t codePoint, int size, bool bold = false, bool italic = false) const;
    // Distance between two baselines at line spacing 1.
    float lineHeight(int size) const;
    // Width of the widest line and height of all lines, without wrapping.
    Vec2 measure(std::string_view text, int size, bool bold = false) const;
    // Lines as drawn: wrapped at maxWidth when the style wraps (maxWidth <= 0: never).
    TextBlock layout(const std::vector<TextSpan>& spans, const TextStyle& style, float maxWidth) const;

    // For the painter inside engine/sdl.
    FontCache& cache() const { return *m_cache; }

private:
    std::unique_ptr<FontCache> m_cache;
};

} // namespace engine
