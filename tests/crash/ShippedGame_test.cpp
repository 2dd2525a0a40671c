// The shipped game on a failing disk: its start-up reads of the save, the
// preferences and the default board fail (the opens or the reads, through a
// preloaded library), and the game still starts, plays and quits normally,
// keeps every file it could not read (a save at its place, unwritten over),
// and the runs that follow, one after another, read it again and go on from there.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/files.h"
#include "tests/crash/ChildProcess.h"

namespace crashtest {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

struct GameFault {
    const char* name;
    const char* file;  // whose reads fail
    const char* step;  // "open" or "read"
    int error;
    bool main, backup; // the saves in the folder before the run
    const char* log;   // a line the run must log
    const char* keep;  // the file that must be set aside whole ("" none)
    const char* stays; // the save that could not be read: at its place, unchanged ("" none)
    int status;        // of the run on the failing disk
    const char* next;  // what the next run, on a sound disk, logs it loaded ("" not checked)
};

class ShippedGame : public ::testing::TestWithParam<GameFault> {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("catracks-shipped-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "private");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    static Bytes bytesOf(const fs::path& p) { return engine::Files::readAll(p.string()).value_or(Bytes{}); }
    void put(const std::string& name, const Bytes& bytes) const {
        ASSERT_TRUE(engine::Files::writeAtomic((m_dir / "private" / name).string(), bytes));
    }

    // Runs the game headless for four seconds: a tap on the title screen
    // (after the OK of the message box, when the load passed over the save) opens the board, and the end of the run pauses the game (a save). The
    // exit status, or minus the signal that ended it; the log goes to m_log.
    int run(const GameFault* fault) {
        const std::string out = (m_dir / "log.txt").string();
        const std::string script = (m_dir / "play.txt").string();
        // A load that passed over the newest save opens the message box on the title first: its OK closes it.
        const bool box = fault && *fault->stays && fault->main;
        std::ofstream(script) << (box ? "wait 30\ntap-node WaringView/Panel/bg/Button\nwait 10\n" : "") << "wait 30\ntap 360 640\nwait 150\n";
        const std::string data = (m_dir / "private").string();
        return runGame({"--headless", "--frames", "240", "--input", script, "--data-dir", data}, out, m_log, [fault] {
            if (!fault) return;
            ::setenv("LD_PRELOAD", CATRACKS_READ_FAULTS, 1);
            ::setenv("CATRACKS_FAULT_FILE", fault->file, 1);
            ::setenv("CATRACKS_FAULT_STEP", fault->step, 1);
            ::setenv("CATRACKS_FAULT_ERRNO", std::to_string(fault->error).c_str(), 1);
            // Under the sanitizers the preloaded library comes before their runtime.
            const char* asan = std::getenv("ASAN_OPTIONS");
            ::setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":verify_asan_link_order=0").c_str(), 1);
        });
    }

    // The files of the private folder whose names start with name.
    std::map<std::string, Bytes> filesNamed(const std::string& name) const {
        std::map<std::string, Bytes> files;
        for (const auto& e : fs::directory_iterator(m_dir / "private"))
            if (e.path().filename().string().rfind(name, 0) == 0) files[e.path().filename().string()] = bytesOf(e.path());
        return files;
    }

    fs::path m_dir;
    std::string m_log;
};

TEST_P(ShippedGame, StartsPlaysAndQuitsKeepingWhatItCouldNotRead) {
    const GameFault& f = GetParam();
    const Bytes played = bytesOf(fs::path(CATRACKS_CRASH_DATA) / "played.assets");
    const Bytes older = bytesOf(fs::path(CATRACKS_CRASH_DATA) / "played-older.assets");
    const Bytes prefs = {'c', 'a', 't', 'r', 'a', 'c', 'k', 's', '-', 'p', 'r', 'e', 'f', 's', ' ', '1', '\n',
                         'i', '\t', 's', 'h', 'o', 'w', '_', 'd', 'a', 'i', 'l', 'y', '\t', '1', '\n'};
    ASSERT_FALSE(played.empty());
    if (f.main) put("gamedata.assets", played);
    if (f.backup) put("gamedata.assets.bak", older);
    put("prefs.txt", prefs);

    const std::map<std::string, Bytes> before = filesNamed("");
    EXPECT_EQ(run(&f), f.status) << m_log;
    EXPECT_NE(m_log.find(f.log), std::string::npos) << m_log;
    const auto keptAside = [&] {
        if (!*f.keep) return true;
        for (const auto& [name, bytes] : filesNamed(std::string(f.keep) + "."))
            if ((name.find(".unreadable-") != std::string::npos || name.find(".damaged-") != std::string::npos) &&
                bytes == before.at(f.keep))
                return true;
        return false;
    };
    EXPECT_TRUE(keptAside()) << f.keep;
    if (*f.stays) {
        EXPECT_EQ(filesNamed(f.stays)[f.stays], before.at(f.stays)) << f.stays << " is not as it was";
        EXPECT_EQ(filesNamed(std::string(f.stays) + ".unreadable").size(), 0u) << f.stays << " was set aside";
    }

    // Runs one after another on a sound disk: the first reads what the
    // failing disk could not, each starts from the save the one before left,
    // and what was set aside stays.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(run(nullptr), 0) << m_log;
        if (*f.next) {
            const std::string main = "loaded " + (m_dir / "private" / "gamedata.assets").string() + "\n";
            EXPECT_NE(m_log.find(i == 0 ? std::string(f.next) : main), std::string::npos) << m_log;
        }
    }
    EXPECT_TRUE(keptAside()) << f.keep;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ShippedGame,
    ::testing::Values(
        // The save that could not be read is the newest: the run plays on
        // the one before (or a new game) and saves nothing (status 3).
        GameFault{"SaveReadEIO", "gamedata.assets", "read", EIO, true, true, "loaded the previous good save", "",
                  "gamedata.assets", 3, "/gamedata.assets\n"},
        GameFault{"SaveOpenEACCES", "gamedata.assets", "open", EACCES, true, false, "a new game", "",
                  "gamedata.assets", 0, "/gamedata.assets\n"},
        GameFault{"SaveOpenEMFILE", "gamedata.assets", "open", EMFILE, true, true, "loaded the previous good save", "",
                  "gamedata.assets", 3, "/gamedata.assets\n"},
        GameFault{"BackupReadENOSPC", "gamedata.assets.bak", "read", ENOSPC, false, true, "a new game", "",
                  "gamedata.assets.bak", 0, "loaded the previous good save"},
        GameFault{"PrefsReadEIO", "prefs.txt", "read", EIO, true, true, "prefs: ", "prefs.txt", "", 0, ""},
        GameFault{"DefaultBoardReadEIO", "rack.dt", "read", EIO, false, false, "load file error", "", "", 0, ""}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace crashtest
