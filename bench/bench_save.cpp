// Save and load of a late-game player, beside the least a durable write and
// a read of the same bytes cost: what the encoding, the backup and the
// checks add on top of moving the bytes. Encoding and decoding in memory are
// read against the plain read: they should cost well under the disk.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <fcntl.h>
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

void BM_DecodeInMemory(benchmark::State& state) {
    const auto& bytes = folder().bytes();
    for (auto _ : state) {
        PlayerData::resetState();
        benchmark::DoNotOptimize(SaveFile::read(bytes).ok);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeInMemory);

// What a durable replace of the same bytes costs at the least: write a
// temporary file, flush it to the disk and rename it over the old one, in the
// save's own folder. The save does this and keeps the previous file.
void BM_DurableWrite(benchmark::State& state) {
    const auto& bytes = folder().bytes();
    const std::string path = folder().plainPath();
    const std::string temp = path + ".tmp";
    for (auto _ : state) {
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
            ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temp.c_str(), path.c_str()) != 0) {
            state.SkipWithError("the plain durable write failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DurableWrite);

// The least a read of the same bytes costs: open, size, one read, close.
void BM_PlainRead(benchmark::State& state) {
    const auto& bytes = folder().bytes();
    const std::string path = folder().plainPath();
    {
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<char> read;
    for (auto _ : state) {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0) {
            state.SkipWithError("the plain read failed");
            break;
        }
        read.resize(static_cast<std::size_t>(st.st_size));
        benchmark::DoNotOptimize(::read(fd, read.data(), read.size()));
        ::close(fd);
        benchmark::DoNotOptimize(read.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_PlainRead);

} // namespace

BENCHMARK_MAIN();
