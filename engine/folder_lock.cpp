#include "engine/folder_lock.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

FolderLock FolderLock::acquire(const std::string& folder, const std::string& fileName) {
    FolderLock lock;
    lock.m_path = folder.empty() || folder.back() == '/' ? folder + fileName : folder + "/" + fileName;
    // No O_TRUNC: a second start opens the first one's file and changes nothing in it.
    int fd = -1;
    do {
        fd = ::open(lock.m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        lock.m_error = "cannot open " + lock.m_path + ": " + std::strerror(errno);
        return lock;
    }
    // flock, not fcntl: its lock belongs to this open file, so another open
    // in the same process (a second run in one test) is refused as another
    // process would be, and closing some other descriptor of the file does not drop it.
    int rc = 0;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int e = errno;
        ::close(fd);
        if (e == EWOULDBLOCK) {
            lock.m_status = Status::InUse;
        } else {
            lock.m_error = "cannot lock " + lock.m_path + ": " + std::strerror(e);
        }
        return lock;
    }
    lock.m_fd = fd;
    lock.m_status = Status::Held;
    return lock;
}

void FolderLock::release() {
    if (m_fd >= 0) ::close(m_fd); // closing the file drops its lock
    m_fd = -1;
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_status(other.m_status), m_error(std::move(other.m_error)),
      m_path(std::move(other.m_path)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        release();
        m_fd = std::exchange(other.m_fd, -1);
        m_status = other.m_status;
        m_error = std::move(other.m_error);
        m_path = std::move(other.m_path);
    }
    return *this;
}

} // namespace engine
