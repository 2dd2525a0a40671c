// The scene in a real window, under a display (tools/xvfb-run-tests.sh):
// drawn by the same renderer as headless, and closed as a player closes it.
#include <SDL.h>

#include <cstdlib>

#include "app/window_run.h"
#include "engine/sdl/event_pump.h"
#include "engine/sdl/window.h"
#include "engine/sdl/window_loop.h"
#include "tests/render/app/pause_probe.h"
#include "tests/render/render_fixture.h"

namespace test {
namespace {

// Closes the window after a few frames, as the player clicking its close box.
class CloseWindowSoon : public engine::Component {
public:
    void onUpdate(float) override {
        if (++m_frames != 5) return;
        SDL_Event e{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
    }

private:
    int m_frames = 0;
};

class WindowSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
        engine::Engine::reset();
        engine::Application::clearQuit();
        engine::Resources::setRoot(CATRACKS_TEST_DATA);
        engine::Application::setScreenSize(engine::Application::kDesignWidth, engine::Application::kDesignHeight);
        engine::registerEngineComponents();
        PauseProbe::install();
        engine::ComponentRegistry::add<CloseWindowSoon>("CloseWindowSoon");
        m_savedDataDir = engine::Application::persistentDataPath();
        // The window's sound has no card under a virtual display.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    void TearDown() override {
        engine::Engine::reset();
        engine::Application::clearQuit();
        if (!m_savedDataDir.empty()) engine::Application::setPersistentDataPath(m_savedDataDir);
    }
    std::string m_savedDataDir;
};

TEST_F(WindowSceneTest, WindowShowsWhatTheHeadlessRendererDraws) {
    engine::WindowOptions options;
    options.width = 360;
    options.height = 640;
    options.software = true; // pixel for pixel the memory target's drawing
    auto window = engine::WindowTarget::open(options);
    ASSERT_TRUE(window);
    {
        engine::GameObject* red = testsupport::centredWidget(testsupport::canvasObject("Canvas"), "red", {180, 960}, {360, 640});
        red->addComponent<engine::Image>()->setColor(engine::Color(1, 0, 0)); // the upper-left quarter
        engine::SceneRenderer renderer(*window);
        engine::EventPump pump(*window);
        engine::WindowLoop loop(renderer.painter(), pump, [&renderer](engine::Painter&) { renderer.draw(); });
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(loop.step());
        engine::RgbaImage shot = renderer.capture();
        ASSERT_EQ(shot.width, 360);
        EXPECT_TRUE(near(shot.at(90, 160), kRed));   // half scale: the quarter is 180x320 pixels
        EXPECT_TRUE(near(shot.at(270, 160), kBlack));
        EXPECT_TRUE(near(shot.at(90, 480), kBlack));
        EXPECT_GT(renderer.lastDrawList().commands.size(), 0u);
    }
    window.reset();
}

TEST_F(WindowSceneTest, ClosingTheWindowPausesTheGameThenQuits) {
    Scratch dir;
    app::Options options;
    options.scene = "close_soon";
    options.dataDir = dir.file("save");
    EXPECT_EQ(app::runWindow(options), 0);
    EXPECT_EQ(PauseProbe::s_pauses, 1); // the close, once: the game saved
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_EQ(engine::Engine::roots().size(), 0u);
}

} // namespace
} // namespace test
