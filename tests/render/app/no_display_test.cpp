// Without a display SDL falls back to video drivers whose windows nobody
// sees; the window run refuses them and ends at once with status 1, instead
// of playing for ever unseen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/window_run.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace test {
namespace {

// Sets an environment variable for the life of the object, then puts it back.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        ::setenv(name, value, 1);
    }
    ~EnvVar() {
        if (m_old) ::setenv(m_name, m_old->c_str(), 1);
        else ::unsetenv(m_name);
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

class NoDisplay : public ::testing::TestWithParam<const char*> {};

TEST_P(NoDisplay, TheWindowRunSaysSoAndEndsWithStatus1) {
    EnvVar driver("SDL_VIDEODRIVER", GetParam());
    engine::LogCapture log;
    app::Options options;
    options.scene = "close_soon";
    EXPECT_EQ(app::runWindow(options), app::kExitFailed);
    EXPECT_TRUE(log.contains("no display to open a window on"));
    EXPECT_EQ(engine::Engine::roots().size(), 0u) << "no scene was loaded";
}

INSTANTIATE_TEST_SUITE_P(Drivers, NoDisplay, ::testing::Values("offscreen", "dummy"));

} // namespace
} // namespace test
