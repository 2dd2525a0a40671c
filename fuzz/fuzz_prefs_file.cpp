// The preference file ("prefs.txt" in the private folder) on any bytes: the
// store reads what it can, the game takes its twelve keys from it, and what
// the store then writes reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "data/player/PlayerData.h"
#include "data/player/PlayerPrefs.h"
#include "engine/application.h"
#include "engine/prefs.h"
#include "fuzz/FuzzSupport.h"

namespace {

const std::vector<std::string>& keys() {
    static const std::vector<std::string> all = {
        PlayerPrefs::kRateFlag,       PlayerPrefs::kRateShowNum,         PlayerPrefs::kRateToday,
        PlayerPrefs::kShowDaily,      PlayerPrefs::kShareRewardCompound, PlayerPrefs::kShareRewardTravel,
        PlayerPrefs::kFishGetRewardTimes, PlayerPrefs::kFreeCatTime,     PlayerPrefs::kAddTravelNum,
        PlayerPrefs::kAdSpeedUpTime,  PlayerPrefs::kStroyData,           PlayerPrefs::kFbUserId};
    return all;
}

struct Seen {
    bool has;
    int i;
    std::uint32_t fBits;
    std::string s;
    bool operator==(const Seen&) const = default;
};

Seen look(const std::string& key) {
    const float f = engine::Prefs::getFloat(key, 0.5f);
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return {engine::Prefs::hasKey(key), engine::Prefs::getInt(key, -7), bits, engine::Prefs::getString(key, "?")};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A fresh folder each time: a damaged file is kept aside by the next save, and those copies would pile up.
    const std::filesystem::path folder = engine::Application::persistentDataPath();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    std::ofstream(engine::Prefs::filePath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::Prefs::reload();
    PlayerPrefs::load();
    std::vector<Seen> before;
    for (const std::string& k : keys()) before.push_back(look(k));

    fuzzsupport::check(engine::Prefs::save(), "the store could not write the preference file");
    engine::Prefs::reload();
    for (std::size_t i = 0; i < keys().size(); ++i)
        fuzzsupport::check(look(keys()[i]) == before[i], "a preference does not read back as it was written");
    const engine::DateTime freeCat = PlayerData::m_freeCatTime;
    const engine::DateTime speedUp = PlayerData::m_adSpeedUpTime;
    PlayerPrefs::load();
    fuzzsupport::check(PlayerData::m_freeCatTime == freeCat && PlayerData::m_adSpeedUpTime == speedUp,
                       "a date preference reads differently after a save");
    return 0;
}
