#include "engine/sdl/app_lifecycle.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/application.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/gameobject.h"

namespace engine {
namespace {

// Writes down the pauses a scene object is told about.
class PauseLog : public Component {
public:
    void onAppPause(bool paused) override { (*log) += paused ? "P" : "R"; }
    std::string* log = nullptr;
};

class AppLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::reset();
        Application::clearQuit();
        GameObject::create("listener")->addComponent<PauseLog>()->log = &m_log;
    }
    void TearDown() override {
        Engine::reset();
        Application::clearQuit();
    }
    std::string m_log;
    AppLifecycle m_life;
};

TEST_F(AppLifecycleTest, FocusPausesAndResumesOnce) {
    m_life.focusLost();
    m_life.focusLost();
    EXPECT_TRUE(Engine::appPaused());
    m_life.focusGained();
    m_life.focusGained();
    EXPECT_FALSE(Engine::appPaused());
    EXPECT_EQ(m_log, "PR");
    EXPECT_FALSE(Application::quitRequested());
}

TEST_F(AppLifecycleTest, FocusDoesNotResumeAPauseItDidNotMake) {
    Engine::appPause(true); // paused by someone else
    m_life.focusLost();
    m_life.focusGained();
    EXPECT_TRUE(Engine::appPaused());
    EXPECT_EQ(m_log, "P");
}

TEST_F(AppLifecycleTest, ClosePausesThenQuitsOnce) {
    m_life.closeRequested();
    m_life.closeRequested(); // SDL's quit after the window's close
    m_life.focusLost();      // the closing window loses focus: nothing more
    m_life.focusGained();
    EXPECT_EQ(m_log, "P");
    EXPECT_TRUE(Engine::appPaused());
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(AppLifecycleTest, CloseWhilePausedByFocusStillPauses) {
    m_life.focusLost();
    m_life.closeRequested();
    // The game saves on each pause; the second one records the real moment of leaving.
    EXPECT_EQ(m_log, "PP");
    EXPECT_TRUE(Application::quitRequested());
}

} // namespace
} // namespace engine
