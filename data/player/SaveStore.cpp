#include "data/player/SaveStore.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "data/player/PlayerPrefs.h"
#include "data/player/SaveFile.h"
#include "engine/clock.h"
#include "engine/files.h"
#include "engine/log.h"

namespace fs = std::filesystem;

namespace {

SaveStore::LoadReport s_lastLoad;

// Back to the state of a fresh process, preference flags included.
void startFresh() {
    PlayerData::resetState();
    PlayerPrefs::load();
}

std::string stamp() {
    const engine::DateTime now = engine::Clock::now();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", now.year(), now.month(), now.day(), now.hour(),
                  now.minute(), now.second());
    return buf;
}

// The private folder as a path, without the trailing separator.
std::string folderOf(const std::string& writePath) {
    std::string folder = writePath;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// The nearest of the folder and its parents that is a file, or empty.
std::string fileInTheWay(const std::string& folder) {
    for (fs::path p = folder; !p.empty() && p != p.root_path(); p = p.parent_path())
        if (engine::Files::exists(p.string())) return engine::Files::isFolder(p.string()) ? "" : p.string();
    return {};
}

SaveStore::Failure::Cause causeOf(int error) {
    using Cause = SaveStore::Failure::Cause;
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return Cause::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS: return Cause::ReadOnly;
    case ENOTDIR: return Cause::NotAFolder;
    default: return Cause::Other;
    }
}

bool renameFile(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

} // namespace

std::string SaveStore::savePath() { return zorv::Global::mWritePath + kFileName; }

std::string SaveStore::backupPath() { return savePath() + ".bak"; }

const SaveStore::LoadReport& SaveStore::lastLoad() { return s_lastLoad; }

void SaveStore::forget() {
    s_lastSaveFailed = false;
    s_mainIsGood = false;
    s_mainProtected = false;
    s_lastLoad = LoadReport{};
}

bool SaveStore::failed(Failure failure) {
    failure.firstInARow = !s_lastSaveFailed;
    s_lastSaveFailed = true;
    if (s_failureListener) s_failureListener(failure);
    return false;
}

bool SaveStore::save() {
    if (zorv::Global::mWritePath.empty()) {
        engine::Log::error("save: no private folder is set; nothing written");
        return failed({Failure::Cause::Other, "", "no private folder is set"});
    }
    if (s_mainProtected) {
        engine::Log::error("save: the damaged save could not be moved aside; it is kept and nothing is written");
        return failed({Failure::Cause::Other, savePath(), "the damaged save could not be moved aside"});
    }
    const std::vector<std::uint8_t> bytes = SaveFile::write();
    const std::string path = savePath();
    const std::string folder = folderOf(zorv::Global::mWritePath);
    if (!engine::Files::makeFolders(folder)) {
        const std::string blocker = fileInTheWay(folder);
        const std::string why = blocker.empty() ? "the folder " + folder + " cannot be made"
                                                : blocker + " is a file, not a folder";
        engine::Log::error("save: writing " + path + " failed: " + why + "; " + previousSave(path));
        if (!blocker.empty()) return failed({Failure::Cause::NotAFolder, blocker, why});
        return failed({Failure::Cause::ReadOnly, folder, why});
    }
    bool keptAsBackup = false;
    if (s_mainIsGood && engine::Files::isFile(path)) {
        keptAsBackup = renameFile(path, backupPath());
        if (!keptAsBackup) engine::Log::warning("save: could not keep the previous save as " + backupPath());
    }
    std::string error;
    if (!engine::Files::writeAtomic(path, bytes, &error)) {
        const int code = engine::Files::lastWriteErrno();
        s_mainIsGood = false;
        engine::Log::error("save: writing " + path + " failed: " + error + "; " +
                           (keptAsBackup ? "the previous save is " + backupPath() : previousSave(path)));
        const Failure::Cause cause = causeOf(code);
        return failed({cause, cause == Failure::Cause::DiskFull ? path : folder, error});
    }
    s_mainIsGood = true;
    s_lastSaveFailed = false;
    return true;
}

std::string SaveStore::previousSave(const std::string& path) {
    if (engine::Files::isFile(path)) return "the previous save is " + path;
    if (engine::Files::isFile(backupPath())) return "the previous save is " + backupPath();
    return "there is no earlier save";
}

bool SaveStore::setAside(const std::string& path, const std::vector<std::uint8_t>& bytes, LoadReport& report) {
    const std::string base = path + ".damaged-" + stamp();
    std::string target = base;
    for (int n = 1; engine::Files::exists(target); ++n) target = base + "-" + std::to_string(n);
    bool moved = renameFile(path, target);
    if (!moved && engine::Files::writeAtomic(target, bytes)) {
        std::error_code ec;
        moved = fs::remove(path, ec) && !ec;
    }
    if (!moved) return false;
    report.movedAside.push_back(target);
    return true;
}

bool SaveStore::readInto(const std::string& path, LoadReport& report) {
    const auto bytes = engine::Files::readAll(path);
    if (!bytes) return false;
    const SaveFile::ReadResult result = SaveFile::read(*bytes);
    if (result.ok) {
        report.blocks = result.blocks;
        return true;
    }
    startFresh(); // nothing of the damaged file stays in the game
    std::string line = "save file " + path + " is damaged at byte " + std::to_string(result.offset) + " (record " +
                       std::to_string(result.record) + ": " + result.problem + ")";
    if (setAside(path, *bytes, report)) {
        line += "; moved aside to " + report.movedAside.back();
    } else {
        line += "; it could not be moved aside and is kept as it is";
        if (path == savePath()) s_mainProtected = true;
    }
    engine::Log::warning(line);
    report.message += line + ". ";
    return false;
}

const SaveStore::LoadReport& SaveStore::load() {
    LoadReport report;
    s_mainIsGood = false;
    const std::string main = savePath();
    const std::string backup = backupPath();
    if (engine::Files::isFile(main) && readInto(main, report)) {
        s_mainIsGood = true;
        report.source = LoadSource::SaveFile;
        report.message += "loaded " + main;
        engine::Log::info(report.message);
    } else if (engine::Files::isFile(backup) && readInto(backup, report)) {
        report.source = LoadSource::Backup;
        report.message += "loaded the previous good save " + backup;
        engine::Log::warning(report.message);
    } else {
        report.source = LoadSource::NewGame;
        PlayerData::init();
        report.message += "no save to read: a new game";
        engine::Log::info(report.message);
    }
    s_lastLoad = std::move(report);
    return s_lastLoad;
}
