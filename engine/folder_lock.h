#pragma once
// One process at a time on a folder: an exclusive lock on a file in it, held
// while the FolderLock lives. The system drops the lock when the process ends,
// however it ends (a crash or a kill included), so a lock is never left behind.
#include <string>

namespace engine {

class FolderLock {
public:
    enum class Status {
        Held,  // this process holds the folder
        InUse, // another process holds it
        Failed // no lock could be made (no such folder, not writable); error() says why
    };

    FolderLock() = default;
    // Locks folder/fileName without waiting; the folder must be there. The
    // file is made when missing and never written to.
    static FolderLock acquire(const std::string& folder, const std::string& fileName);

    Status status() const { return m_status; }
    bool held() const { return m_status == Status::Held; }
    const std::string& error() const { return m_error; }
    const std::string& path() const { return m_path; }

    // Gives the folder up (as the end of the process would).
    void release();

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock() { release(); }

private:
    int m_fd = -1;
    Status m_status = Status::Failed;
    std::string m_error;
    std::string m_path;
};

} // namespace engine
