// One full 720x1280 frame drawn headless, with the mix of a busy game screen:
// a background, a framed panel, about 60 sprites (some turned, some tinted),
// two progress fills and about 20 labels. Also the cost of a screen capture,
// and of encoding one as a screenshot's PNG.
#include <benchmark/benchmark.h>

#include "bench/FullScreenFill.h"
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/sdl/painter.h"
#include "engine/sdl/rgba_image.h"

namespace {

using namespace engine;

// Writes its four test pictures as PNGs into a temporary folder and keeps their paths, which
// drawScreen hands to the painter. The process id in the folder's name keeps two runs at once
// apart. An instance must outlive the drawing that uses its files, so the benchmarks declare it
// before the painter.
struct Assets {
    std::filesystem::path dir;
    std::string background, cat, frame, bar;

    Assets() {
        dir = std::filesystem::temp_directory_path() / ("catracks_bench_render_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        background = write("bg.png", 360, 640, [](int x, int y) {
            return Rgba{static_cast<std::uint8_t>(x / 2), static_cast<std::uint8_t>(y / 3), 160, 255};
        });
        // An opaque disc of radius 60 on fully transparent corners: at (0, 0) the squared distance
        // is 8192, above 3600, so alpha is 0.
        cat = write("cat.png", 128, 128, [](int x, int y) {
            int dx = x - 64, dy = y - 64;
            bool in = dx * dx + dy * dy < 60 * 60;
            return Rgba{240, 180, 90, static_cast<std::uint8_t>(in ? 255 : 0)};
        });
        // The 12 pixel border matches the insets drawScreen passes to drawNineSlice; change both
        // together. The 24x24 middle is slightly see-through, so the stretched panel has to be
        // blended.
        frame = write("frame.png", 48, 48, [](int x, int y) {
            bool edge = x < 12 || y < 12 || x >= 36 || y >= 36;
            return edge ? Rgba{90, 60, 30, 255} : Rgba{250, 240, 220, 230};
        });
        bar = write("bar.png", 64, 16, [](int, int) { return Rgba{80, 220, 80, 255}; });
    }
    ~Assets() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    template <typename Paint>
    std::string write(const std::string& name, int w, int h, Paint paint) {
        RgbaImage image(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) image.set(x, y, paint(x, y));
        std::string file = (dir / name).string();
        savePng(image, file);
        return file;
    }
};

// Everything that varies comes from the frame number, so equal numbers issue the same draw calls.
void drawScreen(Painter& p, const Assets& a, int frame) {
    p.beginFrame(Color::black());
    p.drawSprite({a.background, {0, 0, 720, 1280}});
    p.drawNineSlice(a.frame, {40, 200, 640, 880}, {12, 12, 12, 12}, Color::white());
    for (int i = 0; i < 60; ++i) {
        // Six columns by ten rows: the last sprite, i = 59, lands at (560, 980) and still ends
        // inside the panel.
        float x = 60.0f + static_cast<float>(i % 6) * 100;
        float y = 260.0f + static_cast<float>(i / 6) * 80;
        // Every fifth sprite turns 3 degrees a frame, offset by its index: i = 5 in frame 10 gives
        // (30 + 85) % 360 = 115.
        float turn = i % 5 == 0 ? static_cast<float>((frame * 3 + i * 17) % 360) : 0;
        Color tint = i % 4 == 0 ? Color(1, 0.8f, 0.8f, 0.9f) : Color::white();
        p.drawSprite({a.cat, {x, y, 72, 72}, tint, turn});
    }
    // Runs from 0 to 0.99 and starts over every 100 frames; frame 250 gives 0.5.
    float amount = static_cast<float>(frame % 100) / 100.0f;
    p.drawFilled(a.bar, {100, 1120, 520, 30}, {FillMethod::Horizontal, 0, amount, true}, Color::white());
    p.drawFilled(a.cat, {600, 1150, 80, 80}, {FillMethod::Radial360, 2, amount, true}, Color(1, 1, 1, 0.6f));
    TextStyle label;
    label.size = 22;
    label.alignH = TextAlignH::Center;
    for (int i = 0; i < 18; ++i) {
        float x = 40.0f + static_cast<float>(i % 3) * 220;
        float y = 1000.0f - static_cast<float>(i / 3) * 140;
        p.drawText("Lv." + std::to_string(i + 1) + " cat", {x, y, 200, 30}, label, Color(0.2f, 0.1f, 0.05f));
    }
    TextStyle money;
    money.size = 30;
    // The amount cycles through seven values, 123456 to 123462, so the text differs from one frame
    // to the next.
    p.drawText({{"Gold ", Color(1, 0.9f, 0.2f)}, {std::to_string(123456 + frame % 7), Color::white()}},
               {20, 1220, 300, 40}, money);
    p.drawText("\xE9\x87\x91\xE5\xB8\x81 " + std::to_string(frame % 10), {420, 1220, 280, 40}, money, Color::white());
    p.endFrame();
}

void BM_RenderFrame(benchmark::State& state) {
    Assets assets;
    MemoryTarget target(720, 1280);
    Painter painter(target);
    int frame = 0;
    drawScreen(painter, assets, frame++); // load textures and fonts outside the timing
    for (auto _ : state) drawScreen(painter, assets, frame++);
    // One item is one frame, so the reported item rate is frames per second.
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("reference: BM_FullScreenFill");
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

void BM_CaptureFrame(benchmark::State& state) {
    Assets assets;
    MemoryTarget target(720, 1280);
    Painter painter(target);
    drawScreen(painter, assets, 0);
    // The picture is drawn once, untimed; each round reads the same finished pixels back into a
    // new image.
    for (auto _ : state) {
        RgbaImage shot = target.readPixels();
        benchmark::DoNotOptimize(shot.pixels.data());
    }
}
BENCHMARK(BM_CaptureFrame)->Unit(benchmark::kMillisecond);

// A screenshot's PNG of the busy mix drawn over one of the game's own
// backgrounds (painted art compresses as a game screen does, a smooth
// gradient far better): what every screenshot pays after its capture.
void BM_EncodeScreenshot(benchmark::State& state) {
    Assets assets;
    // Only the path is replaced; the destructor removes just the temporary folder, so the shipped
    // picture stays.
    assets.background = std::string(CATRACKS_ASSETS) + "/ui/gameBg/bg_0.png";
    MemoryTarget target(720, 1280);
    Painter painter(target);
    drawScreen(painter, assets, 0);
    const RgbaImage shot = target.readPixels();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<std::uint8_t> png = encodePng(shot);
        // An empty result means the encoding failed. SkipWithError does not leave the loop by
        // itself, hence the break.
        if (png.empty()) {
            state.SkipWithError("the screenshot could not be encoded");
            break;
        }
        bytes = png.size();
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeScreenshot)->Unit(benchmark::kMillisecond);

// Registered here so that the reference named in BM_RenderFrame's label runs in the same program,
// under the same conditions.
BENCHMARK(BM_FullScreenFill)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
