#pragma once
// A clean world at the design size, drawn by the scene renderer into memory
// with the real fonts, and helpers to build widgets and read pixels by design
// coordinates (origin lower left).
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/application.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/gameobject.h"
#include "engine/resources.h"
#include "engine/sdl/font_measurer.h"
#include "engine/sdl/render_target.h"
#include "engine/sdl/rgba_image.h"
#include "engine/sdl/scene_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/UiBuilders.h"

namespace test {

// A fresh folder for one test, removed with it.
class Scratch {
public:
    Scratch() {
        static int s_count = 0;
        m_path = std::filesystem::temp_directory_path() /
                 ("catracks_render_" + std::to_string(::getpid()) + "_" + std::to_string(++s_count));
        std::filesystem::create_directories(m_path);
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    std::string path() const { return m_path.string(); }
    std::string file(const std::string& name) const {
        std::filesystem::path p = m_path / name;
        std::filesystem::create_directories(p.parent_path());
        return p.string();
    }
    // A PNG whose pixels come from paint(x, y), y from the top.
    std::string png(const std::string& name, int w, int h, const std::function<engine::Rgba(int, int)>& paint) const {
        engine::RgbaImage image(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) image.set(x, y, paint(x, y));
        std::string f = file(name);
        engine::savePng(image, f);
        return f;
    }

private:
    std::filesystem::path m_path;
};

inline constexpr engine::Rgba kBlack{0, 0, 0, 255};
inline constexpr engine::Rgba kRed{255, 0, 0, 255};
inline constexpr engine::Rgba kGreen{0, 255, 0, 255};
inline constexpr engine::Rgba kBlue{0, 0, 255, 255};
inline constexpr engine::Rgba kWhite{255, 255, 255, 255};

// Whether a pixel is within tolerance of a colour (any channel).
inline bool near(engine::Rgba a, engine::Rgba b, int tolerance = 12) { return a.distance(b) <= tolerance; }

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::reset();
        engine::Resources::setRoot(CATRACKS_TEST_DATA);
        engine::Application::setScreenSize(engine::Application::kDesignWidth, engine::Application::kDesignHeight);
        engine::registerEngineComponents();
        m_metrics = engine::installDefaultFontMeasurer();
        makeTarget(engine::Application::kDesignWidth, engine::Application::kDesignHeight);
    }
    void TearDown() override {
        engine::Engine::reset();
        m_renderer.reset();
        m_target.reset();
        engine::installFontMeasurer(nullptr);
    }

    void makeTarget(int width, int height) {
        m_renderer.reset();
        m_target = std::make_unique<engine::MemoryTarget>(width, height);
        ASSERT_TRUE(m_target->valid());
        m_renderer = std::make_unique<engine::SceneRenderer>(*m_target, m_metrics);
    }

    // One frame of the world, then the picture as the player sees it.
    engine::RgbaImage frame() {
        driver.step();
        m_shot = m_renderer->capture();
        return m_shot;
    }
    // The last frame's pixel at a design point (x right, y up).
    engine::Rgba at(float x, float y) const {
        return m_shot.at(static_cast<int>(x), engine::Application::kDesignHeight - 1 - static_cast<int>(y));
    }
    // Pixels of the last frame in a design rectangle that differ from a colour.
    int countUnlike(engine::Rect r, engine::Rgba colour, int tolerance = 40) const {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
                if (!near(at(static_cast<float>(x), static_cast<float>(y)), colour, tolerance)) ++n;
        return n;
    }
    // The columns of a design rectangle that hold a pixel unlike a colour: left and right ends.
    std::pair<int, int> inkColumns(engine::Rect r, engine::Rgba background, int tolerance = 60) const {
        int first = -1, last = -1;
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
            for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
                if (!near(at(static_cast<float>(x), static_cast<float>(y)), background, tolerance)) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        return {first, last};
    }

    static engine::GameObject* canvas(const char* name, int order = 0) { return testsupport::canvasObject(name, order); }
    static engine::GameObject* widget(engine::GameObject* parent, const char* name, engine::Vec2 pos,
                                      engine::Vec2 size) {
        return testsupport::offsetWidget(parent, name, pos, size);
    }
    // A plain coloured rectangle, its centre at a design point on a full-screen canvas.
    static engine::Image* box(engine::GameObject* parent, const char* name, engine::Vec2 centre, engine::Vec2 size,
                              engine::Color colour) {
        auto* image = testsupport::centredWidget(parent, name, centre, size)->addComponent<engine::Image>();
        image->setColor(colour);
        return image;
    }
    // A sprite from a PNG file, with optional slicing insets.
    static std::shared_ptr<engine::Sprite> sprite(const std::string& file, int w, int h,
                                                  std::array<float, 4> border = {}) {
        auto s = std::make_shared<engine::Sprite>();
        s->path = file;
        s->file = file;
        s->width = w;
        s->height = h;
        s->border = border;
        return s;
    }

    engine::HeadlessDriver driver{1.0f / 60};
    std::shared_ptr<engine::TextMetrics> m_metrics;
    std::unique_ptr<engine::MemoryTarget> m_target;
    std::unique_ptr<engine::SceneRenderer> m_renderer;
    engine::RgbaImage m_shot;
};

} // namespace test
