/*
 * Asks for the server date at most once at a time and passes the outcome to DailyReset. A start
 * function fills s_pending, then awaitAnswer hooks a poll into the frame loop; the poll clears
 * s_pending and delivers code 1 with the text or 0 with the error. The device's date takes the
 * same path when it stands in for the service.
 */
#include "game/flow/DateRequest.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "data/player/DailyReset.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/http.h"
#include "engine/log.h"
#include "framework/platform/HttpUtils.h"
#include "framework/platform/Settings.h"
#include "framework/platform/SimulatedTimeService.h"

namespace {

struct Pending {
    engine::HttpRequest request;
    int hook = 0;
};
std::unique_ptr<Pending> s_pending;

// Both parts are needed: if the engine no longer has the hook, a leftover Pending does not block a
// new start.
bool underWay() { return s_pending && engine::Engine::hasHook(s_pending->hook); }

// Runs the reply handler once, on the frame the answer is there.
void awaitAnswer(std::function<std::optional<std::pair<int, std::string>>()> answer) {
    // s_pending must already exist, since the hook's number is stored in it. An empty answer means
    // asking again next frame.
    s_pending->hook = engine::Engine::addHook(engine::FramePhase::Input, [answer = std::move(answer)] {
        if (!s_pending) return;
        const auto reply = answer();
        if (!reply) return;
        // Cleared before the handler runs, so the handler finds nothing pending and could start a
        // new request; reply is a separate copy and survives the reset.
        engine::Engine::removeHook(s_pending->hook);
        s_pending.reset();
        DailyReset::timeCallBack(reply->first, reply->second);
    });
}

} // namespace

// The offset goes out in plain milliseconds, eight hours as 28800000, and the parameter names are
// spelled as they are sent.
std::string DateRequest::url(std::string_view setting, std::int64_t offsetMillis) {
    const std::string base = zorv::HttpUtils::serviceBase(setting);
    if (base.empty()) return {};
    return zorv::HttpUtils::buildUrl(base + "/FileServerTest/servlet/getServerTime",
                                     {{"offsetMill", std::to_string(offsetMillis)}, {"retFormet", "YMD"}});
}

bool DateRequest::startFromSettings(std::int64_t offsetMillis) {
    if (zorv::Settings::configured(zorv::Settings::TimeServer) || !zorv::SimulatedTimeService::installed())
        return start(zorv::Settings::get(zorv::Settings::TimeServer), offsetMillis);
    if (underWay()) return false;
    engine::Log::info("no time service is set: the device's own date stands in for it");
    s_pending = std::make_unique<Pending>();
    // Answered on the next frame, as a reply would be: after the start-up load.
    awaitAnswer([]() -> std::optional<std::pair<int, std::string>> {
        return std::pair{1, zorv::SimulatedTimeService::reply(engine::Clock::now())};
    });
    return true;
}

bool DateRequest::start(std::string_view setting, std::int64_t offsetMillis) {
    if (underWay()) return false;
    const std::string address = url(setting, offsetMillis);
    if (address.empty()) {
        // Not the value: settings are never logged.
        engine::Log::warning(zorv::HttpUtils::whyNoServiceBase("time-service") + ": the server date stays unknown");
        // Delivered at once, before start() returns, unlike the other outcomes, which come from
        // the frame hook.
        DailyReset::timeCallBack(0, "no time-service address");
        return false;
    }
    s_pending = std::make_unique<Pending>();
    // Stored before awaitAnswer, whose poll reads the request from s_pending.
    s_pending->request = engine::Http::get(address, zorv::HttpUtils::timeoutSeconds(), kMaxReplyBytes);
    awaitAnswer([]() -> std::optional<std::pair<int, std::string>> {
        if (!s_pending->request.done()) return std::nullopt;
        const engine::HttpResponse& r = s_pending->request.response();
        if (!r.ok) engine::Log::error("httpError :" + r.error);
        return r.ok ? std::pair{1, r.text()} : std::pair{0, r.error};
    });
    return true;
}

bool DateRequest::pending() { return underWay(); }

void DateRequest::reset() {
    // The hook goes first because its number is lost with s_pending; the reply handler is not
    // called.
    if (underWay()) engine::Engine::removeHook(s_pending->hook);
    s_pending.reset();
}
