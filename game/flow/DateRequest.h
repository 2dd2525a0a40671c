#pragma once
// The start-up's request for the server date. It belongs to the process, not
// to a scene: a frame hook polls it, so a quick tap on the title screen (a
// scene change) does not drop it. The reply goes to DailyReset::timeCallBack,
// which treats anything but a well-formed date as a failure.
#include <cstdint>
#include <string>

class DateRequest {
public:
    DateRequest() = delete;

    // The address for a host and a local-minus-universal offset in milliseconds.
    static std::string url(const std::string& host, std::int64_t offsetMillis);
    // Sends the request once per process; false when one is already under way
    // or no time-service host is set.
    static bool start(const std::string& host, std::int64_t offsetMillis);
    static bool pending();
    // Forgets a pending request (tests, process end).
    static void reset();
};
