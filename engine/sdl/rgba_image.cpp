#include "engine/sdl/rgba_image.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/log.h"
#include "engine/sdl/sdl_runtime.h"

namespace engine {
namespace {

// A surface over the image's bytes (no copy); null when the image is empty.
SDL_Surface* wrap(const RgbaImage& image) {
    if (image.empty() || image.pixels.size() < static_cast<std::size_t>(image.width) * image.height * 4) return nullptr;
    // SDL only reads the pixels when saving; the cast drops const for its C API.
    void* data = const_cast<std::uint8_t*>(image.pixels.data());
    return SDL_CreateRGBSurfaceWithFormatFrom(data, image.width, image.height, 32, image.width * 4,
                                              SDL_PIXELFORMAT_RGBA32);
}

// An SDL_RWops that appends to a byte vector.
struct VectorSink {
    std::vector<std::uint8_t>* out;
    Sint64 pos = 0;
};

Sint64 sinkSize(SDL_RWops* rw) {
    auto* s = static_cast<VectorSink*>(rw->hidden.unknown.data1);
    return static_cast<Sint64>(s->out->size());
}

Sint64 sinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* s = static_cast<VectorSink*>(rw->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? s->pos : static_cast<Sint64>(s->out->size());
    Sint64 next = base + offset;
    if (next < 0) return SDL_SetError("seek before start");
    s->pos = next;
    return next;
}

size_t sinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t sinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* s = static_cast<VectorSink*>(rw->hidden.unknown.data1);
    std::size_t bytes = size * count;
    std::size_t end = static_cast<std::size_t>(s->pos) + bytes;
    if (s->out->size() < end) s->out->resize(end);
    std::memcpy(s->out->data() + s->pos, data, bytes);
    s->pos = static_cast<Sint64>(end);
    return count;
}

int sinkClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

} // namespace

int Rgba::distance(const Rgba& o) const {
    return std::max({std::abs(r - o.r), std::abs(g - o.g), std::abs(b - o.b), std::abs(a - o.a)});
}

RgbaImage::RgbaImage(int w, int h, Rgba fill) : width(std::max(w, 0)), height(std::max(h, 0)) {
    pixels.resize(static_cast<std::size_t>(width) * height * 4);
    if (fill == Rgba{}) return; // already zero
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = fill.r;
        pixels[i + 1] = fill.g;
        pixels[i + 2] = fill.b;
        pixels[i + 3] = fill.a;
    }
}

Rgba RgbaImage::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void RgbaImage::set(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

bool savePng(const RgbaImage& image, const std::string& file) {
    sdl::ensureImage();
    SDL_Surface* surface = wrap(image);
    if (!surface) {
        Log::error("cannot write '" + file + "': empty image");
        return false;
    }
    bool ok = IMG_SavePNG(surface, file.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok) Log::error("cannot write '" + file + "': " + std::string(IMG_GetError()));
    return ok;
}

std::optional<RgbaImage> loadPng(const std::string& file) {
    sdl::ensureImage();
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        Log::error("cannot read image '" + file + "': " + std::string(IMG_GetError()));
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::error("cannot convert image '" + file + "': " + sdl::lastError());
        return std::nullopt;
    }
    RgbaImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(&image.pixels[static_cast<std::size_t>(y) * rgba->w * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

std::vector<std::uint8_t> encodePng(const RgbaImage& image) {
    std::vector<std::uint8_t> bytes;
    sdl::ensureImage();
    SDL_Surface* surface = wrap(image);
    if (!surface) return bytes;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(surface);
        return bytes;
    }
    VectorSink sink{&bytes};
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = sinkSize;
    rw->seek = sinkSeek;
    rw->read = sinkRead;
    rw->write = sinkWrite;
    rw->close = sinkClose;
    rw->hidden.unknown.data1 = &sink;
    if (IMG_SavePNG_RW(surface, rw, 1) != 0) {
        Log::error("cannot encode PNG: " + std::string(IMG_GetError()));
        bytes.clear();
    }
    SDL_FreeSurface(surface);
    return bytes;
}

} // namespace engine
