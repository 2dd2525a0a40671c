#pragma once
// The desktop window: an SDL window with its renderer, resizable, opened in
// the portrait shape. Open it once at start-up, draw on it with a Painter,
// destroy it at exit; it needs a display (X11 or Wayland, or Xvfb in tests).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/sdl/render_target.h"

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "catracks";
    // 0: the design shape at about 85% of the display's height.
    int width = 0;
    int height = 0;
    bool resizable = true;
    // Software drawing instead of the GPU (CATRACKS_SOFTWARE_RENDER=1 also
    // asks for it): slower, but pixel for pixel what the headless target draws.
    bool software = false;
    bool vsync = true;
};

class WindowTarget final : public RenderTarget {
public:
    // Null (the reason logged) when there is no display or SDL cannot start.
    static std::unique_ptr<WindowTarget> open(const WindowOptions& options = {});
    ~WindowTarget() override;

    void present() override;
    SDL_Window* window() const { return m_window; }
    std::uint32_t windowId() const;
    // Size in window coordinates, the unit of mouse events (differs from the
    // pixel size on high-density screens).
    PixelSize windowSize() const;
    // The design space fitted to the window coordinates: maps mouse positions.
    Letterbox inputLetterbox() const;
    void setTitle(const std::string& title);

private:
    WindowTarget() = default;
    SDL_Window* m_window = nullptr;
    bool m_videoStarted = false;
};

} // namespace engine
