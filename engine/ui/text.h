#pragma once
// A text label: content with optional rich-text tags, font size, colour and
// alignment, and the preferred size layout uses. Sizes come from a
// TextMeasurer: a fixed built-in metric headless, the font back end on screen.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// Glyph metrics. Implementations must give the same answer for the same input
// every time so that layouts are reproducible.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Horizontal advance of one code point.
    virtual float advance(char32_t codePoint, int fontSize, FontStyle style) const = 0;
    // Distance between two baselines at line spacing 1.
    virtual float lineHeight(int fontSize) const = 0;
};

// The built-in metric: Latin letters, digits and punctuation are 0.5 em wide
// (bold 0.55 em), a space 0.3 em, CJK and other wide characters 1 em; a line is
// 1.2 em high.
class FixedTextMeasurer : public TextMeasurer {
public:
    float advance(char32_t codePoint, int fontSize, FontStyle style) const override;
    float lineHeight(int fontSize) const override;
};

// One stretch of text with the same look, after the rich-text tags are read.
struct TextRun {
    std::string text;
    Color color;
    FontStyle style = FontStyle::Normal;
    int fontSize = 14;
};

// One line as laid out: its runs and width.
struct TextLine {
    std::vector<TextRun> runs;
    float width = 0;
    float height = 0; // baseline distance to the next line
};

class Text : public Graphic, public LayoutSource {
public:
    const std::string& text() const { return m_text; }
    void setText(std::string text);

    int fontSize() const { return m_fontSize; }
    void setFontSize(int size);
    FontStyle fontStyle() const { return m_fontStyle; }
    void setFontStyle(FontStyle style);
    // A font resource path; empty means the default font.
    const std::string& font() const { return m_font; }
    void setFont(std::string path);
    TextAnchor alignment() const { return m_alignment; }
    void setAlignment(TextAnchor a);
    bool supportRichText() const { return m_richText; }
    void setSupportRichText(bool on);
    float lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(float spacing);
    HorizontalWrapMode horizontalOverflow() const { return m_horizontalOverflow; }
    void setHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return m_verticalOverflow; }
    void setVerticalOverflow(VerticalWrapMode m);

    // Width of the widest line, unwrapped, tags not counted.
    float preferredWidth() const override;
    // Height of all lines, wrapped at the rectangle's width when the horizontal
    // overflow is Wrap.
    float preferredHeight() const override;
    float minWidth() const override { return 0; }
    float minHeight() const override { return 0; }
    // The text as shown: tags removed (when rich text is on).
    std::string plainText() const;
    // The text cut into runs of one colour, style and size.
    std::vector<TextRun> runs() const;
    // Lines as drawn in the current rectangle: wrapped at its width when
    // horizontal overflow is Wrap. Breaks fall after spaces and path separators
    // and around wide (CJK) characters; a word wider than the line is cut.
    std::vector<TextLine> layoutLines() const;
    std::vector<std::string> lines() const;

    // The metric every Text measures with; null restores the built-in one.
    static void setMeasurer(std::shared_ptr<TextMeasurer> measurer);
    static const TextMeasurer& measurer();

    void configure(const TemplateNode& node) override;

protected:
    void populateMesh(UiMesh& mesh) const override;

private:
    std::vector<TextLine> layout(float wrapWidth) const;
    void changed();

    std::string m_text;
    std::string m_font;
    int m_fontSize = 14;
    FontStyle m_fontStyle = FontStyle::Normal;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_richText = true;
    float m_lineSpacing = 1;
    HorizontalWrapMode m_horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_verticalOverflow = VerticalWrapMode::Truncate;
};

} // namespace engine
