#pragma once
// The start-up's request for the server date. It belongs to the process, not
// to a scene: a frame hook polls it, so a quick tap on the title screen (a
// scene change) does not drop it. The reply goes to DailyReset::timeCallBack,
// which treats anything but a well-formed date as a failure.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class DateRequest {
public:
    DateRequest() = delete;

    // A date is "2026,2,9": a longer reply is refused unread.
    static constexpr std::size_t kMaxReplyBytes = 1024;

    // The request's address for the setting (HttpUtils::serviceBase) and a
    // local-minus-universal offset in milliseconds; "" when the setting is
    // not usable.
    static std::string url(std::string_view setting, std::int64_t offsetMillis);
    // The start-up's request: to the time service of the setting when one is
    // configured, or when the desktop's stand-in is not installed; else the
    // stand-in answers with the device's date on the next frame. False as
    // start() says.
    static bool startFromSettings(std::int64_t offsetMillis);
    // Sends the request once per process; false when one is already under way
    // or the setting is not usable (logged; the server date stays unknown).
    static bool start(std::string_view setting, std::int64_t offsetMillis);
    static bool pending();
    // Forgets a pending request (tests, process end).
    static void reset();
};
