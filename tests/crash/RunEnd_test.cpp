// The shipped game's headless run ends its process at once after the pause
// at the end, leaving its memory to the system: by then the last save, the
// preferences and the log are on disk, and the folder's lock is free.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "data/player/SaveFile.h"
#include "engine/files.h"
#include "tests/crash/ChildProcess.h"

namespace crashtest {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class RunEnd : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("catracks-runend-" + std::to_string(::getpid()));
        ASSERT_TRUE(freshPlayedFolder(m_dir));
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // The script's run; the end of the run pauses the game, which saves.
    int play(const std::string& log, const char* script) {
        const std::string input = (m_dir / "play.txt").string();
        std::ofstream(input) << script;
        return runGame({"--headless", "--frames", "400", "--input", input, "--data-dir", (m_dir / "private").string()},
                       (m_dir / log).string(), m_log);
    }
    Bytes bytesOf(const std::string& name) const {
        return engine::Files::readAll((m_dir / "private" / name).string()).value_or(Bytes{});
    }

    fs::path m_dir;
    std::string m_log;
};

TEST_F(RunEnd, TheLastSaveThePreferencesAndTheLogAreWholeAndTheFolderFree) {
    const Bytes played = bytesOf("gamedata.assets");
    ASSERT_FALSE(played.empty());
    // From the title to the board and the welcome back's claim (a preference is written).
    ASSERT_EQ(play("first.txt", "wait 30\ntap 360 640\nwait 200\ntap-node btn_back\nwait 90\n"), 0) << m_log;
    // The pause at the end wrote the save: the one before is kept beside it.
    EXPECT_EQ(bytesOf("gamedata.assets.bak"), played);
    const Bytes saved = bytesOf("gamedata.assets");
    EXPECT_NE(saved, played);
    const SaveFile::ReadResult read = SaveFile::read(saved);
    EXPECT_TRUE(read.ok) << read.problem;
    const Bytes prefs = bytesOf("prefs.txt");
    EXPECT_NE(std::string(prefs.begin(), prefs.end()).find("show_daily\t1"), std::string::npos);
    EXPECT_NE(m_log.find("catracks ran 400 frames headless"), std::string::npos) << m_log;
    EXPECT_NE(m_log.find("GameManager.onAppPause:True"), std::string::npos) << m_log;
    // The next run takes the folder (its lock was let go) and reads that save.
    ASSERT_EQ(play("second.txt", "wait 30\n"), 0) << m_log;
    EXPECT_NE(m_log.find("loaded " + (m_dir / "private" / "gamedata.assets").string()), std::string::npos) << m_log;
}

} // namespace
} // namespace crashtest
