#pragma once
// The reply of the date service and the daily reset it triggers: counters and
// flags of the day, and the seven-day sign-in cycle. The start-up sends the
// date request once per process; its reply handler runs the reset at most once.
#include <optional>
#include <string_view>

#include "engine/datetime.h"

class DailyReset {
public:
    DailyReset() = delete;

    // The date request's reply handler: stage 1 with the reply body, any other
    // stage on failure. A body that is not a real date counts as a failure:
    // the server date stays "unknown" (2000-01-01) and the reset stays off.
    static void timeCallBack(int stage, std::string_view data);
    // The daily reset, run against Global::m_serverTime.
    static void DailyRewardDateInit();

    // "year,month,day" with the month counted from 0, each a decimal integer
    // (blanks around a number allowed): midnight of that date, or nothing.
    static std::optional<engine::DateTime> parseDateReply(std::string_view data);
    // The server date that means "no date received".
    static engine::DateTime unknownServerDate() { return engine::DateTime::fromCivil(2000, 1, 1); }
};
