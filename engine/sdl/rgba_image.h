#pragma once
// An RGBA picture in memory (8 bits a channel, rows top to bottom): what a
// screen capture reads and what PNG files load into. Plain value type.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba&) const = default;
    // Largest difference of any channel.
    int distance(const Rgba& o) const;
};

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height * 4 bytes

    RgbaImage() = default;
    RgbaImage(int w, int h, Rgba fill = {});
    bool empty() const { return width <= 0 || height <= 0; }
    // x from the left, y from the top, in pixels; out of range reads as zero.
    Rgba at(int x, int y) const;
    void set(int x, int y, Rgba c);
};

// PNG files, read and written with libdeflate (engine/sdl/png_codec.h), and
// through SDL_image when of another form. Failures are logged and return false / empty.
bool savePng(const RgbaImage& image, const std::string& file);
// Writes a PNG file's bytes (encoded already).
bool savePngBytes(const std::vector<std::uint8_t>& png, const std::string& file);
std::optional<RgbaImage> loadPng(const std::string& file);
// The PNG bytes of an image, for uploads that want the file without a file.
std::vector<std::uint8_t> encodePng(const RgbaImage& image);

} // namespace engine
