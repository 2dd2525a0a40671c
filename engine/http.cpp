#include "engine/http.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <chrono>

#include "engine/curl_library.h"

namespace engine {
namespace {

bool isWebUrl(const std::string& url) {
    auto lower = [](std::string_view s) {
        std::string out(s);
        std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
        return out;
    };
    std::string head = lower(std::string_view(url).substr(0, 8));
    return head.starts_with("http://") || head.starts_with("https://");
}

} // namespace

// ---- libcurl ----

struct CurlTransport::Impl {
    using Clock = std::chrono::steady_clock;
    // Lives at a fixed address behind a unique_ptr, because libcurl keeps raw pointers to it and
    // to its error buffer. The deadline and redirect count last for the whole request; aim resets
    // the rest of the state for each hop.
    struct Transfer {
        CURL* easy = nullptr;
        std::string url; // of the hop under way
        long redirects = 0;
        Clock::time_point deadline; // of the whole request, redirects included
        std::vector<std::uint8_t> body;
        std::size_t maxBodyBytes = 0;
        // Tells a refusal by appendBody from other write errors, as libcurl reports both with the
        // same code.
        bool tooLarge = false;
        char errorBuffer[CURL_ERROR_SIZE] = {};
    };

    // Returning less than was handed over makes libcurl stop with a write error.
    static std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const std::size_t n = size * count;
        // Compared with the room left rather than by adding, which could overflow. The body never
        // exceeds the bound, so the subtraction cannot wrap. With a bound of 100 and 90 bytes
        // held, a chunk of 16 is over the 10 left and is refused whole.
        if (n > t->maxBodyBytes - t->body.size()) {
            t->tooLarge = true;
            return 0;
        }
        t->body.insert(t->body.end(), data, data + n);
        return n;
    }
    const CurlLibrary* curl = nullptr;
    // Stays null when libcurl is not usable or gives no handle; start then answers each request
    // with an error.
    CURLM* multi = nullptr;
    Id next = 1;
    std::string caPem;
    // An id is here while its transfer runs, redirects included, and moves to finished once there
    // is a reply or an error.
    std::map<Id, std::unique_ptr<Transfer>> active;
    std::map<Id, HttpResponse> finished;

    // Points the transfer at its next hop: libcurl may speak only the scheme
    // of that hop, and follows no redirect by itself.
    bool aim(Transfer& t, const std::string& url) const {
        using namespace std::chrono;
        t.url = url;
        t.body.clear();
        t.tooLarge = false;
        t.errorBuffer[0] = '\0';
        // Later hops get only what is left: with 10 seconds in all and 3 used, this hop gets 7000
        // ms. The floor of 1 matters because libcurl reads a timeout of 0 as no limit, which would
        // free a late request from its deadline.
        const auto left = duration_cast<milliseconds>(t.deadline - Clock::now()).count();
        const long timeoutMs = static_cast<long>(std::max<long long>(left, 1));
        // Only the address is lowered, since the literal is lower case already. Whatever is not
        // https is limited to http, which fits because isWebUrl and mayRedirect let no third
        // scheme through.
        const bool https = url.size() >= 8 && std::equal(url.begin(), url.begin() + 8, "https://", [](char a, char b) {
                               return std::tolower(static_cast<unsigned char>(a)) == b;
                           });
        return curl->easySetopt(t.easy, CURLOPT_URL, url.c_str()) == CURLE_OK &&
               curl->easySetopt(t.easy, CURLOPT_PROTOCOLS_STR, https ? "https" : "http") == CURLE_OK &&
               curl->easySetopt(t.easy, CURLOPT_TIMEOUT_MS, timeoutMs) == CURLE_OK &&
               curl->easySetopt(t.easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs) == CURLE_OK;
    }

    // The next hop of a redirect reply, checked; false with the reason in r
    // when the redirect may not be followed.
    static bool nextHop(const CurlLibrary& curl, Transfer& t, std::string& next, HttpResponse& r) {
        char* target = nullptr;
        // With following turned off, libcurl reports here where the redirect would lead. A 3xx
        // reply without a target, such as 304, returns false with r untouched, so it is handed on
        // as an ordinary reply.
        if (curl.easyGetinfo(t.easy, CURLINFO_REDIRECT_URL, &target) != CURLE_OK || !target) return false;
        // Counts hops already followed, so exactly kMaxRedirects are allowed and the next one is
        // refused.
        if (t.redirects >= Http::kMaxRedirects) {
            r = HttpResponse{false, r.status, {}, "more than " + std::to_string(Http::kMaxRedirects) + " redirects"};
            return false;
        }
        if (!Http::mayRedirect(t.url, target)) {
            // Not the target: it comes from outside and may carry what the request sent.
            r = HttpResponse{false, r.status, {},
                             "a redirect to plain http, or away from https, was refused (https only; "
                             "plain http only on this machine)"};
            return false;
        }
        // Copied because the target's memory belongs to the easy handle, which is about to be set
        // up for the next hop.
        next = target;
        return true;
    }

    // The order matters: the handle leaves the multi handle before it is cleaned up, and the
    // Transfer goes last because the handle points into it. An unknown id does nothing, so cancel
    // can call this for a finished request.
    void drop(Id id) {
        auto it = active.find(id);
        if (it == active.end()) return;
        curl->multiRemoveHandle(multi, it->second->easy);
        curl->easyCleanup(it->second->easy);
        active.erase(it);
    }
};

CurlTransport::CurlTransport(std::string extraCaPem, const CurlLibrary* curl) : m_impl(std::make_unique<Impl>()) {
    m_impl->curl = curl ? curl : &CurlLibrary::system();
    if (m_impl->curl->usable()) m_impl->multi = m_impl->curl->multiInit();
    m_impl->caPem = std::move(extraCaPem);
}

CurlTransport::~CurlTransport() {
    while (!m_impl->active.empty()) m_impl->drop(m_impl->active.begin()->first);
    // Comes after the loop, as the easy handles have to be out of the multi handle before it is
    // closed.
    if (m_impl->multi) m_impl->curl->multiCleanup(m_impl->multi);
}

// Does not report failure directly: an id is returned in each case, and a request that could not
// start has its error waiting in finished. The caller thus has one way to learn the result,
// through take.
HttpTransport::Id CurlTransport::start(const std::string& url, double timeoutSeconds, std::size_t maxBodyBytes) {
    Id id = m_impl->next++;
    const CurlLibrary& curl = *m_impl->curl;
    if (!m_impl->multi) {
        m_impl->finished[id] = HttpResponse{
            false, 0, {}, curl.usable() ? "cannot start the transfer" : "no HTTP request can be made: " + curl.error};
        return id;
    }
    auto t = std::make_unique<Impl::Transfer>();
    t->maxBodyBytes = maxBodyBytes;
    t->easy = curl.easyInit();
    if (!t->easy) {
        m_impl->finished[id] = HttpResponse{false, 0, {}, "cannot create a transfer"};
        return id;
    }
    // Must be set before aim, which works out the hop's timeout from it. 2.5 seconds become
    // 2500000 microseconds; zero or a negative timeout is raised to 1 millisecond.
    t->deadline = Impl::Clock::now() + std::chrono::microseconds(
                                           static_cast<long long>(std::max(timeoutSeconds, 0.001) * 1e6));
    if (!m_impl->aim(*t, url)) {
        curl.easyCleanup(t->easy);
        m_impl->finished[id] = HttpResponse{false, 0, {}, "the address cannot be used"};
        return id;
    }
    // Redirects are followed here, hop by hop (poll); libcurl follows none.
    curl.easySetopt(t->easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl.easySetopt(t->easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    // A declared length over the bound is refused before any body byte arrives.
    curl.easySetopt(t->easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes));
    if (!m_impl->caPem.empty()) {
        // With the copy flag libcurl keeps its own bytes, so the blob on the stack may go away
        // after the call.
        curl_blob ca{m_impl->caPem.data(), m_impl->caPem.size(), CURL_BLOB_COPY};
        curl.easySetopt(t->easy, CURLOPT_CAINFO_BLOB, &ca);
    }
    // Keeps libcurl from using signals for its timeouts, since signal handlers belong to the whole
    // process.
    curl.easySetopt(t->easy, CURLOPT_NOSIGNAL, 1L);
    curl.easySetopt(t->easy, CURLOPT_FORBID_REUSE, 1L); // a few requests per run: no idle connections
    curl.easySetopt(t->easy, CURLOPT_WRITEFUNCTION, &Impl::appendBody);
    // The pointer survives the move into active below, because only the unique_ptr moves and not
    // the Transfer.
    curl.easySetopt(t->easy, CURLOPT_WRITEDATA, t.get());
    curl.easySetopt(t->easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
    // The id itself travels in the pointer value, not an address. poll turns it back to find which
    // request a finished handle belongs to.
    curl.easySetopt(t->easy, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)));
    if (curl.multiAddHandle(m_impl->multi, t->easy) != CURLM_OK) {
        curl.easyCleanup(t->easy);
        m_impl->finished[id] = HttpResponse{false, 0, {}, "cannot start the transfer"};
        return id;
    }
    m_impl->active.emplace(id, std::move(t));
    return id;
}

// Moves all transfers on as far as they can go without waiting, then settles those that ended. A
// request makes progress only while somebody calls this, through HttpRequest::done or Http::poll.
void CurlTransport::poll() {
    if (m_impl->active.empty()) return;
    const CurlLibrary& curl = *m_impl->curl;
    int running = 0;
    curl.multiPerform(m_impl->multi, &running);
    int queued = 0;
    while (CURLMsg* msg = curl.multiInfoRead(m_impl->multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        void* priv = nullptr;
        curl.easyGetinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
        Id id = static_cast<Id>(reinterpret_cast<std::uintptr_t>(priv));
        auto it = m_impl->active.find(id);
        if (it == m_impl->active.end()) continue;
        Impl::Transfer& t = *it->second;
        HttpResponse r;
        CURLcode code = msg->data.result;
        // This means only that the exchange worked, not that the status is good. 200 and 304 count
        // as ok; 404 does not, yet its body is kept beside the error text.
        if (code == CURLE_OK) {
            curl.easyGetinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
            r.ok = r.status > 0 && r.status < 400;
            r.body = std::move(t.body);
            if (!r.ok) r.error = "HTTP/1.1 " + std::to_string(r.status);
            std::string next;
            // nextHop decides three ways: true to go on, false with r replaced by a refusal, or
            // false with r left as the plain 3xx reply.
            if (r.status >= 300 && r.status < 400 && Impl::nextHop(curl, t, next, r)) {
                ++t.redirects;
                // A finished handle runs again only after it is taken out and added anew. The
                // continue below leaves the id in active, and the new hop gets its first work at
                // the next poll.
                curl.multiRemoveHandle(m_impl->multi, t.easy);
                if (m_impl->aim(t, next) && curl.multiAddHandle(m_impl->multi, t.easy) == CURLM_OK) continue;
                r = HttpResponse{false, r.status, {}, "cannot follow the redirect"};
            }
        } else if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            // Two ways lead here: appendBody stopped a body that grew too long, or libcurl refused
            // a declared length before the body began.
            r.error = Http::tooLargeError(t.maxBodyBytes);
        } else {
            // The buffer holds the more detailed message when libcurl wrote one; otherwise the
            // general text for the code is used.
            r.error = t.errorBuffer[0] ? std::string(t.errorBuffer) : std::string(curl.easyStrerror(code));
        }
        m_impl->finished[id] = std::move(r);
        // Last, because it frees the handle and the Transfer: neither msg nor t may be used after
        // it.
        m_impl->drop(id);
    }
}

// Hands a reply out once. An empty result means still running, already taken, cancelled or
// unknown; the caller cannot tell which.
std::optional<HttpResponse> CurlTransport::take(Id id) {
    auto it = m_impl->finished.find(id);
    if (it == m_impl->finished.end()) return std::nullopt;
    HttpResponse r = std::move(it->second);
    m_impl->finished.erase(it);
    return r;
}

void CurlTransport::cancel(Id id) {
    // The id may be in either map, depending on whether poll has settled it, so both are cleared.
    m_impl->drop(id);
    m_impl->finished.erase(id);
}

std::size_t CurlTransport::activeCount() const { return m_impl->active.size(); }

// ---- fake ----

void FakeHttpTransport::respond(std::string url, HttpResponse response, bool prefix) {
    // Replies are kept in the order given, and poll uses the first that matches. A broad prefix
    // added early therefore wins over an exact address added after it.
    m_script.push_back({std::move(url), prefix, std::move(response)});
}

void FakeHttpTransport::respondText(std::string url, std::string body, long status) {
    HttpResponse r;
    r.status = status;
    // Same rule and same error text as CurlTransport::poll, so code under test sees 404 here as it
    // would from a real server.
    r.ok = status > 0 && status < 400;
    r.body.assign(body.begin(), body.end());
    if (!r.ok) r.error = "HTTP/1.1 " + std::to_string(status);
    respond(std::move(url), std::move(r));
}

void FakeHttpTransport::fail(std::string url, std::string error) {
    respond(std::move(url), HttpResponse{false, 0, {}, std::move(error)});
}

// Answers one request by id, past the script. False means the id is not waiting: already answered,
// cancelled or never started.
bool FakeHttpTransport::complete(Id id, HttpResponse response) {
    auto it = std::find_if(m_pending.begin(), m_pending.end(), [id](const Pending& p) { return p.id == id; });
    if (it == m_pending.end()) return false;
    m_pending.erase(it);
    m_finished[id] = std::move(response);
    return true;
}

HttpTransport::Id FakeHttpTransport::start(const std::string& url, double timeoutSeconds, std::size_t maxBodyBytes) {
    Id id = m_next++;
    // Not shortened when a request ends or is cancelled, so it lists the addresses in the order
    // they were started.
    m_requested.push_back(url);
    m_pending.push_back({id, url, timeoutSeconds, maxBodyBytes});
    return id;
}

// Each scripted reply serves one request: two fetches of the same address need two replies, and
// the older request gets the first. A request without a match stays pending for a later poll,
// which lets a test hold a reply back.
void FakeHttpTransport::poll() {
    for (auto p = m_pending.begin(); p != m_pending.end();) {
        auto s = std::find_if(m_script.begin(), m_script.end(), [&](const Scripted& e) {
            return e.prefix ? p->url.starts_with(e.url) : p->url == e.url;
        });
        if (s == m_script.end()) {
            ++p;
            continue;
        }
        m_finished[p->id] = std::move(s->response);
        m_script.erase(s);
        p = m_pending.erase(p);
    }
}

std::optional<HttpResponse> FakeHttpTransport::take(Id id) {
    auto it = m_finished.find(id);
    if (it == m_finished.end()) return std::nullopt;
    HttpResponse r = std::move(it->second);
    m_finished.erase(it);
    return r;
}

void FakeHttpTransport::cancel(Id id) {
    auto it = std::find_if(m_pending.begin(), m_pending.end(), [id](const Pending& p) { return p.id == id; });
    if (it != m_pending.end()) {
        m_pending.erase(it);
        // Counts only requests stopped while waiting; dropping a reply that was ready does not
        // count.
        ++m_cancelled;
    }
    m_finished.erase(id);
}

// ---- requests ----

HttpRequest::HttpRequest(HttpRequest&& o) noexcept
    : m_transport(std::move(o.m_transport)), m_id(o.m_id), m_maxBodyBytes(o.m_maxBodyBytes), m_done(o.m_done),
      m_url(std::move(o.m_url)), m_response(std::move(o.m_response)) {
    // With no transport, the moved-from request's destructor does not cancel the id that this
    // object now owns.
    o.m_transport.reset();
}

HttpRequest& HttpRequest::operator=(HttpRequest&& o) noexcept {
    if (this != &o) {
        // Must come before the members are overwritten: the old id would be lost and its transfer
        // would run on with nobody to take the reply.
        if (m_transport && !m_done) m_transport->cancel(m_id);
        m_transport = std::move(o.m_transport);
        o.m_transport.reset();
        m_id = o.m_id;
        m_maxBodyBytes = o.m_maxBodyBytes;
        m_done = o.m_done;
        m_url = std::move(o.m_url);
        m_response = std::move(o.m_response);
    }
    return *this;
}

HttpRequest::~HttpRequest() {
    // Once done, the reply has been taken out of the transport, so there is nothing left to
    // cancel.
    if (m_transport && !m_done) m_transport->cancel(m_id);
}

// Meant to be called repeatedly: each call polls until the reply is there, after which the stored
// answer stands and the transport is left alone. A request with no transport that is not done,
// such as one moved from while running, stays false.
bool HttpRequest::done() {
    if (m_done) return true;
    if (!m_transport) return false;
    // Uses the transport that started the request, kept alive by its shared pointer, so a
    // setTransport in the meantime does not strand it.
    m_transport->poll();
    if (auto r = m_transport->take(m_id)) {
        m_response = std::move(*r);
        m_done = true;
        // Whatever the transport: a body over the bound is never handed on.
        if (m_response.body.size() > m_maxBodyBytes)
            m_response = HttpResponse{false, m_response.status, {}, Http::tooLargeError(m_maxBodyBytes)};
    }
    return m_done;
}

namespace {
// A static inside the function is made at first use, so it is ready even for code that runs during
// static initialisation.
std::shared_ptr<HttpTransport>& currentTransport() {
    static std::shared_ptr<HttpTransport> t;
    return t;
}

// The libcurl that reads addresses when a test names one; none: the system's.
std::optional<CurlLibrary>& urlLibrary() {
    static std::optional<CurlLibrary> curl;
    return curl;
}

const CurlLibrary& urlReader() { return urlLibrary() ? *urlLibrary() : CurlLibrary::system(); }
} // namespace

HttpRequest Http::get(const std::string& url, double timeoutSeconds, std::size_t maxBodyBytes) {
    HttpRequest req;
    req.m_url = url;
    req.m_maxBodyBytes = maxBodyBytes;
    // A refused address is done at once and never gets a transport, so done() returns true on the
    // first call and the destructor has nothing to cancel.
    if (!isWebUrl(url)) {
        req.m_done = true;
        req.m_response.error = "only http and https addresses are allowed";
        return req;
    }
    req.m_transport = transport();
    req.m_id = req.m_transport->start(url, timeoutSeconds, maxBodyBytes);
    return req;
}

std::string Http::tooLargeError(std::size_t maxBodyBytes) {
    return "the reply is larger than " + std::to_string(maxBodyBytes) + " bytes: refused";
}

void Http::poll() {
    // Does not create a transport: with no request made yet there is nothing to move on, and
    // libcurl need not be loaded.
    if (auto& t = currentTransport()) t->poll();
}

void Http::setTransport(std::shared_ptr<HttpTransport> transport) { currentTransport() = std::move(transport); }

std::shared_ptr<HttpTransport> Http::transport() {
    auto& t = currentTransport();
    // Made on first need, so a transport set beforehand is used and no CurlTransport is built.
    // Setting a null transport makes the next call build a new one.
    if (!t) t = std::make_shared<CurlTransport>();
    return t;
}

bool Http::canParseUrls() { return urlReader().usable(); }

void Http::setUrlLibrary(const char* soname) {
    if (soname)
        urlLibrary() = CurlLibrary::open(soname);
    else
        urlLibrary().reset();
}

// An address with no scheme, such as "host/x", is read as https when httpsWhenNoScheme is set and
// refused otherwise. Empty means that the address is malformed, lacks a scheme or host, or that
// libcurl is not usable.
std::optional<UrlParts> Http::parseUrl(std::string_view url, bool httpsWhenNoScheme) {
    // libcurl wants a string that ends in a zero byte, which a string_view does not promise. A
    // zero byte inside is refused below, since libcurl would read only the part before it and
    // judge a different address.
    const std::string text(url);
    // An empty setting is no address: no need to load libcurl to say so.
    if (text.empty() || text.find('\0') != std::string::npos) return std::nullopt;
    const CurlLibrary& curl = urlReader();
    if (!curl.usable()) return std::nullopt;
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> h(curl.url(), curl.urlCleanup);
    if (!h) return std::nullopt;
    if (curl.urlSet(h.get(), CURLUPART_URL, text.c_str(), httpsWhenNoScheme ? CURLU_DEFAULT_SCHEME : 0) != CURLUE_OK)
        return std::nullopt;
    // One part as text; nothing when the address has none.
    const auto part = [&h, &curl](CURLUPart which) -> std::optional<std::string> {
        char* value = nullptr;
        if (curl.urlGet(h.get(), which, &value, 0) != CURLUE_OK || !value) return std::nullopt;
        std::string out(value);
        // The text was allocated by libcurl and has to go back through its own free, after the
        // copy is made.
        curl.free(value);
        return out;
    };
    UrlParts parts;
    parts.scheme = part(CURLUPART_SCHEME).value_or("");
    // Lowered so that mayRedirect can compare with plain "http" and "https".
    std::transform(parts.scheme.begin(), parts.scheme.end(), parts.scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    parts.host = part(CURLUPART_HOST).value_or("");
    // Empty unless the address names a port, because the default port of the scheme is not asked
    // for.
    parts.port = part(CURLUPART_PORT).value_or("");
    parts.path = part(CURLUPART_PATH).value_or("/");
    parts.hasUserInfo = part(CURLUPART_USER) || part(CURLUPART_PASSWORD) || part(CURLUPART_OPTIONS);
    parts.hasQuery = part(CURLUPART_QUERY).has_value();
    parts.hasFragment = part(CURLUPART_FRAGMENT).has_value();
    if (parts.scheme.empty() || parts.host.empty()) return std::nullopt;
    return parts;
}

// Judges the text alone and looks no name up, so a name other than localhost is refused even if it
// resolves to this machine. IPv6 must stand in brackets, as in "[::1]", which is the form parseUrl
// gives.
bool Http::isThisMachine(std::string_view host) {
    std::string h(host);
    std::transform(h.begin(), h.end(), h.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (h == "localhost") return true;
    if (h.size() > 2 && h.front() == '[' && h.back() == ']') {
        in6_addr v6{};
        return inet_pton(AF_INET6, h.substr(1, h.size() - 2).c_str(), &v6) == 1 &&
               std::equal(std::begin(v6.s6_addr), std::end(v6.s6_addr), std::begin(in6addr_loopback.s6_addr));
    }
    in_addr v4{};
    return inet_pton(AF_INET, h.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

// An https target is accepted from anywhere. A plain http target passes only when both ends are
// http on this machine, so https to http on localhost is refused, as is a public http page leading
// there. An address that cannot be parsed is refused too.
bool Http::mayRedirect(std::string_view from, std::string_view to) {
    const auto next = parseUrl(to);
    if (!next) return false;
    if (next->scheme == "https") return true;
    if (next->scheme != "http" || !isThisMachine(next->host)) return false;
    const auto here = parseUrl(from);
    return here && here->scheme == "http" && isThisMachine(here->host);
}

std::string Http::encodeQueryComponent(std::string_view text) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned matters: a byte from 0x80 up would be negative in a signed char, and the shift
    // below would index before the digits.
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            // Works byte by byte, high half first: a space, 0x20, becomes %20, and a UTF-8 é,
            // bytes C3 A9, becomes %C3%A9. The percent sign is encoded as well, so text that is
            // already encoded gets encoded twice.
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 0x0F];
        }
    }
    return out;
}

} // namespace engine
