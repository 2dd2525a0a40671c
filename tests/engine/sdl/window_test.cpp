#include "engine/sdl/window.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/sdl/event_pump.h"
#include "engine/sdl/painter.h"
#include "engine/sdl/window_loop.h"

namespace engine {
namespace {

// Needs a display: run through tools/xvfb-run-tests.sh (or any X session).
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
        Engine::reset();
        Application::clearQuit();
    }
    void TearDown() override {
        Engine::reset();
        Application::clearQuit();
    }
};

TEST_F(WindowTest, OpensDrawsAndClosesCleanly) {
    WindowOptions options;
    options.width = 360;
    options.height = 640;
    options.software = true; // pixels exactly as headless
    auto window = WindowTarget::open(options);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowSize(), (PixelSize{360, 640}));
    EXPECT_EQ(window->pixelSize(), (PixelSize{360, 640}));
    {
        Painter painter(*window);
        EventPump pump(*window);
        int frames = 0;
        WindowLoop loop(painter, pump, [&](Painter& p) {
            ++frames;
            p.fillRect({0, 0, 360, 640}, Color(1, 0, 0)); // the lower-left quarter of the design
        });
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(loop.step());
        EXPECT_EQ(frames, 3);
        EXPECT_EQ(Time::frameCount(), 3u);

        // The frame as drawn, read before it is presented.
        painter.beginFrame(Color::black());
        painter.fillRect({0, 0, 360, 640}, Color(1, 0, 0));
        RgbaImage shot = window->readPixels();
        painter.endFrame();
        ASSERT_EQ(shot.width, 360);
        EXPECT_EQ(shot.at(10, 630), (Rgba{255, 0, 0, 255}));
        EXPECT_EQ(shot.at(350, 10), (Rgba{0, 0, 0, 255}));
        // The window's mouse mapping: its centre is the design centre.
        Vec2 centre = window->inputLetterbox().toDesign({180, 320});
        EXPECT_NEAR(centre.x, 360, 1);
        EXPECT_NEAR(centre.y, 640, 1);
        EXPECT_FALSE(Application::quitRequested());
    }
    window.reset();
    // A second window after the first is gone: SDL was shut down and restarts.
    auto again = WindowTarget::open(options);
    EXPECT_TRUE(again);
}

TEST_F(WindowTest, PausedLoopDoesNotTick) {
    WindowOptions options;
    options.width = 180;
    options.height = 320;
    auto window = WindowTarget::open(options);
    ASSERT_TRUE(window);
    Painter painter(*window);
    EventPump pump(*window);
    int draws = 0;
    WindowLoop loop(painter, pump, [&](Painter&) { ++draws; });
    loop.setPausedRepaintMs(1);
    Engine::appPause(true);
    ASSERT_TRUE(loop.step());
    EXPECT_EQ(Time::frameCount(), 0u); // no world time while paused
    EXPECT_EQ(draws, 1);               // but the window is repainted
    Engine::appPause(false);
    ASSERT_TRUE(loop.step());
    EXPECT_EQ(Time::frameCount(), 1u);
    EXPECT_EQ(Time::deltaTime(), 0); // the paused time is not one long step
    Application::quit();
    EXPECT_FALSE(loop.step());
}

} // namespace
} // namespace engine
