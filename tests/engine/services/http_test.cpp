/*
 * Checks the HTTP client end to end, mostly against real servers on loopback and, where answers
 * must be scripted, against a fake transport. A test starts a request with Http::get, polls it
 * with waitFor and then reads response(). The transport is static state shared by the tests here,
 * so HttpTest sets it to null around each one. The servers bind their port before their thread
 * starts, which makes the address known at once, and stop and join that thread when destroyed.
 * Tables drive the body bound, the redirect rule and the query escaping.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <memory>
#include <thread>

#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/curl_library.h"
#include "engine/http.h"
#include "tests/engine/library_probe.h"

using engine::Http;
using engine::HttpRequest;

namespace {

// Polls until the request is done or the wall-clock limit passes.
bool waitFor(HttpRequest& req, double limitSeconds = 10) {
    // The steady clock is used so that a change of the system time neither cuts the wait short nor
    // stretches it.
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    // Being done is tested before the deadline, so a request that is already finished returns true
    // even with a limit of zero.
    while (!req.done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// A local HTTP server on a free loopback port, run on its own thread.
class LocalServer {
public:
    // Routes are registered before the thread starts, because the serving thread reads them from
    // then on. The constructor returns only once the server is running, so a test that ends at
    // once cannot call stop() before the loop has begun.
    LocalServer() {
        server.Get("/FileServerTest/servlet/getServerTime", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("2026,0,15 offset=" + req.get_param_value("offsetMill"), "text/plain");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        server.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_param_value("b"), "text/plain");
        });
        // n bytes, with their length declared up front.
        server.Get(R"(/sized/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            // The digits captured from the path give the size, so /sized/1025 answers 1025 bytes
            // with a Content-Length of 1025.
            res.set_content(std::string(std::stoul(req.matches[1].str()), 'x'), "text/plain");
        });
        // n bytes in chunks of 4 KiB, no length declared: the server keeps sending.
        server.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            // Parsed here and captured by value, because the provider below is called after this
            // handler has returned.
            const std::size_t total = std::stoul(req.matches[1].str());
            res.set_chunked_content_provider("text/plain", [total](std::size_t offset, httplib::DataSink& sink) {
                // The offset is the number of bytes sent so far. For a total of 20001 the calls
                // send four chunks of 4096 (16384), then 3617, and the next call finds offset
                // 20001 and ends the reply.
                if (offset >= total) {
                    sink.done();
                    return true;
                }
                const std::string chunk(std::min<std::size_t>(4096, total - offset), 'y');
                // A failed write returns false and ends the reply, so a client that hangs up early
                // stops the sending.
                return sink.write(chunk.data(), chunk.size());
            });
        });
        // n redirects in a row, then "end".
        server.Get(R"(/hops/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            // The number counts down by one per hop: /hops/2 leads to /hops/1, then to /hops/0,
            // which answers "end" after exactly two redirects.
            const int left = std::stoi(req.matches[1].str());
            if (left == 0)
                res.set_content("end", "text/plain");
            else
                res.set_redirect("/hops/" + std::to_string(left - 1));
        });
        // The system picks the free port, so tests running side by side do not collide on a fixed
        // number.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalServer() {
        // The order matters: listen_after_bind() returns only after stop(), so joining first would
        // wait forever. The join is needed because destroying a joinable std::thread terminates
        // the program.
        server.stop();
        thread.join();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port); }

    // Used by the serving thread through the captured this, so it must stay alive until the join
    // in the destructor.
    httplib::Server server;
    int port = 0;
    std::thread thread;
};

// A port that accepts connections (the kernel completes them) but never answers.
class SilentPort {
public:
    // Nothing here calls accept(). The backlog alone lets a client connect and send, after which
    // it waits for a reply that does not come.
    SilentPort() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed so that the port is 0, which asks the kernel for a free one; getsockname() below
        // reads back which it chose.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd, 8);
        // Passed in as the room available and overwritten with the length of the address.
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        // The kernel hands the port over in network byte order, while the URLs need the host's
        // number.
        port = ntohs(addr.sin_port);
    }
    ~SilentPort() { ::close(fd); }
    int fd = -1;
    int port = 0;
};

// A loopback port with nothing listening on it.
int closedPort() {
    // Binding first yields a port that was free a moment ago. The return value is copied before
    // the destructor closes the socket.
    SilentPort p;
    return p.port; // closed again when p goes
}

// Resets the transport on both sides of a test, so a fake or a custom CurlTransport left by one
// test cannot answer the next. With null set, Http::get makes real requests, which the tests with
// local servers rely on.
class HttpTest : public ::testing::Test {
protected:
    void SetUp() override { Http::setTransport(nullptr); }
    void TearDown() override { Http::setTransport(nullptr); }
};

TEST_F(HttpTest, RoundTripWithALocalServer) {
    LocalServer srv;
    // The handler echoes only offsetMill, so the expected text shows that the query arrived and
    // that the other parameter did no harm.
    HttpRequest req = Http::get(srv.base() + "/FileServerTest/servlet/getServerTime?offsetMill=28800000&retFormet=YMD");
    ASSERT_TRUE(waitFor(req));
    EXPECT_TRUE(req.response().ok) << req.response().error;
    EXPECT_EQ(req.response().status, 200);
    EXPECT_EQ(req.response().text(), "2026,0,15 offset=28800000");
}

TEST_F(HttpTest, EncodedQueryReachesTheServerDecoded) {
    LocalServer srv;
    // Encoded, the value travels as x%20y%26z%3D1. Sent raw, its '&' would end b early and turn z
    // into a parameter of its own.
    HttpRequest req = Http::get(srv.base() + "/echo?b=" + Http::encodeQueryComponent("x y&z=1"));
    ASSERT_TRUE(waitFor(req));
    EXPECT_EQ(req.response().text(), "x y&z=1");
}

TEST_F(HttpTest, ErrorStatusIsAFailure) {
    LocalServer srv;
    HttpRequest req = Http::get(srv.base() + "/missing");
    ASSERT_TRUE(waitFor(req));
    // An answer did arrive, so the status is kept, yet ok is false. Callers can therefore test ok
    // alone and use the status for detail.
    EXPECT_FALSE(req.response().ok);
    EXPECT_EQ(req.response().status, 404);
    EXPECT_NE(req.response().error.find("404"), std::string::npos);
}

TEST_F(HttpTest, RefusedConnectionFailsWithATextAndNoStatus) {
    // closedPort() has already released its socket when the request starts, so the connection is
    // refused rather than left hanging.
    HttpRequest req = Http::get("http://127.0.0.1:" + std::to_string(closedPort()) + "/x");
    ASSERT_TRUE(waitFor(req));
    EXPECT_FALSE(req.response().ok);
    // A status of 0 means that no HTTP answer was received, which sets this case apart from an
    // error status such as 404.
    EXPECT_EQ(req.response().status, 0);
    EXPECT_FALSE(req.response().error.empty());
}

TEST_F(HttpTest, ServerThatNeverAnswersTimesOut) {
    SilentPort silent;
    // The request's own limit of 0.3 s lies far below the 10 s of waitFor, so waitFor returning
    // true shows that the request gave up by itself.
    HttpRequest req = Http::get("http://127.0.0.1:" + std::to_string(silent.port) + "/x", 0.3);
    ASSERT_TRUE(waitFor(req));
    EXPECT_FALSE(req.response().ok);
    EXPECT_EQ(req.response().status, 0);
    EXPECT_FALSE(req.response().error.empty());
}

TEST_F(HttpTest, OnlyWebAddressesAreFetched) {
    // The last entry has no scheme at all. There is no waitFor here: an unsupported address must
    // be finished as soon as get() returns.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://x", "127.0.0.1/x"}) {
        HttpRequest req = Http::get(url);
        EXPECT_TRUE(req.done()) << url;
        EXPECT_FALSE(req.response().ok) << url;
    }
}

TEST_F(HttpTest, DroppingAnUnfinishedRequestCancelsIt) {
    auto fake = std::make_shared<engine::FakeHttpTransport>();
    Http::setTransport(fake);
    {
        // The inner block ends the request's life while it is still pending, and the counts after
        // it show that its destruction cancelled it.
        HttpRequest req = Http::get("https://time.example/x");
        EXPECT_FALSE(req.done());
        EXPECT_EQ(fake->pending().size(), 1u);
    }
    EXPECT_EQ(fake->cancelledCount(), 1u);
    EXPECT_TRUE(fake->pending().empty());
}

TEST_F(HttpTest, FakeTransportAnswersScriptedAddresses) {
    auto fake = std::make_shared<engine::FakeHttpTransport>();
    Http::setTransport(fake);
    // Scripted before the request is made, so the answer is there when get() returns and no
    // polling is needed.
    fake->respondText("https://a.example/x", "hello");
    HttpRequest req = Http::get("https://a.example/x");
    EXPECT_TRUE(req.done());
    EXPECT_EQ(req.response().text(), "hello");
    HttpRequest late = Http::get("https://b.example/y");
    EXPECT_FALSE(late.done());
    // An address without a script stays pending until it is completed by its id. The initialiser
    // gives ok, status, body and error text in that order.
    EXPECT_TRUE(fake->complete(fake->pending().front().id, engine::HttpResponse{true, 200, {'o', 'k'}, ""}));
    EXPECT_TRUE(late.done());
    EXPECT_EQ(late.response().text(), "ok");
}

TEST_F(HttpTest, LibcurlIsLoadedWithTheFirstRequestNotAtStart) {
    using engine::test::runProbe;
    // This test program uses OpenSSL itself, so what the engine loads on demand has to be observed
    // in the separate probe program.
    EXPECT_EQ(runProbe(CATRACKS_ENGINE_PROBE), "at start: none\n");
    LocalServer srv;
    // libcurl brings libcrypto with it (TLS).
    EXPECT_EQ(runProbe(std::string(CATRACKS_ENGINE_PROBE) + " request '" + srv.base() + "/echo?b=hi'"),
              "at start: none\nreply: hi\nafter: libcurl libcrypto\n");
}

TEST_F(HttpTest, WithoutLibcurlEveryRequestFailsAndSaysWhy) {
    // The two cases fail at different points: the first library cannot be opened at all, while the
    // second opens but lacks a function that is needed.
    struct Missing {
        const char* soname;
        const char* said;
    };
    for (const Missing& m : {Missing{"libcatracks-no-such-curl.so.4", "libcatracks-no-such-curl.so.4 cannot be loaded"},
                             Missing{"libc.so.6", "libc.so.6 has no curl_global_init"}}) {
        // The transport is given a pointer to this object, so it is static and outlives every
        // transport and request made in the loop.
        static engine::CurlLibrary curl;
        // Replacing the library is possible here because the previous pass dropped its transport
        // with setTransport(nullptr) before this assignment.
        curl = engine::CurlLibrary::open(m.soname);
        EXPECT_FALSE(curl.usable()) << m.soname;
        Http::setTransport(std::make_shared<engine::CurlTransport>(std::string{}, &curl));
        HttpRequest req = Http::get("https://a.example/x");
        // Without a usable library the failure is immediate, so done() is asserted without
        // waiting.
        ASSERT_TRUE(req.done()) << m.soname;
        EXPECT_FALSE(req.response().ok);
        EXPECT_NE(req.response().error.find(m.said), std::string::npos) << req.response().error;
        Http::setTransport(nullptr);
    }
}

// The bound is inclusive: a body of exactly that many bytes is accepted, and one byte more is
// refused.
struct Bounded {
    std::string path;
    std::size_t bound;
    bool ok;
};
// GoogleTest finds this by argument lookup and uses it to name the failing row; without it the
// struct would be printed as raw bytes.
void PrintTo(const Bounded& b, std::ostream* os) { *os << b.path << " with a bound of " << b.bound; }
// Derives from HttpTest rather than from TestWithParam, so that the parameterised cases get the
// same transport reset.
class ReplyBound : public HttpTest, public ::testing::WithParamInterface<Bounded> {};

TEST_P(ReplyBound, ABodyOverTheBoundIsRefusedWhetherDeclaredOrNot) {
    LocalServer srv;
    HttpRequest req = Http::get(srv.base() + GetParam().path, 10, GetParam().bound);
    ASSERT_TRUE(waitFor(req));
    EXPECT_EQ(req.response().ok, GetParam().ok) << req.response().error;
    if (GetParam().ok) {
        // The expected size is read from the end of the path: "/sized/1024" gives "1024" after its
        // last slash, hence 1024 bytes.
        EXPECT_EQ(req.response().body.size(), std::stoul(GetParam().path.substr(GetParam().path.rfind('/') + 1)));
    } else {
        // A refused body is dropped whole, so a caller cannot mistake the part that had arrived
        // for a complete reply.
        EXPECT_TRUE(req.response().body.empty());
        EXPECT_EQ(req.response().error, Http::tooLargeError(GetParam().bound));
    }
}

// Each small bound is tried at its edge, 1024 against 1025 and 20000 against 20001. The sized rows
// declare their length in advance, while for the chunked rows the client has to count what
// arrives.
INSTANTIATE_TEST_SUITE_P(Table, ReplyBound,
                         ::testing::Values(Bounded{"/sized/1024", 1024, true}, Bounded{"/sized/1025", 1024, false},
                                           Bounded{"/chunked/20000", 20000, true},
                                           Bounded{"/chunked/20001", 20000, false},
                                           // 64 MiB against the default bound: stopped long before the end.
                                           Bounded{"/chunked/67108864", Http::kDefaultMaxBodyBytes, false},
                                           Bounded{"/sized/67108864", Http::kDefaultMaxBodyBytes, false}));

TEST_F(HttpTest, RedirectsAreFollowedUpToTheLimit) {
    LocalServer srv;
    // /hops/n makes exactly n redirects, so this uses up the limit and still reaches "end", while
    // one more below must fail.
    HttpRequest within = Http::get(srv.base() + "/hops/" + std::to_string(Http::kMaxRedirects));
    ASSERT_TRUE(waitFor(within));
    EXPECT_TRUE(within.response().ok) << within.response().error;
    EXPECT_EQ(within.response().text(), "end");
    HttpRequest beyond = Http::get(srv.base() + "/hops/" + std::to_string(Http::kMaxRedirects + 1));
    ASSERT_TRUE(waitFor(beyond));
    EXPECT_FALSE(beyond.response().ok);
    EXPECT_TRUE(beyond.response().body.empty());
}

// A self-signed certificate for 127.0.0.1, made for one test run.
struct LoopbackCertificate {
    // Signing comes last because the signature covers the names, dates, key and extension; a later
    // change to any of them would make it invalid.
    LoopbackCertificate() {
        key = EVP_EC_gen("P-256");
        cert = X509_new();
        // The field counts from zero, so 2 means X.509 version 3, the version that allows
        // extensions.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from one minute ago until an hour from now, which leaves room for a small
        // difference between clocks.
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        // The first -1 takes the length from the terminating zero, the second appends the entry at
        // the end, and the 0 starts a new name component.
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        // Issuer and subject are the same, so the certificate vouches for itself and can be handed
        // to the client as its own trust root.
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        // The host in the test URLs is an IP address, and such a host is matched against an IP
        // entry here, not against a DNS name.
        X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1");
        X509_add_ext(cert, san, -1);
        // X509_add_ext() stored a copy, so this one is still ours to free.
        X509_EXTENSION_free(san);
        X509_sign(cert, key, EVP_sha256());
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(bio, cert);
        char* data = nullptr;
        // The pointer refers to memory inside the BIO, so the text must be copied into pem before
        // BIO_free().
        const long n = BIO_get_mem_data(bio, &data);
        pem.assign(data, static_cast<std::size_t>(n));
        BIO_free(bio);
    }
    ~LoopbackCertificate() {
        // X509_set_pubkey() took its own reference to the key, so the certificate and the key are
        // each released once.
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    std::string pem;
};

// Redirects to wherever the test says, over plain http or over TLS.
template <class Server>
class RedirectingServer {
public:
    // The arguments go straight to the server's constructor: none for plain http, the certificate
    // and key for TLS.
    template <class... Args>
    explicit RedirectingServer(Args&&... args) : server(std::forward<Args>(args)...) {
        server.Get("/to", [](const httplib::Request& req, httplib::Response& res) {
            // The parameter arrives already decoded, so the Location header carries the target
            // exactly as the test wrote it.
            res.set_redirect(req.get_param_value("u"));
        });
        server.Get("/end", [](const httplib::Request&, httplib::Response& res) { res.set_content("end", "text/plain"); });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~RedirectingServer() {
        server.stop();
        thread.join();
    }
    // The scheme is passed in because this template does not know whether its server speaks TLS.
    std::string base(const char* scheme) const { return std::string(scheme) + "://127.0.0.1:" + std::to_string(port); }
    // The address that redirects to target.
    std::string redirectTo(const char* scheme, const std::string& target) const {
        // Escaping keeps a target with its own query in one piece. This allows chains, where u is
        // itself a /to?u=... address and each hop peels off one layer.
        return base(scheme) + "/to?u=" + Http::encodeQueryComponent(target);
    }

    Server server;
    int port = 0;
    std::thread thread;
};

// The part of the error text that tells a refused redirect from other failures, such as a host
// that cannot be reached.
const std::string kRefused = "was refused";

TEST_F(HttpTest, ARedirectToPlainHttpOnAnotherHostIsRefusedBeforeAnyRequestGoesThere) {
    RedirectingServer<httplib::Server> srv;
    // The last target has an upper-case scheme and a name that merely begins with "127.", so
    // neither a case-sensitive scheme check nor a prefix check on the host would pass this test.
    for (const char* target : {"http://other-host.example/servlet", "http://10.0.0.1/", "HTTP://127.evil.example/"}) {
        HttpRequest req = Http::get(srv.redirectTo("http", target));
        ASSERT_TRUE(waitFor(req));
        EXPECT_FALSE(req.response().ok) << target;
        EXPECT_NE(req.response().error.find(kRefused), std::string::npos) << target << ": " << req.response().error;
        EXPECT_EQ(req.response().error.find("other-host"), std::string::npos) << "the target is not repeated";
        EXPECT_TRUE(req.response().body.empty());
    }
    // On this machine plain http may go on over plain http.
    HttpRequest local = Http::get(srv.redirectTo("http", srv.base("http") + "/end"));
    ASSERT_TRUE(waitFor(local));
    EXPECT_TRUE(local.response().ok) << local.response().error;
    EXPECT_EQ(local.response().text(), "end");
}

TEST_F(HttpTest, AnHttpsRequestIsNeverRedirectedToPlainHttp) {
    LoopbackCertificate certificate;
    // The client is given the certificate made above as PEM text; without it the self-signed
    // server would fail verification and no redirect would be reached.
    Http::setTransport(std::make_shared<engine::CurlTransport>(certificate.pem));
    RedirectingServer<httplib::SSLServer> tls(certificate.cert, certificate.key);
    RedirectingServer<httplib::Server> plain;

    // TLS itself works, and https may go on to https.
    HttpRequest secure = Http::get(tls.redirectTo("https", tls.base("https") + "/end"));
    ASSERT_TRUE(waitFor(secure));
    EXPECT_TRUE(secure.response().ok) << secure.response().error;
    EXPECT_EQ(secure.response().text(), "end");

    // Not to plain http, not even on this machine, nor by way of another hop.
    for (const std::string& target :
         {plain.base("http") + "/end", std::string("http://other-host.example/end"),
          tls.redirectTo("https", plain.base("http") + "/end"),
          plain.redirectTo("http", plain.base("http") + "/end")}) {
        // Every target is entered from https. The third goes https, https, http and is refused at
        // the second redirect, which shows that the rule holds for each hop. The fourth is refused
        // at its first hop, although it would only go on within plain http.
        HttpRequest req = Http::get(tls.redirectTo("https", target));
        ASSERT_TRUE(waitFor(req));
        EXPECT_FALSE(req.response().ok) << target;
        EXPECT_NE(req.response().error.find(kRefused), std::string::npos) << target << ": " << req.response().error;
        EXPECT_TRUE(req.response().body.empty());
    }
}

// One row of the rule: the address that redirects, the address it names, and whether the client
// may go there.
struct Redirect {
    const char* from;
    const char* to;
    bool followed;
};
void PrintTo(const Redirect& r, std::ostream* os) { *os << r.from << " -> " << r.to; }
class RedirectRule : public ::testing::TestWithParam<Redirect> {};

// Asks the rule directly, without a server, so it can cover hosts that the tests above could not
// contact.
TEST_P(RedirectRule, HttpsAnywherePlainHttpOnlyFromPlainHttpOnThisMachine) {
    EXPECT_EQ(Http::mayRedirect(GetParam().from, GetParam().to), GetParam().followed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RedirectRule,
    ::testing::Values(Redirect{"https://time.example/a", "https://cdn.example/b", true},
                      Redirect{"http://127.0.0.1:8080/a", "https://time.example/b", true},
                      Redirect{"http://127.0.0.1:8080/a", "http://localhost:9/b", true},
                      Redirect{"http://[::1]:8080/a", "http://127.0.0.1/b", true},
                      Redirect{"http://localhost/a", "http://[::1]:81/b", true},
                      Redirect{"https://time.example/a", "http://127.0.0.1/b", false},
                      Redirect{"https://127.0.0.1/a", "http://127.0.0.1/b", false},
                      Redirect{"http://127.0.0.1/a", "http://other-host.example/b", false},
                      Redirect{"http://127.0.0.1/a", "http://127.0.0.1.example/b", false},
                      Redirect{"http://127.0.0.1/a", "http://[::2]/b", false},
                      Redirect{"http://time.example/a", "http://127.0.0.1/b", false},
                      Redirect{"http://127.0.0.1/a", "ftp://127.0.0.1/b", false},
                      Redirect{"http://127.0.0.1/a", "file:///etc/passwd", false},
                      Redirect{"http://127.0.0.1/a", "not a url", false}));

TEST_F(HttpTest, AnyTransportsReplyIsHeldToTheBound) {
    auto fake = std::make_shared<engine::FakeHttpTransport>();
    Http::setTransport(fake);
    // 2000 bytes against a bound of 1999 is one byte too many. The fake does no network work, so
    // the bound has to hold apart from libcurl.
    fake->respondText("https://a.example/big", std::string(2000, 'z'));
    HttpRequest req = Http::get("https://a.example/big", 5, 1999);
    ASSERT_TRUE(req.done());
    EXPECT_FALSE(req.response().ok);
    EXPECT_EQ(req.response().error, Http::tooLargeError(1999));
    EXPECT_EQ(fake->pending().size(), 0u);
}

struct Encoding {
    std::string in;
    std::string out;
};
class QueryEncoding : public ::testing::TestWithParam<Encoding> {};

TEST_P(QueryEncoding, EverythingButUnreservedIsEscaped) {
    EXPECT_EQ(Http::encodeQueryComponent(GetParam().in), GetParam().out);
}

// A space becomes %20, not '+', and a real '+' becomes %2B, so the two cannot be confused.
// Escaping works on UTF-8 bytes: 猫 is the three bytes E7 8C AB and yields three escapes in
// upper-case hex.
INSTANTIATE_TEST_SUITE_P(Table, QueryEncoding,
                         ::testing::Values(Encoding{"x y", "x%20y"}, Encoding{"a-Z_0.9~", "a-Z_0.9~"},
                                           Encoding{"a&b=c", "a%26b%3Dc"}, Encoding{"?#/+%", "%3F%23%2F%2B%25"},
                                           Encoding{"猫", "%E7%8C%AB"}, Encoding{"", ""}));

} // namespace
