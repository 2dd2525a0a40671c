/*
 * Formats a date as the service's reply: year 2024, month 3, day 5 gives "2024,2,5".
 */
#include "framework/platform/SimulatedTimeService.h"

namespace zorv {

std::string SimulatedTimeService::reply(const engine::DateTime& localNow) {
    return std::to_string(localNow.year()) + "," + std::to_string(localNow.month() - 1) + "," +
           std::to_string(localNow.day());
}

} // namespace zorv
