// Painter: text. Lines come from TextMetrics in design units; each piece is
// rendered white at the target's pixel size, cached, and tinted on drawing.
#include <SDL.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <tuple>

#include "engine/log.h"
#include "engine/sdl/font_cache.h"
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

// The first and the last pixel of a row with some alpha; false when it has
// none. Four pixels a step where the processor can: a piece of text is
// mostly see-through, and every pixel of its box is looked at.
bool inkedSpan(const std::uint32_t* px, int w, std::uint32_t alpha, int& first, int& last) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i mask = _mm_set1_epi32(static_cast<int>(alpha));
    const __m128i zero = _mm_setzero_si128();
    auto inked = [&](int at) { // a bit for each of the four pixels at at with some alpha
        const __m128i v = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(px + at)), mask);
        return ~_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(v, zero))) & 0xF;
    };
    bool found = false;
    for (; !found && x + 4 <= w; x += 4)
        if (const int bits = inked(x)) {
            first = x + __builtin_ctz(static_cast<unsigned>(bits));
            found = true;
        }
    if (found) x = first;
#else
    const bool found = false;
#endif
    if (!found) {
        while (x < w && !(px[x] & alpha)) ++x;
        if (x >= w) return false;
        first = x;
    }
    int end = w; // pixels from end on have none
#if defined(__SSE2__)
    for (; end - 4 >= x; end -= 4)
        if (const int bits = inked(end - 4)) {
            last = end - 4 + 31 - __builtin_clz(static_cast<unsigned>(bits));
            return true;
        }
#endif
    while (!(px[end - 1] & alpha)) --end;
    last = end - 1;
    return true;
}

// The smallest box holding every pixel that is not fully see-through; empty
// when there is none. Drawing a see-through pixel leaves the screen as it
// was, but costs a blend all the same: most of a piece's box is such pixels.
SDL_Rect inkBounds(const FontCache::TextImage& image) {
    int left = image.width, right = -1, top = image.height, bottom = -1;
    for (int y = 0; y < image.height; ++y) {
        int first = 0, last = 0;
        if (!inkedSpan(image.pixels + static_cast<std::ptrdiff_t>(y) * image.width, image.width, 0xFF000000u, first, last))
            continue;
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

void appendKey(std::string& key, const std::string& part) {
    key += part;
    key.push_back('\x1f');
}

} // namespace

const TextBlock& Painter::cachedLayout(const std::vector<TextSpan>& spans, const TextStyle& style, float maxWidth) {
    std::string key;
    appendKey(key, std::to_string(style.size) + (style.bold ? "b" : "") + (style.italic ? "i" : "") +
                       (style.wrap ? "w" : "") + std::to_string(style.lineSpacing) + ":" + std::to_string(maxWidth));
    appendKey(key, style.font);
    for (const TextSpan& s : spans) {
        SDL_Color c = sdl::toSdlColor(s.color);
        appendKey(key, std::to_string(s.size) + (s.bold ? "b" : "") + (s.italic ? "i" : "") + "#" +
                           std::to_string((std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) | c.a));
        appendKey(key, s.text);
    }
    auto it = m_layouts.find(key);
    if (it == m_layouts.end()) it = m_layouts.emplace(std::move(key), Layout{m_text->layout(spans, style, maxWidth), 0}).first;
    it->second.lastUsed = m_age;
    return it->second.block;
}

std::string Painter::textKey(int face, int pixelSize, const std::string& text, bool whole) {
    return std::to_string(face) + ":" + std::to_string(pixelSize) + (whole ? "w:" : ":") + text;
}

Painter::Texture* Painter::keptText(const std::string& key) {
    auto it = m_textTextures.find(key);
    if (it == m_textTextures.end()) return nullptr;
    it->second.lastUsed = m_age;
    return &it->second;
}

const Painter::Texture* Painter::renderText(std::string key, int face, int pixelSize, const std::string& text, bool whole) {
    if (m_textTextures.size() >= kMaxTextTextures || m_textBytes >= kMaxTextBytes) evictStale();
    Texture t;
    const FontCache::TextImage image = m_text->cache().render(face, pixelSize, text);
    if (image.pixels) {
        const SDL_Rect ink = whole ? SDL_Rect{0, 0, image.width, image.height} : inkBounds(image);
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
            if (t.texture) m_textBytes += textureBytes(t);
        }
    }
    if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    t.lastUsed = m_age;
    const Texture& made = m_textTextures.emplace(std::move(key), t).first->second;
    return made.texture ? &made : nullptr;
}

int Painter::textPixelSize(const TextPiece& piece) const {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(piece.size) * m_box.scale)));
}

void Painter::evictStale() {
    bool full = m_textTextures.size() >= kMaxTextTextures || m_textBytes >= kMaxTextBytes;
    std::erase_if(m_textTextures, [&](auto& kv) {
        bool stale = full ? kv.second.lastUsed < m_age : kv.second.lastUsed + kStaleFrames < m_age;
        if (stale && kv.second.texture) {
            SDL_DestroyTexture(kv.second.texture);
            m_textBytes -= textureBytes(kv.second);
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
            std::string key = textKey(piece.face, pixelSize, piece.text, whole);
            const Texture* kept = keptText(key);
            if (!kept)
                m_pendingPieces.push_back({std::move(key), &piece, pixelSize, whole, m_addedPieces.size()});
            m_addedPieces.push_back(kept && kept->texture ? kept : nullptr);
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
        const Texture* t = keptText(p.key); // the same piece pending twice
        if (!t) t = renderText(std::move(p.key), p.piece->face, p.pixelSize, p.piece->text, p.whole);
        else if (!t->texture) t = nullptr;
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
            const Texture* t = m_addedPieces[slot++];
            if (!t || !prepare(*t, piece.color)) continue;
            const int pixelSize = textPixelSize(piece);
            int x = static_cast<int>(std::lround(m_box.offsetX + (left + piece.x) * m_box.scale)) + t->left;
            int y = static_cast<int>(std::lround(baselinePx - fonts.ascent(piece.face, pixelSize))) + t->top;
            SDL_Rect dst{x, y, t->width, t->height};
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
