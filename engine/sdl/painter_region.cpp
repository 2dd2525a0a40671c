// Painter: parts of sprites on rectangles, the fast way to draw sliced images
// and bar fills (a software renderer copies rectangles far faster than it
// fills textured triangles).
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/sdl/painter.h"
#include "engine/sdl/sdl_runtime.h"

namespace engine {

void Painter::drawRegion(const std::string& file, const Rect& rect, const Rect& uv, Color color) {
    if (clippedAway()) return;
    // Each edge rounds on its own, so a neighbour sharing it rounds the same way.
    auto px = [&](float x) { return static_cast<int>(std::lround(m_box.offsetX + x * m_box.scale)); };
    auto py = [&](float y) { return static_cast<int>(std::lround(m_box.offsetY + (m_box.designHeight - y) * m_box.scale)); };
    int x0 = px(std::min(rect.x, rect.x + rect.width)), x1 = px(std::max(rect.x, rect.x + rect.width));
    int y0 = py(std::max(rect.y, rect.y + rect.height)), y1 = py(std::min(rect.y, rect.y + rect.height));
    // Nothing to draw: the picture is not read either.
    if (x1 <= x0 || y1 <= y0 || sdl::toSdlColor(color).a == 0) return;
    Texture* t = picture(file);
    if (!t) return;
    auto tw = static_cast<float>(t->width), th = static_cast<float>(t->height);
    float u0 = std::clamp(std::min(uv.x, uv.x + uv.width), 0.0f, 1.0f);
    float u1 = std::clamp(std::max(uv.x, uv.x + uv.width), 0.0f, 1.0f);
    float v0 = std::clamp(std::min(uv.y, uv.y + uv.height), 0.0f, 1.0f);
    float v1 = std::clamp(std::max(uv.y, uv.y + uv.height), 0.0f, 1.0f);
    int sx0 = static_cast<int>(std::lround(u0 * tw)), sx1 = static_cast<int>(std::lround(u1 * tw));
    int sy0 = static_cast<int>(std::lround((1 - v1) * th)), sy1 = static_cast<int>(std::lround((1 - v0) * th));
    if (sx1 <= sx0 || sy1 <= sy0) return;
    SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
    SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
    // A mirrored rectangle or uv range flips the picture.
    int flip = ((rect.width < 0) != (uv.width < 0) ? SDL_FLIP_HORIZONTAL : 0) |
               ((rect.height < 0) != (uv.height < 0) ? SDL_FLIP_VERTICAL : 0);
    if (flip == 0 && fillRuns(*t, &src, dst, color)) return;
    if (!(t->texture || expand(*t)) || !prepare(*t, color)) return;
    if (flip == 0) copy(file, *t, &src, dst);
    else SDL_RenderCopyEx(drawing(), t->texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

} // namespace engine
