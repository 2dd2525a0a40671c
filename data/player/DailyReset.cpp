#include "data/player/DailyReset.h"

#include <charconv>
#include <string>
#include <vector>

#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "data/player/PlayerPlatform.h"
#include "data/player/PlayerPrefs.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/random.h"

namespace {

std::string_view trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

bool parseInt(std::string_view s, int& out) {
    s = trim(s);
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end;
}

} // namespace

std::optional<engine::DateTime> DailyReset::parseDateReply(std::string_view data) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = data.find(',', start);
        parts.push_back(data.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    int year = 0, month = 0, day = 0;
    if (parts.size() != 3 || !parseInt(parts[0], year) || !parseInt(parts[1], month) || !parseInt(parts[2], day))
        return std::nullopt;
    if (!engine::DateTime::isValidDate(year, month + 1, day)) return std::nullopt;
    return engine::DateTime::fromCivil(year, month + 1, day);
}

void DailyReset::timeCallBack(int stage, std::string_view data) {
    if (stage == 1) {
        if (auto date = parseDateReply(data)) {
            zorv::Global::m_serverTime = *date;
            DailyRewardDateInit();
            return;
        }
        // The log blanks what is not printable text, so the reply cannot write lines of its own.
        engine::Log::warning("date reply is not a date: \"" + std::string(data.substr(0, 64)) + "\"");
    }
    zorv::Global::m_serverTime = unknownServerDate();
}

void DailyReset::DailyRewardDateInit() {
    const engine::DateTime s = zorv::Global::m_serverTime;
    if (s.year() == 2000) return;          // no date received
    // Until the first advance the last sign-in time is the device's clock at
    // the new game. A clock that was ahead then would hold the week back until
    // that date comes round: the service's date is the player's first day.
    if (PlayerData::m_dailySignNum == 0 && PlayerData::m_curDailySignDay == 0 &&
        PlayerData::m_lastGetDailySignTime > s)
        PlayerData::m_lastGetDailySignTime = s;
    const engine::DateTime l = PlayerData::m_lastGetDailySignTime;
    if (!(s.secondsSince(l) > 0)) return;  // not later than the last advance
    // Day and month only, as designed: the same day a year later does not count.
    if (s.day() == l.day() && s.month() == l.month()) return;
    if (!PlayerData::m_isGetDailySignRew) return; // the day stands still until its reward is taken

    PlayerData::m_loveAdsNum = 0;
    PlayerData::m_diamondAdsNum = 0;
    PlayerData::m_rewardNums = 0;
    PlayerData::m_curRotateNum = 0;
    PlayerData::m_travelTimes = 0;
    PlayerData::m_cubeshopRefreshNum = 0;
    PlayerData::m_fishGetRewardTimes = 0;
    PlayerData::m_addTravelNum = 0;
    PlayerData::m_isshowrateToday = false;
    PlayerData::m_isshowdailyToday = false;
    PlayerData::m_shareRewardCompound = false;
    PlayerData::m_shareRewardTravel = false;
    for (const char* key : {PlayerPrefs::kRateToday, PlayerPrefs::kShowDaily, PlayerPrefs::kShareRewardCompound,
                            PlayerPrefs::kShareRewardTravel, PlayerPrefs::kFishGetRewardTimes,
                            PlayerPrefs::kAddTravelNum})
        engine::Prefs::setInt(key, 0);
    engine::Prefs::save();

    PlayerData::m_curDailySignDay += 1;
    if (PlayerData::m_curDailySignDay > 6)
        PlayerData::initDailySign(false);
    else
        PlayerData::m_isGetDailySignRew = false;
    PlayerData::m_lastGetDailySignTime = s;
    PlayerPlatform::onEvent("day_" + std::to_string(PlayerData::m_curDailySignDay), "param,1");
}

void PlayerData::initDailySign(bool isNewPlayer) {
    if (isNewPlayer) {
        m_isGetDailySignRew = false;
        m_dailySignNum = 0;
        m_curDailySignDay = 0;
        m_lastGetDailySignTime = engine::Clock::now();
        return;
    }
    const int groups = zorv::Common::GameData::m_dailySignData.count();
    if (m_dailySignNum == 0 && groups > 1) {
        m_dailySignNum = 1;
    } else if (groups > 2) {
        m_dailySignNum = engine::Random::range(2, groups);
    } else {
        // Too few groups for a random week: the last group repeats.
        m_dailySignNum = groups > 0 ? groups - 1 : 0;
        engine::Log::warning("sign-in table has " + std::to_string(groups) + " groups; group " +
                             std::to_string(m_dailySignNum) + " repeats");
    }
    m_isGetDailySignRew = false;
    m_curDailySignDay = 0;
}
