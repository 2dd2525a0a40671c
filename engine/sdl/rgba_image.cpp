/*
 * Keeps a picture as one packed block of channel bytes, four to a pixel with no padding between
 * rows, and moves it to and from PNG files. Saving encodes the block into a byte vector and then
 * writes that to disk, an empty vector standing for a failed encoding. Loading tries the engine's
 * own decoder first and falls back to SDL_image, whose surface is converted to the same byte order
 * and copied out.
 */
#include "engine/sdl/rgba_image.h"


#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/sdl/png_codec.h"
#include "engine/sdl/sdl_runtime.h"

namespace engine {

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
    // The row offset is widened before it is multiplied, so a large picture does not overflow int.
    // In a picture 10 wide, pixel (2, 1) starts at byte (1 * 10 + 2) * 4 = 48.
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
    // pixels is a public vector that may not match the size fields, and the encoder gets only a
    // bare pointer with the dimensions.
    if (image.empty() || image.pixels.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
        Log::error("cannot write '" + file + "': empty image");
        return false;
    }
    return savePngBytes(encodePng(image), file);
}

bool savePngBytes(const std::vector<std::uint8_t>& bytes, const std::string& file) {
    if (bytes.empty()) {
        Log::error("cannot write '" + file + "': nothing encoded");
        return false;
    }
    std::FILE* f = std::fopen(file.c_str(), "wb");
    bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first so that it runs even after a short write. It also flushes what is still
    // buffered, so a full disk may show up only here.
    if (f) ok = std::fclose(f) == 0 && ok;
    if (!ok) Log::error("cannot write '" + file + "': " + std::strerror(errno));
    return ok;
}

std::optional<RgbaImage> loadPng(const std::string& file) {
    if (auto bytes = Files::readAll(file)) {
        RgbaImage image;
        // The callback sizes the image once the dimensions are known and hands back its memory
        // with a stride of w * 4, so the rows are decoded in place.
        const PngDecoded d = decodePng(*bytes, PixelOrder::Rgba, [&](int w, int h) {
            image.width = w;
            image.height = h;
            image.pixels.resize(static_cast<std::size_t>(w) * h * 4);
            return PngTarget{image.pixels.data(), w * 4};
        });
        if (d.result == PngDecode::Done) return image;
    }
    // Damaged, missing or of another form: SDL_image reads it or says why not.
    SDL_Surface* loaded = sdl::loadImage(file);
    if (!loaded) {
        Log::error("cannot read image '" + file + "': " + sdl::lastError());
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
        // A surface may pad its rows (pitch above w * 4), so they are copied one at a time.
        std::memcpy(&image.pixels[static_cast<std::size_t>(y) * rgba->w * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

std::vector<std::uint8_t> encodePng(const RgbaImage& image) {
    if (image.empty() || image.pixels.size() < static_cast<std::size_t>(image.width) * image.height * 4) return {};
    std::vector<std::uint8_t> bytes = encodePngRgba(image.pixels.data(), image.width, image.height);
    if (bytes.empty()) Log::error("cannot encode PNG: out of memory");
    return bytes;
}

} // namespace engine
