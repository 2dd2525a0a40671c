/*
 * Checks the key-value store for preferences: typed reads, saving and reloading, and what becomes
 * of a file that is damaged, unreadable or cannot be replaced. The store is static, so the fixture
 * points it at a fresh temporary folder and reloads before each test, then restores the old folder
 * afterwards. Tests change values in memory, call save() to write them and reload() to read back
 * what is really on disk. The fault cases go through hooks and files placed in that folder.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>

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
    // The path is changed before the reload, so that the store drops values held from elsewhere
    // and reads the empty folder.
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
    // The newline, tab and backslash matter because the file itself is made of lines with
    // tab-separated fields, so they must be escaped to survive.
    Prefs::setString("StroyData", "line one\nline\ttwo \\ end");
    Prefs::setString("m_fbUserId", "");
    ASSERT_TRUE(Prefs::save());
    Prefs::reload();
    EXPECT_EQ(Prefs::getInt("rateflag"), 1);
    EXPECT_FLOAT_EQ(Prefs::getFloat("adSpeedUpTime"), 12.25f);
    EXPECT_EQ(Prefs::getString("StroyData"), "line one\nline\ttwo \\ end");
    // An empty string is still a stored value, so the key has to exist after the reload.
    EXPECT_TRUE(Prefs::hasKey("m_fbUserId"));
}

TEST_F(PrefsTest, UnsavedChangesAreLostOnReload) {
    Prefs::setInt("rate_show_num", 3);
    Prefs::reload();
    EXPECT_FALSE(Prefs::hasKey("rate_show_num"));
    // The default of -1 tells a missing key from a stored 0.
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
    // No reload() follows: changing the folder alone must make the store read from the new place,
    // and going back must find the saved value again.
    engine::Application::setPersistentDataPath(other.path());
    EXPECT_FALSE(Prefs::hasKey("show_daily"));
    engine::Application::setPersistentDataPath(dir.path());
    EXPECT_EQ(Prefs::getInt("show_daily"), 1);
}

TEST_F(PrefsTest, DamagedLinesAreSkippedAndTheRestKept) {
    // After the header, "x" is not a known type and "4x" is not a number to its end, so those two
    // lines are dropped while "good" and "text" are kept.
    ASSERT_TRUE(engine::Files::writeAtomic(Prefs::filePath(),
                                           std::string_view("catracks-prefs 1\ni\tgood\t4\nx\tbad\n"
                                                            "i\tnotanumber\t4x\ns\ttext\tok\n")));
    engine::LogCapture log;
    Prefs::reload();
    EXPECT_EQ(Prefs::getInt("good"), 4);
    EXPECT_EQ(Prefs::getString("text"), "ok");
    EXPECT_FALSE(Prefs::hasKey("notanumber"));
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 3u); // two lines, then where the file went
}

// The files in the private folder beside the store's own, by name.
std::map<std::string, std::string> asideFiles(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename() != Prefs::kFileName)
            files[e.path().filename().string()] = engine::Files::readText(e.path().string()).value_or("");
    return files;
}

// A file that does not read whole is kept aside byte for byte before the
// next save replaces it: its daily flags can still be found.
TEST_F(PrefsTest, DamagedFileIsKeptAsideBeforeTheNextSave) {
    const std::string_view cases[] = {
        "catracks-prefs 1\ni\trate_today\t1\nx\tbad\n", // a line that does not read
        "catracks-prefs 9\ni\trate_today\t1\n",           // another header
        "\x01\x02binary\n",
    };
    for (std::string_view damaged : cases) {
        // Empties the folder between cases, so that the count of one aside file below belongs to
        // this case alone.
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove(e.path());
        ASSERT_TRUE(engine::Files::writeAtomic(Prefs::filePath(), damaged));
        engine::LogCapture log;
        Prefs::reload();
        EXPECT_TRUE(log.contains("moved aside to")) << damaged;
        Prefs::setInt("show_daily", 1);
        ASSERT_TRUE(Prefs::save());
        const auto aside = asideFiles(dir.path());
        ASSERT_EQ(aside.size(), 1u) << damaged;
        // rfind with position 0 can match only at the start, so this checks the prefix and leaves
        // the rest of the name open.
        EXPECT_EQ(aside.begin()->first.rfind(std::string(Prefs::kFileName) + ".damaged-", 0), 0u);
        // Compared with the whole original, so the lines that could be read must be in the kept
        // copy as well.
        EXPECT_EQ(aside.begin()->second, damaged);
        Prefs::reload();
        EXPECT_EQ(Prefs::getInt("show_daily"), 1);
    }
}

// A file that is there but cannot be read: tried again, then kept aside as
// it is (its bytes unknown) and never written over.
TEST_F(PrefsTest, UnreadableFileIsTriedAgainThenKeptAside) {
    Prefs::setInt("rate_today", 1);
    ASSERT_TRUE(Prefs::save());
    const std::string good = engine::Files::readText(Prefs::filePath()).value();
    for (const int error : {EIO, EACCES, EMFILE}) {
        // The hook refers to this counter, so each pass installs a new hook before the file is
        // read again.
        int faults = 0;
        engine::Files::setReadFaultHook([&](const std::string& path, engine::Files::ReadStep step) {
            // The counter moves only when the path and the step both match, so exactly the first
            // read fails and the second goes through.
            return path == Prefs::filePath() && step == engine::Files::ReadStep::Read && faults++ == 0 ? error : 0;
        });
        Prefs::reload(); // one failed read: the retry reads it
        EXPECT_EQ(Prefs::getInt("rate_today"), 1);
        EXPECT_TRUE(asideFiles(dir.path()).empty());
    }
    // This hook fails at every step and every time, so the retry cannot succeed either.
    engine::Files::setReadFaultHook([&](const std::string& path, engine::Files::ReadStep) {
        return path == Prefs::filePath() ? EIO : 0;
    });
    engine::LogCapture log;
    Prefs::reload();
    // Removed before the save, so that only the reload meets the failures and later tests do not
    // inherit them.
    engine::Files::setReadFaultHook(nullptr);
    EXPECT_TRUE(log.contains("cannot be read"));
    EXPECT_FALSE(Prefs::hasKey("rate_today"));
    Prefs::setInt("show_daily", 1);
    ASSERT_TRUE(Prefs::save());
    const auto aside = asideFiles(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside.begin()->first.rfind(std::string(Prefs::kFileName) + ".unreadable-", 0), 0u);
    // The store never saw these bytes, yet they are unchanged, so the file was set aside without
    // needing its content.
    EXPECT_EQ(aside.begin()->second, good);
}

TEST_F(PrefsTest, FailedSaveKeepsTheOldFile) {
    Prefs::setInt("rate_today", 1);
    ASSERT_TRUE(Prefs::save());
    // A folder in the place of the temporary file makes it impossible to write there, so the save
    // fails before the real file is touched.
    std::filesystem::create_directory(engine::Files::tempPathFor(Prefs::filePath()));
    Prefs::setInt("rate_today", 2);
    engine::LogCapture log;
    EXPECT_FALSE(Prefs::save());
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1u);
    Prefs::reload();
    // Memory held 2 when the save failed; the reload reads 1 from the old file, which is still
    // whole.
    EXPECT_EQ(Prefs::getInt("rate_today"), 1);
}

} // namespace
} // namespace test
