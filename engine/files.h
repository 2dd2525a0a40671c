#pragma once
// Whole-file reads and crash-safe writes. A write goes to a temporary file in
// the same folder, is flushed to disk and then renamed over the old file, so a
// reader sees either the old bytes or the new ones, never a torn file. Reads
// never throw: a file that is there but cannot be read (a disk error, no
// permission, no file handle left) is told apart from a missing one.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
public:
    using Bytes = std::vector<std::uint8_t>;

    // Replaces the file at path with data. False (old file untouched, reason in
    // *error when given) when any step fails; a missing folder is an error.
    static bool writeAtomic(const std::string& path, const void* data, std::size_t size, std::string* error = nullptr);
    static bool writeAtomic(const std::string& path, const Bytes& data, std::string* error = nullptr) {
        return writeAtomic(path, data.data(), data.size(), error);
    }
    static bool writeAtomic(const std::string& path, std::string_view text, std::string* error = nullptr) {
        return writeAtomic(path, text.data(), text.size(), error);
    }

    // How a whole-file read went: Missing only when nothing is at the path
    // (ENOENT, ENOTDIR); anything else that stops the read is Failed, with
    // the errno in error and the story in message.
    enum class ReadStatus { Ok, Missing, Failed };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        Bytes bytes;
        int error = 0;
        std::string message;
        bool ok() const { return status == ReadStatus::Ok; }
        bool missing() const { return status == ReadStatus::Missing; }
        bool failed() const { return status == ReadStatus::Failed; }
    };
    // attempts > 1: a failed read is tried again that many times in all (the
    // moment may be to blame: no file handle left, an interrupted disk).
    static ReadResult read(const std::string& path, int attempts = 1);
    // Nothing for a missing or unreadable file (read() tells which).
    static std::optional<Bytes> readAll(const std::string& path);
    static std::optional<std::string> readText(const std::string& path);
    // One attempt at the file as text, straight into text (empty unless Ok);
    // Missing also when what is at the path is not a regular file. Failed
    // puts the system's words in *why when given.
    static ReadStatus readTextFile(const std::string& path, std::string& text, std::string* why = nullptr);
    static bool exists(const std::string& path); // a file or a folder
    static bool isFile(const std::string& path);
    static bool isFolder(const std::string& path);
    // Renames from to to, over a file there; 0, or the system's error number
    // (ENOENT: nothing at from).
    static int rename(const std::string& from, const std::string& to);
    // Creates the folder and its missing parents; true when it exists
    // afterwards, else the system's error number of the step that failed in
    // *error when given.
    static bool makeFolders(const std::string& path, int* error = nullptr);
    // Moves a file that must not be written over out of the way, to
    // path + "." + tag + "-yyyyMMdd-HHmmss" (a number appended when taken),
    // bytes unchanged. A rename first; when that fails and the bytes are
    // known, a copy is written and the file removed. The new path, or nothing
    // when the file is still where it was.
    static std::optional<std::string> setAside(const std::string& path, const std::string& tag,
                                               const Bytes* bytes = nullptr);
    // The system's error number of the last failed step of writeAtomic on this
    // thread (0 when its last failure was not the system's), so a caller can
    // tell a full disk from a folder it may not write.
    static int lastWriteErrno();
    // The temporary file a write to path goes through.
    static std::string tempPathFor(const std::string& path) { return path + ".tmp"; }

    // Test seam: runs after the temporary file is complete and on disk, before
    // the rename. Returning false stops the writer there, as a crash would: the
    // temporary file stays, the old file is untouched and the write fails.
    using BeforeRename = std::function<bool(const std::string& tempPath, const std::string& path)>;
    static void setBeforeRenameHook(BeforeRename hook);

    // Test seam: asked before the open and before every read of read(); an
    // errno returned makes that step fail as the system call would (0: no fault).
    enum class ReadStep { Open, Read };
    using ReadFault = std::function<int(const std::string& path, ReadStep step)>;
    static void setReadFaultHook(ReadFault hook);

private:
    static ReadResult readOnce(const std::string& path);
};

} // namespace engine
