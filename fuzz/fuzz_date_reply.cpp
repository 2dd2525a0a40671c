// The date service's reply on any text, through the reader and the daily
// reset it triggers. A reply is a real date or nothing; the reset keeps the
// sign-in day in its week and runs at most once for one date.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/config/GameData.h"
#include "data/config/GameLoader.h"
#include "data/config/Global.h"
#include "data/player/DailyReset.h"
#include "data/player/PlayerData.h"
#include "engine/resources.h"
#include "framework/platform/MobileMethd.h"
#include "framework/platform/SimulatedHost.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::init();
    engine::Resources::setRoot(CATRACKS_FUZZ_ASSETS);
    if (!zorv::Common::GameLoader::ParserDailySignData(zorv::Common::GameData::m_dailySignData))
        fuzzsupport::fail("the shipped sign-in table does not load");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    const auto date = DailyReset::parseDateReply(reply);
    if (date) {
        fuzzsupport::check(engine::DateTime::isValidDate(date->year(), date->month(), date->day()),
                           "a date reply reads as a date that does not exist");
        fuzzsupport::check(*date == date->date(), "a date reply reads as a moment past midnight");
        const std::string again = std::to_string(date->year()) + "," + std::to_string(date->month() - 1) + "," +
                                  std::to_string(date->day());
        fuzzsupport::check(DailyReset::parseDateReply(again) == date,
                           "a date reply does not read back from its numbers");
    }

    // A player whose sign-in reward of the day before is taken: the next day advances.
    PlayerData::m_lastGetDailySignTime = engine::DateTime::fromCivil(2026, 3, 4, 8, 0, 0);
    PlayerData::m_isGetDailySignRew = true;
    PlayerData::m_curDailySignDay = static_cast<int>(size % 7);
    PlayerData::m_dailySignNum = 0;
    DailyReset::timeCallBack(1, reply);
    const engine::DateTime expected = date ? *date : DailyReset::unknownServerDate();
    fuzzsupport::check(zorv::Global::m_serverTime == expected, "the server date is not the reply's date");
    fuzzsupport::check(PlayerData::m_curDailySignDay >= 0 && PlayerData::m_curDailySignDay <= 6,
                       "the sign-in day left its week");
    const int groups = zorv::Common::GameData::m_dailySignData.count();
    fuzzsupport::check(PlayerData::m_dailySignNum >= 0 && PlayerData::m_dailySignNum < groups,
                       "the sign-in group is not in the table");

    // The same date again, the reward taken meanwhile, grants nothing more.
    const int day = PlayerData::m_curDailySignDay;
    const engine::DateTime advanced = PlayerData::m_lastGetDailySignTime;
    PlayerData::m_isGetDailySignRew = true;
    DailyReset::DailyRewardDateInit();
    fuzzsupport::check(PlayerData::m_curDailySignDay == day && PlayerData::m_lastGetDailySignTime == advanced,
                       "one date advanced the sign-in twice");
    if (auto* host = zorv::Common::MobileMethd::simulatedHost()) host->clearCalls(); // it keeps every call
    return 0;
}
