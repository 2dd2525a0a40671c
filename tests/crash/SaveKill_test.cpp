// A process killed while it saves: at every system call of one save, at the
// seam before the rename, and at random moments of saves in a row. The next
// start must always load the old save or the new one, never a new game.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <new>
#include <random>
#include <set>
#include <string>
#include <thread>

#include <sys/mman.h>
#include <sys/syscall.h>

#include "tests/crash/ChildProcess.h"
#include "tests/crash/CrashFixture.h"

namespace crashtest {
namespace {

using engine::Files;

bool isRename(long call) {
#if defined(__x86_64__)
    return call == SYS_rename || call == SYS_renameat || call == SYS_renameat2;
#else
    (void)call;
    return false;
#endif
}

bool isFlush(long call) {
#if defined(__x86_64__)
    return call == SYS_fsync || call == SYS_fdatasync;
#else
    (void)call;
    return false;
#endif
}

class SaveKill : public CrashTest {};

TEST_F(SaveKill, KilledAtEverySystemCallOfASaveTheOldOrTheNewSaveLoads) {
    saveState(1);
    saveState(2); // gamedata.assets holds state 2, its backup state 1
    const FolderFiles before = folderFiles();

    int points = 0, oldLoads = 0, newLoads = 0, lost = 0, renameStops = 0, flushStops = 0;
    for (int point = 1;; ++point) {
        ASSERT_LT(point, 1000) << "the save never ends";
        restoreFolder(before);
        ASSERT_EQ(whichOf(loadAsANewProcess(), {2}), 2);
        makeState(3);
        auto child = TracedChild::start([] { return PlayerData::saveToFile() ? 0 : 1; });
        if (!child) GTEST_SKIP() << "this system does not let a test trace its child process";
        bool ended = false;
        for (int stop = 0; stop < point && !ended;) {
            ended = !child->step();
            if (!ended && !touchesNoFile(child->syscallNumber())) ++stop;
        }
        if (ended) { // past the last system call: the save ran to its end
            EXPECT_EQ(child->exitStatus(), 0);
            EXPECT_EQ(whichOf(loadAsANewProcess(), {3}), 3);
            break;
        }
        const long call = child->syscallNumber();
        renameStops += isRename(call);
        flushStops += isFlush(call);
        child->kill();
        ++points;
        const int loaded = whichOf(loadAsANewProcess(), {2, 3});
        if (loaded == 2) ++oldLoads;
        if (loaded == 3) ++newLoads;
        if (loaded < 0) {
            ++lost;
            ADD_FAILURE() << "killed at system call stop " << point << " (call " << call << "): progress lost";
        }
    }
    std::printf("[ crash    ] %d kill points (the entry and the exit of each system call of a save): "
                "%d loaded the old save, %d the new one, %d lost progress\n",
                points, oldLoads, newLoads, lost);
    RecordProperty("kill_points", points);
    RecordProperty("lost", lost);
    EXPECT_EQ(lost, 0);
    EXPECT_GT(oldLoads, 0);
    EXPECT_GT(newLoads, 0);
#if defined(__x86_64__)
    // The points span the whole write: both renames (main to backup, temporary
    // to main) and the flushes, each before and after the call.
    EXPECT_GE(renameStops, 4);
    EXPECT_GE(flushStops, 2);
#endif
}

TEST_F(SaveKill, KilledRightBeforeTheRenameTheBackupLoadsAndTheNextSaveGoesOn) {
    saveState(1);
    saveState(2);
    makeState(3);
    const pid_t pid = forkChild([] {
        Files::setBeforeRenameHook([](const std::string&, const std::string&) {
            ::raise(SIGKILL);
            return true;
        });
        return PlayerData::saveToFile() ? 0 : 1;
    });
    ASSERT_EQ(waitChild(pid), -SIGKILL);
    EXPECT_TRUE(Files::isFile(tempPath())); // the whole new file, never renamed
    EXPECT_FALSE(Files::isFile(savePath()));

    const Loaded loaded = loadAsANewProcess();
    EXPECT_EQ(loaded.source, SaveStore::LoadSource::Backup);
    EXPECT_EQ(whichOf(loaded, {2, 3}), 2);

    saveState(4); // the next process saves over the left-over temporary file
    EXPECT_FALSE(Files::exists(tempPath()));
    EXPECT_EQ(whichOf(loadAsANewProcess(), {4}), 4);
}

// What the saving child tells the test through shared memory.
struct Progress {
    std::atomic<int> started{0}; // the state whose save began last
    std::atomic<int> done{0};    // the state saved last
};

TEST_F(SaveKill, KilledAtRandomMomentsOfSavesInARowNoProgressIsLost) {
    void* shared = ::mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto* progress = new (shared) Progress();

    saveState(1);
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 3; ++i) saveState(1);
    const double oneSave = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / 3;

    int loaded = whichOf(loadAsANewProcess(), {1});
    ASSERT_EQ(loaded, 1);
    std::mt19937 dice(20260305);
    std::uniform_real_distribution<double> delay(0, 3 * oneSave);
    int next = 2, trials = 0, lost = 0;
    for (; trials < 40; ++trials) {
        progress->started = loaded;
        progress->done = loaded;
        const int first = next;
        const pid_t pid = forkChild([&] {
            for (int n = first;; ++n) {
                makeState(n);
                progress->started = n;
                PlayerData::saveToFile();
                progress->done = n;
            }
            return 0;
        });
        // The delay counts from the child's first save: on a busy machine the
        // fork alone can take longer than a few saves.
        for (const auto give = std::chrono::steady_clock::now() + std::chrono::seconds(10);
             progress->started < first && std::chrono::steady_clock::now() < give;)
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::duration<double>(delay(dice)));
        killChild(pid);
        const int started = progress->started, done = progress->done;
        next = std::max(next, started + 1); // every state number is saved by one process only
        const int now = whichOf(loadAsANewProcess(), {done, started});
        if (now < 0) {
            ++lost;
            ADD_FAILURE() << "trial " << trials << ": neither state " << done << " nor " << started << " loaded";
            break;
        }
        loaded = now;
    }
    std::printf("[ crash    ] %d random kills during saves in a row (up to state %d): %d lost progress\n", trials,
                next - 1, lost);
    RecordProperty("random_kills", trials);
    EXPECT_EQ(lost, 0);
    EXPECT_GT(next, 3); // the children did save between the kills
    progress->~Progress();
    ::munmap(shared, sizeof(Progress));
}

} // namespace
} // namespace crashtest
