#include "game/flow/DateRequest.h"

#include <cctype>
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

bool validHost(const std::string& host) {
    // A host name with an optional port: nothing that could add a path, a query or a user.
    if (host.empty()) return false;
    for (char c : host)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':')) return false;
    return true;
}

} // namespace

std::string DateRequest::url(const std::string& host, std::int64_t offsetMillis) {
    return zorv::HttpUtils::buildUrl("http://" + host + "/FileServerTest/servlet/getServerTime",
                                     {{"offsetMill", std::to_string(offsetMillis)}, {"retFormet", "YMD"}});
}

bool DateRequest::start(const std::string& host, std::int64_t offsetMillis) {
    if (s_pending && engine::Engine::hasHook(s_pending->hook)) return false;
    if (!validHost(host)) {
        engine::Log::warning("no usable time-service host: the server date stays unknown");
        DailyReset::timeCallBack(0, "no time-service host");
        return false;
    }
    s_pending = std::make_unique<Pending>();
    s_pending->request = engine::Http::get(url(host, offsetMillis), zorv::HttpUtils::timeoutSeconds());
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
