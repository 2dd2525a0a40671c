// The shipped game on the desktop with no time service configured: the
// device's own date stands in for the service's, so a player who took day 1
// of the sign-in finds day 2 waiting when the game starts the next day, and
// nothing more later that day.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include <unistd.h>

#include "data/player/PlayerData.h"
#include "data/player/SaveFile.h"
#include "engine/files.h"
#include "tests/crash/ChildProcess.h"

namespace crashtest {
namespace {

namespace fs = std::filesystem;

// From the title: the welcome-back dialog's claim, which opens the day's
// sign-in by itself while its reward waits, and the sign-in's claim.
constexpr const char* kClaimTodaysSignIn = "wait 30\ntap 360 640\nwait 200\ntap-node btn_back\nwait 90\n"
                                           "tap-node getRewardBtn\nwait 120\ntap 360 480\nwait 60\n";
// From the title: the welcome-back dialog's claim, then a look.
constexpr const char* kComeBack = "wait 30\ntap 360 640\nwait 200\ntap-node btn_back\nwait 90\n";

class DesktopDailyReset : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("catracks-daily-" + std::to_string(::getpid()));
        ASSERT_TRUE(freshPlayedFolder(m_dir));
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // A headless run of the game at the device time `now`: its exit status
    // (minus the signal that ended it); the log goes to m_log.
    int run(const char* now, const char* script, int frames) {
        const std::string out = (m_dir / "log.txt").string();
        const std::string input = (m_dir / "play.txt").string();
        std::ofstream(input) << script;
        const std::string data = (m_dir / "private").string();
        return runGame({"--headless", "--frames", std::to_string(frames), "--now", now, "--input", input, "--data-dir",
                        data},
                       out, m_log, [] { ::unsetenv("CATRACKS_SERVER_TIME"); }); // the desktop's stand-in answers
    }

    // The sign-in in the save the run left: the day of the week (0 is day 1)
    // and whether its reward was taken.
    std::pair<int, bool> savedSignIn() const {
        const auto bytes = engine::Files::readAll((m_dir / "private" / "gamedata.assets").string());
        EXPECT_TRUE(bytes);
        const SaveFile::ReadResult read = SaveFile::read(bytes.value_or(std::vector<std::uint8_t>{}));
        EXPECT_TRUE(read.ok) << read.problem;
        return {PlayerData::m_curDailySignDay, PlayerData::m_isGetDailySignRew};
    }

    fs::path m_dir;
    std::string m_log;
};

TEST_F(DesktopDailyReset, DayOneTakenTodayLeavesDayTwoWaitingTomorrow) {
    ASSERT_EQ(savedSignIn(), std::make_pair(0, false)); // day 1 of the week, not taken yet

    ASSERT_EQ(run("2026-03-10T10:00:00", kClaimTodaysSignIn, 600), 0) << m_log;
    EXPECT_NE(m_log.find("the device's own date stands in"), std::string::npos) << m_log;
    EXPECT_EQ(savedSignIn(), std::make_pair(0, true));

    // The next day the sign-in opens by itself with day 2 to take.
    ASSERT_EQ(run("2026-03-11T10:00:00", kClaimTodaysSignIn, 600), 0) << m_log;
    EXPECT_EQ(savedSignIn(), std::make_pair(1, true));

    // Later that day nothing moves on.
    ASSERT_EQ(run("2026-03-11T18:00:00", kComeBack, 400), 0) << m_log;
    EXPECT_EQ(savedSignIn(), std::make_pair(1, true));
}

} // namespace
} // namespace crashtest
