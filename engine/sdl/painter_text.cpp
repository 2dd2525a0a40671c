// Painter: text. Lines come from TextMetrics in design units; each piece is
// rendered at the target's pixel size (its coverage, or white pixels in a
// texture), cached, and tinted on drawing.
#include <SDL.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <tuple>

#include "engine/log.h"
#include "engine/sdl/font_cache.h"
#include "engine/sdl/mask_blend.h"
#include "engine/sdl/painter.h"
#include "engine/sdl/sdl_runtime.h"

namespace engine {
namespace {

constexpr std::uint64_t kStaleFrames = 180;
constexpr std::size_t kMaxTextTextures = 4096;
// Pieces of text not drawn in the current frame are dropped once the kept
// ones pass this: a number that changes every frame (a count going up)
// would otherwise keep a texture for each value it showed.
constexpr std::size_t kMaxTextBytes = 2u << 20;

std::size_t textureBytes(const auto& t) { return static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 4; }

bool blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; });
}

// The first and the last pixel of a row with some ink; false when it has
// none. Several pixels a step where the processor can: a piece of text is
// mostly see-through, and every pixel of its box is looked at. bits(at): a
// bit for each of the kStep pixels from at with ink; has(at): one pixel's.
template <int kStep, typename Bits, typename Has>
bool inkedSpan(int w, Bits&& bits, Has&& has, int& first, int& last) {
    int x = 0;
    bool found = false;
#if defined(__SSE2__)
    for (; !found && x + kStep <= w; x += kStep)
        if (const int b = bits(x)) {
            first = x + __builtin_ctz(static_cast<unsigned>(b));
            found = true;
        }
    if (found) x = first;
#endif
    if (!found) {
        while (x < w && !has(x)) ++x;
        if (x >= w) return false;
        first = x;
    }
    int end = w; // pixels from end on have none
#if defined(__SSE2__)
    for (; end - kStep >= x; end -= kStep)
        if (const int b = bits(end - kStep)) {
            last = end - kStep + 31 - __builtin_clz(static_cast<unsigned>(b));
            return true;
        }
#endif
    while (!has(end - 1)) --end;
    last = end - 1;
    return true;
}

// A row of ARGB8888 pixels, four a step.
bool inkedPixels(const std::uint32_t* px, int w, int& first, int& last) {
    auto bits = [px](int at) {
#if defined(__SSE2__)
        const __m128i v = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(px + at)),
                                        _mm_set1_epi32(static_cast<int>(0xFF000000u)));
        return ~_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(v, _mm_setzero_si128()))) & 0xF;
#else
        return at & 0;
#endif
    };
    return inkedSpan<4>(w, bits, [px](int at) { return (px[at] >> 24) != 0; }, first, last);
}

// A row of coverage bytes, sixteen a step.
bool inkedBytes(const std::uint8_t* px, int w, int& first, int& last) {
    auto bits = [px](int at) {
#if defined(__SSE2__)
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + at));
        return ~_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())) & 0xFFFF;
#else
        return at & 0;
#endif
    };
    return inkedSpan<16>(w, bits, [px](int at) { return px[at] != 0; }, first, last);
}

// The smallest box holding every pixel that is not fully see-through; empty
// when there is none. Drawing a see-through pixel leaves the screen as it
// was, but costs a blend all the same: most of a piece's box is such pixels.
// span(row, first, last) finds a row's inked pixels.
template <typename Span>
SDL_Rect inkBounds(int width, int height, Span&& span) {
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
        int first = 0, last = 0;
        if (!span(y, first, last)) continue;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    if (right < 0) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

// A texture of ARGB8888 pixels whose pixels stay readable (streaming): the
// software renderer's tinted copies of it are blended by the painter itself
// (Painter::blendOnTarget). Null when it cannot be made.
SDL_Texture* readableCopy(SDL_Renderer* r, const std::uint8_t* pixels, int pitch, int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    void* to = nullptr;
    int toPitch = 0;
    if (t && SDL_LockTexture(t, nullptr, &to, &toPitch) == 0) {
        for (int y = 0; y < h; ++y)
            std::memcpy(static_cast<std::uint8_t*>(to) + y * toPitch, pixels + y * pitch, static_cast<std::size_t>(w) * 4);
        SDL_UnlockTexture(t);
        return t;
    }
    if (t) SDL_DestroyTexture(t);
    return nullptr;
}

// A part of a layout's key and its separator, numbers written in place:
// the key is built for every line of every frame.
void appendKey(std::string& key, std::string_view part) {
    key += part;
    key.push_back('\x1f');
}

template <typename Number>
void appendNumber(std::string& key, Number n) {
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, n);
    key.append(digits, written.ptr);
}

void appendFlags(std::string& key, bool bold, bool italic) {
    if (bold) key.push_back('b');
    if (italic) key.push_back('i');
}

} // namespace

const TextBlock& Painter::cachedLayout(const std::vector<TextSpan>& spans, const TextStyle& style, float maxWidth) {
    std::string& key = m_layoutKey; // its room kept from frame to frame
    key.clear();
    appendNumber(key, style.size);
    appendFlags(key, style.bold, style.italic);
    if (style.wrap) key.push_back('w');
    appendNumber(key, style.lineSpacing);
    key.push_back(':');
    appendNumber(key, maxWidth);
    key.push_back('\x1f');
    appendKey(key, style.font);
    for (const TextSpan& s : spans) {
        const SDL_Color c = sdl::toSdlColor(s.color);
        appendNumber(key, s.size);
        appendFlags(key, s.bold, s.italic);
        key.push_back('#');
        appendNumber(key, (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) | c.a);
        key.push_back('\x1f');
        appendKey(key, s.text);
    }
    auto it = m_layouts.find(key);
    if (it == m_layouts.end()) it = m_layouts.emplace(key, Layout{m_text->layout(spans, style, maxWidth), 0}).first;
    it->second.lastUsed = m_age;
    return it->second.block;
}

void Painter::textKey(std::string& key, int face, int pixelSize, const std::string& text, bool whole) {
    key.clear();
    appendNumber(key, face);
    key.push_back(':');
    appendNumber(key, pixelSize);
    key += whole ? "w:" : ":";
    key += text;
}

Painter::Texture* Painter::keptText(const std::string& key) {
    auto it = m_textTextures.find(key);
    if (it == m_textTextures.end()) return nullptr;
    it->second.lastUsed = m_age;
    return &it->second;
}

std::size_t Painter::textBytes(const Texture& t) {
    return t.mask.capacity() + (t.texture ? textureBytes(t) : 0);
}

Painter::Texture* Painter::renderText(std::string key, int face, int pixelSize, const std::string& text, bool whole) {
    if (m_textTextures.size() >= kMaxTextTextures || m_textBytes >= kMaxTextBytes) evictStale();
    Texture t;
    FontCache& fonts = m_text->cache();
    // Upright on pixels in memory, a piece is kept as its coverage and
    // blended straight onto them; turned, or with a glyph in colour, it
    // needs a texture.
    SDL_Rect clip;
    std::vector<std::uint8_t> coverage;
    const FontCache::TextMask mask = m_softwareCopies && !whole && targetPixels(clip)
                                         ? fonts.renderMask(face, pixelSize, text, coverage)
                                         : FontCache::TextMask{0, 0, 0, 0, true};
    if (!mask.colour) {
        const SDL_Rect ink = inkBounds(mask.width, mask.height, [&](int y, int& first, int& last) {
            return inkedBytes(coverage.data() + static_cast<std::ptrdiff_t>(y) * mask.width, mask.width, first, last);
        });
        if (ink.w > 0 && ink.h > 0) {
            // Cut to the ink where it lies: each row moves towards the start.
            if (ink.w != mask.width || ink.h != mask.height) {
                for (int y = 0; y < ink.h; ++y)
                    std::memmove(coverage.data() + static_cast<std::ptrdiff_t>(y) * ink.w,
                                 coverage.data() + static_cast<std::ptrdiff_t>(ink.y + y) * mask.width + ink.x,
                                 static_cast<std::size_t>(ink.w));
                coverage.resize(static_cast<std::size_t>(ink.w) * static_cast<std::size_t>(ink.h));
            }
            t.mask = std::move(coverage);
            t.width = ink.w;
            t.height = ink.h;
            t.left = mask.left + ink.x;
            t.top = mask.top + ink.y;
        }
    } else if (const FontCache::TextImage image = fonts.render(face, pixelSize, text); image.pixels) {
        const SDL_Rect ink = whole ? SDL_Rect{0, 0, image.width, image.height}
                                   : inkBounds(image.width, image.height, [&](int y, int& first, int& last) {
                                         return inkedPixels(image.pixels + static_cast<std::ptrdiff_t>(y) * image.width,
                                                            image.width, first, last);
                                     });
        if (ink.w > 0 && ink.h > 0) {
            const int pitch = image.width * 4;
            auto* inked = const_cast<std::uint8_t*>(reinterpret_cast<const std::uint8_t*>(image.pixels)) + ink.y * pitch +
                          ink.x * 4;
            if (m_softwareCopies) t.texture = readableCopy(m_target.renderer(), inked, pitch, ink.w, ink.h);
            SDL_Surface* part =
                t.texture ? nullptr
                          : SDL_CreateRGBSurfaceWithFormatFrom(inked, ink.w, ink.h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
            if (part) {
                t.texture = SDL_CreateTextureFromSurface(m_target.renderer(), part);
                SDL_FreeSurface(part);
            }
            t.width = ink.w;
            t.height = ink.h;
            t.left = ink.x;
            t.top = ink.y;
        }
    }
    if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    m_textBytes += textBytes(t);
    t.lastUsed = m_age;
    Texture& made = m_textTextures.emplace(std::move(key), std::move(t)).first->second;
    return made.held() ? &made : nullptr;
}

// The coverage as the white ARGB8888 picture it stands for, in a texture
// whose pixels stay readable, as any other piece of text drawn in software.
SDL_Texture* Painter::maskTexture(Texture& t) {
    if (t.texture || t.mask.empty()) return t.texture;
    std::vector<std::uint32_t> white(t.mask.size());
    for (std::size_t i = 0; i < white.size(); ++i) white[i] = (std::uint32_t{t.mask[i]} << 24) | 0x00FFFFFFu;
    t.texture = readableCopy(m_target.renderer(), reinterpret_cast<const std::uint8_t*>(white.data()), t.width * 4,
                             t.width, t.height);
    if (!t.texture) return nullptr;
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    m_textBytes += textureBytes(t);
    return t.texture;
}

// blendOnTarget's copy one pixel to one, clipped as SDL clips it, for the
// picture the coverage stands for.
bool Painter::blendTextMask(const Texture& t, const SDL_Rect& dst, Color color) {
    if (!m_softwareCopies) return false;
    const SDL_Color c = sdl::toSdlColor(color);
    settleFill();
    SDL_Rect clip;
    SDL_Surface* target = targetPixels(clip);
    if (!target) return false;
    if (clip.w <= 0 || clip.h <= 0) return true;
    int x = dst.x, y = dst.y, sx = 0, sy = 0, w = t.width, h = t.height;
    if (clip.x > x) w -= clip.x - x, sx += clip.x - x, x = clip.x;
    if (clip.y > y) h -= clip.y - y, sy += clip.y - y, y = clip.y;
    w = std::min(w, clip.x + clip.w - x);
    h = std::min(h, clip.y + clip.h - y);
    if (w > 0 && h > 0)
        blendMask(t.mask.data() + static_cast<std::ptrdiff_t>(sy) * t.width + sx, t.width, pixelAt(target, x, y),
                  target->pitch, w, h, Tint{c.r, c.g, c.b, c.a});
    return true;
}

int Painter::textPixelSize(const TextPiece& piece) const {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(piece.size) * m_box.scale)));
}

void Painter::evictStale() {
    bool full = m_textTextures.size() >= kMaxTextTextures || m_textBytes >= kMaxTextBytes;
    std::erase_if(m_textTextures, [&](auto& kv) {
        bool stale = full ? kv.second.lastUsed < m_age : kv.second.lastUsed + kStaleFrames < m_age;
        if (stale) {
            m_textBytes -= textBytes(kv.second);
            if (kv.second.texture) SDL_DestroyTexture(kv.second.texture);
        }
        return stale;
    });
    std::erase_if(m_layouts, [&](auto& kv) { return kv.second.lastUsed + kStaleFrames < m_age; });
}

void Painter::drawText(std::string_view text, const Rect& box, const TextStyle& style, Color color) {
    drawText(std::vector<TextSpan>{TextSpan{std::string(text), color, false, false, 0}}, box, style);
}

void Painter::drawText(const std::vector<TextSpan>& spans, const Rect& box, const TextStyle& style, float turn,
                       Vec2 pivot) {
    // One line on its own, among any the caller has added and not drawn yet.
    const std::size_t texts = m_addedTexts.size(), pieces = m_addedPieces.size();
    const std::size_t line = addText(spans, box, style, turn);
    renderTexts();
    drawAddedText(line, box, style, turn, pivot);
    m_addedTexts.resize(texts);
    m_addedPieces.resize(pieces);
}

void Painter::beginTexts() {
    m_addedTexts.clear();
    m_addedPieces.clear();
    m_pendingPieces.clear();
}

std::size_t Painter::addText(const std::vector<TextSpan>& spans, const Rect& box, const TextStyle& style, float turn) {
    AddedText& added = m_addedTexts.emplace_back();
    added.firstPiece = m_addedPieces.size();
    if (clippedAway() || !m_target.renderer() || spans.empty()) return m_addedTexts.size() - 1;
    if (!m_text->ready()) {
        static bool reported = false;
        if (!reported) Log::error("painter: no font could be opened, text is not drawn");
        reported = true;
        return m_addedTexts.size() - 1;
    }
    const TextBlock& block = cachedLayout(spans, style, style.wrap ? box.width : 0);
    if (block.lines.empty()) return m_addedTexts.size() - 1;
    std::size_t shown = block.lines.size();
    if (style.truncate) {
        shown = 1;
        while (shown < block.lines.size() &&
               block.lines[shown].top + block.lines[shown].height <= box.height + 0.5f)
            ++shown;
    }
    added.block = &block;
    added.shown = shown;
    const bool whole = turn != 0;
    for (std::size_t i = 0; i < shown; ++i) {
        for (const TextPiece& piece : block.lines[i].pieces) {
            if (piece.text.empty() || blank(piece.text)) continue;
            const int pixelSize = textPixelSize(piece);
            textKey(m_textKey, piece.face, pixelSize, piece.text, whole);
            Texture* kept = keptText(m_textKey);
            if (!kept) m_pendingPieces.push_back({m_textKey, &piece, pixelSize, whole, m_addedPieces.size()});
            m_addedPieces.push_back(kept && kept->held() ? kept : nullptr);
        }
    }
    return m_addedTexts.size() - 1;
}

void Painter::renderTexts() {
    if (m_pendingPieces.empty()) return;
    FontCache& fonts = m_text->cache();
    // Each face's pieces at the size it is set to first, then size by size.
    auto rank = [&](const PendingPiece& p) {
        return std::tuple{p.piece->face, p.pixelSize != fonts.sizeSetFor(p.piece->face), p.pixelSize};
    };
    std::stable_sort(m_pendingPieces.begin(), m_pendingPieces.end(),
                     [&](const PendingPiece& a, const PendingPiece& b) { return rank(a) < rank(b); });
    for (PendingPiece& p : m_pendingPieces) {
        Texture* t = keptText(p.key); // the same piece pending twice
        if (!t) t = renderText(std::move(p.key), p.piece->face, p.pixelSize, p.piece->text, p.whole);
        else if (!t->held()) t = nullptr;
        m_addedPieces[p.slot] = t;
        // Asked now, at the size the face is set to, its line metrics cost no second font.
        fonts.ascent(p.piece->face, p.pixelSize);
    }
    m_pendingPieces.clear();
}

void Painter::drawAddedText(std::size_t index, const Rect& box, const TextStyle& style, float turn, Vec2 pivot) {
    if (index >= m_addedTexts.size() || clippedAway()) return;
    const AddedText& added = m_addedTexts[index];
    if (!added.block) return;
    const TextBlock& block = *added.block;
    const TextBlockLine& lastLine = block.lines[added.shown - 1];
    float height = lastLine.top + lastLine.height;
    float spare = box.height - height;
    float top = box.y + box.height -
                (style.alignV == TextAlignV::Top ? 0 : style.alignV == TextAlignV::Middle ? spare / 2 : spare);
    FontCache& fonts = m_text->cache();
    std::size_t slot = added.firstPiece;
    for (std::size_t i = 0; i < added.shown; ++i) {
        const TextBlockLine& line = block.lines[i];
        float room = box.width - line.width;
        float left = box.x + (style.alignH == TextAlignH::Left ? 0 : style.alignH == TextAlignH::Center ? room / 2 : room);
        float baselinePx = m_box.offsetY + (m_box.designHeight - (top - line.baseline)) * m_box.scale;
        for (const TextPiece& piece : line.pieces) {
            if (piece.text.empty() || blank(piece.text)) continue;
            Texture* t = m_addedPieces[slot++];
            if (!t || sdl::toSdlColor(piece.color).a == 0) continue;
            const int pixelSize = textPixelSize(piece);
            int x = static_cast<int>(std::lround(m_box.offsetX + (left + piece.x) * m_box.scale)) + t->left;
            int y = static_cast<int>(std::lround(baselinePx - fonts.ascent(piece.face, pixelSize))) + t->top;
            SDL_Rect dst{x, y, t->width, t->height};
            if (turn == 0 && !t->mask.empty() && blendTextMask(*t, dst, piece.color)) continue;
            if (!maskTexture(*t) || !prepare(*t, piece.color)) continue;
            if (turn == 0) {
                renderCopy(t->texture, nullptr, dst);
                continue;
            }
            // The pivot in the piece's own pixels; the target's rows run down, so the turn is clockwise there.
            const SDL_Point centre{
                static_cast<int>(std::lround(m_box.offsetX + pivot.x * m_box.scale)) - x,
                static_cast<int>(std::lround(m_box.offsetY + (m_box.designHeight - pivot.y) * m_box.scale)) - y};
            SDL_RenderCopyEx(drawing(), t->texture, nullptr, &dst, -turn, &centre, SDL_FLIP_NONE);
        }
    }
}

} // namespace engine
