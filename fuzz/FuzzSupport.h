#pragma once
// What every fuzz target shares: a silent log, a clock that stands still (a
// save's first record is "now", so equal states give equal bytes), a scratch
// folder of the process for the files some readers insist on, and a loud stop
// when a property of a reader does not hold. Set up once per process from
// LLVMFuzzerInitialize; the folder goes when the process exits normally.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

#include "engine/application.h"
#include "engine/clock.h"
#include "engine/log.h"

namespace fuzzsupport {

// tmpfs when there is one: the table target writes a file for every input.
inline const std::string& scratchFolder() {
    static const std::string dir = [] {
        namespace fs = std::filesystem;
        std::error_code ec;
        const fs::path base = ::access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm") : fs::temp_directory_path();
        const fs::path d = base / ("catracks-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(d, ec);
        fs::create_directories(d / "private", ec);
        return d.string();
    }();
    return dir;
}

inline void init() {
    // Bad input is the point here: its log lines would drown the fuzzer's own
    // output and slow every run. CATRACKS_FUZZ_LOG=1 keeps them (replaying a crash).
    const char* keep = std::getenv("CATRACKS_FUZZ_LOG");
    if (keep && *keep == '1')
        engine::Log::setStderrLevel(engine::LogLevel::Debug);
    else
        engine::Log::setStderrLevel(static_cast<engine::LogLevel>(static_cast<int>(engine::LogLevel::Error) + 1));
    static engine::ManualClock clock(engine::DateTime::fromCivil(2026, 3, 5, 10, 0, 0));
    engine::Application::setPersistentDataPath(scratchFolder() + "/private");
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(scratchFolder(), ec);
    });
}

// A reader broke one of its promises: abort, so that libFuzzer keeps the input.
[[noreturn]] inline void fail(std::string_view what) {
    std::fprintf(stderr, "fuzz property broken: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

inline void check(bool holds, std::string_view what) {
    if (!holds) fail(what);
}

} // namespace fuzzsupport
