/*
 * File and folder helpers over the engine's file layer and std::filesystem. Reads pass through
 * readFile, which logs failures, and are handed on as a stream, bytes or text, with null or
 * nullopt when there is no content to give. Text and binary writes use an atomic replace, so a
 * failed write leaves the old file in place. The folder helpers use error codes for most calls;
 * listing, copying and deleting by name share GetFileListByPath and so touch only the regular
 * files directly inside a folder.
 */
#include "framework/platform/FileUtils.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "engine/files.h"
#include "engine/log.h"

namespace fs = std::filesystem;

namespace zorv {

// A writer that was never closed is written out here, but a failure then shows only in the log;
// call close() to learn the result.
BinaryFileWriter::~BinaryFileWriter() {
    if (!m_closed) close();
}

bool BinaryFileWriter::close() {
    if (m_closed) return m_error.empty();
    // Set before the write, so a failed attempt is not repeated by the destructor. Later calls
    // answer from m_error, which is empty only if the write succeeded.
    m_closed = true;
    if (engine::Files::writeAtomic(m_path, bytes().data(), bytes().size(), &m_error)) return true;
    engine::Log::error("file write failed, the old file is kept: " + m_error);
    return false;
}

BinaryFileWriter FileUtils::CreateFileWithBinary(const std::string& path) { return BinaryFileWriter(path); }

engine::Files::ReadResult FileUtils::readFile(const std::string& path) {
    engine::Files::ReadResult r = engine::Files::read(path);
    if (r.failed()) engine::Log::error("file read failed: " + r.message);
    return r;
}

std::unique_ptr<std::istream> FileUtils::getFileStream(const std::string& path) {
    // The whole file is read up front: a disk error then shows here as null,
    // never later as an exception out of a stream read.
    engine::Files::ReadResult r = readFile(path);
    if (!r.ok()) return nullptr;
    return std::make_unique<std::istringstream>(std::string(r.bytes.begin(), r.bytes.end()), std::ios::binary);
}

std::optional<std::vector<std::uint8_t>> FileUtils::getFileBinaryData(const std::string& path) {
    // The read-only data folder is a plain folder here, so no loader is needed.
    engine::Files::ReadResult r = readFile(path);
    if (!r.ok()) return std::nullopt;
    // The explicit move is needed because bytes is a member of a local, which a plain return would
    // copy.
    return std::move(r.bytes);
}

bool FileUtils::WriteFileByStr(const std::string& folder, const std::string& fileName, const std::string& text) {
    ensurePathEnable(folder);
    const std::string path = folder + "//" + fileName;
    // Asked before the write, since afterwards the file exists in either case.
    const bool existed = engine::Files::isFile(path);
    std::string error;
    if (!engine::Files::writeAtomic(path, text, &error)) {
        engine::Log::error("file write failed: " + error);
        return false;
    }
    if (!existed) engine::Log::info("文件创建成功!");
    return true;
}

void FileUtils::ensurePathEnable(const std::string& folder) {
    if (!engine::Files::isFolder(folder)) engine::Files::makeFolders(folder);
}

// Gives bare names, not paths, and sorts them because directory iteration has no defined order. A
// folder without regular files gives nullopt, just like a missing one.
std::optional<std::vector<std::string>> FileUtils::GetFileListByPath(const std::string& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return std::nullopt;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec)) names.push_back(entry.path().filename().string());
    if (names.empty()) return std::nullopt;
    std::sort(names.begin(), names.end());
    return names;
}

void FileUtils::CopyDirectory(const std::string& source, const std::string& destinationPrefix) {
    auto names = GetFileListByPath(source);
    if (!names) return;
    std::error_code ec;
    for (const auto& name : *names) {
        // The prefix is joined as plain text: "out/" and "a.txt" give "out/a.txt", but "out" gives
        // "outa.txt", so a folder needs its trailing separator. A failed copy is logged and the
        // rest continue.
        fs::copy_file(fs::path(source) / name, destinationPrefix + name, fs::copy_options::overwrite_existing, ec);
        if (ec) engine::Log::error("copy of " + name + " failed: " + ec.message());
    }
}

std::optional<std::string> FileUtils::GetTxtFileContent(const std::string& path) {
    auto bytes = getFileBinaryData(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

// Subfolders and their contents stay; clearFilesInDir removes those as well.
void FileUtils::DeleteFilesInDir(const std::string& folder) {
    auto names = GetFileListByPath(folder);
    if (!names) return;
    std::error_code ec;
    for (const auto& name : *names) fs::remove(fs::path(folder) / name, ec);
}

void FileUtils::DeleteFile(const std::string& path) {
    std::error_code ec;
    if (engine::Files::isFile(path)) fs::remove(path, ec);
}

void FileUtils::clearFilesInDir(const std::string& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;
    // The entries are collected first, because it is unspecified whether a running iteration
    // notices files removed under it. The folder itself is kept.
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(folder, ec)) entries.push_back(entry.path());
    for (const auto& p : entries) fs::remove_all(p, ec);
}

bool FileUtils::DeleteFileOrDir(const std::string& path) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // present and can be removed; remove_all then deletes the link, not its target.
    if (!fs::exists(fs::symlink_status(path, ec))) {
        engine::Log::info("DeleteFileOrDir path is not exist");
        return false;
    }
    fs::remove_all(path, ec);
    return !ec;
}

bool FileUtils::copyDirData(const std::string& source, const std::string& destination) {
    std::error_code ec;
    if (!fs::is_directory(source, ec)) return false;
    // This moves the folder: after success the source no longer exists. A rename cannot cross file
    // systems, and in that case it fails and the source stays where it was.
    fs::rename(source, destination, ec);
    if (ec) {
        engine::Log::error("folder move failed: " + ec.message());
        return false;
    }
    return true;
}

} // namespace zorv
