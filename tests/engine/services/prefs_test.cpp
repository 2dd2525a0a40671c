#include <gtest/gtest.h>

#include "engine/application.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "temp_folder.h"

using engine::Prefs;

namespace test {
namespace {

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldPath = engine::Application::persistentDataPath();
        engine::Application::setPersistentDataPath(dir.path());
        Prefs::reload();
    }
    void TearDown() override {
        engine::Application::setPersistentDataPath(m_oldPath);
        Prefs::reload();
    }
    TempFolder dir;
    std::string m_oldPath;
};

TEST_F(PrefsTest, ValuesSurviveASaveAndReload) {
    Prefs::setInt("rateflag", 1);
    Prefs::setFloat("adSpeedUpTime", 12.25f);
    Prefs::setString("StroyData", "line one\nline\ttwo \\ end");
    Prefs::setString("m_fbUserId", "");
    ASSERT_TRUE(Prefs::save());
    Prefs::reload();
    EXPECT_EQ(Prefs::getInt("rateflag"), 1);
    EXPECT_FLOAT_EQ(Prefs::getFloat("adSpeedUpTime"), 12.25f);
    EXPECT_EQ(Prefs::getString("StroyData"), "line one\nline\ttwo \\ end");
    EXPECT_TRUE(Prefs::hasKey("m_fbUserId"));
}

TEST_F(PrefsTest, UnsavedChangesAreLostOnReload) {
    Prefs::setInt("rate_show_num", 3);
    Prefs::reload();
    EXPECT_FALSE(Prefs::hasKey("rate_show_num"));
    EXPECT_EQ(Prefs::getInt("rate_show_num", -1), -1);
}

TEST_F(PrefsTest, WrongTypeReadsTheDefault) {
    Prefs::setString("freeCatTime", "2026-01-01 00:00:00");
    EXPECT_EQ(Prefs::getInt("freeCatTime", 7), 7);
    Prefs::setInt("freeCatTime", 5); // a set replaces value and type
    EXPECT_EQ(Prefs::getInt("freeCatTime", 7), 5);
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAll) {
    Prefs::setInt("a", 1);
    Prefs::setInt("b", 2);
    Prefs::deleteKey("a");
    EXPECT_FALSE(Prefs::hasKey("a"));
    EXPECT_TRUE(Prefs::hasKey("b"));
    Prefs::deleteAll();
    EXPECT_FALSE(Prefs::hasKey("b"));
}

TEST_F(PrefsTest, ChangingThePrivateFolderReadsThatFolder) {
    Prefs::setInt("show_daily", 1);
    ASSERT_TRUE(Prefs::save());
    TempFolder other;
    engine::Application::setPersistentDataPath(other.path());
    EXPECT_FALSE(Prefs::hasKey("show_daily"));
    engine::Application::setPersistentDataPath(dir.path());
    EXPECT_EQ(Prefs::getInt("show_daily"), 1);
}

TEST_F(PrefsTest, DamagedLinesAreSkippedAndTheRestKept) {
    ASSERT_TRUE(engine::Files::writeAtomic(Prefs::filePath(),
                                           std::string_view("catracks-prefs 1\ni\tgood\t4\nx\tbad\n"
                                                            "i\tnotanumber\t4x\ns\ttext\tok\n")));
    engine::LogCapture log;
    Prefs::reload();
    EXPECT_EQ(Prefs::getInt("good"), 4);
    EXPECT_EQ(Prefs::getString("text"), "ok");
    EXPECT_FALSE(Prefs::hasKey("notanumber"));
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 2u);
}

TEST_F(PrefsTest, FailedSaveKeepsTheOldFile) {
    Prefs::setInt("rate_today", 1);
    ASSERT_TRUE(Prefs::save());
    std::filesystem::create_directory(engine::Files::tempPathFor(Prefs::filePath()));
    Prefs::setInt("rate_today", 2);
    engine::LogCapture log;
    EXPECT_FALSE(Prefs::save());
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1u);
    Prefs::reload();
    EXPECT_EQ(Prefs::getInt("rate_today"), 1);
}

} // namespace
} // namespace test
