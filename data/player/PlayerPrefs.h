#pragma once
// The preference keys of the player's daily flags and time stamps, and their
// load at start-up. The screens that own a flag write its key themselves (and
// save the store right after); the daily reset clears the daily ones.
class PlayerPrefs {
public:
    PlayerPrefs() = delete;

    static constexpr const char* kRateFlag = "rateflag";
    static constexpr const char* kRateShowNum = "rate_show_num";
    static constexpr const char* kRateToday = "rate_today";
    static constexpr const char* kShowDaily = "show_daily";
    static constexpr const char* kShareRewardCompound = "shareRewardCompound";
    static constexpr const char* kShareRewardTravel = "shareRewardTravel";
    static constexpr const char* kFishGetRewardTimes = "fishGetRewardTimes";
    static constexpr const char* kFreeCatTime = "freeCatTime";
    static constexpr const char* kAddTravelNum = "addTravelNum";
    static constexpr const char* kAdSpeedUpTime = "adSpeedUpTime";
    static constexpr const char* kStroyData = "StroyData";
    static constexpr const char* kFbUserId = "m_fbUserId";

    // Reads the ten player keys ("rateflag" to "adSpeedUpTime") into their
    // members; a date text that does not parse keeps the default (logged).
    static void load();
};
