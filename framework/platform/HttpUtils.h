#pragma once
// One HTTP GET as a frame task: start it on a scene component
// (component.startTask(HttpUtils::GET(...))); the reply arrives through the
// callback on a later frame. If the component is destroyed first, the request
// is dropped and the callback never runs. Every key and value of the query is
// percent-encoded, so outside text cannot change the address.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/task.h"

namespace engine {
struct HttpResponse;
}

namespace zorv {

class HttpUtils {
public:
    HttpUtils() = delete;

    // State 1: data is the body. State 0: data is the error text.
    using httpCallBack = std::function<void(int state, const std::string& data)>;
    // State 1: the body and "success". State 0: no bytes and the error text.
    using httpCallBackWithBuffer =
        std::function<void(int state, const std::vector<std::uint8_t>* data, const std::string& msg)>;
    // Entries in the order they are sent.
    using QueryMap = std::vector<std::pair<std::string, std::string>>;

    // A reply body over maxBodyBytes is refused: state 0, logged as an httpError.
    static engine::Task GET(std::string url, QueryMap query, httpCallBack callback,
                            std::size_t maxBodyBytes = kDefaultMaxBodyBytes);
    static engine::Task GET(std::string url, QueryMap query, httpCallBackWithBuffer callback,
                            std::size_t maxBodyBytes = kDefaultMaxBodyBytes);
    static constexpr std::size_t kDefaultMaxBodyBytes = 1024 * 1024;

    // url + "?" + key=value&... with every key and value percent-encoded
    // ("&" instead of "?" when the url already has a query).
    static std::string buildUrl(const std::string& url, const QueryMap& query);

    // The address of an outside service (the time service, the gift-code
    // service) as its setting gives it: "https://host" or "https://host:port"
    // (a trailing "/" allowed), a bare host (https then), or "http://..." for
    // a server on this machine only (a local test server). Read with
    // libcurl's URL parser; "" when the setting is none of these: nothing
    // that could add a user, a path, a query or a fragment, and no plain http
    // across the network.
    static std::string serviceBase(std::string_view setting);
    // Why serviceBase gave "" for the setting of that service ("time-service"),
    // for the log and without its value: the setting is not of that form, or
    // libcurl, which reads it, is not there (its load error logged already).
    static std::string whyNoServiceBase(std::string_view service);

    static double timeoutSeconds() { return s_timeoutSeconds; }
    static void setTimeoutSeconds(double seconds) { s_timeoutSeconds = seconds; }

private:
    // Sends the request, waits frame by frame, logs a failure and hands the response to done.
    static engine::Task run(std::string url, std::size_t maxBodyBytes,
                            std::function<void(const engine::HttpResponse&)> done);
    inline static double s_timeoutSeconds = 15.0;
};

} // namespace zorv
