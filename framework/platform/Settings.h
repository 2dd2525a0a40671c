#pragma once
// Settings of the outside services: server addresses, the social network's
// app id and client token, the ad service's app keys. None is written in the
// code that uses it, and no value is ever logged.
//
// Where a value comes from, first match wins:
//   1. Settings::set (tests and tools);
//   2. the environment: CATRACKS_ + the key in upper case with dots as '_'
//      (server.time -> CATRACKS_SERVER_TIME);
//   3. the file "settings.ini" in the private folder: "key = value" lines,
//      '#' starts a comment line;
//   4. the placeholder defaults below, which reach no real service.
// Server addresses carry their scheme; paths are added by the callers. Both
// services take "https://host" or "https://host:port" (a bare host means
// https); plain "http://" only for a server on this machine (a local test
// server), read by HttpUtils::serviceBase. Without a configured time service
// the desktop's stand-in answers with the device's date.
#include <string>
#include <string_view>
#include <vector>

namespace zorv {

class Settings {
public:
    static constexpr std::string_view kFileName = "settings.ini";

    static constexpr std::string_view TimeServer = "server.time";
    static constexpr std::string_view GiftCodeServer = "server.giftCode";
    static constexpr std::string_view SocialAppId = "social.appId";
    static constexpr std::string_view SocialClientToken = "social.clientToken";
    static constexpr std::string_view SocialPageUrl = "social.pageUrl";
    // The messenger app's link to the player group's card; it carries the
    // group's join key, a secret: never logged and never shown.
    static constexpr std::string_view MessengerGroupLink = "messenger.groupLink";
    static constexpr std::string_view AdsAppKeyAndroid = "ads.appKey.android";
    static constexpr std::string_view AdsAppKeyIos = "ads.appKey.ios";
    // How the desktop's simulated store answers a payment: "confirm",
    // "refuse", "twice", "late" or "restart" (docs/headless.md).
    static constexpr std::string_view SimulatedStore = "host.store";

    // The value of a known key; "" (logged, without any value) for an unknown one.
    static std::string get(std::string_view key);
    static void set(std::string_view key, std::string_view value);
    // Whether the key has a value of its own (set, the environment or the
    // file) rather than its placeholder: a configured service.
    static bool configured(std::string_view key);
    // Drops set() values and reads the file again.
    static void reset();

    static std::string environmentName(std::string_view key);
    static std::vector<std::string_view> keys();
};

} // namespace zorv
