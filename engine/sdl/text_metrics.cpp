/*
 * Measures text and lays it out in lines, with faces, advances and line heights from one font
 * cache. Layout runs in three steps: the spans are flattened into one glyph list, that list is cut
 * into index ranges for lines, and each range becomes pieces of one span, face and size. Measuring
 * is a layout without wrapping, so the two agree on sizes.
 */
#include "engine/sdl/text_metrics.h"

#include <algorithm>

#include "engine/sdl/font_cache.h"
#include "engine/sdl/utf8.h"
#include "engine/ui/line_breaks.h"

namespace engine {
namespace {

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

// Ideographs, kana, Hangul and full-width forms: a line may break between any two.
bool isWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// One code point ready for wrapping; span is its index in the caller's spans, from which its piece
// takes the colour.
struct Glyph {
    char32_t cp;
    int span;
    int face;
    int size;
    float advance;
};

// The order of the tests matters: a space before allows a break whatever follows, while a mark
// that closes a phrase stays with the glyph before it even between wide characters. In "a/b" the
// break falls before b.
bool canBreakBefore(const std::vector<Glyph>& g, std::size_t k) {
    if (k == 0) return false;
    char32_t cur = g[k].cp, prev = g[k - 1].cp;
    if (isSpace(prev)) return !isSpace(cur);
    if (closesPhrase(cur)) return false;
    if (prev == U'/' || prev == U'\\') return !isSpace(cur); // after a path's separator
    return isWide(cur) || isWide(prev);
}

} // namespace

TextMetrics::TextMetrics(FontSettings settings) : m_cache(std::make_unique<FontCache>(std::move(settings))) {}
TextMetrics::~TextMetrics() = default;

bool TextMetrics::ready() const { return m_cache->ready(); }
const FontSettings& TextMetrics::settings() const { return m_cache->settings(); }

float TextMetrics::advance(char32_t cp, int size, bool bold, bool italic) const {
    if (cp == U'\n') return 0;
    int primary = m_cache->primaryFace({}, bold, italic);
    int face = m_cache->faceFor(cp, primary, m_cache->fallbackFace(bold, italic));
    // A tab is as wide as a space, as in layout; the ideographic space keeps its own width.
    return m_cache->advance(face, size, isSpace(cp) && cp != U'\u3000' ? U' ' : cp);
}

float TextMetrics::lineHeight(int size) const { return m_cache->lineSkip(size); }

Vec2 TextMetrics::measure(std::string_view text, int size, bool bold) const {
    TextStyle style;
    style.size = size;
    style.bold = bold;
    style.wrap = false;
    // The span's size 0 means the style's size. Line breaks still count, so the width is the
    // widest line's, without its trailing spaces.
    TextBlock block = layout({TextSpan{std::string(text), Color::white(), bold, false, 0}}, style, 0);
    return {block.width, block.height};
}

TextBlock TextMetrics::layout(const std::vector<TextSpan>& spans, const TextStyle& style, float maxWidth) const {
    FontCache& cache = *m_cache;
    std::vector<Glyph> glyphs;
    for (std::size_t s = 0; s < spans.size(); ++s) {
        const TextSpan& span = spans[s];
        bool bold = span.bold || style.bold;
        bool italic = span.italic || style.italic;
        // A span without a size takes the style's, and nothing goes below 1: span 0 with style 24
        // gives 24, and both 0 give 1.
        int size = std::max(1, span.size > 0 ? span.size : style.size);
        int primary = cache.primaryFace(style.font, bold, italic);
        int fallback = cache.fallbackFace(bold, italic);
        for (char32_t cp : utf8::decode(span.text)) {
            if (cp == U'\r') continue;
            if (cp == U'\t') cp = U' ';
            int face = cp == U'\n' ? primary : cache.faceFor(cp, primary, fallback);
            float adv = cp == U'\n' ? 0 : cache.advance(face, size, cp);
            glyphs.push_back({cp, static_cast<int>(s), face, size, adv});
        }
    }

    // Greedy wrapping: break at the last opportunity before the overflow, or
    // inside a word that is wider than the whole line.
    bool wrap = style.wrap && maxWidth > 0;
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    std::size_t lineStart = 0;
    float width = 0;
    auto skipSpaces = [&](std::size_t k) {
        while (k < glyphs.size() && isSpace(glyphs[k].cp)) ++k;
        return k;
    };
    for (std::size_t k = 0; k < glyphs.size(); ++k) {
        if (glyphs[k].cp == U'\n') {
            ranges.emplace_back(lineStart, k);
            lineStart = k + 1;
            width = 0;
            continue;
        }
        // Spaces never start a new line, they hang past the edge. The k > lineStart test leaves at
        // least one glyph on each wrapped line, however narrow maxWidth is, and the 0.01 absorbs
        // rounding in the summed advances.
        if (wrap && k > lineStart && !isSpace(glyphs[k].cp) && width + glyphs[k].advance > maxWidth + 0.01f) {
            std::size_t cut = k;
            for (std::size_t b = k; b > lineStart; --b) {
                if (canBreakBefore(glyphs, b)) {
                    cut = b;
                    break;
                }
            }
            ranges.emplace_back(lineStart, cut);
            lineStart = skipSpaces(cut);
            width = 0;
            // Glyphs between the break and k move to the new line, so their width is counted
            // again. With advances of 10 and maxWidth 45, "ab cd" overflows at d, is cut before c,
            // and the new line starts at width 10.
            for (std::size_t j = lineStart; j < k; ++j) width += glyphs[j].advance;
        }
        if (k >= lineStart) width += glyphs[k].advance;
    }
    // Added even when empty: empty text still gives one line, and "a" with a line break after it
    // gives two.
    ranges.emplace_back(lineStart, glyphs.size());

    TextBlock block;
    float top = 0;
    for (auto [begin, end] : ranges) {
        // Trailing spaces are left out of the pieces and the width, though their size still counts
        // for the line's height.
        std::size_t last = end;
        while (last > begin && isSpace(glyphs[last - 1].cp)) --last;
        TextBlockLine line;
        int lineSize = std::max(1, style.size);
        for (std::size_t k = begin; k < end; ++k) lineSize = std::max(lineSize, glyphs[k].size);
        float x = 0;
        for (std::size_t k = begin; k < last; ++k) {
            const Glyph& g = glyphs[k];
            // A non-empty piece list means k is past begin, so k - 1 is in this line. A new span
            // starts a new piece even in the same face and size, as its colour may differ.
            bool extend = !line.pieces.empty() && line.pieces.back().face == g.face &&
                          line.pieces.back().size == g.size && glyphs[k - 1].span == g.span;
            if (!extend) {
                const TextSpan& span = spans[static_cast<std::size_t>(g.span)];
                line.pieces.push_back({{}, span.color, g.size, g.face, x, 0});
            }
            utf8::append(line.pieces.back().text, g.cp);
            line.pieces.back().width += g.advance;
            x += g.advance;
        }
        line.width = x;
        line.top = top;
        // Spacing scales the step to the next line but not the baseline within this one; a
        // negative value counts as 0, which puts the next line at the same top.
        line.height = cache.lineSkip(lineSize) * std::max(style.lineSpacing, 0.0f);
        line.baseline = top + cache.ascent(cache.primaryFace(style.font, style.bold, style.italic), lineSize);
        top += line.height;
        block.width = std::max(block.width, line.width);
        block.lines.push_back(std::move(line));
    }
    block.height = top;
    return block;
}

} // namespace engine
