#include "app/headless_run.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/headless_clock.h"
#include "app/input_script.h"
#include "app/script_player.h"
#include "app/startup.h"
#include "data/player/SaveStore.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/sdl/font_measurer.h"
#include "engine/sdl/render_target.h"
#include "engine/sdl/rgba_image.h"
#include "engine/sdl/scene_renderer.h"
#include "framework/platform/ScreenCapture.h"
#include "game/flow/DamagedFilesScreen.h"
#include "game/flow/FolderInUseScreen.h"

namespace app {
namespace {

std::optional<InputScript> readScript(const std::string& file) {
    InputScript none;
    if (file.empty()) return none;
    auto text = engine::Files::readText(file);
    if (!text) {
        std::fprintf(stderr, "catracks: cannot read the input script '%s'\n", file.c_str());
        return std::nullopt;
    }
    std::string error;
    auto script = parseInputScript(*text, error);
    if (!script) std::fprintf(stderr, "catracks: %s: %s\n", file.c_str(), error.c_str());
    return script;
}

bool writeShot(engine::SceneRenderer& renderer, const std::string& file) {
    const std::vector<std::uint8_t> png = renderer.capturePng();
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(file).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (png.empty() || !engine::savePngBytes(png, file)) {
        engine::Log::error("screenshot '" + file + "' could not be written");
        return false;
    }
    engine::Log::info("screenshot '" + file + "' after frame " + std::to_string(engine::Time::frameCount()));
    return true;
}

// Everything that lives for one run, torn down in the right order.
class HeadlessRun {
public:
    explicit HeadlessRun(const Options& options)
        : m_options(options), m_clock(options.now.value_or(engine::Clock::now()), options.frameTime),
          m_target(engine::Application::kDesignWidth, engine::Application::kDesignHeight,
                   engine::MemoryTarget::kBandRows),
          m_metrics(engine::installDefaultFontMeasurer()), m_renderer(m_target, m_metrics) {
        zorv::ScreenCapture::setCapturer([this] { return m_renderer.capturePng(); });
    }
    ~HeadlessRun() {
        finish();
        zorv::ScreenCapture::setCapturer({});
        engine::installFontMeasurer(nullptr);
    }

    int run(InputScript script) {
        if (!m_target.valid()) return kExitFailed;
        prepareEngine(m_options);
        if (FolderInUseScreen::refused()) return stopInUse();
        if (!loadFirstScene(m_options)) return kExitFailed;
        ScriptPlayer player(std::move(script));
        engine::HeadlessDriver driver(m_options.frameTime);
        bool ok = shots(player.shotsAfter(0));
        for (int frame = 1; frame <= m_options.frames && !engine::Application::quitRequested(); ++frame) {
            ok = shots(player.beforeFrame()) && ok;
            if (player.failed()) break;
            m_clock.beginFrame();
            driver.step();
            if (m_options.draw) m_renderer.renderFrame();
            ok = shots(player.shotsAfter(engine::Time::frameCount())) && ok;
        }
        if (!player.failed()) ok = shots(player.drain()) && ok;
        bool stepFailed = player.failed();
        if (stepFailed) {
            engine::Log::error("input script: " + player.error());
        } else if (std::string missed = player.missedShot(engine::Time::frameCount()); !missed.empty()) {
            engine::Log::error("input script: " + missed);
            stepFailed = true;
        } else if (!player.finished()) {
            engine::Log::warning("input script: the run ended after " + std::to_string(engine::Time::frameCount()) +
                                 " frames, at line " + std::to_string(player.currentLine()) + " (raise --frames)");
        }
        if (!m_options.shotFile.empty()) ok = writeShot(m_renderer, m_options.shotFile) && ok;
        engine::Log::info("catracks ran " + std::to_string(engine::Time::frameCount()) + " frames headless");
        finish(); // the pause at the end saves
        if (DamagedFilesScreen::shown()) return kExitDamagedFiles;
        if (stepFailed) return kExitBadInput;
        if (!ok) return kExitFailed;
        if (SaveStore::lastSaveFailed()) {
            engine::Log::error("the last save failed: the progress of this run is not on disk");
            return kExitNotSaved;
        }
        return kExitDone;
    }

    // The pause at the end (which saves) and the folder's lock released; once.
    void finish() {
        if (m_finished) return;
        m_finished = true;
        finishRun();
    }

private:
    // Another game holds the data folder: its line is in the log, the script
    // is not played; the screen is drawn once for --shot.
    int stopInUse() {
        if (!m_options.shotFile.empty() && loadFirstScene(m_options)) {
            engine::HeadlessDriver(m_options.frameTime).step();
            if (!writeShot(m_renderer, m_options.shotFile)) return kExitFailed;
        }
        finish();
        return kExitFolderInUse;
    }

    bool shots(const std::vector<std::string>& files) {
        bool ok = true;
        for (const std::string& f : files) ok = writeShot(m_renderer, f) && ok;
        return ok;
    }

    const Options& m_options;
    HeadlessClock m_clock; // outlives the pause at the end, which saves with the time
    engine::MemoryTarget m_target;
    std::shared_ptr<engine::TextMetrics> m_metrics;
    engine::SceneRenderer m_renderer;
    bool m_finished = false;
};

// Tearing down frees, one block at a time, what the system takes back at
// once with the process: the screen, the pictures, the fonts, the objects.
// Built with the sanitizers a run tears down all the same, so that their
// leak check at exit still sees everything.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLeaveToSystem = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
constexpr bool kLeaveToSystem = false;
#else
constexpr bool kLeaveToSystem = true;
#endif
#else
constexpr bool kLeaveToSystem = true;
#endif

} // namespace

int runHeadless(const Options& options, RunEnd end) {
    auto script = readScript(options.inputFile);
    if (!script) return kExitBadInput;
    HeadlessRun run(options);
    const int status = run.run(std::move(*script));
    run.finish(); // the run's own paths did it already; an early failure's is done here, before the process ends
    if (end == RunEnd::EndProcess && kLeaveToSystem) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

} // namespace app
