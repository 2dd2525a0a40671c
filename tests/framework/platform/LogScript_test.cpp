/*
 * Tests the on-screen log overlay through its data, with nothing drawn. Lines come in from
 * LogScript::Log or from the engine log and are read back with sb(), while layout() lists what
 * would be shown and click() plays the tap. The enable flag and the running mode are static, so
 * the fixture sets both before a case and puts them back afterwards.
 */
#include <gtest/gtest.h>

#include "data/config/GameBaseConfig.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "framework/platform/LogScript.h"
#include "platform_fixture.h"

using zorv::LogScript;

namespace test {
namespace {

class LogScriptTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        LogScript::m_enable = true;
        // Must be set before an overlay is added, since outside this mode the overlay removes
        // itself.
        GameBaseConfig::m_runingMode = Game_RuningMode_Debug;
    }
    void TearDown() override {
        GameBaseConfig::m_runingMode = Game_RuningMode_Release;
        LogScript::m_enable = true;
        PlatformTest::TearDown();
    }
    static std::vector<std::string> texts(const LogScript& log) {
        std::vector<std::string> out;
        for (const auto& item : log.layout()) out.push_back(item.text);
        return out;
    }
};

TEST_F(LogScriptTest, OutsideTheDebugModeTheOverlayRemovesItself) {
    GameBaseConfig::m_runingMode = Game_RuningMode_Release;
    auto* go = engine::GameObject::create("Main Camera");
    go->addComponent<LogScript>();
    EXPECT_FALSE(LogScript::s_InstanceExists());
    // The instance is gone from the static check at once, but the component needs a frame to leave
    // its object.
    driver.step();
    EXPECT_EQ(go->getComponent<LogScript>(), nullptr);
    EXPECT_TRUE(go->alive()); // the camera itself stays
}

TEST_F(LogScriptTest, LogWithoutAnOverlayGoesNowhere) {
    LogScript::Log("lost");
    auto* overlay = engine::GameObject::create("Main Camera")->addComponent<LogScript>();
    EXPECT_EQ(overlay->sb(), "");
}

TEST_F(LogScriptTest, KeepsLinesFromLogAndFromTheEngineLog) {
    auto* overlay = engine::GameObject::create("Main Camera")->addComponent<LogScript>();
    LogScript::Log("first");
    engine::Log::info("second");
    // Each line brings its own leading newline, so the text begins with one.
    EXPECT_EQ(overlay->sb(), "\nfirst\nsecond");
}

TEST_F(LogScriptTest, OnlyTheLatestLinesAreKept) {
    auto* overlay = engine::GameObject::create("Main Camera")->addComponent<LogScript>();
    for (std::size_t i = 0; i < LogScript::kMaxLines + 5; ++i) LogScript::Log("line " + std::to_string(i));
    EXPECT_EQ(overlay->lineCount(), LogScript::kMaxLines);
    EXPECT_EQ(overlay->sb().rfind("\nline 5\n", 0), 0u);
}

TEST_F(LogScriptTest, ButtonsHideShowAndClear) {
    auto* overlay = engine::GameObject::create("Main Camera")->addComponent<LogScript>();
    EXPECT_EQ(texts(*overlay), (std::vector<std::string>{"停止Log", "清理"})); // nothing logged yet: no label
    LogScript::Log("hello");
    EXPECT_EQ(texts(*overlay), (std::vector<std::string>{"停止Log", "\nhello", "清理"}));

    EXPECT_TRUE(overlay->click({860, 160})); // the toggle at (850, 150), 100 by 30
    EXPECT_FALSE(LogScript::m_enable);
    EXPECT_EQ(texts(*overlay), (std::vector<std::string>{"启动Log"}));
    // A button can be hit only while layout() shows it. The next click turns the overlay on again,
    // and the same point then clears.
    EXPECT_FALSE(overlay->click({860, 110})); // the clear button is not drawn now
    EXPECT_TRUE(overlay->click({860, 160}));

    EXPECT_TRUE(overlay->click({860, 110}));
    EXPECT_EQ(overlay->sb(), "");
    EXPECT_FALSE(overlay->click({5, 5}));
}

TEST_F(LogScriptTest, EnableSurvivesTheOverlayAndTheSinkGoesWithIt) {
    auto* go = engine::GameObject::create("Main Camera");
    // Switches logging off. The flag is static, so the overlay created later starts switched off
    // as well.
    go->addComponent<LogScript>()->click({860, 160});
    engine::GameObject::destroy(go);
    driver.step();
    EXPECT_FALSE(LogScript::s_InstanceExists());
    EXPECT_FALSE(LogScript::m_enable);
    engine::Log::info("after"); // no overlay left to write into
    auto* next = engine::GameObject::create("Main Camera")->addComponent<LogScript>();
    EXPECT_EQ(next->sb(), "");
    EXPECT_EQ(texts(*next), (std::vector<std::string>{"启动Log"}));
}

} // namespace
} // namespace test
