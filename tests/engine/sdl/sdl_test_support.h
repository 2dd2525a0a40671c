#pragma once
// Shared by the SDL back end's tests: a scratch folder and generated pictures.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/sdl/rgba_image.h"

namespace engine::test {

// A fresh folder for one test, removed with it.
class ScratchDir {
public:
    ScratchDir() {
        static int s_count = 0;
        m_path = std::filesystem::temp_directory_path() /
                 ("catracks_sdl_" + std::to_string(::getpid()) + "_" + std::to_string(++s_count));
        std::filesystem::create_directories(m_path);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    std::string file(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

// Writes a PNG whose pixels come from paint(x, y) (y from the top).
inline std::string writePng(const ScratchDir& dir, const std::string& name, int w, int h,
                            const std::function<Rgba(int, int)>& paint) {
    RgbaImage image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.set(x, y, paint(x, y));
    std::string file = dir.file(name);
    savePng(image, file);
    return file;
}

// Pixels of an image inside a rectangle that differ from a colour by more than tolerance.
inline int countDifferent(const RgbaImage& image, int x0, int y0, int w, int h, Rgba from, int tolerance = 16) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (image.at(x, y).distance(from) > tolerance) ++n;
    return n;
}

} // namespace engine::test
