#include "data/player/SaveStore.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "data/player/PlayerPrefs.h"
#include "data/player/SaveCheck.h"
#include "data/player/SaveFile.h"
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

// A read that fails may only be the moment: tried again before the file counts as unreadable.
engine::Files::ReadResult readWithRetry(const std::string& path) { return engine::Files::read(path, 3); }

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

} // namespace

std::string SaveStore::savePath() { return zorv::Global::mWritePath + kFileName; }

std::string SaveStore::backupPath() { return savePath() + ".bak"; }

const SaveStore::LoadReport& SaveStore::lastLoad() { return s_lastLoad; }

void SaveStore::forget() {
    s_lastSaveFailed = false;
    s_mainIsGood = false;
    s_mainProtected = false;
    s_backupProtected = false;
    s_withheldFor.clear();
    s_folderMade.clear();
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
    if (!s_withheldFor.empty()) {
        // The save the start could not read may hold more progress than this
        // run; written over (or hidden behind a newer file), it would be lost.
        engine::Log::error("save: " + s_withheldFor +
                           " could not be read at start and is kept for the next start; nothing is written");
        return failed({Failure::Cause::Withheld, s_withheldFor, "the save could not be read at start"});
    }
    if (s_mainProtected) {
        engine::Log::error("save: the damaged save that could not be moved aside is kept; nothing is written");
        return failed({Failure::Cause::Other, savePath(), "the damaged save could not be moved aside"});
    }
    const engine::ByteBuffer bytes = SaveFile::write();
    const std::string path = savePath();
    const std::string folder = folderOf(zorv::Global::mWritePath);
    // The folder is made (and looked at) once: after a save went in, it is
    // there; should it go away, the write says so and it is made again.
    const bool folderKnown = s_folderMade == folder;
    if (!folderKnown && !makeFolder(folder, path)) return false;
    // The sequence, and why a crash or power cut anywhere leaves a save that loads:
    //  1. rename main -> backup: the old backup goes, the good save lives on
    //     under the backup's name (a load falls back to it while main is missing);
    //  2. the new bytes into the temporary file, fsync: whole on the disk
    //     before any name points at them;
    //  3. rename temporary -> main, and one fsync of the folder.
    // Whichever of the two renames a power cut keeps, a whole save is there:
    // neither (the old main), the first (the backup), the second (the new
    // main, flushed in 2), both (done). So the one folder fsync after both
    // is all the durability needs, and the save counts as done after it.
    bool keptAsBackup = false;
    if (s_mainIsGood && !s_backupProtected) {
        // A backup that holds bytes that could not be read is never replaced.
        // A main save that is gone (the rename says so) leaves nothing to keep.
        const int error = engine::Files::rename(path, backupPath());
        keptAsBackup = error == 0;
        if (error != 0 && error != ENOENT && error != ENOTDIR)
            engine::Log::warning("save: could not keep the previous save as " + backupPath());
    }
    std::string error;
    bool written = engine::Files::writeAtomic(path, bytes.data(), bytes.size(), &error);
    if (!written && folderKnown) {
        const int code = engine::Files::lastWriteErrno();
        if (code == ENOENT || code == ENOTDIR) { // the folder went away since
            s_folderMade.clear();
            if (!makeFolder(folder, path)) return false;
            written = engine::Files::writeAtomic(path, bytes.data(), bytes.size(), &error);
        }
    }
    if (!written) {
        const int code = engine::Files::lastWriteErrno();
        s_mainIsGood = false;
        s_folderMade.clear();
        engine::Log::error("save: writing " + path + " failed: " + error + "; " +
                           (keptAsBackup ? "the previous save is " + backupPath() : previousSave(path)));
        const Failure::Cause cause = causeOf(code);
        return failed({cause, cause == Failure::Cause::DiskFull ? path : folder, error});
    }
    s_folderMade = folder;
    s_mainIsGood = true;
    s_lastSaveFailed = false;
    return true;
}

bool SaveStore::makeFolder(const std::string& folder, const std::string& path) {
    if (engine::Files::makeFolders(folder)) return true;
    const std::string blocker = fileInTheWay(folder);
    const std::string why =
        blocker.empty() ? "the folder " + folder + " cannot be made" : blocker + " is a file, not a folder";
    engine::Log::error("save: writing " + path + " failed: " + why + "; " + previousSave(path));
    if (!blocker.empty()) return failed({Failure::Cause::NotAFolder, blocker, why});
    return failed({Failure::Cause::ReadOnly, folder, why});
}

std::string SaveStore::previousSave(const std::string& path) {
    if (engine::Files::isFile(path)) return "the previous save is " + path;
    if (engine::Files::isFile(backupPath())) return "the previous save is " + backupPath();
    return "there is no earlier save";
}

void SaveStore::keepAside(const std::string& path, const char* tag, const std::string& why,
                          const std::vector<std::uint8_t>* bytes, LoadReport& report) {
    std::string line = "save file " + path + " " + why;
    report.refused.push_back({path, false, path});
    if (auto moved = engine::Files::setAside(path, tag, bytes)) {
        report.movedAside.push_back(*moved);
        report.refused.back().keptAt = *moved;
        line += "; moved aside to " + *moved;
    } else if (std::error_code ec; std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found) {
        line += "; it is not there any more"; // nothing left to write over (a folder that cannot be searched is not this)
    } else {
        line += "; it could not be moved aside and is kept as it is";
        (path == savePath() ? s_mainProtected : s_backupProtected) = true;
    }
    engine::Log::warning(line);
    report.message += line + ". ";
}

SaveStore::Outcome SaveStore::tryRead(const std::string& path, LoadReport& report, bool* legacy) {
    const engine::Files::ReadResult file = readWithRetry(path);
    if (file.missing()) return Outcome::Missing;
    if (file.failed()) {
        // Not damaged: the disk, a permission or the moment failed. The file
        // stays as it is for the next start, and this run writes no save.
        const std::string line = "save file " + path + " cannot be read (" + file.message +
                                 "); it is kept where it is and read again at the next start; this run saves nothing";
        engine::Log::warning(line);
        report.message += line + ". ";
        report.refused.push_back({path, true, path});
        if (s_withheldFor.empty()) s_withheldFor = path;
        return Outcome::Refused;
    }
    startFresh(); // nothing of an earlier try stays in the game
    const SaveFile::ReadResult result = SaveFile::read(file.bytes);
    std::string damage;
    if (!result.ok) {
        damage = "is damaged at byte " + std::to_string(result.offset) + " (record " + std::to_string(result.record) +
                 ": " + result.problem + ")";
    } else if (const SaveCheck::Result check = SaveCheck::run(); !check.ok) {
        damage = "holds a value no game reaches (" + check.problem + ")";
    } else {
        for (const std::string& line : check.dropped) engine::Log::warning("save file " + path + ": dropped " + line);
        report.blocks = result.blocks;
        if (legacy) *legacy = !result.trailer;
        return Outcome::Loaded;
    }
    startFresh();
    keepAside(path, "damaged", damage, &file.bytes, report);
    return Outcome::Refused;
}

const SaveStore::LoadReport& SaveStore::load() {
    LoadReport report;
    s_mainIsGood = false;
    const std::string main = savePath();
    const std::string backup = backupPath();
    bool legacy = false;
    Outcome first = tryRead(main, report, &legacy);
    if (first == Outcome::Loaded && legacy && backupHasTrailer()) {
        // Every save of this release ends with a trailer and the backup is
        // always the older file: a main save without one beside a backup
        // with one was cut short, maybe right at a block boundary.
        if (tryRead(backup, report, nullptr) == Outcome::Loaded) {
            keepAside(main, "damaged", "ends without its trailer (cut short)", nullptr, report);
            first = Outcome::Refused;
            report.source = LoadSource::Backup;
        } else {
            first = tryRead(main, report, &legacy); // the backup is worse: the cut file's blocks it is
        }
    }
    if (report.source == LoadSource::Backup) {
        report.message += "loaded the previous good save " + backup;
        engine::Log::warning(report.message);
    } else if (first == Outcome::Loaded) {
        s_mainIsGood = true;
        report.source = LoadSource::SaveFile;
        report.message += "loaded " + main;
        engine::Log::info(report.message);
    } else if (tryRead(backup, report, nullptr) == Outcome::Loaded) {
        report.source = LoadSource::Backup;
        report.message += "loaded the previous good save " + backup;
        engine::Log::warning(report.message);
    } else {
        startFresh();
        report.source = LoadSource::NewGame;
        PlayerData::init();
        report.message += "no save to read: a new game";
        engine::Log::info(report.message);
    }
    s_lastLoad = std::move(report);
    return s_lastLoad;
}

bool SaveStore::backupHasTrailer() {
    const engine::Files::ReadResult older = readWithRetry(backupPath());
    return older.ok() && SaveFile::trailerOf(older.bytes) == SaveFile::Trailer::Whole;
}
