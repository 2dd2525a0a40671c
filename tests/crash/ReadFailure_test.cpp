// Reads that fail at start-up: a disk error (EIO), a full disk (ENOSPC), no
// file handle left (EMFILE) or no permission (EACCES) at each open and read
// of the start-up load, once or from then on, in every folder state. The
// newest good save that can be read loads, every file that was there is
// kept (at its place or set aside, byte for byte), a save that could not be
// read stays at its place, unwritten over, and loads at the next start on a
// sound disk, and the saves that follow one after another load back.
#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs.h"
#include "tests/crash/CrashFixture.h"

namespace crashtest {
namespace {

using engine::Files;

struct FolderState {
    const char* name;
    bool main, backup, staleTemp, damagedMain;
};

const FolderState kStates[] = {
    {"main only", true, false, false, false},
    {"backup only", false, true, false, false},
    {"main and backup", true, true, false, false},
    {"stale temporary file", true, true, true, false},
    {"damaged main", true, true, false, true},
};

struct Fault {
    const char* name;
    int error;
};
const Fault kErrors[] = {{"EIO", EIO}, {"ENOSPC", ENOSPC}, {"EMFILE", EMFILE}, {"EACCES", EACCES}};

// One open or read of the start-up load.
struct Step {
    std::string path;
    Files::ReadStep step;
};

class ReadFailure : public CrashTest {
protected:
    void TearDown() override {
        Files::setReadFaultHook(nullptr);
        CrashTest::TearDown();
    }

    // The folder of a state: main save = state 2, backup = state 1, a stale
    // temporary file = half of state 3, preferences with a daily flag.
    FolderFiles makeFolder(const FolderState& s) const {
        FolderFiles files;
        if (s.main) {
            Bytes main = bytesOf(2);
            if (s.damagedMain) main[main.size() / 2] ^= 0x5A;
            files[SaveStore::kFileName] = main;
        }
        if (s.backup) files[std::string(SaveStore::kFileName) + ".bak"] = bytesOf(1);
        if (s.staleTemp) {
            const Bytes next = bytesOf(3);
            files[std::string(SaveStore::kFileName) + ".tmp"] = Bytes(next.begin(), next.begin() + next.size() / 2);
        }
        files[engine::Prefs::kFileName] = Bytes(kPrefs.begin(), kPrefs.end());
        return files;
    }

    // The start-up load of a new process, preferences included.
    Loaded startUp() const {
        engine::Prefs::reload();
        return loadAsANewProcess();
    }

    // Every open and read of the start-up load in this folder, in order.
    std::vector<Step> stepsOfStartUp(const FolderFiles& folder) {
        restoreFolder(folder);
        std::vector<Step> steps;
        Files::setReadFaultHook([&](const std::string& path, Files::ReadStep step) {
            steps.push_back({path, step});
            return 0;
        });
        startUp();
        Files::setReadFaultHook(nullptr);
        return steps;
    }

    // Each file of before is still in the folder with its bytes, under its
    // name or set aside under it.
    ::testing::AssertionResult nothingLost(const FolderFiles& before) const {
        const FolderFiles now = folderFiles();
        for (const auto& [name, bytes] : before) {
            bool kept = false;
            for (const auto& [other, b] : now) kept = kept || (other.rfind(name, 0) == 0 && b == bytes);
            if (!kept) return ::testing::AssertionFailure() << name << " is gone";
        }
        return ::testing::AssertionSuccess();
    }

    static constexpr std::string_view kPrefs = "catracks-prefs 1\ni\tshow_daily\t1\n";
};

// What must load: the newest of main and backup that is whole and readable.
int expectedState(const FolderState& s, const std::string& failingFile) {
    const std::string main = SaveStore::savePath(), backup = SaveStore::backupPath();
    if (s.main && !s.damagedMain && failingFile != main) return 2;
    if (s.backup && failingFile != backup) return 1;
    return -1;
}

TEST_F(ReadFailure, AtEachOpenAndReadOfStartUpTheNewestGoodSaveLoadsAndNothingIsLost) {
    int trials = 0, failures = 0;
    // The table of the report: one line per folder state and fault, over the four errors.
    std::vector<std::pair<std::string, std::string>> rows; // (state | fault, loaded | kept)
    const auto note = [&](const std::string& key, const std::string& value) {
        for (auto& row : rows)
            if (row.first == key) {
                if (row.second != value) row.second += " / " + value;
                return;
            }
        rows.emplace_back(key, value);
    };
    for (const FolderState& state : kStates) {
        const FolderFiles folder = makeFolder(state);
        const std::vector<Step> steps = stepsOfStartUp(folder);
        ASSERT_FALSE(steps.empty());
        for (const Fault& fault : kErrors) {
            // Once at the k-th step of start-up, then from the k-th step on
            // for that file (every attempt at it fails).
            for (std::size_t k = 0; k < 2 * steps.size(); ++k) {
                const bool always = k >= steps.size();
                const Step at = steps[k % steps.size()];
                restoreFolder(folder);
                std::size_t seen = 0;
                bool struck = false;
                Files::setReadFaultHook([&](const std::string& path, Files::ReadStep) {
                    const bool hit = always ? (struck || seen == k % steps.size()) && path == at.path
                                            : seen == k % steps.size();
                    ++seen;
                    if (!hit || (struck && !always)) return 0;
                    struck = true;
                    return fault.error;
                });
                const Loaded loaded = startUp();
                Files::setReadFaultHook(nullptr);
                const int want = always ? expectedState(state, at.path) : expectedState(state, "");
                const int got = whichOf(loaded, {1, 2});
                const bool kept = nothingLost(folder);
                ++trials;
                const std::string file = std::filesystem::path(at.path).filename().string();
                const std::string what = std::string(always ? "every " : "one ") +
                                         (at.step == Files::ReadStep::Open ? "open of " : "read of ") + file;
                if (got != want || !kept) {
                    ++failures;
                    ADD_FAILURE() << state.name << ", " << fault.name << ", " << what << ": loaded " << got
                                  << " instead of " << want << (kept ? "" : ", a file is gone");
                }
                char key[96];
                std::snprintf(key, sizeof key, "%-21s %-34s", state.name, what.c_str());
                note(key, (got < 0 ? std::string("new game") : "save " + std::to_string(got)) + (kept ? ", all kept" : ", LOST"));
                if (!always) continue;
                // A save that could not be read is not damaged: it stays where
                // it is, byte for byte, no save of this run goes in over it or
                // beside it, and the next start on a sound disk reads it again.
                const bool mainFails = at.path == SaveStore::savePath(), backupFails = at.path == SaveStore::backupPath();
                const bool passedOver = (mainFails && state.main) ||
                                        (backupFails && state.backup && (!state.main || state.damagedMain));
                // (A save whose every open fails may be there or not: the load cannot tell, and keeps off it too.)
                bool withheld = false;
                for (const SaveStore::Refused& r : SaveStore::lastLoad().refused) withheld = withheld || r.unreadable;
                if (passedOver && !withheld) {
                    ++failures;
                    ADD_FAILURE() << state.name << ", " << what << ": the save that could not be read counts as damaged";
                }
                if (withheld) {
                    const FolderFiles atStart = folderFiles();
                    const auto it = folder.find(std::filesystem::path(at.path).filename().string());
                    if (passedOver &&
                        (it == folder.end() || atStart.count(it->first) == 0 || atStart.at(it->first) != it->second)) {
                        ++failures;
                        ADD_FAILURE() << state.name << ", " << what << ": the save that could not be read moved";
                    }
                    makeState(9);
                    if (PlayerData::saveToFile() || folderFiles() != atStart) {
                        ++failures;
                        ADD_FAILURE() << state.name << ", " << what << ": a save went in while one could not be read";
                    }
                    const int next = whichOf(startUp(), {1, 2});
                    if (next != expectedState(state, "")) {
                        ++failures;
                        ADD_FAILURE() << state.name << ", " << what << ": the next start loaded " << next
                                      << " instead of " << expectedState(state, "");
                    }
                }
                // Saves one after another: each loads back, and what was
                // set aside stays.
                const FolderFiles refused = [&] {
                    FolderFiles f;
                    for (const auto& [name, bytes] : folderFiles())
                        if (name.find(".unreadable-") != std::string::npos || name.find(".damaged-") != std::string::npos)
                            f[name] = bytes;
                    return f;
                }();
                for (int n = 10; n < 13; ++n) {
                    saveState(n);
                    const int again = whichOf(startUp(), {n});
                    if (again != n) {
                        ++failures;
                        ADD_FAILURE() << state.name << ", " << what << ": save " << n << " loads as " << again;
                    }
                }
                EXPECT_TRUE(nothingLost(refused)) << state.name << ", " << what;
            }
        }
    }
    std::printf("[ crash    ] %-21s %-34s %s\n", "folder state", "fault (EIO, ENOSPC, EMFILE, EACCES)", "loaded, files");
    for (const auto& [key, value] : rows) std::printf("[ crash    ] %s %s\n", key.c_str(), value.c_str());
    std::printf("[ crash    ] %d start-ups with a failing open or read: %d lost or wrong\n", trials, failures);
    RecordProperty("read_faults", trials);
    EXPECT_EQ(failures, 0);
}

} // namespace
} // namespace crashtest
