#include "engine/sdl/painter.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/engine.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/sdl/png_codec.h"
#include "engine/sdl/sdl_runtime.h"
#include "engine/sdl/tinted_blend.h"

namespace engine {
namespace {

SDL_FRect toFRect(const Rect& r) { return {r.x, r.y, r.width, r.height}; }

SDL_Vertex vertex(Vec2 pixel, const SDL_Color& color, float u, float v) {
    return SDL_Vertex{{pixel.x, pixel.y}, color, {u, v}};
}

// A mesh's corners on whole pixels. The software renderer draws a pair of
// triangles that make a rectangle as a rectangle of whole pixels, cut short
// at fractional edges, so meshes that meet (the guide mask's bands) would
// leave undrawn seams there that the window's renderer does not.
SDL_Vertex meshVertex(Vec2 pixel, const SDL_Color& color, float u, float v) {
    return vertex({std::round(pixel.x), std::round(pixel.y)}, color, u, v);
}

// Whether triangles (a, b, c) and (d, e, f) make an axis-aligned rectangle
// whose picture runs a quarter turn from the screen (its u changes down the
// screen). The software renderer copies such a pair as a plain stretch of the
// uv box, which loses the turn.
bool turnedRectangle(const SDL_Vertex* v, const int* t) {
    int corners[4];
    int n = 0;
    for (int i = 0; i < 6; ++i) {
        bool seen = false;
        for (int k = 0; k < n; ++k) seen = seen || corners[k] == t[i];
        if (!seen) {
            if (n == 4) return false;
            corners[n++] = t[i];
        }
    }
    if (n != 4) return false;
    const SDL_FPoint& p0 = v[corners[0]].position;
    float x1 = p0.x, y1 = p0.y;
    for (int k = 1; k < 4; ++k) {
        const SDL_FPoint& p = v[corners[k]].position;
        if (p.x != p0.x) x1 = p.x;
        if (p.y != p0.y) y1 = p.y;
    }
    if (x1 == p0.x || y1 == p0.y) return false;
    const SDL_Vertex* across = nullptr; // the corner beside the first along the screen's x
    for (int k = 1; k < 4; ++k) {
        const SDL_FPoint& p = v[corners[k]].position;
        if ((p.x != p0.x && p.x != x1) || (p.y != p0.y && p.y != y1)) return false;
        if (p.x == x1 && p.y == p0.y) across = &v[corners[k]];
    }
    if (!across) return false;
    const SDL_FPoint& a = v[corners[0]].tex_coord;
    return across->tex_coord.x == a.x && across->tex_coord.y != a.y;
}

// SDL_RenderGeometry, but a quarter-turned rectangle is drawn a triangle at a
// time, which the software renderer rasterises correctly.
void renderGeometry(SDL_Renderer* r, SDL_Texture* tex, const SDL_Vertex* v, int n, const int* indices, int count) {
    const int triangles = (indices ? count : n) / 3;
    bool turned = false;
    for (int i = 0; tex && !turned && i + 1 < triangles; i += 2) {
        int t[6];
        for (int k = 0; k < 6; ++k) t[k] = indices ? indices[3 * i + k] : 3 * i + k;
        turned = turnedRectangle(v, t);
    }
    if (!turned) {
        SDL_RenderGeometry(r, tex, v, n, indices, count);
        return;
    }
    for (int i = 0; i < triangles; ++i) {
        SDL_Vertex one[3];
        for (int k = 0; k < 3; ++k) one[k] = v[indices ? indices[3 * i + k] : 3 * i + k];
        SDL_RenderGeometry(r, tex, one, 3, nullptr, 0);
    }
}

// Whether an ARGB8888 surface has no pixel below full alpha.
bool everyPixelOpaque(const SDL_Surface& s) {
    const auto* row = static_cast<const std::uint8_t*>(s.pixels);
    for (int y = 0; y < s.h; ++y, row += s.pitch) {
        const auto* px = reinterpret_cast<const std::uint32_t*>(row);
        for (int x = 0; x < s.w; ++x)
            if ((px[x] >> 24) != 0xFF) return false;
    }
    return true;
}

// A PNG as ARGB8888 pixels, the form every sprite texture is made from,
// through SDL_image (the files our own reader leaves to it); null (reason
// logged) when it cannot be read.
SDL_Surface* loadArgbThroughSdlImage(const std::string& file) {
    SDL_Surface* loaded = sdl::loadImage(file);
    if (!loaded) {
        Log::error("sprite '" + file + "' cannot be loaded: " + sdl::lastError());
        return nullptr;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) Log::error("sprite '" + file + "' cannot be converted: " + sdl::lastError());
    return argb;
}

bool softwareRenderer(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

constexpr std::uint64_t kStaleScaledFrames = 120;
constexpr std::size_t kMaxScaledSizes = 48; // per picture: the slices of every panel drawn with it
// A picture not drawn for this long (two seconds at 60 fps) is freed, and
// decoded again when a screen shows it again: a screen left is not kept.
constexpr std::uint64_t kStalePictureFrames = 120;
// Kept stretches together stay under this: a few large ones (a panel's
// middle stretched over the screen) would hold more than every picture of a
// screen; past it a copy is stretched as it is drawn.
constexpr std::size_t kMaxScaledBytes = 8u << 20;
// A large stretch whose rows (or columns) are all alike keeps a band this
// deep; a smaller one is kept whole, one copy rather than a few.
constexpr int kBand = 64;
constexpr std::size_t kBandFrom = 256u << 10;
// A stretch made for one copy only (blended by the painter) whose rows (or
// columns) are all alike is made this deep and laid along the rest.
constexpr int kScratchBand = 16;

std::size_t keptBytes(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

enum class Alike { None, Rows, Columns };

bool oneColour(const std::uint8_t* row, int width) {
    std::uint32_t first;
    std::memcpy(&first, row, 4);
    for (int x = 1; x < width; ++x)
        if (std::memcmp(row + 4 * x, &first, 4) != 0) return false;
    return true;
}

// Whether every row of a part of an ARGB8888 surface is the same, or else
// every column: stretched, such a part gives rows (columns) all alike too,
// whatever its size across them.
Alike alikeLines(const SDL_Surface& s, const SDL_Rect& part) {
    const auto* first = static_cast<const std::uint8_t*>(s.pixels) + static_cast<std::size_t>(part.y) * s.pitch +
                        static_cast<std::size_t>(part.x) * 4;
    const std::size_t rowBytes = static_cast<std::size_t>(part.w) * 4;
    bool rows = true;
    for (int y = 1; rows && y < part.h; ++y) rows = std::memcmp(first + static_cast<std::size_t>(y) * s.pitch, first, rowBytes) == 0;
    if (rows) return Alike::Rows;
    for (int y = 0; y < part.h; ++y) {
        const auto* px = reinterpret_cast<const std::uint32_t*>(first + static_cast<std::size_t>(y) * s.pitch);
        for (int x = 1; x < part.w; ++x)
            if (px[x] != px[0]) return Alike::None;
    }
    return Alike::Columns;
}

// Source pixels over target pixels as SDL blends them, plain or tinted;
// lines: each source row is one colour, its first pixel.
void blendPixels(const std::uint8_t* src, int srcPitch, std::uint8_t* to, int pitch, int width, int height, Tint tint,
                 bool lines = false) {
    if (lines && tint.plain()) blendPlainLines(src, srcPitch, to, pitch, width, height);
    else if (lines) blendTintedLines(src, srcPitch, to, pitch, width, height, tint);
    else if (tint.plain()) blendPlain(src, srcPitch, to, pitch, width, height);
    else blendTinted(src, srcPitch, to, pitch, width, height, tint);
}

} // namespace

Painter::Painter(RenderTarget& target, std::shared_ptr<TextMetrics> text)
    : m_target(target), m_targetAlive(target.lifetime()),
      m_text(text ? std::move(text) : std::make_shared<TextMetrics>()), m_gameFrame(Time::frameCount()),
      m_unloads(Resources::unloadCount()) {
    m_box = m_target.letterbox();
    m_clip = m_box.designArea();
}

Painter::~Painter() { clearCaches(); }

void Painter::clearCaches() {
    // A renderer destroys its textures itself; after it is gone only forget them.
    bool targetAlive = !m_targetAlive.expired();
    if (m_scratch && targetAlive) SDL_DestroyTexture(m_scratch);
    m_scratch = nullptr;
    m_scratchRows = 0;
    dropBandStretches(INT_MAX);
    for (auto* cache : {&m_textures, &m_textTextures}) {
        for (auto& [key, t] : *cache)
            if (targetAlive) release(t);
        cache->clear();
    }
    m_scaledBytes = 0;
    m_textBytes = 0;
    m_layouts.clear();
}

void Painter::beginFrame(Color background) {
    // The game left a screen (it unloaded its unused assets) before the last
    // drawn frame: what that frame did not draw was the screen left's, and
    // goes now rather than after the grace.
    if (m_dropUndrawn) dropUndrawn();
    if (const std::uint64_t unloads = Resources::unloadCount(); unloads != m_unloads) {
        m_unloads = unloads;
        m_dropUndrawn = true;
    }
    ++m_frame;
    dropPassedSizes();
    // Headless runs step frames without drawing them: a screen left in
    // those frames is as old as in a window, where each one is drawn.
    const std::uint64_t game = Time::frameCount();
    m_age += game > m_gameFrame ? game - m_gameFrame : 1;
    m_gameFrame = game;
    if (!m_clips.empty()) {
        Log::warning("painter: " + std::to_string(m_clips.size()) + " clip(s) still pushed at the end of a frame");
        m_clips.clear();
    }
    m_box = m_target.letterbox();
    m_clip = m_box.designArea();
    // The last frame's scratch and stretches are not held between frames.
    if (m_scratch) SDL_DestroyTexture(m_scratch);
    m_scratch = nullptr;
    m_scratchRows = 0;
    dropBandStretches(INT_MAX);
    SDL_Renderer* r = m_target.renderer();
    if (!r) return;
    m_fillColor = background;
    m_target.showBand(0);
    startBand();
    // Stretching ahead of time matches only SDL's own software copies, one
    // output pixel per pixel (a band's viewport only moves the rows).
    SDL_RendererInfo info{};
    float sx = 0, sy = 0;
    SDL_Rect viewport{};
    SDL_RenderGetScale(r, &sx, &sy);
    SDL_RenderGetViewport(r, &viewport);
    m_softwareCopies = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) && sx == 1 &&
                       sy == 1 && viewport.x == 0 && viewport.y == -m_target.bandTop();
    if (m_age >= m_lastSweep + 60) {
        m_lastSweep = m_age;
        evictStale();
        dropStaleScaled();
    }
}

void Painter::beginBand(int top) {
    if (!m_target.renderer() || !m_target.showBand(top)) return;
    if (!m_clips.empty()) {
        Log::warning("painter: a band begun with " + std::to_string(m_clips.size()) + " clip(s) pushed");
        m_clips.clear();
    }
    m_clip = m_box.designArea();
    dropBandStretches(m_target.bandTop()); // nothing of them shows from here on
    startBand();
}

// What a frame's start draws, for each band: the bars, and the fill held back.
void Painter::startBand() {
    SDL_Renderer* r = m_target.renderer();
    m_bandTop = m_target.bandTop();
    m_bandRows = m_target.bandRows() > 0 ? m_target.bandRows() : m_box.pixelHeight;
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    // The bars, when there are any: the fill below covers the rest.
    if (m_clip.x > 0 || m_clip.y > 0 || m_clip.x + m_clip.width < m_box.pixelWidth ||
        m_clip.y + m_clip.height < m_box.pixelHeight) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
    }
    m_fillArea = m_clip;
    m_fillPending = true;
    applyClip();
}

void Painter::endFrame() {
    settleFill();
    if (!m_clips.empty()) Log::warning("painter: frame ended with " + std::to_string(m_clips.size()) + " clip(s) pushed");
    m_target.present();
}

void Painter::settleFill() {
    if (!m_fillPending) return;
    m_fillPending = false;
    SDL_Renderer* r = m_target.renderer();
    if (!r) return;
    // Drawn as the frame's start drew it, then the drawing state put back.
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Uint8 cr = 0, cg = 0, cb = 0, ca = 0;
    SDL_GetRenderDrawBlendMode(r, &blend);
    SDL_GetRenderDrawColor(r, &cr, &cg, &cb, &ca);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    const SDL_Color bg = sdl::toSdlColor(m_fillColor);
    const SDL_Rect area{m_fillArea.x, m_fillArea.y, m_fillArea.width, m_fillArea.height};
    SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(r, &area);
    SDL_SetRenderDrawBlendMode(r, blend);
    SDL_SetRenderDrawColor(r, cr, cg, cb, ca);
    applyClip();
}

SDL_Renderer* Painter::drawing() {
    settleFill();
    return m_target.renderer();
}

void Painter::applyClip() {
    SDL_Renderer* r = m_target.renderer();
    if (!r) return;
    SDL_Rect clip{m_clip.x, m_clip.y, std::max(m_clip.width, 0), std::max(m_clip.height, 0)};
    SDL_RenderSetClipRect(r, &clip);
}

void Painter::pushClip(const Rect& rect) {
    m_clips.push_back(m_clip);
    m_clip = m_clip.intersect(m_box.toPixelBounds(rect));
    applyClip();
}

void Painter::popClip() {
    if (m_clips.empty()) {
        Log::warning("painter: popClip without a matching pushClip");
        return;
    }
    m_clip = m_clips.back();
    m_clips.pop_back();
    applyClip();
}

// A picture's file is read and decoded once, straight into the texture's own
// pixels with the software renderer (there a streaming texture is its pixels,
// which a stretch reads back); for another renderer through one surface.
bool Painter::loadTexture(const std::string& file, Texture& t) {
    SDL_Renderer* r = m_target.renderer();
    const bool software = softwareRenderer(r);
    SDL_Surface* surface = nullptr;
    SDL_Texture* made = nullptr;
    PngDecoded d;
    if (auto bytes = Files::readAll(file)) {
        // Drawn on pixels in memory, a picture that suits it is held as runs
        // (decided by what it holds): no texture is made for it until a draw
        // needs one.
        SDL_Rect clip;
        if (m_softwareCopies && targetPixels(clip))
            if (std::shared_ptr<const PixelRuns> runs = PixelRuns::takeFromPng(*bytes, file)) {
                t.runs = std::move(runs);
                t.opaque = true;
                t.width = t.runs->width();
                t.height = t.runs->height();
                return true;
            }
        d = decodePng(*bytes, PixelOrder::Argb, [&](int w, int h) -> PngTarget {
            void* pixels = nullptr;
            int pitch = 0;
            if (software) {
                // The texture's pixels are asked a little longer than the
                // picture, so that the file's packed rows (at most four
                // bytes a pixel and one a row) fit in them too.
                const std::size_t size = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
                const std::size_t packed = packedBytes(w, h, 4, w * 4);
                sdl::AllocationPad pad(size, packed > size ? packed - size : 0);
                made = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
                if (made && SDL_LockTexture(made, nullptr, &pixels, &pitch) == 0) {
                    const std::size_t held = pad.bytesFrom(pixels);
                    return {static_cast<std::uint8_t*>(pixels), pitch,
                            held ? held : static_cast<std::size_t>(pitch) * static_cast<std::size_t>(h)};
                }
                return {};
            }
            surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            return surface ? PngTarget{static_cast<std::uint8_t*>(surface->pixels), surface->pitch,
                                       static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(h)}
                           : PngTarget{};
        });
    }
    if (made) SDL_UnlockTexture(made);
    if (d.result == PngDecode::Done) {
        if (surface) made = SDL_CreateTextureFromSurface(r, surface);
        t.opaque = d.opaque;
        t.width = d.width;
        t.height = d.height;
    } else {
        if (made) SDL_DestroyTexture(made);
        if (surface) SDL_FreeSurface(surface);
        surface = loadArgbThroughSdlImage(file);
        made = surface ? SDL_CreateTextureFromSurface(r, surface) : nullptr;
        if (surface) {
            t.opaque = everyPixelOpaque(*surface);
            t.width = surface->w;
            t.height = surface->h;
        }
    }
    if (surface) SDL_FreeSurface(surface);
    if (!made && (surface || d.result == PngDecode::Done))
        Log::error("sprite '" + file + "' cannot become a texture: " + sdl::lastError());
    t.texture = made;
    return made != nullptr;
}

Painter::Texture* Painter::picture(const std::string& file) {
    if (file.empty() || !m_target.renderer()) return nullptr;
    auto it = m_textures.find(file);
    if (it == m_textures.end()) {
        Texture t;
        if (loadTexture(file, t) && t.texture) {
            SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
        }
        // A failed file is remembered too, so it is reported once, not every frame.
        it = m_textures.emplace(file, std::move(t)).first;
    }
    it->second.lastUsed = m_age;
    return it->second.held() ? &it->second : nullptr;
}

Painter::Texture* Painter::texture(const std::string& file) {
    Texture* t = picture(file);
    return t && (t->texture || expand(*t)) ? t : nullptr;
}

// Through the path every sprite texture takes: a streaming ARGB8888 texture
// (its pixels readable for stretches and blends), filled from the runs.
bool Painter::expand(Texture& t) {
    SDL_Texture* made = SDL_CreateTexture(m_target.renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                          t.width, t.height);
    void* pixels = nullptr;
    int pitch = 0;
    if (!made || SDL_LockTexture(made, nullptr, &pixels, &pitch) != 0) {
        Log::error("a picture of " + std::to_string(t.width) + "x" + std::to_string(t.height) +
                   " cannot become a texture: " + sdl::lastError());
        if (made) SDL_DestroyTexture(made);
        return false;
    }
    t.runs->fill(0, 0, t.width, t.height, static_cast<std::uint8_t*>(pixels), pitch);
    SDL_UnlockTexture(made);
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    t.texture = made;
    t.runs.reset();
    return true;
}

void Painter::release(Texture& t) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    t.texture = nullptr;
    t.runs.reset();
    destroyScaled(t);
}

std::size_t Painter::runPictureCount() const {
    return static_cast<std::size_t>(std::count_if(m_textures.begin(), m_textures.end(), [](const auto& kv) { return kv.second.runs != nullptr; }));
}

SDL_Surface* Painter::targetPixels(SDL_Rect& clip) {
    SDL_Surface* target = m_target.softwareSurface(); // queued drawing done first: what is drawn here goes on top
    if (!target || target->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(target)) return nullptr;
    clip = {m_clip.x, m_clip.y, std::max(m_clip.width, 0), std::max(m_clip.height, 0)};
    // The band's rows, in the screen's pixels (all of them when drawn whole).
    const SDL_Rect bounds{0, m_bandTop, target->w, std::min(target->h, m_bandRows)};
    if (!SDL_IntersectRect(&clip, &bounds, &clip)) clip = {};
    return target;
}

std::uint8_t* Painter::pixelAt(SDL_Surface* target, int x, int y) const {
    return static_cast<std::uint8_t*>(target->pixels) + static_cast<std::ptrdiff_t>(y - m_bandTop) * target->pitch +
           x * 4;
}

SDL_Rect Painter::frameClip() const {
    const PixelRect c = m_clip.intersect({0, 0, m_box.pixelWidth, m_box.pixelHeight});
    return {c.x, c.y, c.width, c.height};
}

bool Painter::needsWholeRows(int left, int top, int right, int bottom) const {
    if (m_target.bandRows() <= 0 || (top >= m_bandTop && bottom <= m_bandTop + m_bandRows)) return false;
    const SDL_Rect f = frameClip();
    if (left >= f.x && top >= f.y && right <= f.x + f.w && bottom <= f.y + f.h) return false;
    // Nothing of it shows in this band: SDL draws nothing of it here either.
    return right > f.x && left < f.x + f.w && bottom > std::max(f.y, m_bandTop) &&
           top < std::min(f.y + f.h, m_bandTop + m_bandRows);
}

// SDL's software renderer stretches a scaled copy whose rectangle runs past
// the surface whole, then copies it one pixel to one; inside the surface it
// cuts the copy to the clip first, rounding the cut part of the picture. A
// band is a surface shorter than the screen: a copy the clip cuts, crossing
// the band's edge, would take the first way there and the second on the
// whole screen. Drawn here on a scratch as wide as the screen, holding every
// row of the draw and none past the screen, SDL takes the way it takes on
// the whole screen, with the same sums (only whole rows move).
template <typename Draw>
void Painter::throughScratch(int top, int bottom, Draw&& draw) {
    SDL_Renderer* r = m_target.renderer();
    const int width = m_box.pixelWidth, height = m_box.pixelHeight;
    top = std::max(top, 0);
    bottom = std::min(bottom, height);
    SDL_Rect clip;
    SDL_Surface* band = targetPixels(clip);
    if (!band || bottom <= top) {
        draw();
        return;
    }
    if (m_scratchRows < bottom - top) {
        if (m_scratch) SDL_DestroyTexture(m_scratch);
        m_scratchRows = bottom - top;
        m_scratch = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, m_scratchRows);
        if (m_scratch) SDL_SetTextureBlendMode(m_scratch, SDL_BLENDMODE_NONE);
    }
    if (!m_scratch) {
        m_scratchRows = 0;
        Log::error("painter: no scratch for a clipped stretch across a band: " + sdl::lastError());
        draw();
        return;
    }
    // A scratch kept from a taller draw still ends inside the screen.
    top = std::min(top, height - m_scratchRows);
    const int from = std::max(top, m_bandTop), to = std::min(top + m_scratchRows, m_bandTop + m_bandRows);
    const SDL_Rect held{0, from - top, width, to - from};
    if (to <= from || SDL_UpdateTexture(m_scratch, &held, pixelAt(band, 0, from), band->pitch) != 0 ||
        SDL_SetRenderTarget(r, m_scratch) != 0) {
        draw();
        return;
    }
    const SDL_Rect view{0, -top, width, height};
    SDL_RenderSetViewport(r, &view);
    applyClip();
    draw();
    SDL_RenderSetViewport(r, nullptr);
    SDL_RenderReadPixels(r, &held, SDL_PIXELFORMAT_ARGB8888, pixelAt(band, 0, from), band->pitch);
    SDL_SetRenderTarget(r, nullptr);
    m_target.showBand(m_bandTop);
    applyClip();
}

void Painter::sdlCopy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst) {
    SDL_Renderer* r = drawing();
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    SDL_Rect from{0, 0, tw, th};
    if (src && !SDL_IntersectRect(src, &from, &from)) return;
    // Where the software renderer puts it: each value truncated.
    const SDL_Rect at{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                      static_cast<int>(dst.h)};
    const bool scaled = from.w != at.w || from.h != at.h;
    const bool crossing = !(at.y >= m_bandTop && at.y + at.h <= m_bandTop + m_bandRows);
    if (!scaled || !crossing || m_target.bandRows() <= 0) {
        SDL_RenderCopyF(r, texture, src, &dst);
        return;
    }
    const bool onScreen = at.x >= 0 && at.y >= 0 && at.x + at.w <= m_box.pixelWidth && at.y + at.h <= m_box.pixelHeight;
    const SDL_Rect clip = frameClip();
    const bool cut = at.x < clip.x || at.y < clip.y || at.x + at.w > clip.x + clip.w || at.y + at.h > clip.y + clip.h;
    if (onScreen && cut) {
        // SDL rounds the cut part: on the scratch where this band shows some of it.
        if (needsWholeRows(at.x, at.y, at.x + at.w, at.y + at.h))
            throughScratch(at.y, at.y + at.h, [&] { SDL_RenderCopyF(r, texture, src, &dst); });
        else
            SDL_RenderCopyF(r, texture, src, &dst);
        return;
    }
    // Stretched whole (past the screen, or not cut by the clip), as it is
    // on the whole screen, then copied one pixel to one: once a frame, not
    // once a band.
    if (const BandStretch* kept = bandStretch(texture, from, at)) {
        Uint8 cr = 255, cg = 255, cb = 255, ca = 255;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_GetTextureColorMod(texture, &cr, &cg, &cb);
        SDL_GetTextureAlphaMod(texture, &ca);
        SDL_GetTextureBlendMode(texture, &blend);
        SDL_SetTextureColorMod(kept->texture, cr, cg, cb);
        SDL_SetTextureAlphaMod(kept->texture, ca);
        SDL_SetTextureBlendMode(kept->texture, blend);
        renderCopy(kept->texture, nullptr, SDL_Rect{kept->at.x, kept->at.y, kept->at.width, kept->at.height});
        return;
    }
    SDL_RenderCopyF(r, texture, src, &dst);
}

// SDL's stretch of a copy it makes whole (SDL_SoftStretchLinear of the part
// onto the copy's size); only what can show of it (inside the clip) is kept.
const Painter::BandStretch* Painter::bandStretch(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& at) {
    const SDL_Rect clip = frameClip();
    SDL_Rect shown;
    if (!SDL_IntersectRect(&at, &clip, &shown)) return nullptr;
    auto pixelRect = [](const SDL_Rect& r) { return PixelRect{r.x, r.y, r.w, r.h}; };
    for (const BandStretch& s : m_bandStretches)
        if (s.source == texture && s.from == pixelRect(from) && s.whole == pixelRect(at) && s.at == pixelRect(shown))
            return &s;
    Uint32 format = 0;
    int access = 0, tw = 0, th = 0;
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    if (SDL_QueryTexture(texture, &format, &access, &tw, &th) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
        access != SDL_TEXTUREACCESS_STREAMING || SDL_GetTextureScaleMode(texture, &scale) != 0 ||
        scale != SDL_ScaleModeLinear || at.w <= 0 || at.h <= 0)
        return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return nullptr;
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(pixels, tw, th, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* whole = source ? SDL_CreateRGBSurfaceWithFormat(0, at.w, at.h, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    SDL_Rect part = from;
    SDL_Texture* kept = nullptr;
    if (whole && SDL_SoftStretchLinear(source, &part, whole, nullptr) == 0)
        kept = SDL_CreateTexture(m_target.renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, shown.w,
                                 shown.h);
    void* keptPixels = nullptr;
    int keptPitch = 0;
    if (kept && SDL_LockTexture(kept, nullptr, &keptPixels, &keptPitch) == 0) {
        for (int y = 0; y < shown.h; ++y)
            std::memcpy(static_cast<std::uint8_t*>(keptPixels) + static_cast<std::ptrdiff_t>(y) * keptPitch,
                        static_cast<const std::uint8_t*>(whole->pixels) +
                            static_cast<std::ptrdiff_t>(shown.y - at.y + y) * whole->pitch + (shown.x - at.x) * 4,
                        static_cast<std::size_t>(shown.w) * 4);
        SDL_UnlockTexture(kept);
    } else if (kept) {
        SDL_DestroyTexture(kept);
        kept = nullptr;
    }
    SDL_FreeSurface(whole);
    SDL_FreeSurface(source);
    SDL_UnlockTexture(texture);
    if (!kept) return nullptr;
    m_bandStretches.push_back({texture, pixelRect(from), pixelRect(at), pixelRect(shown), kept});
    return &m_bandStretches.back();
}

void Painter::dropBandStretches(int above) {
    const bool alive = !m_targetAlive.expired();
    std::erase_if(m_bandStretches, [&](const BandStretch& s) {
        if (s.at.y + s.at.height > above) return false;
        if (alive) SDL_DestroyTexture(s.texture);
        return true;
    });
}

void Painter::geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices,
                       int indexCount) {
    SDL_Renderer* r = drawing();
    if (m_target.bandRows() > 0 && count > 0) {
        // The software renderer draws a pair of triangles that make a
        // rectangle as a copy of it (stretched when it is), so a mesh is
        // taken for one; the copy's truncated place lies inside the whole
        // pixels around the corners.
        float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
        for (int i = 1; i < count; ++i) {
            x0 = std::min(x0, vertices[i].position.x), x1 = std::max(x1, vertices[i].position.x);
            y0 = std::min(y0, vertices[i].position.y), y1 = std::max(y1, vertices[i].position.y);
        }
        constexpr float kFar = 1e6f; // past any screen; keeps the sums in range (and a NaN out)
        auto whole = [](float v, bool up) {
            return !(v > -kFar)  ? -1000000
                   : !(v < kFar) ? 1000000
                                 : static_cast<int>(up ? std::ceil(v) : std::floor(v));
        };
        const int left = whole(x0, false), top = whole(y0, false), right = whole(x1, true), bottom = whole(y1, true);
        if (needsWholeRows(left, top, right, bottom)) {
            throughScratch(top, bottom, [&] { renderGeometry(r, texture, vertices, count, indices, indexCount); });
            return;
        }
    }
    renderGeometry(r, texture, vertices, count, indices, indexCount);
}

// SDL's copy of an opaque picture pixel to pixel, without blending, is its
// pixels as they are, clipped as a blit one to one is.
bool Painter::fillRuns(const Texture& t, const SDL_Rect* src, const SDL_Rect& dst, Color color) {
    if (!t.runs || !m_softwareCopies) return false;
    const SDL_Color c = sdl::toSdlColor(color);
    if ((c.r & c.g & c.b & c.a) != 255) return false;
    const SDL_Rect from = src ? *src : SDL_Rect{0, 0, t.width, t.height};
    if (from.x < 0 || from.y < 0 || from.w <= 0 || from.h <= 0 || from.x + from.w > t.width || from.y + from.h > t.height ||
        from.w != dst.w || from.h != dst.h)
        return false;
    SDL_Rect clip;
    SDL_Surface* target = targetPixels(clip);
    if (!target) return false;
    int x = dst.x, y = dst.y, sx = from.x, sy = from.y, w = from.w, h = from.h;
    if (clip.x > x) w -= clip.x - x, sx += clip.x - x, x = clip.x;
    if (clip.y > y) h -= clip.y - y, sy += clip.y - y, y = clip.y;
    w = std::min(w, clip.x + clip.w - x);
    h = std::min(h, clip.y + clip.h - y);
    // The fill's part in this band (all of it when drawn whole).
    const PixelRect fill = m_fillArea.intersect({0, m_bandTop, m_box.pixelWidth, m_bandRows});
    if (m_fillPending && x <= fill.x && y <= fill.y && x + w >= fill.x + fill.width && y + h >= fill.y + fill.height)
        m_fillPending = false; // every pixel of it is drawn over, opaque
    settleFill();
    if (w > 0 && h > 0) t.runs->fill(sx, sy, w, h, pixelAt(target, x, y), target->pitch);
    return true;
}

bool Painter::textureSize(const std::string& file, int& width, int& height) {
    const Texture* t = picture(file);
    if (!t) return false;
    width = t->width;
    height = t->height;
    return true;
}

bool Painter::prepare(const Texture& t, Color color) {
    SDL_Color c = sdl::toSdlColor(color);
    if (c.a == 0) return false;
    SDL_SetTextureColorMod(t.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t.texture, c.a);
    useBlend(t, c.a == 255);
    return true;
}

// An opaque picture copied straight at full alpha gives the same pixels as
// blending it, at a fraction of the cost: most of a screen is such pictures.
void Painter::useBlend(const Texture& t, bool opaqueDraw) {
    SDL_SetTextureBlendMode(t.texture, t.opaque && opaqueDraw ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void Painter::copy(const std::string& file, Texture& t, const SDL_Rect* src, const SDL_Rect& dst) {
    if (!copyPrestretched(file, t, src, dst)) renderCopy(t.texture, src, dst);
}

void Painter::renderCopy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst) {
    if (!blendOnTarget(texture, src, dst))
        sdlCopy(texture, src,
                SDL_FRect{static_cast<float>(dst.x), static_cast<float>(dst.y), static_cast<float>(dst.w),
                          static_cast<float>(dst.h)});
}

// The software renderer copies a tinted or faded picture through SDL's
// general blitter, each channel of each pixel on its own, and a stretched one
// through a scratch copy of the stretch that it then blends the same way; a
// plain one, stretched the same way, it blends a pixel at a time with its own
// rounding: here the blend takes a few pixels at a time, on the pixels SDL
// would touch. Only for streaming ARGB8888 pictures (whose pixels can be
// read) on a target whose pixels lie in memory.
bool Painter::blendOnTarget(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst, Along along) {
    if (!m_softwareCopies || !texture) return false;
    Tint tint;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetTextureColorMod(texture, &tint.r, &tint.g, &tint.b);
    SDL_GetTextureAlphaMod(texture, &tint.a);
    SDL_GetTextureBlendMode(texture, &blend);
    if (blend != SDL_BLENDMODE_BLEND || tint.a == 0) return false;
    Uint32 format = 0;
    int access = 0, tw = 0, th = 0;
    if (SDL_QueryTexture(texture, &format, &access, &tw, &th) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
        access != SDL_TEXTUREACCESS_STREAMING)
        return false;
    const SDL_Rect from = src ? *src : SDL_Rect{0, 0, tw, th};
    if (from.x < 0 || from.y < 0 || from.w <= 0 || from.h <= 0 || from.x + from.w > tw || from.y + from.h > th)
        return false;
    if (dst.w <= 0 || dst.h <= 0) return false;
    if ((along == Along::Rows && from.w != dst.w) || (along == Along::Columns && from.h != dst.h)) return false;
    const bool stretched = along == Along::Nothing && (from.w != dst.w || from.h != dst.h);
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    if (stretched && (SDL_GetTextureScaleMode(texture, &scale) != 0 || scale != SDL_ScaleModeLinear)) return false;
    settleFill();
    SDL_Rect clip;
    SDL_Surface* target = targetPixels(clip);
    if (!target) return false;
    if (clip.w <= 0 || clip.h <= 0) return true;
    // A stretch is blended whole or not here: SDL's own clipping of one
    // rounds its parts (a band laid along is copied a piece at a time). The
    // frame's clip decides, not a band's; a band takes its rows of it.
    if (stretched || along != Along::Nothing) {
        const SDL_Rect frame = frameClip();
        if (dst.x < frame.x || dst.y < frame.y || dst.x + dst.w > frame.x + frame.w ||
            dst.y + dst.h > frame.y + frame.h)
            return false;
    }
    // The rows of dst in the band, from skip rows down on.
    const int top = std::max(dst.y, clip.y), rows = std::min(dst.y + dst.h, clip.y + clip.h) - top, skip = top - dst.y;
    if ((stretched || along != Along::Nothing) && rows <= 0) return true;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    if (along != Along::Nothing) {
        const auto* first = static_cast<const std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(from.y) * pitch + from.x * 4;
        // Rows alike of one colour (a dialog's middle) are one colour for all.
        const bool lines = along == Along::Columns || oneColour(first, from.w);
        if (along == Along::Columns) first += static_cast<std::ptrdiff_t>(skip) * pitch;
        blendPixels(first, along == Along::Rows ? 0 : pitch, pixelAt(target, dst.x, top), target->pitch, dst.w, rows,
                    tint, lines);
        SDL_UnlockTexture(texture);
        return true;
    }
    if (stretched) {
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(pixels, tw, th, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
        // A part whose rows (or columns) are all alike, a panel's middle or
        // edge, stretches to rows (columns) all alike: a band of the stretch
        // holds every line of it, and is blended along the rest.
        int bandW = dst.w, bandH = dst.h;
        const Alike alike = source ? alikeLines(*source, from) : Alike::None;
        std::uint8_t* at = pixelAt(target, dst.x, top);
        const auto* first = static_cast<const std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(from.y) * pitch + from.x * 4;
        if (alike == Alike::Rows && oneColour(first, from.w)) {
            // Stretched, one colour stays that colour (a panel's middle): no stretch is made.
            blendPixels(first, 0, at, target->pitch, dst.w, rows, tint, true);
            SDL_FreeSurface(source);
            SDL_UnlockTexture(texture);
            return true;
        }
        if (alike == Alike::Rows && dst.h > 2 * kScratchBand) bandH = kScratchBand;
        else if (alike == Alike::Columns && dst.w > 2 * kScratchBand) bandW = kScratchBand;
        const std::size_t bytes = keptBytes(bandW, bandH);
        std::unique_ptr<std::uint8_t[]> scratch(source ? new (std::nothrow) std::uint8_t[bytes] : nullptr);
        SDL_Surface* out = scratch ? SDL_CreateRGBSurfaceWithFormatFrom(scratch.get(), bandW, bandH, 32, bandW * 4,
                                                                        SDL_PIXELFORMAT_ARGB8888)
                                   : nullptr;
        SDL_Rect part = from;
        const bool done = out && SDL_SoftStretchLinear(source, &part, out, nullptr) == 0;
        // Lines alike stretch to lines alike: the band's first row holds every
        // row of the stretch, or each of its rows is one colour.
        if (done && alike == Alike::Rows)
            blendPixels(scratch.get(), 0, at, target->pitch, dst.w, rows, tint);
        else if (done)
            blendPixels(scratch.get() + static_cast<std::ptrdiff_t>(skip) * bandW * 4, bandW * 4, at, target->pitch,
                        dst.w, rows, tint, alike == Alike::Columns);
        SDL_FreeSurface(out);
        SDL_FreeSurface(source);
        SDL_UnlockTexture(texture);
        return done;
    }
    // SDL's clipping of a blit one pixel to one: the part of the copy inside the clip.
    int x = dst.x, y = dst.y, sx = from.x, sy = from.y, w = from.w, h = from.h;
    if (clip.x > x) w -= clip.x - x, sx += clip.x - x, x = clip.x;
    if (clip.y > y) h -= clip.y - y, sy += clip.y - y, y = clip.y;
    w = std::min(w, clip.x + clip.w - x);
    h = std::min(h, clip.y + clip.h - y);
    const auto* from0 = static_cast<const std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(sy) * pitch + sx * 4;
    if (w > 0 && h > 0) blendPixels(from0, pitch, pixelAt(target, x, y), target->pitch, w, h, tint);
    SDL_UnlockTexture(texture);
    return true;
}

bool Painter::copyPrestretched(const std::string& file, Texture& t, const SDL_Rect* src, const SDL_Rect& dst) {
    const Scaled* kept = prestretched(file, t, src, dst);
    if (!kept) return false;
    SDL_Texture* ready = kept->texture;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(t.texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(t.texture, &a);
    SDL_GetTextureBlendMode(t.texture, &blend);
    SDL_SetTextureColorMod(ready, r, g, b);
    SDL_SetTextureAlphaMod(ready, a);
    SDL_SetTextureBlendMode(ready, blend);
    // A band is laid over the whole size, blended along it at once when the
    // painter blends it, else one copy a piece (most are whole: one copy).
    const Along along = kept->keptHeight < dst.h ? Along::Rows : kept->keptWidth < dst.w ? Along::Columns : Along::Nothing;
    if (along != Along::Nothing && blendOnTarget(ready, nullptr, dst, along)) return true;
    for (int y = 0; y < dst.h; y += kept->keptHeight)
        for (int x = 0; x < dst.w; x += kept->keptWidth) {
            const int w = std::min(kept->keptWidth, dst.w - x), h = std::min(kept->keptHeight, dst.h - y);
            const SDL_Rect part{0, 0, w, h};
            const SDL_Rect at{dst.x + x, dst.y + y, w, h};
            renderCopy(ready, &part, at);
        }
    return true;
}

// SDL's software renderer stretches the source of each scaled copy into a
// scratch picture of the target size and copies that; when the clip cuts
// nothing off, doing the stretch once and keeping it gives the same pixels
// for a fraction of the cost. A size is kept once it is asked for in a
// second frame, so a picture whose size is animated is not stretched twice.
const Painter::Scaled* Painter::prestretched(const std::string& file, Texture& t, const SDL_Rect* src,
                                            const SDL_Rect& dst) {
    if (!m_softwareCopies || m_stretchEveryCopy) return nullptr;
    SDL_Rect from = src ? *src : SDL_Rect{0, 0, t.width, t.height};
    if (from.w <= 0 || from.h <= 0 || dst.w <= 0 || dst.h <= 0 || (from.w == dst.w && from.h == dst.h)) return nullptr;
    if (from.x < 0 || from.y < 0 || from.x + from.w > t.width || from.y + from.h > t.height) return nullptr;
    if (dst.x < m_clip.x || dst.y < m_clip.y || dst.x + dst.w > m_clip.x + m_clip.width ||
        dst.y + dst.h > m_clip.y + m_clip.height)
        return nullptr;
    auto it = std::find_if(t.scaled.begin(), t.scaled.end(), [&](const Scaled& s) {
        return s.srcX == from.x && s.srcY == from.y && s.srcW == from.w && s.srcH == from.h && s.width == dst.w &&
               s.height == dst.h;
    });
    bool fresh = false;
    if (it == t.scaled.end()) {
        const Scaled asked{from.x, from.y, from.w, from.h, dst.w, dst.h, nullptr, m_frame};
        if (t.scaled.size() < kMaxScaledSizes) {
            t.scaled.push_back(asked);
            it = std::prev(t.scaled.end());
        } else {
            // Full: the size asked longest ago and never kept makes room.
            it = t.scaled.end();
            for (auto s = t.scaled.begin(); s != t.scaled.end(); ++s)
                if (!s->texture && s->lastUsed < m_frame && (it == t.scaled.end() || s->lastUsed < it->lastUsed)) it = s;
            if (it == t.scaled.end()) return nullptr;
            *it = asked;
        }
        fresh = true;
    }
    // A band (below) costs little to stretch, so a large size that takes
    // one is kept from its first frame: an animated panel then stretches a
    // band a frame, not the whole of it.
    const bool large = keptBytes(dst.w, dst.h) >= kBandFrom;
    if (!it->texture && (!fresh || large) && (fresh || it->lastUsed < m_frame) &&
        m_scaledBytes + keptBytes(std::min(dst.w, kBand), std::min(dst.h, kBand)) <= kMaxScaledBytes) {
        // The picture's own pixels, read back from its texture (not the file again).
        void* pixels = nullptr;
        int pitch = 0;
        const bool locked = SDL_LockTexture(t.texture, nullptr, &pixels, &pitch) == 0;
        SDL_Surface* source = locked ? SDL_CreateRGBSurfaceWithFormatFrom(pixels, t.width, t.height, 32, pitch,
                                                                          SDL_PIXELFORMAT_ARGB8888)
                                     : loadArgbThroughSdlImage(file);
        // A panel's middle or edge is often one colour or one line drawn
        // long: a band of it holds the same pixels as the whole stretch.
        int width = dst.w, height = dst.h;
        const Alike alike = source && large ? alikeLines(*source, from) : Alike::None;
        if (alike == Alike::Rows && height > 2 * kBand) height = kBand;
        else if (alike == Alike::Columns && width > 2 * kBand) width = kBand;
        const std::size_t bytes = keptBytes(width, height);
        const bool band = width < dst.w || height < dst.h;
        // Stretched straight into the kept texture's pixels, which stay
        // readable for a tinted blend (blendOnTarget).
        SDL_Texture* kept = source && (band || !fresh) && m_scaledBytes + bytes <= kMaxScaledBytes
                                ? SDL_CreateTexture(m_target.renderer(), SDL_PIXELFORMAT_ARGB8888,
                                                    SDL_TEXTUREACCESS_STREAMING, width, height)
                                : nullptr;
        void* keptPixels = nullptr;
        int keptPitch = 0;
        if (kept && SDL_LockTexture(kept, nullptr, &keptPixels, &keptPitch) == 0) {
            SDL_Surface* out = SDL_CreateRGBSurfaceWithFormatFrom(keptPixels, width, height, 32, keptPitch,
                                                                  SDL_PIXELFORMAT_ARGB8888);
            if (out && SDL_SoftStretchLinear(source, &from, out, nullptr) == 0) std::swap(it->texture, kept);
            SDL_FreeSurface(out);
            SDL_UnlockTexture(it->texture ? it->texture : kept);
        }
        if (kept) SDL_DestroyTexture(kept);
        if (it->texture) {
            m_scaledBytes += bytes;
            it->keptWidth = width;
            it->keptHeight = height;
        }
        SDL_FreeSurface(source);
        if (locked) SDL_UnlockTexture(t.texture);
    }
    it->lastUsed = m_frame;
    return it->texture ? &*it : nullptr;
}

std::size_t Painter::scaledTextureCount() const {
    std::size_t n = 0;
    for (const auto& [file, t] : m_textures)
        n += static_cast<std::size_t>(std::count_if(t.scaled.begin(), t.scaled.end(), [](const Scaled& s) { return s.texture; }));
    return n;
}

void Painter::destroyScaled(Texture& t) {
    for (Scaled& s : t.scaled)
        if (s.texture) {
            SDL_DestroyTexture(s.texture);
            m_scaledBytes -= keptBytes(s.keptWidth, s.keptHeight);
        }
    t.scaled.clear();
}

void Painter::dropStaleScaled() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        Texture& t = it->second;
        // A file that failed stays, so it is reported once.
        if (!t.held() || t.lastUsed + kStalePictureFrames >= m_age) {
            ++it;
            continue;
        }
        release(t);
        it = m_textures.erase(it);
    }
    for (auto& [file, t] : m_textures) {
        std::erase_if(t.scaled, [&](const Scaled& s) {
            bool stale = s.lastUsed + kStaleScaledFrames < m_frame;
            if (stale && s.texture) {
                SDL_DestroyTexture(s.texture);
                m_scaledBytes -= keptBytes(s.keptWidth, s.keptHeight);
            }
            return stale;
        });
    }
}

// A part of a picture drawn in the last frame at some size no longer needs
// the sizes it was kept at and not drawn at then: an animated size (a dialog
// popping up) leaves a trail of them, which would otherwise stay for the
// stretches' grace. A part not drawn at all keeps its sizes.
void Painter::dropPassedSizes() {
    const std::uint64_t last = m_frame - 1;
    auto sameSource = [](const Scaled& a, const Scaled& b) {
        return a.srcX == b.srcX && a.srcY == b.srcY && a.srcW == b.srcW && a.srcH == b.srcH;
    };
    for (auto& [file, t] : m_textures) {
        auto passed = [&](const Scaled& s) {
            return s.texture && s.lastUsed < last && std::any_of(t.scaled.begin(), t.scaled.end(), [&](const Scaled& o) {
                       return o.lastUsed == last && sameSource(o, s);
                   });
        };
        // Marked first, dropped after: the test reads the whole list.
        bool any = false;
        for (Scaled& s : t.scaled)
            if (passed(s)) {
                SDL_DestroyTexture(s.texture);
                m_scaledBytes -= keptBytes(s.keptWidth, s.keptHeight);
                s.texture = nullptr;
                s.width = 0; // no size is drawn at zero: marks it
                any = true;
            }
        if (any) std::erase_if(t.scaled, [](const Scaled& s) { return s.width == 0; });
    }
}

void Painter::keepOnlyPictures(const std::vector<std::string>& files) {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        Texture& t = it->second;
        if (!t.held() || t.lastUsed == m_age || std::find(files.begin(), files.end(), it->first) != files.end()) {
            ++it;
            continue;
        }
        release(t);
        it = m_textures.erase(it);
    }
}

void Painter::dropUndrawn() {
    m_dropUndrawn = false;
    for (auto* cache : {&m_textures, &m_textTextures}) {
        for (auto it = cache->begin(); it != cache->end();) {
            Texture& t = it->second;
            // A file that failed stays, so it is reported once.
            if (!t.held() || t.lastUsed == m_age) {
                ++it;
                continue;
            }
            if (cache == &m_textTextures) m_textBytes -= textBytes(t);
            release(t);
            it = cache->erase(it);
        }
    }
    std::erase_if(m_layouts, [&](const auto& kv) { return kv.second.lastUsed != m_age; });
}

void Painter::fillRect(const Rect& rect, Color color) {
    SDL_Color c = sdl::toSdlColor(color);
    if (!m_target.renderer() || clippedAway() || c.a == 0) return;
    SDL_Renderer* r = drawing();
    SDL_SetRenderDrawBlendMode(r, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_FRect dst = toFRect(m_box.toPixelRect(rect));
    SDL_RenderFillRectF(r, &dst);
}

void Painter::drawSprite(const SpriteDraw& s) {
    // A sprite that leaves no pixel (faded out, or squashed flat as it pops
    // in) is not read from its file either.
    if (clippedAway() || s.rect.width == 0 || s.rect.height == 0 || sdl::toSdlColor(s.color).a == 0) return;
    Texture* t = picture(s.file);
    if (!t) return;
    Rect rect = s.rect;
    bool flipX = s.flipX, flipY = s.flipY;
    Vec2 pivot = s.pivot;
    // A negative size mirrors, as a negative scale would.
    if (rect.width < 0) {
        rect.x += rect.width;
        rect.width = -rect.width;
        flipX = !flipX;
        pivot.x = 1 - pivot.x;
    }
    if (rect.height < 0) {
        rect.y += rect.height;
        rect.height = -rect.height;
        flipY = !flipY;
        pivot.y = 1 - pivot.y;
    }
    SDL_FRect dst = toFRect(m_box.toPixelRect(rect));
    // The software renderer puts a copy on the whole pixels that truncation gives.
    const SDL_Rect whole{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
    const bool upright = s.rotation == 0 && !flipX && !flipY;
    if (upright && fillRuns(*t, nullptr, whole, s.color)) return;
    if (!(t->texture || expand(*t)) || !prepare(*t, s.color)) return;
    if (upright) {
        if (!copyPrestretched(s.file, *t, nullptr, whole) && !blendOnTarget(t->texture, nullptr, whole))
            sdlCopy(t->texture, nullptr, dst);
        return;
    }
    useBlend(*t, false); // a turned copy has empty corners
    SDL_FPoint centre{dst.w * pivot.x, dst.h * (1 - pivot.y)};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // SDL turns clockwise on a y-down screen: the same sense as negative degrees here.
    SDL_RenderCopyExF(drawing(), t->texture, nullptr, &dst, -s.rotation, &centre,
                      static_cast<SDL_RendererFlip>(flip));
}

void Painter::drawQuad(const std::string& file, const std::array<Vec2, 4>& corners, Color color, bool flipX,
                       bool flipY) {
    if (clippedAway()) return;
    const Texture* t = texture(file);
    SDL_Color c = sdl::toSdlColor(color);
    if (!t || c.a == 0) return;
    prepare(*t, Color::white());
    useBlend(*t, false); // triangles blend: their colours carry the alpha
    float u0 = flipX ? 1.0f : 0.0f, u1 = 1 - u0;
    float vTop = flipY ? 1.0f : 0.0f, vBottom = 1 - vTop;
    SDL_Vertex v[4] = {vertex(m_box.toPixel(corners[0]), c, u0, vBottom), vertex(m_box.toPixel(corners[1]), c, u0, vTop),
                       vertex(m_box.toPixel(corners[2]), c, u1, vTop), vertex(m_box.toPixel(corners[3]), c, u1, vBottom)};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    geometry(t->texture, v, 4, kIndices, 6);
}

void Painter::drawNineSlice(const std::string& file, const Rect& rect, const std::array<float, 4>& border, Color color,
                            bool fillCenter) {
    if (clippedAway() || rect.width == 0 || rect.height == 0 || sdl::toSdlColor(color).a == 0) return;
    Texture* t = texture(file);
    if (!t || !prepare(*t, color)) return;
    auto clampPair = [](float a, float b, float limit, float& outA, float& outB) {
        outA = std::max(a, 0.0f);
        outB = std::max(b, 0.0f);
        if (outA + outB > limit && outA + outB > 0) {
            float f = limit / (outA + outB);
            outA *= f;
            outB *= f;
        }
    };
    float tw = static_cast<float>(t->width), th = static_cast<float>(t->height);
    float l, r, b, tp;
    clampPair(border[0], border[2], tw, l, r);
    clampPair(border[1], border[3], th, b, tp);
    float w = std::fabs(rect.width), h = std::fabs(rect.height);
    float dl, dr, db, dt;
    clampPair(l, r, w, dl, dr);
    clampPair(b, tp, h, db, dt);
    float x = std::min(rect.x, rect.x + rect.width), y = std::min(rect.y, rect.y + rect.height);

    // Shared edges are rounded once, so neighbouring cells meet without seams.
    auto px = [&](float designX) { return static_cast<int>(std::lround(m_box.offsetX + designX * m_box.scale)); };
    auto py = [&](float designY) {
        return static_cast<int>(std::lround(m_box.offsetY + (m_box.designHeight - designY) * m_box.scale));
    };
    int dx[4] = {px(x), px(x + dl), px(x + w - dr), px(x + w)};
    int dy[4] = {py(y + h), py(y + h - dt), py(y + db), py(y)};
    int sx[4] = {0, static_cast<int>(std::lround(l)), static_cast<int>(std::lround(tw - r)), t->width};
    int sy[4] = {0, static_cast<int>(std::lround(tp)), static_cast<int>(std::lround(th - b)), t->height};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (!fillCenter && row == 1 && col == 1) continue;
            SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            SDL_Rect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
            copy(file, *t, &src, dst);
        }
    }
}

void Painter::drawFilled(const std::string& file, const Rect& rect, const ImageFill& fill, Color color) {
    if (clippedAway()) return;
    const Texture* t = texture(file);
    SDL_Color c = sdl::toSdlColor(color);
    if (!t || c.a == 0) return;
    std::vector<FillVertex> tris = fillTriangles(rect, fill);
    if (tris.empty()) return;
    prepare(*t, Color::white());
    useBlend(*t, false);
    std::vector<SDL_Vertex> v;
    v.reserve(tris.size());
    for (const FillVertex& f : tris) v.push_back(vertex(m_box.toPixel(f.position), c, f.uv.x, 1 - f.uv.y));
    geometry(t->texture, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

void Painter::drawMesh(const std::vector<MeshVertex>& vertices, const std::vector<int>& indices,
                       const std::string& file) {
    if (clippedAway() || vertices.empty()) return;
    SDL_Texture* tex = nullptr;
    if (!file.empty()) {
        const Texture* t = texture(file);
        if (!t) return;
        prepare(*t, Color::white());
        useBlend(*t, false);
        tex = t->texture;
    } else {
        SDL_SetRenderDrawBlendMode(drawing(), SDL_BLENDMODE_BLEND);
    }
    int n = static_cast<int>(vertices.size());
    bool valid = indices.empty() ? n % 3 == 0 : indices.size() % 3 == 0;
    for (int i : indices) valid = valid && i >= 0 && i < n;
    if (!valid) {
        Log::error("painter: mesh with " + std::to_string(n) + " vertices has bad triangle indices");
        return;
    }
    std::vector<SDL_Vertex> v;
    v.reserve(vertices.size());
    for (const MeshVertex& m : vertices)
        v.push_back(meshVertex(m_box.toPixel(m.position), sdl::toSdlColor(m.color), m.uv.x, 1 - m.uv.y));
    geometry(tex, v.data(), n, indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
}

} // namespace engine
