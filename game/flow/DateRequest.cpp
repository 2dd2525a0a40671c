#include "game/flow/DateRequest.h"

#include <memory>

#include "data/player/DailyReset.h"
#include "engine/engine.h"
#include "engine/http.h"
#include "engine/log.h"
#include "framework/platform/HttpUtils.h"

namespace {

struct Pending {
    engine::HttpRequest request;
    int hook = 0;
};
std::unique_ptr<Pending> s_pending;

} // namespace

std::string DateRequest::url(std::string_view setting, std::int64_t offsetMillis) {
    const std::string base = zorv::HttpUtils::serviceBase(setting);
    if (base.empty()) return {};
    return zorv::HttpUtils::buildUrl(base + "/FileServerTest/servlet/getServerTime",
                                     {{"offsetMill", std::to_string(offsetMillis)}, {"retFormet", "YMD"}});
}

bool DateRequest::start(std::string_view setting, std::int64_t offsetMillis) {
    if (s_pending && engine::Engine::hasHook(s_pending->hook)) return false;
    const std::string address = url(setting, offsetMillis);
    if (address.empty()) {
        // Not the value: settings are never logged.
        engine::Log::warning("the time-service setting is not \"https://host\" (or http:// on this machine): "
                             "the server date stays unknown");
        DailyReset::timeCallBack(0, "no time-service address");
        return false;
    }
    s_pending = std::make_unique<Pending>();
    s_pending->request = engine::Http::get(address, zorv::HttpUtils::timeoutSeconds(), kMaxReplyBytes);
    s_pending->hook = engine::Engine::addHook(engine::FramePhase::Input, [] {
        if (!s_pending || !s_pending->request.done()) return;
        const engine::HttpResponse r = s_pending->request.response();
        engine::Engine::removeHook(s_pending->hook);
        s_pending.reset();
        if (!r.ok) engine::Log::error("httpError :" + r.error);
        DailyReset::timeCallBack(r.ok ? 1 : 0, r.ok ? r.text() : r.error);
    });
    return true;
}

bool DateRequest::pending() { return s_pending && engine::Engine::hasHook(s_pending->hook); }

void DateRequest::reset() {
    if (s_pending && engine::Engine::hasHook(s_pending->hook)) engine::Engine::removeHook(s_pending->hook);
    s_pending.reset();
}
