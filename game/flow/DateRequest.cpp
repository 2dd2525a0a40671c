#include "game/flow/DateRequest.h"

#include <cctype>
#include <charconv>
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

bool isHostChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-'; }

bool isLoopback(std::string_view host) {
    if (host == "localhost" || host == "[::1]") return true;
    if (!host.starts_with("127.")) return false;
    for (char c : host)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.')) return false;
    return true;
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

} // namespace

std::string DateRequest::serviceBase(std::string_view setting) {
    std::string_view scheme = "https";
    std::string_view rest = setting;
    if (startsWithNoCase(rest, "https://")) {
        rest.remove_prefix(8);
    } else if (startsWithNoCase(rest, "http://")) {
        scheme = "http";
        rest.remove_prefix(7);
    }
    if (rest.ends_with('/')) rest.remove_suffix(1);
    // host, "[::1]" or "host:port"; nothing else.
    std::string_view host = rest;
    std::string_view port;
    const std::size_t colon = rest.rfind(':');
    if (colon != std::string_view::npos && !rest.ends_with(']')) {
        host = rest.substr(0, colon);
        port = rest.substr(colon + 1);
        int number = 0;
        const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), number);
        if (ec != std::errc() || end != port.data() + port.size() || number < 1 || number > 65535 ||
            !std::isdigit(static_cast<unsigned char>(port.front())))
            return {};
    }
    if (host.empty()) return {};
    if (host != "[::1]")
        for (char c : host)
            if (!isHostChar(c)) return {};
    if (scheme == "http" && !isLoopback(host)) return {};
    std::string base = std::string(scheme) + "://" + std::string(host);
    if (!port.empty()) base += ":" + std::string(port);
    return base;
}

std::string DateRequest::url(std::string_view setting, std::int64_t offsetMillis) {
    const std::string base = serviceBase(setting);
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
