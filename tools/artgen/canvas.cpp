/*
 * Draws pictures in memory and writes them as PNG files. A Shape is a signed distance function
 * with a box around it; the combinators wrap one function in another, and Canvas::fill samples the
 * result at pixel centres to get soft coverage. Canvas holds float pixels whose colour is already
 * multiplied by alpha, and pixels() divides that out into the plain RGBA bytes savePng takes. Text
 * uses a process-wide cache of SDL_ttf fonts, so initFonts comes before text is drawn and
 * closeFonts after.
 */
#include "tools/artgen/canvas.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <png.h>

#include <cstdio>

#include "engine/sdl/pixel_runs.h"
#include "engine/sdl/png_codec.h"

namespace artgen {

namespace {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float len(float x, float y) { return std::sqrt(x * x + y * y); }

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

// Takes #RRGGBB or #RRGGBBAA, with alpha 1 when it is left out: #FF8000 gives 1, 0.502, 0, 1.
// Anything else gives opaque magenta rather than an error, so a mistyped colour shows in the
// picture.
RGBA hex(const std::string& text) {
    const RGBA bad{1, 0, 1, 1};
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return bad;
    float v[4] = {0, 0, 0, 1};
    for (std::size_t i = 1, k = 0; i + 1 < text.size(); i += 2, ++k) {
        int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return bad;
        v[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {v[0], v[1], v[2], v[3]};
}

RGBA mix(RGBA a, RGBA b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Up to 1 the factor darkens towards black; above 1 the excess mixes in white, so 1.25 goes a
// quarter of the way and 2 or more is plain white. Alpha is kept.
RGBA shade(RGBA c, float f) {
    if (f <= 1) return {c.r * f, c.g * f, c.b * f, c.a};
    return mix(c, {1, 1, 1, c.a}, std::min(f - 1, 1.0f));
}

RGBA withAlpha(RGBA c, float a) { return {c.r, c.g, c.b, a}; }

// Shapes ----------------------------------------------------------------------

Shape circle(float cx, float cy, float r) {
    // Negative inside, zero on the rim, positive outside: with r 10, a point 4 from the centre
    // gives -6. The other shapes keep this sign, which fill and the combinators depend on.
    return {[=](P p) { return len(p.x - cx, p.y - cy) - r; }, cx - r, cy - r, cx + r, cy + r};
}

Shape ellipse(float cx, float cy, float rx, float ry) {
    if (std::fabs(rx - ry) < 1e-3f) return circle(cx, cy, rx);
    // A close approximation of the true distance that stays smooth at the centre.
    return {[=](P p) {
                float x = p.x - cx, y = p.y - cy;
                float k0 = len(x / rx, y / ry);
                float k1 = len(x / (rx * rx), y / (ry * ry));
                // At the centre k0 and k1 both reach 0 and the quotient would be 0/0; the nearest
                // rim there is the smaller radius away.
                if (k1 < 1e-6f) return -std::min(rx, ry);
                return k0 * (k0 - 1.0f) / k1;
            },
            cx - rx, cy - ry, cx + rx, cy + ry};
}

Shape roundRect(float x, float y, float w, float h, float r) {
    // The radius is held to half the shorter side: 40 asked for on a 100 by 20 plate becomes 10,
    // which gives fully round ends.
    r = std::min({r, w / 2, h / 2});
    float cx = x + w / 2, cy = y + h / 2, hx = w / 2 - r, hy = h / 2 - r;
    return {[=](P p) {
                float qx = std::fabs(p.x - cx) - hx, qy = std::fabs(p.y - cy) - hy;
                // The first term is the distance outside the rectangle left after taking r off
                // each side, the second the depth inside it; subtracting r brings the rounded rim
                // back to the full size.
                return len(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
            },
            x, y, x + w, y + h};
}

Shape capsule(float ax, float ay, float bx, float by, float r) {
    return {[=](P p) {
                float px = p.x - ax, py = p.y - ay, dx = bx - ax, dy = by - ay;
                float dd = dx * dx + dy * dy;
                // t is the nearest place on the segment, and clamping it to the ends makes the
                // round caps. When both ends coincide dd is 0, and t = 0 leaves a circle.
                float t = dd > 0 ? clamp01((px * dx + py * dy) / dd) : 0;
                return len(px - dx * t, py - dy * t) - r;
            },
            std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r};
}

Shape polygon(std::vector<P> pts, float round) {
    // The box is measured before the points are moved into the function below. At least one point
    // is needed, as the distance starts from v[0].
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (P q : pts) {
        x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
    }
    auto f = [v = std::move(pts), round](P p) {
        std::size_t n = v.size();
        float d = (p.x - v[0].x) * (p.x - v[0].x) + (p.y - v[0].y) * (p.y - v[0].y);
        float s = 1;
        for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
            float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
            float wx = p.x - v[i].x, wy = p.y - v[i].y;
            float t = clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey));
            float bx = wx - ex * t, by = wy - ey * t;
            d = std::min(d, bx * bx + by * by);
            // An edge that a level ray from p crosses flips the sign, so an odd number of
            // crossings leaves it negative, inside, whichever way round the points run. One end is
            // tested with >= and the other with <, so a corner shared by two edges is not counted
            // twice.
            bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = ex * wy > ey * wx;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        // d is a squared distance up to here, so one root does for all edges. Taking round off
        // pushes the outline outwards and rounds its corners, which is why the box grows by the
        // same amount.
        return s * std::sqrt(d) - round;
    };
    return {f, x0 - round, y0 - round, x1 + round, y1 + round};
}

Shape arc(float cx, float cy, float r, float half, float a0, float a1) {
    // Angles are in radians, and span is half the arc's sweep to either side of mid, so a0 and a1
    // may come in either order.
    float mid = (a0 + a1) / 2, span = std::fabs(a1 - a0) / 2;
    P e0{cx + std::cos(a0) * r, cy + std::sin(a0) * r}, e1{cx + std::cos(a1) * r, cy + std::sin(a1) * r};
    return {[=](P p) {
                float x = p.x - cx, y = p.y - cy;
                // The angle from the arc's middle is wrapped into half a turn either way, so an
                // arc may cross the seam of atan2: with mid 3 and a pixel at -3 the difference is
                // -6, which wraps to about 0.28.
                float ang = std::atan2(y, x) - mid;
                while (ang > 3.14159265f) ang -= 6.2831853f;
                while (ang < -3.14159265f) ang += 6.2831853f;
                if (std::fabs(ang) <= span) return std::fabs(len(x, y) - r) - half;
                // Past the sweep the nearer end point decides, which gives the stroke round caps
                // of radius half.
                return std::min(len(p.x - e0.x, p.y - e0.y), len(p.x - e1.x, p.y - e1.y)) - half;
            },
            cx - r - half, cy - r - half, cx + r + half, cy + r + half};
}

Shape unite(const Shape& a, const Shape& b) {
    return {[fa = a.dist, fb = b.dist](P p) { return std::min(fa(p), fb(p)); }, std::min(a.x0, b.x0),
            std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

Shape intersect(const Shape& a, const Shape& b) {
    // The larger distance counts, so a point must be inside both shapes. The box shrinks to the
    // shared part, with x0 above x1 when the two lie apart.
    return {[fa = a.dist, fb = b.dist](P p) { return std::max(fa(p), fb(p)); }, std::max(a.x0, b.x0),
            std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

Shape subtract(const Shape& a, const Shape& b) {
    // Negating b's distance swaps its inside and outside. Cutting cannot enlarge a, so its box
    // still holds.
    return {[fa = a.dist, fb = b.dist](P p) { return std::max(fa(p), -fb(p)); }, a.x0, a.y0, a.x1, a.y1};
}

Shape grow(const Shape& a, float by) {
    return {[f = a.dist, by](P p) { return f(p) - by; }, a.x0 - by, a.y0 - by, a.x1 + by, a.y1 + by};
}

Shape moved(const Shape& a, float dx, float dy) {
    // The sampled point is moved back by the offset while the box moves forward; the two must keep
    // opposite signs or fill would look in the wrong place.
    return {[f = a.dist, dx, dy](P p) { return f({p.x - dx, p.y - dy}); }, a.x0 + dx, a.y0 + dy, a.x1 + dx,
            a.y1 + dy};
}

Shape rotated(const Shape& a, float cx, float cy, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    // The box of the rotated box.
    float xs[4] = {a.x0, a.x1, a.x1, a.x0}, ys[4] = {a.y0, a.y0, a.y1, a.y1};
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int i = 0; i < 4; ++i) {
        float x = cx + (xs[i] - cx) * c - (ys[i] - cy) * s;
        float y = cy + (xs[i] - cx) * s + (ys[i] - cy) * c;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    return {[f = a.dist, cx, cy, c, s](P p) {
                float x = p.x - cx, y = p.y - cy;
                // The inverse of the corner formula above. For a quarter turn about the origin the
                // corner (1, 0) goes to (0, 1), and a sample at (0, 1) is asked of the old shape
                // as (1, 0).
                return f({cx + x * c + y * s, cy - x * s + y * c});
            },
            x0, y0, x1, y1};
}

Shape scaled(const Shape& a, float cx, float cy, float k) {
    // The inner function measures in unscaled units, so its result is multiplied by k; without
    // that a shape scaled by 2 would get an edge twice as soft. k must be above 0.
    return {[f = a.dist, cx, cy, k](P p) { return f({cx + (p.x - cx) / k, cy + (p.y - cy) / k}) * k; },
            cx + (a.x0 - cx) * k, cy + (a.y0 - cy) * k, cx + (a.x1 - cx) * k, cy + (a.y1 - cy) * k};
}

Paint solid(RGBA c) {
    return [c](P) { return c; };
}

Paint vgrad(RGBA top, float y0, RGBA bottom, float y1) {
    // Above and below the two heights the end colours carry on; y0 and y1 must differ, as their
    // difference is the divisor.
    return [=](P p) { return mix(top, bottom, clamp01((p.y - y0) / (y1 - y0))); };
}

Paint radial(RGBA inner, float cx, float cy, float r, RGBA outer) {
    return [=](P p) { return mix(inner, outer, clamp01(len(p.x - cx, p.y - cy) / r)); };
}

// Canvas ----------------------------------------------------------------------

Canvas::Canvas(int width, int height) : m_w(width), m_h(height), m_px(static_cast<std::size_t>(width * height) * 4) {}

void Canvas::blend(int x, int y, RGBA c, float cover) {
    // c comes with its colour not yet multiplied by alpha, and the sum stores it multiplied:
    // opaque red at half cover on a clear pixel is kept as 0.5, 0, 0, 0.5. x and y are not
    // checked, so callers clip first.
    float a = clamp01(c.a * cover);
    if (a <= 0) return;
    float* px = &m_px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(m_w) + static_cast<std::size_t>(x)) * 4];
    float k = 1 - a;
    px[0] = c.r * a + px[0] * k;
    px[1] = c.g * a + px[1] * k;
    px[2] = c.b * a + px[2] * k;
    px[3] = a + px[3] * k;
}

void Canvas::fill(const Shape& s, const Paint& paint, float soft) {
    float edge = std::max(soft, 0.5f);
    // The box is widened by the soft edge, which reaches past the rim, and then cut to the canvas,
    // which keeps blend's index in range. A shape whose box is too small would be cut off here.
    int x0 = std::max(0, static_cast<int>(std::floor(s.x0 - edge - 1)));
    int y0 = std::max(0, static_cast<int>(std::floor(s.y0 - edge - 1)));
    int x1 = std::min(m_w - 1, static_cast<int>(std::ceil(s.x1 + edge + 1)));
    int y1 = std::min(m_h - 1, static_cast<int>(std::ceil(s.y1 + edge + 1)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            P p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            float d = s.dist(p);
            // Cover falls from 1 at half an edge inside the rim to 0 at half an edge outside: with
            // edge 0.5, a distance of 0.1 gives 0.3.
            float cover = clamp01(0.5f - d / edge);
            if (cover <= 0) continue;
            blend(x, y, paint(p), cover);
        }
    }
}

void Canvas::shadow(const Shape& s, float drop, float blur, float alpha) {
    // The blur is passed on as fill's edge width. With drop 10 and blur 8 the shape is grown by 2
    // and moved 3.5 right and 10 down.
    fill(moved(grow(s, blur * 0.25f), drop * 0.35f, drop), RGBA{0.16f, 0.10f, 0.18f, alpha}, blur);
}

void Canvas::figure(const Shape& s, const Paint& body, RGBA outline, float outlineWidth, float shadowDrop) {
    // Painted back to front: the outline is a full, larger copy, and the body drawn over it leaves
    // only the ring of outlineWidth showing.
    if (shadowDrop > 0) shadow(s, shadowDrop);
    if (outlineWidth > 0) fill(grow(s, outlineWidth), outline);
    fill(s, body);
}

void Canvas::figure(const Shape& s, RGBA body, float outlineWidth, float shadowDrop) {
    figure(s, solid(body), shade(body, 0.62f), outlineWidth, shadowDrop);
}

void Canvas::over(const Canvas& top) {
    // Canvases of different sizes leave this one unchanged, without a report.
    if (top.m_w != m_w || top.m_h != m_h) return;
    for (std::size_t i = 0; i < m_px.size(); i += 4) {
        // The top's colour already holds its alpha, so it is added as it is; only what lies below
        // is scaled.
        float k = 1 - top.m_px[i + 3];
        for (std::size_t j = 0; j < 4; ++j) m_px[i + j] = top.m_px[i + j] + m_px[i + j] * k;
    }
}

void Canvas::overScaled(const Canvas& top, float k, float cx, float cy) {
    if (top.m_w != m_w || top.m_h != m_h || k <= 0) return;
    // Box-filtered sampling: each target pixel averages the source area it covers.
    int n = std::max(1, static_cast<int>(std::ceil(1 / k)));
    // n samples a side are enough to cover the source area: k 0.4 gives 3, so 9 samples a pixel,
    // and k of 1 or more gives one.
    for (int y = 0; y < m_h; ++y) {
        for (int x = 0; x < m_w; ++x) {
            float acc[4] = {0, 0, 0, 0};
            int hits = 0;
            for (int j = 0; j < n; ++j) {
                for (int i = 0; i < n; ++i) {
                    // Maps a sample back to the source about the fixed point: with k 0.5 and cx
                    // 100, the target 110.25 reads the source at 120.5.
                    float sx = cx + (static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / n - cx) / k;
                    float sy = cy + (static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / n - cy) / k;
                    // Counted before the bounds test, so samples off the source weigh in as clear
                    // and its borders fade out evenly.
                    ++hits;
                    int ix = static_cast<int>(std::floor(sx)), iy = static_cast<int>(std::floor(sy));
                    if (ix < 0 || iy < 0 || ix >= m_w || iy >= m_h) continue;
                    const float* q = &top.m_px[(static_cast<std::size_t>(iy) * static_cast<std::size_t>(m_w) + static_cast<std::size_t>(ix)) * 4];
                    for (int c = 0; c < 4; ++c) acc[c] += q[c];
                }
            }
            float* px = &m_px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(m_w) + static_cast<std::size_t>(x)) * 4];
            float a = acc[3] / static_cast<float>(hits), keep = 1 - a;
            for (int c = 0; c < 4; ++c) px[c] = acc[c] / static_cast<float>(hits) + px[c] * keep;
        }
    }
}

void Canvas::desaturate(float amount) {
    for (std::size_t i = 0; i < m_px.size(); i += 4) {
        float grey = 0.3f * m_px[i] + 0.59f * m_px[i + 1] + 0.11f * m_px[i + 2];
        // White in multiplied form equals the alpha, so adding a quarter of the alpha moves
        // towards white without lifting a colour above it. An opaque grey of 0.4 becomes 0.55.
        float pale = grey * 0.75f + 0.25f * m_px[i + 3]; // lighter, so it reads as "not yet"
        for (std::size_t j = 0; j < 3; ++j) m_px[i + j] += (pale - m_px[i + j]) * clamp01(amount);
    }
}

void Canvas::fade(float k) {
    // All four channels scale together; lowering alpha alone would brighten the colour once
    // pixels() divides by it.
    for (float& v : m_px) v *= clamp01(k);
}

void Canvas::keepInside(const Shape& s) {
    // The whole canvas is visited, not just the shape's box, since the pixels outside it are the
    // ones to clear.
    for (int y = 0; y < m_h; ++y) {
        for (int x = 0; x < m_w; ++x) {
            float cover = clamp01(0.5f - s.dist({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}));
            float* px = &m_px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(m_w) + static_cast<std::size_t>(x)) * 4];
            for (int j = 0; j < 4; ++j) px[j] *= cover;
        }
    }
}

// Text ------------------------------------------------------------------------

namespace {

struct Fonts {
    std::string file;
    std::map<int, TTF_Font*> bySize;
};

Fonts& fonts() {
    static Fonts f;
    return f;
}

TTF_Font* fontFor(float px) {
    // Sizes are whole and at least 6, so 11.6 and 12.4 share the font of size 12.
    int size = std::max(6, static_cast<int>(std::lround(px)));
    Fonts& f = fonts();
    if (auto it = f.bySize.find(size); it != f.bySize.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(f.file.c_str(), size);
    // A failed open is stored as null as well, so that size is not tried again until closeFonts
    // empties the map.
    f.bySize[size] = font;
    return font;
}

// The coverage of rendered text, as floats, with its size.
std::vector<float> renderAlpha(TTF_Font* font, const std::string& text, int& w, int& h) {
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), white);
    if (!rendered) return {};
    // In this format alpha is the fourth byte in memory on any platform, which the read of row[x *
    // 4 + 3] relies on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!s) return {};
    w = s->w, h = s->h;
    std::vector<float> a(static_cast<std::size_t>(w * h));
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by pitch, which may be more than w * 4 bytes.
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) a[static_cast<std::size_t>(y * w + x)] = row[x * 4 + 3] / 255.0f;
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return a;
}

} // namespace

bool initFonts(const std::string& file) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) return false;
    // Sizes already in the cache keep the file they were opened from; only closeFonts makes a new
    // file count for them.
    fonts().file = file;
    // Opening one size shows whether the file can be used, and the font stays in the cache.
    return fontFor(20) != nullptr;
}

void closeFonts() {
    // Fonts have to be closed before TTF_Quit, and the map emptied so that a later initFonts does
    // not meet dead pointers.
    for (auto& [size, font] : fonts().bySize) {
        if (font) TTF_CloseFont(font);
    }
    fonts().bySize.clear();
    if (TTF_WasInit() != 0) TTF_Quit();
}

// Clips pixel by pixel, because blend does not check its position; text may therefore hang over
// the canvas border.
void Canvas::blit(const std::vector<float>& alpha, int w, int h, int x0, int y0, RGBA colour) {
    for (int y = 0; y < h; ++y) {
        int ty = y0 + y;
        if (ty < 0 || ty >= m_h) continue;
        for (int x = 0; x < w; ++x) {
            int tx = x0 + x;
            if (tx < 0 || tx >= m_w) continue;
            blend(tx, ty, colour, alpha[static_cast<std::size_t>(y * w + x)]);
        }
    }
}

float Canvas::textWidth(const std::string& utf8, float px) const {
    TTF_Font* font = fontFor(px);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

void Canvas::text(const std::string& utf8, float cx, float cy, float px, RGBA colour, RGBA outline,
                  int outlineWidth) {
    TTF_Font* font = fontFor(px);
    if (!font || utf8.empty()) return;
    int w = 0, h = 0;
    // Centre on the glyphs' body rather than the line box, which has room for descenders.
    float bodyShift = static_cast<float>(TTF_FontDescent(font)) * 0.5f;
    if (outlineWidth > 0 && outline.a > 0) {
        // The outlined text is drawn first, as a thicker copy under the fill. The outline must go
        // back to 0 afterwards: the font is shared through the cache, and later text and textWidth
        // would come out thick.
        TTF_SetFontOutline(font, outlineWidth);
        std::vector<float> a = renderAlpha(font, utf8, w, h);
        TTF_SetFontOutline(font, 0);
        if (!a.empty()) {
            // SDL_ttf gives the descent as a negative number, so subtracting bodyShift lowers the
            // text: a descent of -8 moves it down by 4 pixels. The fill below is centred by the
            // same formula, which keeps the two aligned.
            blit(a, w, h, static_cast<int>(std::lround(cx - w / 2.0f)),
                 static_cast<int>(std::lround(cy - h / 2.0f - bodyShift)), outline);
        }
    }
    std::vector<float> a = renderAlpha(font, utf8, w, h);
    if (a.empty()) return;
    blit(a, w, h, static_cast<int>(std::lround(cx - w / 2.0f)), static_cast<int>(std::lround(cy - h / 2.0f - bodyShift)),
         colour);
}

std::vector<std::uint8_t> Canvas::pixels() const {
    std::vector<std::uint8_t> out(m_px.size());
    for (std::size_t i = 0; i < m_px.size(); i += 4) {
        float a = m_px[i + 3];
        auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f)); };
        // The limit lies just under half of 1/255, where the alpha byte would round to 0 anyway,
        // and it keeps the divisions below away from zero.
        if (a <= 1.0f / 512.0f) {
            out[i] = out[i + 1] = out[i + 2] = out[i + 3] = 0; // fully clear pixels compress best
            continue;
        }
        // Undoes the multiplication by alpha: a stored red of 0.25 at alpha 0.5 is 0.5, written as
        // 128.
        out[i] = byte(m_px[i] / a);
        out[i + 1] = byte(m_px[i + 1] / a);
        out[i + 2] = byte(m_px[i + 2] / a);
        out[i + 3] = byte(a);
    }
    return out;
}

// PNG files ---------------------------------------------------------------------

bool loadPng(const std::string& file, std::vector<std::uint8_t>& rgba, int& w, int& h) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return false;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return false;
    // Set only after both steps have succeeded, so a failed load leaves the caller's values as
    // they were.
    w = s->w, h = s->h;
    rgba.resize(static_cast<std::size_t>(w * h) * 4);
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y) {
        std::memcpy(&rgba[static_cast<std::size_t>(y * w) * 4], static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch,
                    static_cast<std::size_t>(w) * 4);
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}

namespace {

// Large opaque art (the full-screen backgrounds) is read at start-up, where
// every pixel's decode counts: it is stored without alpha and with only the
// filters that undo in a few steps a pixel (none, left, above), never the
// one that predicts from three neighbours and chains each pixel to the last.
constexpr int kLargeArt = 256 * 1024; // pixels

bool everyPixelOpaque(const std::vector<std::uint8_t>& rgba) {
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255) return false;
    return true;
}

// No value means the file could not be opened; an empty file gives an empty vector.
std::optional<std::vector<std::uint8_t>> readBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// libpng hands over its output in pieces; the pointer is the vector given to png_set_write_fn.
void appendToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Writes opaque pixels as an RGB PNG through libpng, the filters limited as
// above and deflate at its smallest, with the runs the game holds the picture
// as stored beside them when it holds it so (then the game reads them as
// they lie, and decodes none of the pixels); empty on success.
std::string writeOpaqueRgb(const std::vector<std::uint8_t>& rgba, int w, int h, const std::string& file) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // These are made before setjmp because libpng reports an error by jumping back there, and a
    // jump must not skip destructors.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(w) * 3);
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!info) {
        error = "cannot start libpng";
    } else if (setjmp(png_jmpbuf(png))) {
        error = "libpng failed";
    } else {
        png_set_write_fn(png, &bytes, appendToVector, nullptr);
        png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE | PNG_FILTER_SUB | PNG_FILTER_UP);
        png_set_compression_level(png, 9);
        png_write_info(png, info);
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* src = &rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4];
            // Copies three of each four bytes, dropping the alpha that savePng has found to be 255
            // throughout.
            for (int x = 0; x < w; ++x) std::memcpy(&row[static_cast<std::size_t>(x) * 3], src + 4 * x, 3);
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    }
    // Reached after success, a failed start and the jump alike, so the structs are freed once
    // whatever happened.
    png_destroy_write_struct(&png, &info);
    if (!error.empty()) return error;
    if (std::vector<std::uint8_t> withRuns = engine::PixelRuns::storeInPng(bytes); !withRuns.empty()) {
        // The game must take the stored runs, and they must be the ones it
        // builds from the pixels.
        const std::unique_ptr<engine::PixelRuns> stored = engine::PixelRuns::fromPng(withRuns, file);
        const std::unique_ptr<engine::PixelRuns> built = engine::PixelRuns::fromPngPixels(bytes);
        if (!stored || !built || !(*stored == *built)) return "the stored runs do not read back as built";
        bytes = std::move(withRuns);
    }
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return "cannot open " + file;
    const bool wrote = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The close comes first in the test, so the file is closed even after a short write, and data
    // that fails to leave the buffer is noticed too.
    if (std::fclose(f) != 0 || !wrote) return "cannot finish " + file;
    return {};
}

} // namespace

bool storesItsRuns(const std::string& file) {
    const std::optional<std::vector<std::uint8_t>> bytes = readBytes(file);
    if (!bytes) return false;
    // Storing the runs again must reproduce the file byte for byte, so missing or outdated runs
    // give false.
    const std::vector<std::uint8_t> expected = engine::PixelRuns::storeInPng(*bytes);
    if (!expected.empty()) return expected == *bytes;
    // Where storeInPng has nothing to store, the file passes only if none is reported for that
    // chunk type.
    return engine::readPngInfo(*bytes, engine::PixelRuns::kChunkType).cooked == engine::PngCooked::None;
}

std::string savePng(const std::vector<std::uint8_t>& rgba, int w, int h, const std::string& file) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    if (ec) return "cannot make the folder of " + file + ": " + ec.message();
    // Written beside the target and renamed once checked, so an interrupted run
    // never leaves a half-written picture where the game would load it.
    std::string part = file + ".part";
    // The limit is 262144 pixels, so 512 by 512 just meets it. Size is tested first, which spares
    // small pictures the scan for alpha.
    if (w * h >= kLargeArt && everyPixelOpaque(rgba)) {
        if (std::string error = writeOpaqueRgb(rgba, w, h, part); !error.empty()) {
            std::filesystem::remove(part, ec);
            return "cannot write " + file + ": " + error;
        }
    } else {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!s) return std::string("cannot make a surface: ") + SDL_GetError();
        SDL_LockSurface(s);
        for (int y = 0; y < h; ++y) {
            std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch, &rgba[static_cast<std::size_t>(y * w) * 4],
                        static_cast<std::size_t>(w) * 4);
        }
        SDL_UnlockSurface(s);
        int rc = IMG_SavePNG(s, part.c_str());
        SDL_FreeSurface(s);
        if (rc != 0) {
            std::filesystem::remove(part, ec);
            return "cannot write " + file + ": " + IMG_GetError();
        }
    }
    std::vector<std::uint8_t> back;
    int bw = 0, bh = 0;
    bool ok = loadPng(part, back, bw, bh);
    // PNG loses nothing, so the pixels must match exactly. The RGB form loads with alpha 255,
    // which lets one comparison serve both writers.
    if (!ok || bw != w || bh != h || back != rgba) {
        std::filesystem::remove(part, ec);
        return ok ? file + " reads back different from what was written" : "cannot read back " + file + ": " + IMG_GetError();
    }
    // The part file lies in the target's own folder, so the rename stays within one folder and
    // takes the place of an older picture.
    std::filesystem::rename(part, file, ec);
    if (ec) {
        std::filesystem::remove(part, ec);
        return "cannot move " + part + " into place";
    }
    return {};
}

} // namespace artgen
