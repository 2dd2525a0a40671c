#pragma once
// Child processes for the crash tests. A child is a fork of the test: it runs
// one body and leaves with _exit, never returning into the test framework. A
// traced child can be stepped from one system call stop to the next (the
// entry and the exit of every call) and killed at any of them, the way a
// crash, a power button or the system's memory killer would stop a phone app.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

namespace crashtest {

// The child could not be traced (the sandbox forbids it).
constexpr int kNoTracing = 77;

// Forks a child that runs body and leaves with its result.
inline pid_t forkChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    return pid;
}

// The exit status of a child, or minus the signal that ended it.
inline int waitChild(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1000;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return -WTERMSIG(status);
    return -1000;
}

#ifdef CATRACKS_GAME
// Runs the shipped game with args (after the program's name), its log
// (stderr) into logFile; prepare runs in the child first (its environment).
// The exit status, or minus the signal that ended it; the log in log.
inline int runGame(const std::vector<std::string>& args, const std::string& logFile, std::string& log,
                   const std::function<void()>& prepare = {}) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::freopen(logFile.c_str(), "w", stderr);
        std::freopen("/dev/null", "w", stdout);
        if (prepare) prepare();
        std::vector<char*> argv{const_cast<char*>(CATRACKS_GAME)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(CATRACKS_GAME, argv.data());
        ::_exit(127);
    }
    const int status = waitChild(pid);
    std::ifstream in(logFile);
    std::stringstream text;
    text << in.rdbuf();
    log = text.str();
    return status;
}
#endif

#ifdef CATRACKS_CRASH_DATA
// Makes dir/private anew with the played save (data/played.assets) as its save
// file, for a run of the game that goes on from a played game. False when
// the folder or the copy could not be made.
inline bool freshPlayedFolder(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::remove_all(dir, ec);
    const fs::path played = fs::path(CATRACKS_CRASH_DATA) / "played.assets";
    if (!fs::create_directories(dir / "private", ec) || fs::file_size(played, ec) == 0 || ec) return false;
    return fs::copy_file(played, dir / "private" / "gamedata.assets", ec);
}
#endif

inline void killChild(pid_t pid) {
    ::kill(pid, SIGKILL);
    waitChild(pid);
}

// Memory and signal bookkeeping: a kill there is a kill at the stop beside it.
// Skipped when counting kill points, because their number varies from one
// child to the next (the allocator, the sanitizers), while the calls that
// touch files come in the same order in every run.
inline bool touchesNoFile(long call) {
#if defined(__x86_64__)
    for (long c : {SYS_mmap, SYS_munmap, SYS_mprotect, SYS_mremap, SYS_brk, SYS_madvise, SYS_futex, SYS_sigaltstack,
                   SYS_rt_sigprocmask, SYS_getpid, SYS_gettid})
        if (call == c) return true;
#else
    (void)call;
#endif
    return false;
}

class TracedChild {
public:
    // Forks a child that stops before body until the parent steps it.
    // Nothing when this system does not let a process be traced.
    static std::optional<TracedChild> start(const std::function<int()>& body) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(kNoTracing);
            ::raise(SIGSTOP);
            ::_exit(body());
        }
        int status = 0;
        if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) {
            if (pid > 0 && !WIFEXITED(status) && !WIFSIGNALED(status)) killChild(pid);
            return std::nullopt;
        }
        // The child dies with the test should the test itself crash.
        ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
        return TracedChild(pid);
    }

    // Runs the child to its next system call stop. False once it has ended.
    bool step() {
        if (m_ended) return false;
        while (true) {
            ::ptrace(PTRACE_SYSCALL, m_pid, nullptr, reinterpret_cast<void*>(static_cast<long>(m_pendingSignal)));
            m_pendingSignal = 0;
            int status = 0;
            if (::waitpid(m_pid, &status, 0) != m_pid) return end(-1000);
            if (WIFEXITED(status)) return end(WEXITSTATUS(status));
            if (WIFSIGNALED(status)) return end(-WTERMSIG(status));
            if (WIFSTOPPED(status) && WSTOPSIG(status) == (SIGTRAP | 0x80)) return true;
            if (WIFSTOPPED(status) && WSTOPSIG(status) != SIGTRAP && WSTOPSIG(status) != SIGSTOP)
                m_pendingSignal = WSTOPSIG(status); // the child's own signal: deliver it
        }
    }

    // The system call of the current stop; -1 where the test cannot tell.
    long syscallNumber() const {
#if defined(__x86_64__)
        user_regs_struct regs{};
        if (::ptrace(PTRACE_GETREGS, m_pid, nullptr, &regs) != 0) return -1;
        return static_cast<long>(regs.orig_rax);
#else
        return -1;
#endif
    }

    void kill() {
        if (m_ended) return;
        killChild(m_pid);
        m_ended = true;
        m_exit = -SIGKILL;
    }

    // The exit status, or minus the ending signal, once ended.
    int exitStatus() const { return m_exit; }

    TracedChild(TracedChild&& other) noexcept
        : m_pid(other.m_pid), m_ended(other.m_ended), m_exit(other.m_exit), m_pendingSignal(other.m_pendingSignal) {
        other.m_ended = true;
    }
    TracedChild& operator=(TracedChild&&) = delete;
    TracedChild(const TracedChild&) = delete;
    TracedChild& operator=(const TracedChild&) = delete;
    ~TracedChild() { kill(); }

private:
    explicit TracedChild(pid_t pid) : m_pid(pid) {}

    bool end(int exit) {
        m_ended = true;
        m_exit = exit;
        return false;
    }

    pid_t m_pid;
    bool m_ended = false;
    int m_exit = 0;
    int m_pendingSignal = 0;
};

} // namespace crashtest
