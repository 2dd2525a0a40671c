#pragma once
// A surface that a Painter draws on: a window (window.h) or headless memory.
// Both are SDL renderers, so one drawing path serves the screen and the
// screenshots. A target outlives every Painter made on it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sdl/letterbox.h"
#include "engine/sdl/rgba_image.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class PngRowEncoder;

class RenderTarget {
public:
    virtual ~RenderTarget() = default;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Null when creation failed (the reason was logged).
    SDL_Renderer* renderer() const { return m_renderer; }
    bool valid() const { return m_renderer != nullptr; }

    // Size of the drawable area in pixels, asked fresh (windows resize); the
    // whole screen's for one drawn in bands.
    PixelSize pixelSize() const;
    // The design space fitted to the current pixel size.
    Letterbox letterbox() const;

    // What has been drawn so far this frame; call before present().
    RgbaImage readPixels() const;
    // Rows first to first + count of the screen into the same rows of image
    // (the screen's size), when they lie in memory: all of a band shown
    // (showBand) or of a whole screen. False when they do not.
    bool readRows(RgbaImage& image, int first, int count) const;
    // The same rows handed to a PNG written as its rows come.
    bool encodeRows(PngRowEncoder& png, int first, int count) const;
    // The same as a PNG file's bytes, read where the pixels lie when they
    // are in memory (no second copy of the screen); empty on failure.
    std::vector<std::uint8_t> encodePng() const;
    // Shows the frame (windows); memory keeps its pixels as they are.
    virtual void present() {}
    // The pixels the software renderer draws into, when they lie in memory
    // as ARGB8888, queued drawing done: a painter may blend onto them itself
    // the way that renderer would. Null otherwise (a window, a texture target).
    SDL_Surface* softwareSurface() const;

    // A screen drawn in bands holds only bandRows() rows of pixels at a time
    // (0: it holds them all): a frame is drawn again for each band, the
    // drawing given in the whole screen's pixels, and a band's rows read
    // before the next one is shown. A band's top row is at most the screen's
    // height less bandRows(), so a band never runs past the screen's end.
    int bandRows() const { return m_bandRows; }
    int bandTop() const { return m_bandTop; }
    // Shows the band from row top on (queued drawing done first); false
    // for a target that is not drawn in bands.
    bool showBand(int top);

    // Expires with the target: a painter left behind must not free textures
    // that went with the renderer.
    std::weak_ptr<const void> lifetime() const { return m_lifetime; }

protected:
    RenderTarget() = default;
    // The pixels drawn so far when they lie in memory as ARGB8888, queued
    // drawing done; null when only the renderer can read them back.
    virtual SDL_Surface* drawnSurface() const { return nullptr; }
    SDL_Renderer* m_renderer = nullptr;
    int m_bandRows = 0;
    int m_bandTop = 0;
    PixelSize m_bandedSize; // the whole screen's, when drawn in bands

private:
    std::shared_ptr<const void> m_lifetime = std::make_shared<int>(0);
};

// Headless drawing into memory with SDL's software renderer; needs no display.
// With bandRows (more than 0 and fewer than height) only that many rows are
// held, a band at a time: a frame nobody reads needs no screen of memory.
class MemoryTarget final : public RenderTarget {
public:
    // The band the game's headless screens are drawn in: its rows stay in
    // the processor's cache while a band is drawn (docs/benchmarks.md).
    static constexpr int kBandRows = 128;

    explicit MemoryTarget(int width = Application::kDesignWidth, int height = Application::kDesignHeight,
                          int bandRows = 0);
    ~MemoryTarget() override;
    // Completes queued drawing so the pixels are all in memory.
    void present() override;

private:
    SDL_Surface* drawnSurface() const override;
    void* m_pixels = nullptr;  // the surface's pixels, outliving it
    std::size_t m_mapped = 0;  // their mapping's length; 0 when they came from calloc
    SDL_Surface* m_surface = nullptr;
};

} // namespace engine
