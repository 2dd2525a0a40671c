/*
 * Builds request addresses and runs one GET as a task spread over frames. Both GET overloads wrap
 * their callback in an adapter and hand it with the built url to run, which polls the request and
 * passes the finished response to the adapter. serviceBase and whyNoServiceBase stand apart from
 * that path: they turn a configured service address into a base url, or word the reason for
 * refusing it.
 */
#include "framework/platform/HttpUtils.h"

#include "engine/http.h"
#include "engine/log.h"

namespace zorv {

std::string HttpUtils::buildUrl(const std::string& url, const QueryMap& query) {
    if (query.empty()) return url;
    std::string out = url;
    out += url.find('?') == std::string::npos ? '?' : '&';
    bool first = true;
    for (const auto& [key, value] : query) {
        if (!first) out += '&';
        first = false;
        out += engine::Http::encodeQueryComponent(key);
        out += '=';
        out += engine::Http::encodeQueryComponent(value);
    }
    return out;
}

std::string HttpUtils::serviceBase(std::string_view setting) {
    const auto parts = engine::Http::parseUrl(setting, true);
    if (!parts || parts->hasUserInfo || parts->hasQuery || parts->hasFragment || parts->path != "/") return {};
    const bool plainHere = parts->scheme == "http" && engine::Http::isThisMachine(parts->host);
    if (parts->scheme != "https" && !plainHere) return {};
    if (parts->port == "0") return {};
    std::string base = parts->scheme + "://" + parts->host;
    if (!parts->port.empty()) base += ":" + parts->port;
    return base;
}

std::string HttpUtils::whyNoServiceBase(std::string_view service) {
    const std::string setting = "the " + std::string(service) + " setting ";
    if (!engine::Http::canParseUrls()) return setting + "cannot be read without libcurl";
    return setting + "is not \"https://host\" (or http:// on this machine)";
}

engine::Task HttpUtils::run(std::string url, std::size_t maxBodyBytes,
                            std::function<void(const engine::HttpResponse&)> done) {
    engine::HttpRequest request = engine::Http::get(url, s_timeoutSeconds, maxBodyBytes);
    // The wait comes before the first check, so even a request that finishes at once reports on a
    // later frame.
    do {
        co_await engine::nextFrame();
    } while (!request.done());
    const engine::HttpResponse& r = request.response();
    if (!r.ok) engine::Log::error("httpError :" + r.error);
    done(r);
    // Drops the finished request and its body before the last wait; r refers into the old request
    // and must not be used below.
    request = engine::HttpRequest();
    co_await engine::nextFrame();
}

engine::Task HttpUtils::GET(std::string url, QueryMap query, httpCallBack callback, std::size_t maxBodyBytes) {
    return run(buildUrl(url, query), maxBodyBytes, [callback = std::move(callback)](const engine::HttpResponse& r) {
        if (!callback) return;
        if (r.ok)
            callback(1, r.text());
        else
            callback(0, r.error);
    });
}

engine::Task HttpUtils::GET(std::string url, QueryMap query, httpCallBackWithBuffer callback,
                            std::size_t maxBodyBytes) {
    return run(buildUrl(url, query), maxBodyBytes, [callback = std::move(callback)](const engine::HttpResponse& r) {
        if (!callback) return;
        // The body pointer is good only during the callback, because run discards the response
        // afterwards; a caller that needs the bytes later must copy them.
        if (r.ok)
            callback(1, &r.body, "success");
        else
            callback(0, nullptr, r.error);
    });
}

} // namespace zorv
