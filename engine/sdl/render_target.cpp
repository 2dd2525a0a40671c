#include "engine/sdl/render_target.h"

#include <SDL.h>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/log.h"
#include "engine/sdl/png_codec.h"
#include "engine/sdl/sdl_runtime.h"

namespace engine {

namespace {

// A screen of 2 MiB and more gets a mapping of its own whose pages are all
// made at once (`MAP_POPULATE`): the first frame writes every pixel, and one
// pass in the kernel costs less than a fault for each 4 KiB page (measured
// here: 3.7 MiB in 1.6 ms instead of 2.3 ms). Huge pages were tried and taken
// out: a start that does not follow another at once finds them cold here and
// waits 4 to 12 ms for the kernel to clear them.
constexpr std::size_t kOwnMapping = std::size_t{2} << 20;

struct Mapped {
    void* at = nullptr;
    std::size_t length = 0;
};

Mapped mapZeroedPixels(std::size_t bytes) {
#if defined(__linux__) && defined(MAP_POPULATE)
    if (bytes < kOwnMapping) return {};
    void* mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (mapped == MAP_FAILED) return {};
    return {mapped, bytes};
#else
    (void)bytes;
    return {};
#endif
}

void unmapPixels(void* at, std::size_t length) {
#if defined(__linux__)
    munmap(at, length);
#else
    (void)at;
    (void)length;
#endif
}

} // namespace

PixelSize RenderTarget::pixelSize() const {
    if (m_bandRows > 0) return m_renderer ? m_bandedSize : PixelSize{};
    PixelSize size;
    if (m_renderer) SDL_GetRendererOutputSize(m_renderer, &size.width, &size.height);
    return size;
}

bool RenderTarget::showBand(int top) {
    if (!m_renderer || m_bandRows <= 0) return false;
    m_bandTop = std::clamp(top, 0, m_bandedSize.height - m_bandRows);
    // The renderer adds the viewport's place to every whole-pixel position
    // it draws at, after rounding: the band's pixels are the whole screen's.
    const SDL_Rect view{0, -m_bandTop, m_bandedSize.width, m_bandedSize.height};
    SDL_RenderSetViewport(m_renderer, &view);
    return true;
}

Letterbox RenderTarget::letterbox() const { return Letterbox::fit(pixelSize()); }

SDL_Surface* RenderTarget::softwareSurface() const {
    return m_renderer && !SDL_GetRenderTarget(m_renderer) ? drawnSurface() : nullptr;
}

RgbaImage RenderTarget::readPixels() const {
    RgbaImage image;
    if (!m_renderer) return image;
    if (m_bandRows > 0) {
        Log::error("a screen drawn in bands holds no whole frame to read");
        return image;
    }
    PixelSize size = pixelSize();
    image = RgbaImage(size.width, size.height);
    if (image.empty()) return image;
    // The whole output, bars included: the capture is what the player sees.
    if (readRows(image, 0, size.height)) return image;
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), size.width * 4) != 0) {
        Log::error("screen capture failed: " + sdl::lastError());
        return RgbaImage();
    }
    return image;
}

bool RenderTarget::readRows(RgbaImage& image, int first, int count) const {
    const SDL_Surface* drawn = softwareSurface();
    const PixelSize size = pixelSize();
    if (SDL_BYTEORDER != SDL_LIL_ENDIAN || !drawn || drawn->w != size.width || image.width != size.width ||
        image.height != size.height || first < m_bandTop || count < 0 || first + count > m_bandTop + drawn->h)
        return false;
    // The same bytes SDL's conversion gives, without its general blitter:
    // each pixel's red and blue trade places.
    for (int y = first; y < first + count; ++y) {
        const std::uint32_t* __restrict from =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(drawn->pixels) +
                                                   static_cast<std::ptrdiff_t>(y - m_bandTop) * drawn->pitch);
        std::uint32_t* __restrict to =
            reinterpret_cast<std::uint32_t*>(image.pixels.data() + static_cast<std::size_t>(y) * size.width * 4);
        for (int x = 0; x < size.width; ++x) {
            const std::uint32_t p = from[x];
            to[x] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
        }
    }
    return true;
}

bool RenderTarget::encodeRows(PngRowEncoder& png, int first, int count) const {
    const SDL_Surface* drawn = softwareSurface();
    const PixelSize size = pixelSize();
    if (!drawn || drawn->w != size.width || first < m_bandTop || count < 0 || first + count > m_bandTop + drawn->h)
        return false;
    return png.addRows(static_cast<const std::uint8_t*>(drawn->pixels) +
                           static_cast<std::ptrdiff_t>(first - m_bandTop) * drawn->pitch,
                       drawn->pitch, count);
}

std::vector<std::uint8_t> RenderTarget::encodePng() const {
    if (!m_renderer) return {};
    if (m_bandRows > 0) {
        Log::error("a screen drawn in bands holds no whole frame to encode");
        return {};
    }
    const PixelSize size = pixelSize();
    if (const SDL_Surface* drawn = softwareSurface();
        drawn && drawn->w == size.width && drawn->h == size.height) {
        std::vector<std::uint8_t> png = encodePngPixels(static_cast<const std::uint8_t*>(drawn->pixels), drawn->w,
                                                        drawn->h, drawn->pitch, PixelOrder::Argb);
        if (png.empty()) Log::error("cannot encode PNG: out of memory");
        return png;
    }
    const RgbaImage image = readPixels();
    return image.empty() ? std::vector<std::uint8_t>{} : engine::encodePng(image);
}

MemoryTarget::MemoryTarget(int width, int height, int bandRows) {
    if (width <= 0 || height <= 0) {
        Log::error("memory target needs a positive size, got " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    const int rows = bandRows > 0 && bandRows < height ? bandRows : height;
    // ARGB8888: the format SDL's software blitters are fastest on. The pixels
    // come zeroed, from a mapping of their own or from calloc, which hands a
    // large block over as fresh pages without writing them, where SDL's own
    // surface clears every byte once more before the first frame draws over
    // them.
    const std::size_t pitch = static_cast<std::size_t>(width) * 4;
    if (pitch <= static_cast<std::size_t>(INT32_MAX / height)) {
        const std::size_t bytes = pitch * static_cast<std::size_t>(rows);
        const Mapped mapped = mapZeroedPixels(bytes);
        m_pixels = mapped.at ? mapped.at : std::calloc(bytes, 1);
        m_mapped = mapped.length;
    }
    m_surface = m_pixels ? SDL_CreateRGBSurfaceWithFormatFrom(m_pixels, width, rows, 32, static_cast<int>(pitch),
                                                              SDL_PIXELFORMAT_ARGB8888)
                         : nullptr;
    if (!m_surface) {
        Log::error("memory target " + std::to_string(width) + "x" + std::to_string(height) +
                   " could not be made: " + (m_pixels ? sdl::lastError() : std::string("out of memory")));
        return;
    }
    m_renderer = SDL_CreateSoftwareRenderer(m_surface);
    if (!m_renderer) {
        Log::error("software renderer could not start: " + sdl::lastError());
        SDL_FreeSurface(m_surface);
        m_surface = nullptr;
        return;
    }
    if (rows < height) {
        m_bandRows = rows;
        m_bandedSize = {width, height};
        showBand(0);
    }
}

SDL_Surface* MemoryTarget::drawnSurface() const {
    if (!m_renderer || !m_surface) return nullptr;
    SDL_RenderFlush(m_renderer);
    return m_surface;
}

void MemoryTarget::present() {
    if (m_renderer) SDL_RenderFlush(m_renderer);
}

MemoryTarget::~MemoryTarget() {
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
    // The surface only borrowed them.
    if (m_mapped)
        unmapPixels(m_pixels, m_mapped);
    else
        std::free(m_pixels);
}

} // namespace engine
