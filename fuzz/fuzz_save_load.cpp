// The start-up load of the save as a whole: the choice between the main save,
// its backup and setting files aside, on any bytes in any folder state, with
// reads that fail. Besides never crashing it must lose nothing: every file
// that was there is afterwards at its place or set aside byte for byte, and
// so it stays after the next save; that save loads back as the same state.
//
// Input: one byte of folder state and faults, then the main save and the
// backup each as a 4-byte little-endian length and its bytes; the rest is a
// stale temporary file.
//   bit 0 main save, bit 1 backup, bit 2 temporary file present;
//   bits 3-4: the file whose reads fail (0 none, 1 main, 2 backup);
//   bit 5: the open fails (else the first read); bit 6: every attempt fails
//   (else only the first); bit 7: EACCES (else EIO).
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "data/player/SaveFile.h"
#include "data/player/SaveStore.h"
#include "engine/files.h"
#include "engine/prefs.h"
#include "fuzz/FuzzSupport.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using FolderFiles = std::map<std::string, Bytes>;

std::string folder() { return fuzzsupport::scratchFolder() + "/private"; }

// A 4-byte length and that many bytes (fewer when the input ends first).
std::span<const std::uint8_t> take(std::span<const std::uint8_t>& in) {
    if (in.size() < 4) {
        in = {};
        return {};
    }
    const std::size_t n = in[0] | in[1] << 8 | in[2] << 16 | static_cast<std::size_t>(in[3]) << 24;
    in = in.subspan(4);
    const auto part = in.first(std::min(n, in.size()));
    in = in.subspan(part.size());
    return part;
}

FolderFiles folderFiles() {
    FolderFiles files;
    for (const auto& e : fs::directory_iterator(folder()))
        if (e.is_regular_file())
            files[e.path().filename().string()] = engine::Files::readAll(e.path().string()).value_or(Bytes{});
    return files;
}

bool setAsideName(const std::string& name, const std::string& original) {
    return name.rfind(original + ".damaged-", 0) == 0 || name.rfind(original + ".unreadable-", 0) == 0;
}

// Each file of before is in now: at its name, set aside under its name, or
// at one of the other names it may move to (none listed: it may be replaced).
void nothingLost(const FolderFiles& before, const FolderFiles& now,
                 const std::map<std::string, std::vector<std::string>>& movesTo, const char* when) {
    for (const auto& [name, bytes] : before) {
        const auto moves = movesTo.find(name);
        if (moves != movesTo.end() && moves->second.empty()) continue;
        bool kept = false;
        for (const auto& [other, b] : now) {
            const bool allowed = other == name || setAsideName(other, name) ||
                                 (moves != movesTo.end() &&
                                  std::find(moves->second.begin(), moves->second.end(), other) != moves->second.end());
            kept = kept || (allowed && b == bytes);
        }
        if (!kept) fuzzsupport::fail("the file " + name + " is gone " + when);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::init();
    zorv::Global::mWritePath = folder() + "/";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder(), ec)) fs::remove_all(e.path(), ec);
    engine::Prefs::reload();
    const std::uint8_t state = data[0];
    std::span<const std::uint8_t> in(data + 1, size - 1);
    const auto mainBytes = take(in);
    const auto backupBytes = take(in);
    const std::string main = SaveStore::savePath();
    const std::string backup = SaveStore::backupPath();
    if (state & 1) engine::Files::writeAtomic(main, mainBytes.data(), mainBytes.size());
    if (state & 2) engine::Files::writeAtomic(backup, backupBytes.data(), backupBytes.size());
    if (state & 4) engine::Files::writeAtomic(engine::Files::tempPathFor(main), in.data(), in.size());
    const FolderFiles before = folderFiles();

    const int faultFile = (state >> 3) & 3;
    const std::string faulty = faultFile == 1 ? main : faultFile == 2 ? backup : std::string();
    const auto step = state & 32 ? engine::Files::ReadStep::Open : engine::Files::ReadStep::Read;
    const bool always = state & 64;
    const int error = state & 128 ? EACCES : EIO;
    int faults = 0;
    engine::Files::setReadFaultHook([&](const std::string& path, engine::Files::ReadStep s) {
        if (path != faulty || s != step || (!always && faults > 0)) return 0;
        ++faults;
        return error;
    });
    SaveStore::forget();
    PlayerData::loadFromFile();
    const SaveStore::LoadReport report = SaveStore::lastLoad();
    engine::Files::setReadFaultHook(nullptr);

    nothingLost(before, folderFiles(), {}, "after the load");
    if (report.source == SaveStore::LoadSource::SaveFile && faulty == main && always)
        fuzzsupport::fail("a main save that cannot be read was loaded");

    // The game goes on and saves: a main save it loaded becomes the backup
    // (the backup it replaces is older), and the stale temporary file is
    // written over by design.
    const std::string name = SaveStore::kFileName;
    std::map<std::string, std::vector<std::string>> movesTo{{name + ".tmp", {}}};
    if (report.source == SaveStore::LoadSource::SaveFile) {
        movesTo[name] = {name + ".bak"};
        movesTo[name + ".bak"] = {};
    }
    const bool wrote = SaveStore::save();
    const Bytes saved = SaveFile::write();
    nothingLost(before, folderFiles(), movesTo, "after a save");
    if (!wrote) return 0;
    if (engine::Files::readAll(main) != saved) fuzzsupport::fail("a save reported as written is not on disk");
    SaveStore::forget();
    PlayerData::loadFromFile();
    if (SaveStore::lastLoad().source != SaveStore::LoadSource::SaveFile)
        fuzzsupport::fail("the game's own save does not load back: " + SaveStore::lastLoad().message);
    if (SaveFile::write() != saved) fuzzsupport::fail("the game's own save loads back as another state");
    return 0;
}
