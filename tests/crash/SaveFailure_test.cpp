// Saves that fail: the disk full in the middle of the write, the write stopped
// before the rename, and a private folder that cannot be written. Each failure
// is logged and reported, and the previous save stays whole and loads.
#include <csignal>
#include <fstream>
#include <optional>
#include <regex>
#include <string>

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "engine/log.h"
#include "tests/crash/ChildProcess.h"
#include "tests/crash/CrashFixture.h"

namespace crashtest {
namespace {

using engine::Files;
using engine::LogCapture;
using engine::LogLevel;

enum class Failure {
    DiskFull,           // write() fails partway through the temporary file
    StoppedBeforeRename // the temporary file is complete but never renamed
};

// Makes every save fail in its own way while it lives.
class FailingWrites {
public:
    explicit FailingWrites(Failure kind) : m_kind(kind) {
        if (kind == Failure::DiskFull) {
            // A file size limit below the save's size makes write() fail as a
            // full disk does, without mounting anything: the same path through
            // the writer (a short write, then an error, the temporary file removed).
            ::getrlimit(RLIMIT_FSIZE, &m_limit);
            rlimit small = m_limit;
            small.rlim_cur = 1024;
            m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
            ::setrlimit(RLIMIT_FSIZE, &small);
        } else {
            Files::setBeforeRenameHook([](const std::string&, const std::string&) { return false; });
        }
    }
    ~FailingWrites() {
        if (m_kind == Failure::DiskFull) {
            ::setrlimit(RLIMIT_FSIZE, &m_limit);
            std::signal(SIGXFSZ, m_oldHandler);
        } else {
            Files::setBeforeRenameHook(nullptr);
        }
    }
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;

private:
    Failure m_kind;
    rlimit m_limit{};
    void (*m_oldHandler)(int) = SIG_DFL;
};

struct FailureCase {
    const char* name;
    Failure kind;
    bool leavesTempFile; // a crash before the rename leaves it; a failed write removes it
    SaveStore::Failure::Cause cause;
};

// Records what the failure listener hears while it lives.
class HeardFailures {
public:
    HeardFailures() {
        SaveStore::setFailureListener([this](const SaveStore::Failure& f) { m_heard.push_back(f); });
    }
    ~HeardFailures() { SaveStore::setFailureListener(nullptr); }
    HeardFailures(const HeardFailures&) = delete;
    HeardFailures& operator=(const HeardFailures&) = delete;
    const std::vector<SaveStore::Failure>& heard() const { return m_heard; }

private:
    std::vector<SaveStore::Failure> m_heard;
};

// The file an error line names as the previous save, when it names one.
std::optional<std::string> namedPreviousSave(const LogCapture& log) {
    for (const auto& entry : log.records()) {
        std::smatch m;
        if (std::regex_search(entry.text, m, std::regex("the previous save is (\\S+)$"))) return m[1].str();
    }
    return std::nullopt;
}

class FailedSave : public CrashTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailedSave, PreviousSaveStaysWholeAndTheFailureIsLogged) {
    saveState(1);
    saveState(2);
    makeState(3);
    {
        LogCapture log;
        FailingWrites failing(GetParam().kind);
        const bool saved = PlayerData::saveToFile();
        EXPECT_FALSE(saved);
        EXPECT_TRUE(log.contains("save: writing " + savePath() + " failed"));
        EXPECT_EQ(log.count(LogLevel::Error), 1u);
    }
    EXPECT_EQ(Files::isFile(tempPath()), GetParam().leavesTempFile);
    EXPECT_EQ(whichOf(loadAsANewProcess(), {2, 3}), 2);
}

TEST_P(FailedSave, FailuresInARowKeepThePreviousSaveAndALaterSaveWorks) {
    saveState(1);
    saveState(2);
    for (int n = 3; n <= 5; ++n) { // the game goes on and keeps trying at each commit point
        makeState(n);
        FailingWrites failing(GetParam().kind);
        EXPECT_FALSE(PlayerData::saveToFile());
    }
    EXPECT_EQ(whichOf(loadAsANewProcess(), {2, 3, 4, 5}), 2);

    saveState(6); // room on the disk again
    EXPECT_EQ(whichOf(loadAsANewProcess(), {6}), 6);
    saveState(7);
    EXPECT_EQ(whichOf(loadAsANewProcess(), {7}), 7);
}

TEST_P(FailedSave, EachFailureIsToldWithItsCauseUntilASaveWorks) {
    HeardFailures heard;
    for (int n = 1; n <= 2; ++n) { // the first save ever, then one after a good save
        if (n == 2) saveState(1);
        makeState(n + 1);
        LogCapture log;
        FailingWrites failing(GetParam().kind);
        EXPECT_FALSE(PlayerData::saveToFile());
        EXPECT_TRUE(SaveStore::lastSaveFailed());
        // The log names the previous save only where one really is.
        const auto previous = namedPreviousSave(log);
        if (n == 1) {
            EXPECT_TRUE(log.contains("there is no earlier save")) << "nothing was saved before";
        }
        if (previous) {
            EXPECT_TRUE(Files::isFile(*previous)) << *previous;
        }
        if (n == 2) {
            EXPECT_TRUE(previous.has_value());
        }
    }
    ASSERT_EQ(heard.heard().size(), 2u);
    for (const auto& f : heard.heard()) {
        EXPECT_EQ(f.cause, GetParam().cause);
        EXPECT_FALSE(f.detail.empty());
    }
    saveState(4);
    EXPECT_FALSE(SaveStore::lastSaveFailed()) << "a save that works clears it";
    EXPECT_EQ(heard.heard().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FailedSave,
                         ::testing::Values(FailureCase{"DiskFull", Failure::DiskFull, false,
                                                       SaveStore::Failure::Cause::DiskFull},
                                           FailureCase{"StoppedBeforeRename", Failure::StoppedBeforeRename, true,
                                                       SaveStore::Failure::Cause::Other}),
                         [](const auto& test) { return std::string(test.param.name); });

class ReadOnlyFolder : public CrashTest {};

constexpr int kCannotDropPrivileges = 78;

TEST_F(ReadOnlyFolder, SaveFailsLoggedAndTheFilesStayAsTheyWere) {
    saveState(1);
    saveState(2);
    const FolderFiles before = folderFiles();
    ASSERT_EQ(::chmod(m_folder.c_str(), 0555), 0);

    // 0: failed and logged, 1: claimed success, 2: failed silently, 3: not told as a read-only folder.
    const auto attempt = [this] {
        makeState(3);
        LogCapture log;
        HeardFailures heard;
        if (PlayerData::saveToFile()) return 1;
        if (heard.heard().size() != 1 || heard.heard()[0].cause != SaveStore::Failure::Cause::ReadOnly) return 3;
        return log.contains("save: writing " + savePath() + " failed") ? 0 : 2;
    };
    int result = 0;
    if (::geteuid() == 0) {
        // Root ignores permissions: the attempt runs in a child as an unprivileged user.
        result = waitChild(forkChild([&] {
            const gid_t nogroup = 65534;
            const uid_t nobody = 65534;
            if (::setgroups(0, nullptr) != 0 || ::setgid(nogroup) != 0 || ::setuid(nobody) != 0)
                return kCannotDropPrivileges;
            return attempt();
        }));
    } else {
        result = attempt();
    }
    ::chmod(m_folder.c_str(), 0755);
    if (result == kCannotDropPrivileges)
        GTEST_SKIP() << "running as root without a way to drop privileges: permissions are not enforced";

    EXPECT_EQ(result, 0);
    EXPECT_EQ(folderFiles(), before); // nothing renamed, nothing left behind
    EXPECT_EQ(whichOf(loadAsANewProcess(), {2, 3}), 2);
}

// A file where the private folder should be (or one of its parents): every
// save fails, naming the file, and nothing is written or lost.
class FolderIsAFile : public CrashTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FolderIsAFile, SaveFailsNamingTheFileInTheWay) {
    const std::string blocker = m_folder + "/blocker";
    std::ofstream(blocker) << "not a folder";
    zorv::Global::mWritePath = m_folder + "/" + GetParam();
    HeardFailures heard;
    LogCapture log;
    makeState(1);
    EXPECT_FALSE(PlayerData::saveToFile());
    EXPECT_TRUE(log.contains(blocker + " is a file, not a folder"));
    EXPECT_TRUE(log.contains("there is no earlier save"));
    EXPECT_FALSE(log.contains(".bak"));
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    ASSERT_EQ(heard.heard().size(), 1u);
    EXPECT_EQ(heard.heard()[0].cause, SaveStore::Failure::Cause::NotAFolder);
    EXPECT_EQ(heard.heard()[0].path, blocker);
    EXPECT_TRUE(SaveStore::lastSaveFailed());
    EXPECT_EQ(Files::readText(blocker), "not a folder");
}

INSTANTIATE_TEST_SUITE_P(Depths, FolderIsAFile, ::testing::Values("blocker/", "blocker/inside/"),
                         [](const auto& p) { return std::string(p.index == 0 ? "TheFolder" : "AParent"); });

// The private folder taken away after saves went into it: the next save
// makes it again, or, with a file in its place, fails naming that file as the
// first save would; once the file is gone the saves go on.
class FolderGoesAway : public CrashTest {};

TEST_F(FolderGoesAway, AfterASaveTheFolderIsMadeAgainOrTheFileInItsWayIsNamed) {
    const std::string folder = m_folder + "/private";
    zorv::Global::mWritePath = folder + "/";
    saveState(1);
    saveState(2);

    std::filesystem::remove_all(folder);
    saveState(3);
    EXPECT_EQ(whichOf(loadAsANewProcess(), {3}), 3);

    std::filesystem::remove_all(folder);
    std::ofstream(folder) << "not a folder";
    {
        HeardFailures heard;
        LogCapture log;
        makeState(4);
        EXPECT_FALSE(PlayerData::saveToFile());
        EXPECT_TRUE(log.contains(folder + " is a file, not a folder"));
        EXPECT_EQ(log.count(LogLevel::Error), 1u);
        EXPECT_EQ(log.count(LogLevel::Warning), 0u);
        ASSERT_EQ(heard.heard().size(), 1u);
        EXPECT_EQ(heard.heard()[0].cause, SaveStore::Failure::Cause::NotAFolder);
        EXPECT_EQ(heard.heard()[0].path, folder);
    }
    EXPECT_EQ(Files::readText(folder), "not a folder");

    std::filesystem::remove(folder);
    saveState(5);
    saveState(6);
    EXPECT_EQ(whichOf(loadAsANewProcess(), {6}), 6);
    EXPECT_TRUE(Files::isFile(SaveStore::backupPath()));
}

} // namespace
} // namespace crashtest
