// Saves that fail: the disk full in the middle of the write, the write stopped
// before the rename, and a private folder that cannot be written. Each failure
// is logged and reported, and the previous save stays whole and loads.
#include <csignal>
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
};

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

INSTANTIATE_TEST_SUITE_P(Kinds, FailedSave,
                         ::testing::Values(FailureCase{"DiskFull", Failure::DiskFull, false},
                                           FailureCase{"StoppedBeforeRename", Failure::StoppedBeforeRename, true}),
                         [](const auto& test) { return std::string(test.param.name); });

class ReadOnlyFolder : public CrashTest {};

constexpr int kCannotDropPrivileges = 78;

TEST_F(ReadOnlyFolder, SaveFailsLoggedAndTheFilesStayAsTheyWere) {
    saveState(1);
    saveState(2);
    const FolderFiles before = folderFiles();
    ASSERT_EQ(::chmod(m_folder.c_str(), 0555), 0);

    // 0: failed and logged, 1: claimed success, 2: failed silently.
    const auto attempt = [this] {
        makeState(3);
        LogCapture log;
        if (PlayerData::saveToFile()) return 1;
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

} // namespace
} // namespace crashtest
