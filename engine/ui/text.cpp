/*
 * Breaks a label's content into lines of styled runs and derives its preferred size from them.
 * parseRichText yields styled characters, layout measures each with the shared measurer and wraps
 * them, and toLine joins neighbours of equal look into runs. Lines are computed afresh on each
 * query and not cached, so setters only need to call changed, which marks the mesh dirty and bumps
 * the layout epoch. Alignment and vertical overflow are stored here but play no part in the line
 * breaking.
 */
#include "engine/ui/text.h"

#include <algorithm>

#include "engine/gameobject.h"
#include "engine/template.h"
#include "engine/ui/line_breaks.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/ui_template.h"

namespace engine {

namespace {

bool isWide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115f) || (cp >= 0x2e80 && cp <= 0xa4cf) || (cp >= 0xac00 && cp <= 0xd7a3) ||
           (cp >= 0xf900 && cp <= 0xfaff) || (cp >= 0xfe30 && cp <= 0xfe4f) || (cp >= 0xff00 && cp <= 0xff60) ||
           (cp >= 0xffe0 && cp <= 0xffe6) || cp >= 0x20000;
}

// A newline is not included, since layout ends the paragraph before it asks. The wide space 0x3000
// is also covered by isWide, so the fixed metric gives it a full em.
bool isSpace(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == 0x3000; }

// One slot serves every Text. Being a function-local static, it is built on first use, with the
// fixed metric in place.
std::shared_ptr<TextMeasurer>& measurerSlot() {
    static std::shared_ptr<TextMeasurer> m = std::make_shared<FixedTextMeasurer>();
    return m;
}

FontStyle styleOf(const StyledChar& c) {
    if (c.bold && c.italic) return FontStyle::BoldAndItalic;
    if (c.bold) return FontStyle::Bold;
    if (c.italic) return FontStyle::Italic;
    return FontStyle::Normal;
}

struct Glyph {
    StyledChar ch;
    float advance;
};

TextLine toLine(const std::vector<Glyph>& glyphs, int fontSize, float spacing, bool first) {
    TextLine line;
    // Starts at the label's own size, so smaller tagged text does not shrink the line and an empty
    // line still has a height.
    int biggest = fontSize;
    for (const Glyph& g : glyphs) {
        line.width += g.advance;
        biggest = std::max(biggest, g.ch.size);
        TextRun* last = line.runs.empty() ? nullptr : &line.runs.back();
        if (!last || !(last->color == g.ch.color) || last->style != styleOf(g.ch) || last->fontSize != g.ch.size) {
            line.runs.push_back(TextRun{{}, g.ch.color, styleOf(g.ch), g.ch.size});
            // push_back may move the runs in memory, so the pointer is taken again before text is
            // appended.
            last = &line.runs.back();
        }
        appendUtf8(last->text, g.ch.codePoint);
    }
    // Spacing scales each line but the first. With size 20, the fixed metric and spacing 1.5, two
    // lines are 24 and 36 high, 60 in all.
    line.height = Text::measurer().lineHeight(biggest) * (first ? 1.0f : spacing);
    return line;
}

} // namespace

float FixedTextMeasurer::advance(char32_t cp, int fontSize, FontStyle style) const {
    auto em = static_cast<float>(fontSize);
    bool bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
    // The order of tests matters: spaces, tabs and wide characters return before bold is
    // considered, so only the rest widen. At size 20 a plain Latin letter takes 10 and a bold one
    // 11.
    if (cp == U' ') return 0.3f * em;
    if (cp == U'\t') return 1.2f * em;
    if (isWide(cp)) return em;
    if (cp < 0x80) return (bold ? 0.55f : 0.5f) * em;
    return (bold ? 0.65f : 0.6f) * em;
}

float FixedTextMeasurer::lineHeight(int fontSize) const { return 1.2f * static_cast<float>(fontSize); }

void Text::setMeasurer(std::shared_ptr<TextMeasurer> m) {
    measurerSlot() = m ? std::move(m) : std::make_shared<FixedTextMeasurer>();
    // The metric is shared, so every label's preferred size may differ from now on.
    LayoutEpoch::bump();
}

const TextMeasurer& Text::measurer() { return *measurerSlot(); }

void Text::changed() {
    setVerticesDirty();
    LayoutEpoch::bump(); // its preferred size may have moved
}

void Text::setText(std::string text) {
    // Setting the same text again costs no new layout.
    if (text == m_text) return;
    m_text = std::move(text);
    changed();
}

void Text::setFontSize(int size) {
    m_fontSize = std::max(size, 1);
    changed();
}

void Text::setFontStyle(FontStyle style) {
    m_fontStyle = style;
    changed();
}

void Text::setFont(std::string path) {
    m_font = std::move(path);
    changed();
}

void Text::setAlignment(TextAnchor a) {
    m_alignment = a;
    changed();
}

void Text::setSupportRichText(bool on) {
    m_richText = on;
    changed();
}

void Text::setLineSpacing(float spacing) {
    m_lineSpacing = spacing;
    changed();
}

void Text::setHorizontalOverflow(HorizontalWrapMode m) {
    m_horizontalOverflow = m;
    changed();
}

void Text::setVerticalOverflow(VerticalWrapMode m) {
    m_verticalOverflow = m;
    changed();
}

// Fills lines greedily, one character at a time, remembering the latest places where a break is
// allowed. A wrapWidth of 0 means no wrapping: only newlines then end a line, and trailing spaces
// are kept. Empty content gives no lines at all, while a newline at the end gives a last empty
// one.
std::vector<TextLine> Text::layout(float wrapWidth) const {
    bool bold = m_fontStyle == FontStyle::Bold || m_fontStyle == FontStyle::BoldAndItalic;
    bool italic = m_fontStyle == FontStyle::Italic || m_fontStyle == FontStyle::BoldAndItalic;
    auto chars = parseRichText(m_text, m_richText, color(), m_fontSize, bold, italic);
    const TextMeasurer& m = measurer();
    std::vector<TextLine> out;
    if (chars.empty()) return out;

    std::vector<Glyph> line;
    float width = 0;
    std::size_t breakAt = 0; // where a new line may begin; 0: nowhere yet
    std::size_t lastBreak = 0; // the one before it: a mark that never starts a line takes its neighbour down
    auto mayBreakAt = [&](std::size_t at) {
        // Two wide neighbours report the gap between them twice, once after the first and once
        // before the second. Ignoring the repeat keeps lastBreak at a truly earlier place.
        if (at != breakAt) lastBreak = breakAt, breakAt = at;
    };
    auto trim = [&](std::vector<Glyph>& glyphs) {
        if (wrapWidth > 0)
            while (!glyphs.empty() && isSpace(glyphs.back().ch.codePoint)) glyphs.pop_back();
    };
    // A paragraph's last wrapped line is held back until the paragraph ends:
    // its last character may still go down to the line after it.
    std::vector<Glyph> held;
    bool holding = false;
    auto flush = [&] {
        if (holding) out.push_back(toLine(held, m_fontSize, m_lineSpacing, out.empty()));
        held.clear();
        holding = false;
    };
    auto emit = [&](std::vector<Glyph> glyphs) { // a line the wrap ended
        // The line held so far goes out first, which keeps the lines in order and leaves only the
        // newest one open to change.
        flush();
        trim(glyphs);
        held = std::move(glyphs);
        holding = true;
    };
    auto endParagraph = [&](std::vector<Glyph> glyphs) {
        trim(glyphs);
        // One CJK character alone on the last line reads as a word cut off:
        // the line before gives it one more, as long as the two fit the box.
        auto wideAt = [](const std::vector<Glyph>& g, std::size_t i) {
            return isWide(g[i].ch.codePoint) && !closesPhrase(g[i].ch.codePoint);
        };
        // With a box 30 wide and four wide characters of 10, the wrap leaves three and one; moving
        // the third down gives two and two. The test for a space before the moved character keeps
        // the held line from ending in one after it was trimmed.
        if (holding && glyphs.size() == 1 && wideAt(glyphs, 0) && held.size() >= 2 && wideAt(held, held.size() - 1) &&
            !isSpace(held[held.size() - 2].ch.codePoint) && held.back().advance + glyphs[0].advance <= wrapWidth) {
            glyphs.insert(glyphs.begin(), held.back());
            held.pop_back();
        }
        // Must come before toLine below: out.empty() decides whether that line counts as the first
        // and so escapes the spacing.
        flush();
        out.push_back(toLine(glyphs, m_fontSize, m_lineSpacing, out.empty()));
    };
    auto sum = [](const std::vector<Glyph>& g) {
        float w = 0;
        for (auto& x : g) w += x.advance;
        return w;
    };

    for (const StyledChar& c : chars) {
        if (c.codePoint == U'\n') {
            endParagraph(std::move(line));
            line.clear();
            width = 0;
            breakAt = lastBreak = 0;
            continue;
        }
        Glyph g{c, m.advance(c.codePoint, c.size, styleOf(c))};
        bool space = isSpace(c.codePoint);
        // A full stop or a closing bracket never begins a line: the character before it goes down with it.
        const bool closing = closesPhrase(c.codePoint);
        // In a box 30 wide, three wide characters of 10 are followed by a full stop. The break at
        // 3 would put the stop first on the next line, so the break at 2 is used and the third
        // character goes down with it.
        if (closing && breakAt == line.size()) breakAt = lastBreak;
        // A space never starts a wrap; it may hang past the edge and is trimmed when the line
        // ends. The test for an empty line lets a glyph wider than the box have a line to itself.
        if (wrapWidth > 0 && !line.empty() && !space && width + g.advance > wrapWidth) {
            if (breakAt > 0 && breakAt < line.size()) {
                std::vector<Glyph> rest(line.begin() + static_cast<std::ptrdiff_t>(breakAt), line.end());
                line.resize(breakAt);
                emit(std::move(line));
                line = std::move(rest);
            } else {
                // Either the break lies at the very end, so nothing is carried over, or there is
                // none and the word is cut here.
                emit(std::move(line));
                line.clear();
            }
            width = sum(line);
            // Break positions are indexes into the line just ended and mean nothing in the new
            // one.
            breakAt = lastBreak = 0;
            if (!line.empty() && width + g.advance > wrapWidth) { // the carried word alone is too long
                emit(std::move(line));
                line.clear();
                width = 0;
            }
        }
        if (isWide(c.codePoint) && !line.empty() && !closing) mayBreakAt(line.size());
        line.push_back(g);
        width += g.advance;
        // A path may break after its separators rather than inside a folder's name.
        if (space || isWide(c.codePoint) || c.codePoint == U'/' || c.codePoint == U'\\') mayBreakAt(line.size());
    }
    // The last paragraph has no newline to end it, and this also releases a line still held.
    endParagraph(std::move(line));
    return out;
}

std::vector<TextLine> Text::layoutLines() const {
    float wrap = 0;
    if (m_horizontalOverflow == HorizontalWrapMode::Wrap) wrap = std::max(rectTransform().size().x, 0.0f);
    // Zero would tell layout not to wrap at all, so a tiny positive width is passed instead.
    if (wrap <= 0 && m_horizontalOverflow == HorizontalWrapMode::Wrap) wrap = 1e-3f; // a zero-width box: a glyph a line
    return layout(wrap);
}

std::vector<std::string> Text::lines() const {
    std::vector<std::string> out;
    for (const TextLine& l : layoutLines()) {
        std::string s;
        for (const TextRun& r : l.runs) s += r.text;
        out.push_back(std::move(s));
    }
    return out;
}

float Text::preferredWidth() const {
    float w = 0;
    // Measured without wrapping, so the result does not depend on the current rectangle.
    for (const TextLine& l : layout(0)) w = std::max(w, l.width);
    return w;
}

float Text::preferredHeight() const {
    float h = 0;
    // Depends on the rectangle's current width when wrapping, so the width must be settled before
    // this is asked.
    for (const TextLine& l : layoutLines()) h += l.height;
    return h;
}

std::string Text::plainText() const {
    std::string out;
    // Style does not affect which characters remain, so bold and italic are simply passed as
    // false.
    for (const StyledChar& c : parseRichText(m_text, m_richText, color(), m_fontSize, false, false))
        appendUtf8(out, c.codePoint);
    return out;
}

std::vector<TextRun> Text::runs() const {
    std::vector<TextRun> out;
    for (const TextLine& l : layout(0)) {
        // layout drops the newlines, so they are put back on the run before; "a", newline, "b" in
        // one style comes out as a single run.
        if (!out.empty()) out.back().text += '\n';
        for (const TextRun& r : l.runs) {
            if (!out.empty() && out.back().color == r.color && out.back().style == r.style &&
                out.back().fontSize == r.fontSize)
                out.back().text += r.text;
            else
                out.push_back(r);
        }
    }
    return out;
}

void Text::populateMesh(UiMesh&) const {
    // Glyphs are drawn by the font back end from layoutLines(); no quads here.
}

void Text::configure(const TemplateNode& node) {
    Graphic::configure(node);
    // A text attribute wins over the node's own text, even when it is empty. The fields are
    // written directly, so that one changed() at the end covers them all.
    if (node.has("text")) m_text = node.str("text");
    else if (!node.text().empty()) m_text = node.text();
    m_fontSize = std::max(node.integer("fontSize", m_fontSize), 1);
    m_font = node.str("font", m_font);
    m_richText = node.flag("richText", m_richText);
    m_lineSpacing = node.number("lineSpacing", m_lineSpacing);
    readEnum(node, "fontStyle", {"normal", "bold", "italic", "boldAndItalic"}, m_fontStyle);
    readEnum(node, "alignment", kTextAnchorNames, m_alignment);
    readEnum(node, "horizontalOverflow", {"wrap", "overflow"}, m_horizontalOverflow);
    readEnum(node, "verticalOverflow", {"truncate", "overflow"}, m_verticalOverflow);
    changed();
}

} // namespace engine
