/*
 * Copies the stored preferences into the static members of PlayerData. Flags are integers of which
 * only 1 means true, counters default to 0, and dates are texts that go through readDate.
 */
#include "data/player/PlayerPrefs.h"

#include <string>

#include "data/player/PlayerData.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/prefs.h"

namespace {

// The default is handed over as text, so a missing key passes through the same parsing as a stored
// one.
engine::DateTime readDate(const char* key, engine::DateTime def) {
    const std::string text = engine::Prefs::getString(key, def.toText());
    if (auto date = engine::DateTime::parse(text)) return *date;
    engine::Log::warning(std::string("preference \"") + key + "\" holds no date: \"" + text + "\"");
    return def;
}

} // namespace

void PlayerPrefs::load() {
    using engine::Prefs;
    PlayerData::m_israte = Prefs::getInt(kRateFlag, 0) == 1;
    PlayerData::m_ratshowNum = Prefs::getInt(kRateShowNum, 0);
    PlayerData::m_isshowrateToday = Prefs::getInt(kRateToday, 0) == 1;
    PlayerData::m_isshowdailyToday = Prefs::getInt(kShowDaily, 0) == 1;
    PlayerData::m_shareRewardCompound = Prefs::getInt(kShareRewardCompound, 0) == 1;
    PlayerData::m_shareRewardTravel = Prefs::getInt(kShareRewardTravel, 0) == 1;
    PlayerData::m_fishGetRewardTimes = Prefs::getInt(kFishGetRewardTimes, 0);
    // Without a stored date this one starts at the present, while m_adSpeedUpTime starts at the
    // earliest date.
    PlayerData::m_freeCatTime = readDate(kFreeCatTime, engine::Clock::now());
    PlayerData::m_addTravelNum = Prefs::getInt(kAddTravelNum, 0);
    PlayerData::m_adSpeedUpTime = readDate(kAdSpeedUpTime, engine::DateTime::minValue());
}
