// One game per data folder, with real processes: while one game plays on a
// folder, a second start on it says so and ends with its own status without
// changing a byte there; once the first is killed (the system drops its
// lock), the next start plays as usual.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/files.h"
#include "tests/crash/ChildProcess.h"

namespace crashtest {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class FolderLock : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("catracks-lock-" + std::to_string(::getpid()));
        ASSERT_TRUE(freshPlayedFolder(m_dir));
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Starts the game headless on the private folder; its log goes to log.
    pid_t start(const std::string& log, const std::vector<std::string>& extra, const char* lang = "C") const {
        const std::string out = (m_dir / log).string();
        const std::string data = (m_dir / "private").string();
        return forkChild([=] {
            std::freopen(out.c_str(), "w", stderr);
            std::freopen("/dev/null", "w", stdout);
            ::setenv("LANG", lang, 1);
            ::unsetenv("LC_ALL");
            ::unsetenv("LC_MESSAGES");
            std::vector<std::string> args = {CATRACKS_GAME, "--headless", "--data-dir", data};
            args.insert(args.end(), extra.begin(), extra.end());
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(CATRACKS_GAME, argv.data());
            return 127;
        });
    }
    std::string logOf(const std::string& log) const {
        std::ifstream in(m_dir / log);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Whether some process holds the folder's lock.
    bool locked() const {
        const int fd = ::open((m_dir / "private" / "catracks.lock").c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        ::close(fd);
        return held;
    }
    // Every file of the private folder: name, bytes and when it last changed.
    std::map<std::string, std::pair<Bytes, fs::file_time_type>> folder() const {
        std::map<std::string, std::pair<Bytes, fs::file_time_type>> files;
        for (const auto& e : fs::directory_iterator(m_dir / "private"))
            files[e.path().filename().string()] = {engine::Files::readAll(e.path().string()).value_or(Bytes{}),
                                                   fs::last_write_time(e.path())};
        return files;
    }

    fs::path m_dir;
};

TEST_F(FolderLock, ASecondGameOnTheFolderSaysSoAndTouchesNothingAndTheLockGoesWithTheFirst) {
    // The first game stays on the title screen, which writes nothing, until it is killed.
    const pid_t first = start("first.txt", {"--frames", "100000000"});
    for (int i = 0; i < 600 && !locked(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(locked()) << logOf("first.txt");

    const auto before = folder();
    for (const char* lang : {"C", "zh_CN.UTF-8"}) {
        SCOPED_TRACE(lang);
        const std::string shot = (m_dir / (std::string("in-use-") + (lang[0] == 'z' ? "ch" : "en") + ".png")).string();
        const int status = waitChild(start("second.txt", {"--frames", "100", "--shot", shot}, lang));
        const std::string log = logOf("second.txt");
        EXPECT_EQ(status, 5) << log;
        EXPECT_NE(log.find("another catracks game is using the data folder " + (m_dir / "private").string()),
                  std::string::npos)
            << log;
        EXPECT_EQ(log.find("loaded "), std::string::npos) << "the second game read the save:\n" << log;
        EXPECT_TRUE(fs::exists(shot));
        EXPECT_TRUE(folder() == before) << "the second game changed the folder";
    }
    EXPECT_EQ(::kill(first, 0), 0) << "the first game still plays";

    killChild(first); // no chance to let go: the system drops the lock
    EXPECT_FALSE(locked());
    const int status = waitChild(start("third.txt", {"--frames", "60"}));
    EXPECT_EQ(status, 0) << logOf("third.txt");
    EXPECT_NE(logOf("third.txt").find("loaded " + (m_dir / "private" / "gamedata.assets").string()), std::string::npos)
        << logOf("third.txt");
}

} // namespace
} // namespace crashtest
