#include "engine/files.h"

#include "engine/clock.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

Files::BeforeRename& beforeRenameHook() {
    static Files::BeforeRename hook;
    return hook;
}

Files::ReadFault& readFaultHook() {
    static Files::ReadFault hook;
    return hook;
}

int injectedFault(const std::string& path, Files::ReadStep step) {
    auto& hook = readFaultHook();
    return hook ? hook(path, step) : 0;
}

// The system's words for an error, as strerror gives them in the C locale
// the game keeps; without the message catalogue strerror looks in first,
// whose first use costs more than a whole missing-file read (and the start
// meets several: the preferences, the settings, the store's book, the save).
const char* errorText(int error) {
    const char* text = ::strerrordesc_np(error);
    return text ? text : std::strerror(error); // "Unknown error N"
}

Files::ReadResult readFailed(Files::ReadResult r, int error, const std::string& what) {
    r.status = error == ENOENT || error == ENOTDIR ? Files::ReadStatus::Missing : Files::ReadStatus::Failed;
    r.error = error;
    r.message = what + ": " + errorText(error);
    r.bytes.clear();
    return r;
}
thread_local int t_lastWriteErrno = 0;

bool fail(std::string* error, const std::string& what) {
    t_lastWriteErrno = errno;
    if (error) *error = what + ": " + errorText(errno);
    return false;
}

// Makes the rename itself durable; best effort, a folder that cannot be opened is not an error.
void syncFolder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool Files::writeAtomic(const std::string& path, const void* data, std::size_t size, std::string* error) {
    const std::string temp = tempPathFor(path);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(error, "cannot create " + temp);

    const auto* p = static_cast<const char*>(data);
    std::size_t left = size;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            fail(error, "cannot write " + temp);
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        fail(error, "cannot flush " + temp);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        fail(error, "cannot close " + temp);
        ::unlink(temp.c_str());
        return false;
    }
    if (auto& hook = beforeRenameHook(); hook && !hook(temp, path)) {
        t_lastWriteErrno = 0;
        if (error) *error = "write of " + path + " stopped before the rename";
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        fail(error, "cannot replace " + path);
        ::unlink(temp.c_str());
        return false;
    }
    syncFolder(path);
    return true;
}

Files::ReadResult Files::read(const std::string& path, int attempts) {
    ReadResult r = readOnce(path);
    for (int i = 1; i < attempts && r.failed(); ++i) r = readOnce(path);
    return r;
}

namespace {

// One attempt at a whole file, straight into out (bytes or text), sized once
// from the file's size. Blocks of at most 64 KiB, so a failure partway is
// seen as one; the read ends when the system says the end, or when the
// file's size is in and the last block came short (the end as well, without
// asking once more). A file that grew meanwhile is still read whole. On a
// failure out is empty.
template <class Buffer>
Files::ReadResult readInto(const std::string& path, Buffer& out) {
    constexpr std::size_t kBlock = 65536;
    Files::ReadResult r;
    out.clear();
    int fd = -1;
    if (int e = injectedFault(path, Files::ReadStep::Open)) return readFailed(std::move(r), e, "cannot open " + path);
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return readFailed(std::move(r), errno, "cannot open " + path);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        return readFailed(std::move(r), e, "cannot look at " + path);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return readFailed(std::move(r), S_ISDIR(st.st_mode) ? EISDIR : EINVAL, path + " is not a file");
    }
    const std::size_t size = static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 0);
    // One byte more than the size, so the block that finds the end needs no growing.
    out.resize(size + 1);
    std::size_t length = 0;
    while (true) {
        if (length == out.size()) out.resize(2 * out.size());
        const std::size_t want = std::min(out.size() - length, kBlock);
        ssize_t n = -1;
        if (int e = injectedFault(path, Files::ReadStep::Read)) {
            errno = e;
        } else {
            n = ::read(fd, out.data() + length, want);
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int e = errno;
            ::close(fd);
            out.clear();
            return readFailed(std::move(r), e, "cannot read " + path);
        }
        length += static_cast<std::size_t>(n);
        if (n == 0 || (length == size && static_cast<std::size_t>(n) < want)) break;
    }
    ::close(fd);
    out.resize(length);
    r.status = Files::ReadStatus::Ok;
    return r;
}

} // namespace

Files::ReadResult Files::readOnce(const std::string& path) {
    Bytes bytes;
    ReadResult r = readInto(path, bytes);
    r.bytes = std::move(bytes);
    return r;
}

std::optional<Files::Bytes> Files::readAll(const std::string& path) {
    ReadResult r = read(path);
    if (!r.ok()) return std::nullopt;
    return std::move(r.bytes);
}

std::optional<std::string> Files::readText(const std::string& path) {
    std::string text;
    if (!readInto(path, text).ok()) return std::nullopt;
    return text;
}

Files::ReadStatus Files::readTextFile(const std::string& path, std::string& text, std::string* why) {
    const ReadResult r = readInto(path, text);
    // A folder or a device under the name counts as no file there.
    if (r.failed() && (r.error == EISDIR || r.error == EINVAL) && !isFile(path)) return ReadStatus::Missing;
    if (r.failed() && why) *why = r.message;
    return r.status;
}

std::optional<std::string> Files::setAside(const std::string& path, const std::string& tag, const Bytes* bytes) {
    const DateTime now = Clock::now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year(), now.month(), now.day(), now.hour(),
                  now.minute(), now.second());
    const std::string base = path + "." + tag + "-" + stamp;
    std::string target = base;
    for (int n = 1; exists(target); ++n) target = base + "-" + std::to_string(n);
    // Not flushed: should the move be lost, the file is found and moved again.
    if (::rename(path.c_str(), target.c_str()) == 0) return target;
    if (bytes && writeAtomic(target, *bytes) && ::unlink(path.c_str()) == 0) return target;
    return std::nullopt;
}

// Plain stat calls: the start-up asks these of its folders, and the library's
// path objects cost more than the question on a process's first use of them.
bool Files::exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool Files::isFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Files::isFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int Files::rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

bool Files::makeFolders(const std::string& path, int* error) {
    if (error) *error = 0;
    if (path.empty()) {
        if (error) *error = ENOENT;
        return false;
    }
    if (isFolder(path)) return true;
    // Each parent in turn, then the folder itself; one that is there already is
    // passed, and the first refusal is the one told.
    int first = 0;
    const auto make = [&first](const std::string& folder) {
        if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST && first == 0) first = errno;
    };
    for (std::size_t i = 1; i < path.size(); ++i)
        if (path[i] == '/' && path[i - 1] != '/') make(path.substr(0, i));
    make(path);
    if (isFolder(path)) return true;
    if (error) *error = first != 0 ? first : ENOTDIR;
    return false;
}

int Files::lastWriteErrno() { return t_lastWriteErrno; }

void Files::setBeforeRenameHook(BeforeRename hook) { beforeRenameHook() = std::move(hook); }

void Files::setReadFaultHook(ReadFault hook) { readFaultHook() = std::move(hook); }

} // namespace engine
