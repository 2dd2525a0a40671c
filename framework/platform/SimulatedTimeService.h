#pragma once
// The desktop's stand-in for the time service, as the simulated host stands
// in for the store. On a phone the start-up asks a service for today's date;
// on the desktop, where no service is configured, the stand-in answers with
// the device's own local date (engine::Clock, so a headless run's --now moves
// it), in the service's reply form. The desktop installs it
// (app::installDesktopPlatform); a configured service still wins. Where it is
// not installed a date request without a service fails, as on a phone.
#include <string>

#include "engine/datetime.h"

namespace zorv {

class SimulatedTimeService {
public:
    SimulatedTimeService() = delete;

    // "year,month,day" of the moment's date, the month counted from 0.
    static std::string reply(const engine::DateTime& localNow);
    static void install(bool on) { s_installed = on; }
    static bool installed() { return s_installed; }

private:
    inline static bool s_installed = false;
};

} // namespace zorv
