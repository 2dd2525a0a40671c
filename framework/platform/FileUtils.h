#pragma once
// File and folder operations of the game: the save file and the default board
// file go through CreateFileWithBinary (written whole or not at all) and
// getFileStream / getFileBinaryData; the rest are general helpers. Nothing
// here throws: a missing file reads as null, and so does one that cannot be
// read (logged as an error); readFile tells the two apart.
#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/binary.h"
#include "engine/files.h"

namespace zorv {

// A binary writer on a new file: the caller writes its records and closes it.
// The bytes are put in place on close(), through a temporary file and a
// rename, so the old file stays whole until the new one is complete on disk,
// and a failed write leaves it untouched.
class BinaryFileWriter : public engine::BinaryWriter {
public:
    explicit BinaryFileWriter(std::string path) : m_path(std::move(path)) {}
    BinaryFileWriter(BinaryFileWriter&& o) noexcept
        : engine::BinaryWriter(std::move(o)), m_path(std::move(o.m_path)), m_closed(o.m_closed),
          m_error(std::move(o.m_error)) {
        o.m_closed = true; // the moved-from writer must not write anything
    }
    BinaryFileWriter& operator=(BinaryFileWriter&&) = delete;
    BinaryFileWriter(const BinaryFileWriter&) = delete;
    ~BinaryFileWriter(); // closes when the caller did not

    const std::string& path() const { return m_path; }
    // Puts the file in place; false (logged, old file kept) when that fails.
    bool close();
    // Gives up: nothing is written.
    void abandon() { m_closed = true; }
    bool closed() const { return m_closed; }
    const std::string& error() const { return m_error; }

private:
    std::string m_path;
    bool m_closed = false;
    std::string m_error;
};

class FileUtils {
public:
    FileUtils() = delete;

    static BinaryFileWriter CreateFileWithBinary(const std::string& path);
    // The whole file, or why not: missing, or there and unreadable (logged).
    static engine::Files::ReadResult readFile(const std::string& path);
    // The file opened for reading, or null when there is none.
    static std::unique_ptr<std::istream> getFileStream(const std::string& path);
    static std::optional<std::vector<std::uint8_t>> getFileBinaryData(const std::string& path);

    // Writes folder + "//" + fileName (making the folder), logging "文件创建成功!" for a new file.
    static bool WriteFileByStr(const std::string& folder, const std::string& fileName, const std::string& text);
    static void ensurePathEnable(const std::string& folder);
    // Names of the files directly in the folder, sorted; null when the folder is missing or holds none.
    static std::optional<std::vector<std::string>> GetFileListByPath(const std::string& folder);
    // Copies the files directly in source to destinationPrefix + name (no separator added).
    static void CopyDirectory(const std::string& source, const std::string& destinationPrefix);
    static std::optional<std::string> GetTxtFileContent(const std::string& path);
    static void DeleteFilesInDir(const std::string& folder);
    static void DeleteFile(const std::string& path);
    // Empties the folder: files and subfolders go, the folder stays.
    static void clearFilesInDir(const std::string& folder);
    static bool DeleteFileOrDir(const std::string& path);
    // Moves (renames) the source folder to the destination.
    static bool copyDirData(const std::string& source, const std::string& destination);
};

} // namespace zorv
