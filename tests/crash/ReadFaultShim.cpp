// Preloaded into the shipped game (LD_PRELOAD) by the crash tests: makes the
// opens or the reads of one file fail with a chosen errno, as a failing disk
// would, without a seam in the game. Set by the environment:
//   CATRACKS_FAULT_FILE   the file's name (the last part of its path)
//   CATRACKS_FAULT_ERRNO  the error number
//   CATRACKS_FAULT_STEP   "open" or "read"
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

constexpr int kMaxFds = 1024;
bool g_tracked[kMaxFds];

const char* env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

bool isTarget(const char* path) {
    const char* file = env("CATRACKS_FAULT_FILE");
    if (!path || !*file) return false;
    const char* slash = std::strrchr(path, '/');
    return std::strcmp(slash ? slash + 1 : path, file) == 0;
}

bool failing(const char* step) { return std::strcmp(env("CATRACKS_FAULT_STEP"), step) == 0; }

int fault() {
    errno = std::atoi(env("CATRACKS_FAULT_ERRNO"));
    return -1;
}

template <class F>
F real(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

int track(const char* path, int fd) {
    if (fd >= 0 && fd < kMaxFds) g_tracked[fd] = isTarget(path);
    return fd;
}

mode_t modeOf(int flags, va_list ap) { return (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(ap, int)) : 0; }

} // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = modeOf(flags, ap);
    va_end(ap);
    if (isTarget(path) && failing("open")) return fault();
    return track(path, real<int (*)(const char*, int, ...)>("open")(path, flags, mode));
}

int open64(const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = modeOf(flags, ap);
    va_end(ap);
    if (isTarget(path) && failing("open")) return fault();
    return track(path, real<int (*)(const char*, int, ...)>("open64")(path, flags, mode));
}

int openat(int dir, const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = modeOf(flags, ap);
    va_end(ap);
    if (isTarget(path) && failing("open")) return fault();
    return track(path, real<int (*)(int, const char*, int, ...)>("openat")(dir, path, flags, mode));
}

// The standard library's file streams open through stdio.
FILE* fopen(const char* path, const char* mode) {
    if (isTarget(path) && failing("open")) {
        fault();
        return nullptr;
    }
    FILE* f = real<FILE* (*)(const char*, const char*)>("fopen")(path, mode);
    if (f) track(path, ::fileno(f));
    return f;
}

FILE* fopen64(const char* path, const char* mode) {
    if (isTarget(path) && failing("open")) {
        fault();
        return nullptr;
    }
    FILE* f = real<FILE* (*)(const char*, const char*)>("fopen64")(path, mode);
    if (f) track(path, ::fileno(f));
    return f;
}

ssize_t read(int fd, void* buf, size_t n) {
    if (fd >= 0 && fd < kMaxFds && g_tracked[fd] && failing("read")) return fault();
    return real<ssize_t (*)(int, void*, size_t)>("read")(fd, buf, n);
}

int close(int fd) {
    if (fd >= 0 && fd < kMaxFds) g_tracked[fd] = false;
    return real<int (*)(int)>("close")(fd);
}

} // extern "C"
