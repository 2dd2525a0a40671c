/*
 * Opens the window, ties drawing, input, sound and screen capture to it, runs the game until the
 * loop ends and turns the outcome into an exit status. The run goes through prepareEngine,
 * loadFirstScene and finishRun in that order, and finishRun is reached even when no scene loads,
 * because the private folder is taken by then. The engine's hooks refer to locals of runWindow, so
 * they are cleared before those locals die.
 */
#include "app/window_run.h"

#include <cstdio>
#include <memory>
#include <string>

#include "app/frame_pacer.h"
#include "app/startup.h"
#include "engine/audio/audio_backend.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/sdl/event_pump.h"
#include "engine/sdl/font_measurer.h"
#include "engine/sdl/painter.h"
#include "engine/sdl/pointer_input.h"
#include "engine/sdl/scene_renderer.h"
#include "engine/sdl/sdl_audio_backend.h"
#include "engine/sdl/window.h"
#include "engine/sdl/window_loop.h"
#include "framework/platform/ScreenCapture.h"
#include "game/flow/DamagedFilesScreen.h"
#include "game/flow/FolderInUseScreen.h"

namespace app {

int runWindow(const Options& options) {
    std::unique_ptr<engine::WindowTarget> window = engine::WindowTarget::open();
    if (!window) {
        std::fputs("catracks: no window could open: there is no display (DISPLAY or WAYLAND_DISPLAY) or it refused "
                   "the window; play in a desktop session, or run with --headless\n",
                   stderr);
        return kExitFailed;
    }
    int status = kExitDone;
    {
        std::shared_ptr<engine::TextMetrics> metrics = engine::installDefaultFontMeasurer();
        engine::Painter painter(*window, metrics);
        engine::SceneRenderer renderer(painter);
        engine::EventPump pump(*window);
        engine::PointerInput pointer;
        pump.setListener(&pointer);
        engine::Audio::setBackend(std::make_unique<engine::SdlAudioBackend>());
        zorv::ScreenCapture::setCapturer([&renderer] { return renderer.capturePng(); });

        prepareEngine(options);
        if (loadFirstScene(options)) {
            // The callback can ignore the painter it is handed: renderer was built on the same
            // one.
            engine::WindowLoop loop(painter, pump, [&renderer](engine::Painter&) { renderer.draw(); });
            FramePacer pacer(60);
            while (loop.step()) pacer.wait();
            engine::Log::info("catracks closed after " + std::to_string(engine::Time::frameCount()) + " frames");
            if (DamagedFilesScreen::shown()) status = kExitDamagedFiles;
            // Tested last, so this status wins when both screens were shown.
            if (FolderInUseScreen::shown()) status = kExitFolderInUse;
        } else {
            status = kExitFailed;
        }
        // The world goes while its sound and fonts are still there.
        finishRun();
        // The listener is the address of a local and the capturer holds renderer by reference, so
        // neither may outlive this block.
        pump.setListener(nullptr);
        zorv::ScreenCapture::setCapturer({});
        engine::Audio::setBackend(nullptr);
        engine::installFontMeasurer(nullptr);
    }
    return status;
}

} // namespace app
