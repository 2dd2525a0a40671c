#include "engine/http.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include <curl/curl.h>

#include "engine/log.h"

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
    struct Transfer {
        CURL* easy = nullptr;
        std::vector<std::uint8_t> body;
        std::size_t maxBodyBytes = 0;
        bool tooLarge = false;
        char errorBuffer[CURL_ERROR_SIZE] = {};
    };

    // Returning less than was handed over makes libcurl stop with a write error.
    static std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const std::size_t n = size * count;
        if (n > t->maxBodyBytes - t->body.size()) {
            t->tooLarge = true;
            return 0;
        }
        t->body.insert(t->body.end(), data, data + n);
        return n;
    }
    CURLM* multi = nullptr;
    Id next = 1;
    std::map<Id, std::unique_ptr<Transfer>> active;
    std::map<Id, HttpResponse> finished;

    void drop(Id id) {
        auto it = active.find(id);
        if (it == active.end()) return;
        curl_multi_remove_handle(multi, it->second->easy);
        curl_easy_cleanup(it->second->easy);
        active.erase(it);
    }
};

CurlTransport::CurlTransport() : m_impl(std::make_unique<Impl>()) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    m_impl->multi = curl_multi_init();
}

CurlTransport::~CurlTransport() {
    while (!m_impl->active.empty()) m_impl->drop(m_impl->active.begin()->first);
    curl_multi_cleanup(m_impl->multi);
}

HttpTransport::Id CurlTransport::start(const std::string& url, double timeoutSeconds, std::size_t maxBodyBytes) {
    Id id = m_impl->next++;
    auto t = std::make_unique<Impl::Transfer>();
    t->maxBodyBytes = maxBodyBytes;
    t->easy = curl_easy_init();
    if (!t->easy) {
        m_impl->finished[id] = HttpResponse{false, 0, {}, "cannot create a transfer"};
        return id;
    }
    long timeoutMs = static_cast<long>(std::max(timeoutSeconds, 0.001) * 1000.0);
    curl_easy_setopt(t->easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(t->easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(t->easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(t->easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(t->easy, CURLOPT_MAXREDIRS, Http::kMaxRedirects);
    // A declared length over the bound is refused before any body byte arrives.
    curl_easy_setopt(t->easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes));
    curl_easy_setopt(t->easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(t->easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(t->easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(t->easy, CURLOPT_FORBID_REUSE, 1L); // a few requests per run: no idle connections
    curl_easy_setopt(t->easy, CURLOPT_WRITEFUNCTION, &Impl::appendBody);
    curl_easy_setopt(t->easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(t->easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(t->easy, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)));
    if (curl_multi_add_handle(m_impl->multi, t->easy) != CURLM_OK) {
        curl_easy_cleanup(t->easy);
        m_impl->finished[id] = HttpResponse{false, 0, {}, "cannot start the transfer"};
        return id;
    }
    m_impl->active.emplace(id, std::move(t));
    return id;
}

void CurlTransport::poll() {
    if (m_impl->active.empty()) return;
    int running = 0;
    curl_multi_perform(m_impl->multi, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(m_impl->multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        void* priv = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
        Id id = static_cast<Id>(reinterpret_cast<std::uintptr_t>(priv));
        auto it = m_impl->active.find(id);
        if (it == m_impl->active.end()) continue;
        Impl::Transfer& t = *it->second;
        HttpResponse r;
        CURLcode code = msg->data.result;
        if (code == CURLE_OK) {
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
            r.ok = r.status > 0 && r.status < 400;
            r.body = std::move(t.body);
            if (!r.ok) r.error = "HTTP/1.1 " + std::to_string(r.status);
        } else if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            r.error = Http::tooLargeError(t.maxBodyBytes);
        } else {
            r.error = t.errorBuffer[0] ? std::string(t.errorBuffer) : std::string(curl_easy_strerror(code));
        }
        m_impl->finished[id] = std::move(r);
        m_impl->drop(id);
    }
}

std::optional<HttpResponse> CurlTransport::take(Id id) {
    auto it = m_impl->finished.find(id);
    if (it == m_impl->finished.end()) return std::nullopt;
    HttpResponse r = std::move(it->second);
    m_impl->finished.erase(it);
    return r;
}

void CurlTransport::cancel(Id id) {
    m_impl->drop(id);
    m_impl->finished.erase(id);
}

std::size_t CurlTransport::activeCount() const { return m_impl->active.size(); }

// ---- fake ----

void FakeHttpTransport::respond(std::string url, HttpResponse response, bool prefix) {
    m_script.push_back({std::move(url), prefix, std::move(response)});
}

void FakeHttpTransport::respondText(std::string url, std::string body, long status) {
    HttpResponse r;
    r.status = status;
    r.ok = status > 0 && status < 400;
    r.body.assign(body.begin(), body.end());
    if (!r.ok) r.error = "HTTP/1.1 " + std::to_string(status);
    respond(std::move(url), std::move(r));
}

void FakeHttpTransport::fail(std::string url, std::string error) {
    respond(std::move(url), HttpResponse{false, 0, {}, std::move(error)});
}

bool FakeHttpTransport::complete(Id id, HttpResponse response) {
    auto it = std::find_if(m_pending.begin(), m_pending.end(), [id](const Pending& p) { return p.id == id; });
    if (it == m_pending.end()) return false;
    m_pending.erase(it);
    m_finished[id] = std::move(response);
    return true;
}

HttpTransport::Id FakeHttpTransport::start(const std::string& url, double timeoutSeconds, std::size_t maxBodyBytes) {
    Id id = m_next++;
    m_requested.push_back(url);
    m_pending.push_back({id, url, timeoutSeconds, maxBodyBytes});
    return id;
}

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
        ++m_cancelled;
    }
    m_finished.erase(id);
}

// ---- requests ----

HttpRequest::HttpRequest(HttpRequest&& o) noexcept
    : m_transport(std::move(o.m_transport)), m_id(o.m_id), m_maxBodyBytes(o.m_maxBodyBytes), m_done(o.m_done),
      m_url(std::move(o.m_url)), m_response(std::move(o.m_response)) {
    o.m_transport.reset();
}

HttpRequest& HttpRequest::operator=(HttpRequest&& o) noexcept {
    if (this != &o) {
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
    if (m_transport && !m_done) m_transport->cancel(m_id);
}

bool HttpRequest::done() {
    if (m_done) return true;
    if (!m_transport) return false;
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
std::shared_ptr<HttpTransport>& currentTransport() {
    static std::shared_ptr<HttpTransport> t;
    return t;
}
} // namespace

HttpRequest Http::get(const std::string& url, double timeoutSeconds, std::size_t maxBodyBytes) {
    HttpRequest req;
    req.m_url = url;
    req.m_maxBodyBytes = maxBodyBytes;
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
    if (auto& t = currentTransport()) t->poll();
}

void Http::setTransport(std::shared_ptr<HttpTransport> transport) { currentTransport() = std::move(transport); }

std::shared_ptr<HttpTransport> Http::transport() {
    auto& t = currentTransport();
    if (!t) t = std::make_shared<CurlTransport>();
    return t;
}

std::string Http::encodeQueryComponent(std::string_view text) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 0x0F];
        }
    }
    return out;
}

} // namespace engine
