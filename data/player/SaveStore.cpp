#include "data/player/SaveStore.h"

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
    s_mainIsGood = false;
    s_mainProtected = false;
    s_lastLoad = LoadReport{};
}

bool SaveStore::save() {
    if (zorv::Global::mWritePath.empty()) {
        engine::Log::error("save: no private folder is set; nothing written");
        return false;
    }
    if (s_mainProtected) {
        engine::Log::error("save: the damaged save could not be moved aside; it is kept and nothing is written");
        return false;
    }
    const std::vector<std::uint8_t> bytes = SaveFile::write();
    const std::string path = savePath();
    engine::Files::makeFolders(zorv::Global::mWritePath);
    // Where the previous good save stands if this write fails.
    std::string previous = backupPath();
    if (s_mainIsGood && engine::Files::isFile(path)) {
        if (!renameFile(path, backupPath())) {
            engine::Log::warning("save: could not keep the previous save as " + backupPath());
            previous = path;
        }
    }
    std::string error;
    if (!engine::Files::writeAtomic(path, bytes, &error)) {
        s_mainIsGood = false;
        engine::Log::error("save: writing " + path + " failed: " + error + "; the previous save is " + previous);
        return false;
    }
    s_mainIsGood = true;
    return true;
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
