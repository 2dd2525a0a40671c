#pragma once
// HTTP GET without threads. A request is started on the current transport and
// advanced by polling from the frame loop (HttpRequest::done() polls; so does
// Http::poll()). The default transport is libcurl's multi interface, limited
// to http and https, and libcurl is loaded with the first request or address
// parse, not at start (most runs make none); tests install a fake transport
// or talk to a local server.
// Every reply body has a size bound: a larger one is refused (the request
// fails) as soon as it is seen, so a hostile or broken server cannot fill the
// memory; redirects are followed at most Http::kMaxRedirects times, and only
// where Http::mayRedirect allows: to https, or to plain http on this machine
// from plain http on this machine, so an https request never goes on
// unencrypted and no redirect sends plain http across the network.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct CurlLibrary;

struct HttpResponse {
    bool ok = false;      // a reply with a status below 400 arrived
    long status = 0;      // the HTTP status, 0 when no reply arrived
    std::vector<std::uint8_t> body;
    std::string error;    // why it failed; empty when ok
    std::string text() const { return std::string(body.begin(), body.end()); }
};

// Where requests go. start() must not block; poll() advances every transfer
// without blocking; take() hands over a finished result once.
class HttpTransport {
public:
    using Id = std::uint64_t;
    virtual ~HttpTransport() = default;
    // maxBodyBytes: stop and fail the transfer once the body grows past it.
    virtual Id start(const std::string& url, double timeoutSeconds, std::size_t maxBodyBytes) = 0;
    virtual void poll() = 0;
    virtual std::optional<HttpResponse> take(Id id) = 0;
    virtual void cancel(Id id) = 0;
};

// libcurl's multi interface. It follows redirects itself, one hop at a time,
// so that each target is checked before a byte goes there.
class CurlTransport final : public HttpTransport {
public:
    // extraCaPem: certificate authorities (PEM text) trusted in place of the
    // system's; the tests' local https server. Empty: the system's.
    // curl: the libcurl to call, kept by the caller; null: the system's,
    // opened now if it is not yet. When it cannot be, every request fails.
    explicit CurlTransport(std::string extraCaPem = {}, const CurlLibrary* curl = nullptr);
    ~CurlTransport() override;
    Id start(const std::string& url, double timeoutSeconds, std::size_t maxBodyBytes) override;
    void poll() override;
    std::optional<HttpResponse> take(Id id) override;
    void cancel(Id id) override;
    std::size_t activeCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// A transport that answers from a script: tests queue replies by URL or answer
// pending requests by hand; a request nobody answers stays pending.
class FakeHttpTransport final : public HttpTransport {
public:
    struct Pending {
        Id id;
        std::string url;
        double timeoutSeconds;
        std::size_t maxBodyBytes;
    };

    // The next request whose URL equals url (or, with prefix, starts with it)
    // gets this reply on the next poll.
    void respond(std::string url, HttpResponse response, bool prefix = false);
    void respondText(std::string url, std::string body, long status = 200);
    void fail(std::string url, std::string error);
    // Answers a pending request now (it is handed out at the next take).
    bool complete(Id id, HttpResponse response);

    const std::vector<std::string>& requested() const { return m_requested; }
    const std::vector<Pending>& pending() const { return m_pending; }
    std::size_t cancelledCount() const { return m_cancelled; }

    Id start(const std::string& url, double timeoutSeconds, std::size_t maxBodyBytes) override;
    void poll() override;
    std::optional<HttpResponse> take(Id id) override;
    void cancel(Id id) override;

private:
    struct Scripted {
        std::string url;
        bool prefix;
        HttpResponse response;
    };
    Id m_next = 1;
    std::deque<Scripted> m_script;
    std::vector<std::string> m_requested;
    std::vector<Pending> m_pending;
    std::map<Id, HttpResponse> m_finished;
    std::size_t m_cancelled = 0;
};

// One request in flight, owned by whoever started it; destroying it before
// it is done cancels the transfer.
class HttpRequest {
public:
    HttpRequest() = default;
    HttpRequest(HttpRequest&& o) noexcept;
    HttpRequest& operator=(HttpRequest&& o) noexcept;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;
    ~HttpRequest();

    // Polls the transport; true once the response is there.
    bool done();
    const HttpResponse& response() const { return m_response; }
    const std::string& url() const { return m_url; }

private:
    friend class Http;
    std::shared_ptr<HttpTransport> m_transport;
    HttpTransport::Id m_id = 0;
    std::size_t m_maxBodyBytes = 0;
    bool m_done = false;
    std::string m_url;
    HttpResponse m_response;
};

// An address as libcurl's URL parser (curl_url) reads it.
struct UrlParts {
    std::string scheme; // lower case
    std::string host;   // an IPv6 address in brackets: "[::1]"
    std::string port;   // "" when the address names none
    std::string path;   // "/" when it names none
    bool hasUserInfo = false; // a user, a password or login options
    bool hasQuery = false;
    bool hasFragment = false;
};

class Http {
public:
    static constexpr double kDefaultTimeoutSeconds = 15.0;
    // Callers that expect a few bytes (a date, a prize number) pass a smaller bound.
    static constexpr std::size_t kDefaultMaxBodyBytes = 1024 * 1024;
    static constexpr long kMaxRedirects = 5;

    // Starts a GET; a URL that is not http:// or https:// fails at once. A
    // reply body over maxBodyBytes fails the request with tooLargeError().
    static HttpRequest get(const std::string& url, double timeoutSeconds = kDefaultTimeoutSeconds,
                           std::size_t maxBodyBytes = kDefaultMaxBodyBytes);
    static std::string tooLargeError(std::size_t maxBodyBytes);
    static void poll();
    // Null puts libcurl back.
    static void setTransport(std::shared_ptr<HttpTransport> transport);
    static std::shared_ptr<HttpTransport> transport();
    // The parts of an absolute address; nothing when libcurl refuses it, or
    // is not there to read it (canParseUrls() tells the two apart).
    // httpsWhenNoScheme: a bare "host" or "host:port" reads as https.
    static std::optional<UrlParts> parseUrl(std::string_view url, bool httpsWhenNoScheme = false);
    // Whether libcurl is there to read addresses (loaded by the first call;
    // why it cannot be is logged once then).
    static bool canParseUrls();
    // The libcurl that reads addresses, opened by its soname (tests name one
    // that is not there); null puts the system's back.
    static void setUrlLibrary(const char* soname);
    // "localhost", an IPv4 address in 127.0.0.0/8 or [::1]: the only hosts
    // that plain http may reach.
    static bool isThisMachine(std::string_view host);
    // Whether a redirect from one address to the next may be followed: to
    // https; to plain http only from plain http, both on this machine.
    static bool mayRedirect(std::string_view from, std::string_view to);
    // Percent-encodes a query key or value: everything but A-Z a-z 0-9 - _ . ~
    static std::string encodeQueryComponent(std::string_view text);
};

} // namespace engine
