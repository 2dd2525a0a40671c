// Save and load of a late-game player, beside the least a durable replace
// and a read of the same bytes cost: what the encoding, the backup and the
// checks add on top of moving the bytes. Encoding and decoding in memory are
// held to a read of the same bytes from the page cache (BM_PlainRead), where
// the save the game reads at start-up is: it wrote it at its last pause. The
// read from the disk itself (BM_DiskRead) is shown beside it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "data/player/SaveFile.h"
#include "data/player/SaveStore.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "tests/data/player/LateGameState.h"

namespace {

namespace fs = std::filesystem;

// A private folder with a late-game save in it, for the life of the program.
class LateGameFolder {
public:
    LateGameFolder() : m_dir(fs::temp_directory_path() / ("catracks-bench-save-" + std::to_string(::getpid()))) {
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        engine::Log::setStderrLevel(engine::LogLevel::Error);
        engine::Application::setPersistentDataPath(m_dir.string());
        engine::Application::setStreamingAssetsPath(m_dir.string());
        zorv::Global::mWritePath = m_dir.string() + "/";
        zorv::Global::m_currentGame = zorv::Game_Mode_Compound;
        PlayerData::m_instance = std::make_unique<PlayerData>();
        playertest::fillLateGameState(engine::Clock::now());
        PlayerData::saveToFile();
        m_bytes = SaveFile::write();
    }
    ~LateGameFolder() {
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }
    std::string plainPath() const { return (m_dir / "plain.bin").string(); }
    std::string folderPath() const { return m_dir.string(); }

private:
    fs::path m_dir;
    std::vector<std::uint8_t> m_bytes;
};

LateGameFolder& folder() {
    static LateGameFolder f;
    return f;
}

void BM_SaveToFile(benchmark::State& state) {
    folder();
    playertest::fillLateGameState(engine::Clock::now());
    for (auto _ : state) benchmark::DoNotOptimize(PlayerData::saveToFile());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * folder().bytes().size()));
}
BENCHMARK(BM_SaveToFile);

void BM_LoadFromFile(benchmark::State& state) {
    folder();
    playertest::fillLateGameState(engine::Clock::now());
    PlayerData::saveToFile();
    for (auto _ : state) {
        SaveStore::forget();
        PlayerData::loadFromFile();
        benchmark::DoNotOptimize(PlayerData::m_achieveMent.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * folder().bytes().size()));
}
BENCHMARK(BM_LoadFromFile);

void BM_EncodeInMemory(benchmark::State& state) {
    folder();
    playertest::fillLateGameState(engine::Clock::now());
    for (auto _ : state) benchmark::DoNotOptimize(SaveFile::write());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * folder().bytes().size()));
}
BENCHMARK(BM_EncodeInMemory);

// The state is put back to its start values untimed: the game loads once, at
// start-up, into a state that holds nothing yet, and never frees a late game
// before reading one. What is timed is the whole read, trailer check included,
// and only that: the harness's own pause and resume read the thread's processor
// clock by system calls (about 0.47 us a round here, a tenth of the read), which
// the plain read beside it does not pay, so the read times itself.
void BM_DecodeInMemory(benchmark::State& state) {
    const auto& bytes = folder().bytes();
    for (auto _ : state) {
        PlayerData::resetState();
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(SaveFile::read(bytes).ok);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeInMemory)->UseManualTime();

// One durable replace of the same bytes, plainly: a temporary file in the
// save's own folder, written, flushed to the disk and renamed over the old
// one; with syncFolder, the folder flushed too, so the rename itself
// survives a crash.
bool durableReplace(const std::vector<std::uint8_t>& bytes, const std::string& path, bool syncFolder) {
    const std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0 ||
        ::close(fd) != 0 || ::rename(temp.c_str(), path.c_str()) != 0)
        return false;
    if (!syncFolder) return true;
    int dir = ::open(folder().folderPath().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = dir >= 0 && ::fsync(dir) == 0;
    if (dir >= 0) ::close(dir);
    return synced;
}

void durableWrites(benchmark::State& state, bool syncFolder) {
    const auto& bytes = folder().bytes();
    for (auto _ : state) {
        if (!durableReplace(bytes, folder().plainPath(), syncFolder)) {
            state.SkipWithError("the plain durable write failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// Write, fsync, rename: the file's bytes are on the disk, but its new name
// may not be yet, so a power cut can still bring back the old file.
void BM_DurableWrite(benchmark::State& state) { durableWrites(state, false); }
BENCHMARK(BM_DurableWrite);

// The same with the folder's fsync: the least a replace costs whose rename
// is on the disk when it returns (on ext4 a second journal commit), which is
// what the save does besides encoding and keeping the previous file.
void BM_DurableWriteAndFolderSync(benchmark::State& state) { durableWrites(state, true); }
BENCHMARK(BM_DurableWriteAndFolderSync);

// open, size, one read, close.
bool readWhole(const std::string& path, std::vector<char>& into) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        if (fd >= 0) ::close(fd);
        return false;
    }
    into.resize(static_cast<std::size_t>(st.st_size));
    const bool read = ::read(fd, into.data(), into.size()) == static_cast<ssize_t>(into.size());
    ::close(fd);
    return read;
}

void writePlainFile() {
    const auto& bytes = folder().bytes();
    std::ofstream f(folder().plainPath(), std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Drops the file's pages from the page cache (they are on the disk, so the
// kernel may) and says whether none is left.
bool evict(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool gone = ::fstat(fd, &st) == 0 && st.st_size > 0 && ::fdatasync(fd) == 0 &&
                ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0;
    if (gone) {
        const auto size = static_cast<std::size_t>(st.st_size);
        void* map = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
        if (map == MAP_FAILED) {
            gone = false;
        } else {
            const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
            std::vector<unsigned char> resident((size + page - 1) / page);
            gone = ::mincore(map, size, resident.data()) == 0;
            for (unsigned char r : resident) gone = gone && (r & 1) == 0;
            ::munmap(map, size);
        }
    }
    ::close(fd);
    return gone;
}

// Reads of the same bytes; fromDisk: the file's pages are dropped from the
// page cache before each (not timed), so the read waits for the device.
void plainReads(benchmark::State& state, bool fromDisk) {
    writePlainFile();
    std::vector<char> read;
    for (auto _ : state) {
        if (fromDisk) {
            state.PauseTiming();
            const bool evicted = evict(folder().plainPath());
            state.ResumeTiming();
            if (!evicted) {
                state.SkipWithError("the file's pages could not be dropped from the page cache");
                break;
            }
        }
        if (!readWhole(folder().plainPath(), read)) {
            state.SkipWithError("the plain read failed");
            break;
        }
        benchmark::DoNotOptimize(read.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * folder().bytes().size()));
}

// The least a read of the same bytes costs when they are in the page cache.
void BM_PlainRead(benchmark::State& state) { plainReads(state, false); }
BENCHMARK(BM_PlainRead);

// The same read from the disk itself.
void BM_DiskRead(benchmark::State& state) { plainReads(state, true); }
BENCHMARK(BM_DiskRead);

} // namespace

BENCHMARK_MAIN();
