#pragma once
// Whole-file reads and crash-safe writes. A write goes to a temporary file in
// the same folder, is flushed to disk and then renamed over the old file, so a
// reader sees either the old bytes or the new ones, never a torn file.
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

    static std::optional<Bytes> readAll(const std::string& path);
    static std::optional<std::string> readText(const std::string& path);
    static bool exists(const std::string& path); // a file or a folder
    static bool isFile(const std::string& path);
    static bool isFolder(const std::string& path);
    // Creates the folder and its missing parents; true when it exists afterwards.
    static bool makeFolders(const std::string& path);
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
};

} // namespace engine
