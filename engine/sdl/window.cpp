/*
 * Opens an SDL window with a renderer and presents what was drawn. open builds the target step by
 * step and returns null on failure; the destructor then undoes just the steps that were reached.
 */
#include "engine/sdl/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/log.h"
#include "engine/sdl/sdl_runtime.h"

namespace engine {
namespace {

// Any value except an empty one or exactly "0" switches the flag on, so "false" does too.
bool envFlag(const char* name) {
    const char* v = std::getenv(name);
    return v && *v && std::strcmp(v, "0") != 0;
}

// The portrait design shape, as tall as most of the display allows.
void defaultSize(int& width, int& height) {
    // The design height stays if the display cannot be asked. With 1080 usable rows the limit is
    // 1080 * 85 / 100 = 918.
    height = Application::kDesignHeight;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0)
        height = std::min(Application::kDesignHeight, usable.h * 85 / 100);
    height = std::max(height, 320);
    width = height * Application::kDesignWidth / Application::kDesignHeight;
}

} // namespace

std::unique_ptr<WindowTarget> WindowTarget::open(const WindowOptions& options) {
    if (!sdl::acquireSubsystem(SDL_INIT_VIDEO, "video")) return nullptr;
    std::unique_ptr<WindowTarget> target(new WindowTarget());
    // Set right after the acquire, so that each early return below releases the video subsystem
    // through the destructor.
    target->m_videoStarted = true;
    // Without a display SDL falls back to drivers whose windows nobody sees;
    // such a window would run for ever unseen.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        Log::error(std::string("no display to open a window on (SDL video driver '") + driver + "')");
        return nullptr;
    }

    int width = options.width, height = options.height;
    // One missing dimension replaces both, which keeps the design's proportions.
    if (width <= 0 || height <= 0) defaultSize(width, height);
    Uint32 flags = SDL_WINDOW_SHOWN | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    target->m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                        height, flags);
    if (!target->m_window) {
        Log::error("window could not open: " + sdl::lastError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(target->m_window, 180, 320);

    bool software = options.software || envFlag("CATRACKS_SOFTWARE_RENDER");
    Uint32 rendererFlags = software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    // Vsync is asked of an accelerated renderer only; the software fallback below goes without it
    // too.
    if (options.vsync && !software) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
    target->m_renderer = SDL_CreateRenderer(target->m_window, -1, rendererFlags);
    // A second try makes sense only if the first was for an accelerated renderer.
    if (!target->m_renderer && !software) {
        Log::info("no accelerated renderer (" + sdl::lastError() + "), drawing in software");
        target->m_renderer = SDL_CreateRenderer(target->m_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!target->m_renderer) {
        Log::error("window renderer could not start: " + sdl::lastError());
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(target->m_renderer, &info) == 0)
        Log::info(std::string("window open ") + std::to_string(width) + "x" + std::to_string(height) + ", renderer " +
                  info.name);
    return target;
}

WindowTarget::~WindowTarget() {
    // The renderer draws into the window and both need the video subsystem, so they go in reverse
    // order of creation.
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_videoStarted) sdl::releaseSubsystem(SDL_INIT_VIDEO);
}

void WindowTarget::present() {
    if (m_renderer) SDL_RenderPresent(m_renderer);
}

std::uint32_t WindowTarget::windowId() const { return m_window ? SDL_GetWindowID(m_window) : 0; }

PixelSize WindowTarget::windowSize() const {
    PixelSize size;
    if (m_window) SDL_GetWindowSize(m_window, &size.width, &size.height);
    return size;
}

// Worked out anew from the current size on each call, so it follows a resized window.
Letterbox WindowTarget::inputLetterbox() const { return Letterbox::fit(windowSize()); }

void WindowTarget::setTitle(const std::string& title) {
    if (m_window) SDL_SetWindowTitle(m_window, title.c_str());
}

} // namespace engine
