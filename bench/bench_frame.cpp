// One full 720x1280 frame of the scene graph drawn headless through the scene
// renderer: the shipped widgets demo (every widget kind, sliced panels, two
// languages of text, a skeleton and particles), and a busy board-like screen
// built in code (a background, 60 cat pictures, 20 labels, two bars). Also
// the renderer's first half alone: reading the scene into its draw list.
#include <benchmark/benchmark.h>

#include "bench/FullScreenFill.h"
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/application.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/gameobject.h"
#include "engine/resources.h"
#include "engine/sdl/font_measurer.h"
#include "engine/sdl/render_target.h"
#include "engine/sdl/rgba_image.h"
#include "engine/sdl/scene_collect.h"
#include "engine/sdl/scene_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

using namespace engine;

// Fonts, sizes and a clean world for one benchmark; the world goes with it.
struct World {
    std::shared_ptr<TextMetrics> metrics;
    // Resetting first drops whatever an earlier benchmark in this process left in the world. The
    // metrics stay in a member because the renderers are built with the same object.
    World() {
        Engine::reset();
        registerEngineComponents();
        Application::setScreenSize(Application::kDesignWidth, Application::kDesignHeight);
        metrics = installDefaultFontMeasurer();
    }
    // The reverse of the set-up: objects go while the font measurer is still installed.
    ~World() {
        Engine::reset();
        installFontMeasurer(nullptr);
    }
};

// Changes the resource root for the whole process. On false the caller must skip its benchmark, or
// it would time an empty world.
bool loadDemo() {
    Resources::setRoot(CATRACKS_ASSETS);
    if (Engine::loadSceneNow("widgets_demo")) return true;
    return false;
}

// Pictures for the busy screen, written once to a scratch folder.
struct Pictures {
    // The process id keeps two runs at the same time from writing to, or deleting, each other's
    // pictures.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("catracks_bench_frame_" + std::to_string(::getpid()));
    std::shared_ptr<Sprite> background, cat, bar;
    Pictures() {
        std::filesystem::create_directories(dir);
        background = write("bg.png", 360, 640, [](int x, int y) {
            // The divisors keep the gradient within a byte: x reaches 359, giving 179, and y
            // reaches 639, giving 213.
            return Rgba{static_cast<std::uint8_t>(x / 2), static_cast<std::uint8_t>(y / 3), 160, 255};
        });
        cat = write("cat.png", 128, 128, [](int x, int y) {
            // An opaque disc of radius 60 about (64, 64) on a clear ground, as 3600 is 60 squared.
            // Pixel (64, 5) gives 59 * 59 = 3481 and is opaque; (64, 4) gives exactly 3600 and is
            // clear.
            int dx = x - 64, dy = y - 64;
            return Rgba{240, 180, 90, static_cast<std::uint8_t>(dx * dx + dy * dy < 3600 ? 255 : 0)};
        });
        bar = write("bar.png", 64, 16, [](int, int) { return Rgba{80, 220, 80, 255}; });
    }
    ~Pictures() {
        // The error code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Paints each pixel through the callback, then saves the image under the name the sprite
    // carries. The sprite is filled in by hand, so its size must match the image's.
    template <class Paint>
    std::shared_ptr<Sprite> write(const std::string& name, int w, int h, Paint paint) {
        RgbaImage image(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) image.set(x, y, paint(x, y));
        auto s = std::make_shared<Sprite>();
        s->file = s->path = (dir / name).string();
        s->width = w;
        s->height = h;
        savePng(image, s->file);
        return s;
    }
};

Image* picture(GameObject* parent, const std::shared_ptr<Sprite>& sprite, Vec2 pos, Vec2 size) {
    GameObject* o = GameObject::create("picture", parent);
    RectTransform* rt = RectTransform::of(*o);
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(pos);
    auto* image = o->addComponent<Image>();
    image->setSprite(sprite);
    return image;
}

void buildBusyScreen(const Pictures& p) {
    GameObject* canvas = GameObject::create("Canvas");
    canvas->addComponent<Canvas>();
    picture(canvas, p.background, {0, 0}, {720, 1280});
    // Six columns by ten rows, 100 apart across and 80 up. Cat 0 sits at (-250, -380) and cat 59,
    // in column 5 and row 9, at (250, 340). The integer division in i / 6 picks the row, so it
    // must come before the cast.
    for (int i = 0; i < 60; ++i) {
        Image* cat = picture(canvas, p.cat, {-250.0f + static_cast<float>(i % 6) * 100, -380.0f + static_cast<float>(i / 6) * 80},
                             {72, 72});
        // Every fifth cat gets an angle, from 0 for cat 0 to 385 for cat 55, and every fourth a
        // translucent tint; cats 0, 20 and 40 get both.
        if (i % 5 == 0) cat->transform().setLocalRotationZ(static_cast<float>(i * 7));
        if (i % 4 == 0) cat->setColor(Color(1, 0.8f, 0.8f, 0.9f));
    }
    for (int i = 0; i < 2; ++i) {
        Image* bar = picture(canvas, p.bar, {0, 480.0f + static_cast<float>(i) * 50}, {520, 30});
        bar->setType(ImageType::Filled);
        bar->setFillMethod(FillMethod::Horizontal);
        // The bars are filled to 0.4 and 0.7, so both are drawn partly full.
        bar->setFillAmount(0.4f + 0.3f * static_cast<float>(i));
    }
    for (int i = 0; i < 20; ++i) {
        GameObject* o = GameObject::create("label", canvas);
        RectTransform* rt = RectTransform::of(*o);
        rt->setSizeDelta({200, 30});
        // Three columns filled from the top row down: label 19 is in column 1 and row 6, at (0,
        // -340).
        rt->setAnchoredPosition({-220.0f + static_cast<float>(i % 3) * 220, 380.0f - static_cast<float>(i / 3) * 120});
        auto* t = o->addComponent<Text>();
        // Odd labels differ from one another ("Lv.2 cat" for i = 1), while the even ones share one
        // text with a colour tag, so plain and marked-up text are both drawn.
        t->setText(i % 2 ? "Lv." + std::to_string(i + 1) + " cat" : "\xE9\x87\x91\xE5\xB8\x81 <color=#ffcc00>+12K</color>");
        t->setFontSize(22);
        t->setAlignment(TextAnchor::MiddleCenter);
    }
}

// bandRows 0: a whole screen (the window's way); MemoryTarget::kBandRows:
// the game's headless screen, drawn a band of rows at a time.
void widgetsDemoFrame(benchmark::State& state, int bandRows) {
    // Declared first so that it is destroyed last: the renderer and its target are gone before the
    // world is reset and the measurer removed.
    World world;
    if (!loadDemo()) {
        state.SkipWithError("no widgets_demo scene");
        return;
    }
    MemoryTarget target(720, 1280, bandRows);
    SceneRenderer renderer(target, world.metrics);
    HeadlessDriver driver(1.0f / 60);
    // The scene is stepped only here, not in the timed loop, so each pass draws the same state and
    // the time is that of drawing alone.
    driver.step(2);
    renderer.renderFrame(); // pictures and glyphs load outside the timing
    for (auto _ : state) renderer.renderFrame();
    // Read after the loop from the last frame drawn, so the count adds nothing to the timing.
    state.counters["commands"] = static_cast<double>(renderer.lastDrawList().commands.size());
    state.SetLabel("reference: BM_FullScreenFill");
}
void BM_WidgetsDemoFrame(benchmark::State& state) { widgetsDemoFrame(state, 0); }
void BM_WidgetsDemoFrameInBands(benchmark::State& state) { widgetsDemoFrame(state, MemoryTarget::kBandRows); }
BENCHMARK(BM_WidgetsDemoFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WidgetsDemoFrameInBands)->Unit(benchmark::kMillisecond);

void busyScreenFrame(benchmark::State& state, int bandRows) {
    World world;
    // Outlives the renderer, so the picture files stay on disk until drawing is over.
    Pictures pictures;
    buildBusyScreen(pictures);
    MemoryTarget target(720, 1280, bandRows);
    SceneRenderer renderer(target, world.metrics);
    HeadlessDriver driver(1.0f / 60);
    driver.step();
    // An untimed first frame, so loading the pictures and glyphs is not measured.
    renderer.renderFrame();
    for (auto _ : state) renderer.renderFrame();
    state.counters["commands"] = static_cast<double>(renderer.lastDrawList().commands.size());
    state.SetLabel("reference: BM_FullScreenFill");
}
void BM_BusyScreenFrame(benchmark::State& state) { busyScreenFrame(state, 0); }
void BM_BusyScreenFrameInBands(benchmark::State& state) { busyScreenFrame(state, MemoryTarget::kBandRows); }
BENCHMARK(BM_BusyScreenFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusyScreenFrameInBands)->Unit(benchmark::kMillisecond);

// Times collectScene alone: no target or renderer is made, so no pixels are drawn. World is still
// needed for the components and the font measurer.
void BM_WidgetsDemoCollect(benchmark::State& state) {
    World world;
    if (!loadDemo()) {
        state.SkipWithError("no widgets_demo scene");
        return;
    }
    HeadlessDriver driver(1.0f / 60);
    driver.step(2);
    // One list serves all passes, as it is declared outside the loop.
    DrawList list;
    for (auto _ : state) {
        collectScene(list);
        benchmark::DoNotOptimize(list.commands.data());
    }
}
BENCHMARK(BM_WidgetsDemoCollect)->Unit(benchmark::kMicrosecond);

// Registered here so that the figure named in the frame benchmarks' labels appears in the same
// report.
BENCHMARK(BM_FullScreenFill)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
