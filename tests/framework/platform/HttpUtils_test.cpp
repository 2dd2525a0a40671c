/*
 * Checks how addresses are built and accepted, and how a GET reports its outcome, without any
 * network traffic. Two tables cover the address functions, which need no transport. The other
 * cases start a GET as a task of a component, let a fake transport supply the answer, and step the
 * frame driver until the callback has added a line to replies. The transport is static state of
 * engine::Http, so it has to be installed before the first request and is removed after each case.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/component.h"
#include "engine/gameobject.h"
#include "engine/http.h"
#include "engine/log.h"
#include "framework/platform/HttpUtils.h"
#include "platform_fixture.h"

using zorv::HttpUtils;

namespace test {
namespace {

class HttpUtilsTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        fake = std::make_shared<engine::FakeHttpTransport>();
        engine::Http::setTransport(fake);
        // Requests run as tasks of this component, so their lifetime is tied to its game object.
        owner = engine::GameObject::create("Main Camera")->addComponent<engine::Component>();
    }
    void TearDown() override {
        engine::Http::setTransport(nullptr);
        PlatformTest::TearDown();
    }
    void get(const std::string& url, HttpUtils::QueryMap query = {}) {
        // State and data are joined into one string, so state 1 with body ok becomes "1 ok". One
        // comparison of the vector then checks content, order and number of callbacks.
        owner->startTask(HttpUtils::GET(url, std::move(query), [this](int state, const std::string& data) {
            replies.push_back(std::to_string(state) + " " + data);
        }));
    }
    std::shared_ptr<engine::FakeHttpTransport> fake;
    // Not owned by the fixture: it must not be used once a case has destroyed its game object.
    engine::Component* owner = nullptr;
    std::vector<std::string> replies;
};

struct UrlCase {
    const char* name;
    std::string url;
    HttpUtils::QueryMap query;
    std::string expected;
};
class QueryUrls : public ::testing::TestWithParam<UrlCase> {};

TEST_P(QueryUrls, EveryKeyAndValueIsEncodedInMapOrder) {
    EXPECT_EQ(HttpUtils::buildUrl(GetParam().url, GetParam().query), GetParam().expected);
}

// Reserved characters are encoded in keys and values, so "1&pf=ios#x" stays the single value of
// code and cannot add a pf parameter or cut the address at a fragment. Entries keep the order
// given, z before a, and are not sorted. An address that already has a question mark is continued
// with an ampersand, and an empty map leaves it untouched.
INSTANTIATE_TEST_SUITE_P(
    Table, QueryUrls,
    ::testing::Values(UrlCase{"TwoEntries", "u", {{"a", "1"}, {"b", "x y"}}, "u?a=1&b=x%20y"},
                      UrlCase{"EmptyMap", "https://h/p", {}, "https://h/p"},
                      UrlCase{"OrderKept", "u", {{"z", "1"}, {"a", "2"}}, "u?z=1&a=2"},
                      UrlCase{"InjectionStaysAValue", "u", {{"code", "1&pf=ios#x"}}, "u?code=1%26pf%3Dios%23x"},
                      UrlCase{"KeyEncodedToo", "u", {{"a b", "c"}}, "u?a%20b=c"},
                      UrlCase{"ExistingQuery", "u?retFormet=YMD", {{"pf", "android"}}, "u?retFormet=YMD&pf=android"}),
    [](const auto& p) { return std::string(p.param.name); });

struct ServiceAddress {
    const char* setting;
    const char* base; // "" refused
};
// googletest finds this by argument type and uses it to print the parameter; otherwise it would
// dump the struct as raw bytes.
void PrintTo(const ServiceAddress& a, std::ostream* os) { *os << '"' << a.setting << '"'; }
class ServiceAddresses : public ::testing::TestWithParam<ServiceAddress> {};

TEST_P(ServiceAddresses, TakeTheDocumentedFormHttpsByDefaultPlainHttpOnlyOnThisMachine) {
    // The suite has no name generator, so its cases are only numbered; the setting is added to the
    // message to show which row failed.
    EXPECT_EQ(HttpUtils::serviceBase(GetParam().setting), GetParam().base) << GetParam().setting;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ServiceAddresses,
    ::testing::Values(ServiceAddress{"https://time.example.org", "https://time.example.org"},
                      ServiceAddress{"https://time.example.org/", "https://time.example.org"},
                      ServiceAddress{"HTTPS://time.example.org:8443", "https://time.example.org:8443"},
                      ServiceAddress{"time.example.org", "https://time.example.org"},
                      ServiceAddress{"time.example.org:443", "https://time.example.org:443"},
                      ServiceAddress{"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
                      ServiceAddress{"http://localhost", "http://localhost"},
                      ServiceAddress{"http://[::1]:9000/", "http://[::1]:9000"},
                      ServiceAddress{"https://[::1]", "https://[::1]"},
                      ServiceAddress{"https://[fe80::1]", "https://[fe80::1]"},
                      // as libcurl reads them: an empty port is none, IPv4 in its usual form
                      ServiceAddress{"https://time.example.org:", "https://time.example.org"},
                      ServiceAddress{"http://127.1:8080", "http://127.0.0.1:8080"},
                      // plain http across the network
                      ServiceAddress{"http://time.example.org", ""}, ServiceAddress{"http://127.evil.org", ""},
                      ServiceAddress{"http://10.0.0.1", ""}, ServiceAddress{"http://[::2]", ""},
                      // anything that adds a user, a path, a query or a fragment
                      ServiceAddress{"https://user@time.example.org", ""},
                      ServiceAddress{"https://user:pw@time.example.org", ""},
                      ServiceAddress{"https://time.example.org/x", ""},
                      ServiceAddress{"https://time.example.org?a=1", ""},
                      ServiceAddress{"https://time.example.org#x", ""}, ServiceAddress{"https://a b", ""},
                      ServiceAddress{"https://time.example.org\r\nHost: x", ""},
                      ServiceAddress{"ftp://time.example.org", ""}, ServiceAddress{"file:///etc/passwd", ""},
                      ServiceAddress{"https://", ""}, ServiceAddress{"", ""},
                      ServiceAddress{"https://time.example.org:0", ""},
                      ServiceAddress{"https://time.example.org:65536", ""},
                      ServiceAddress{"https://time.example.org:+80", ""},
                      ServiceAddress{"https://time.example.org:80x", ""}));

TEST_F(HttpUtilsTest, RequestsTheEncodedAddressAndAnswersOnALaterFrame) {
    fake->respondText("https://h/p?a=1&b=x%20y", "2026,0,15");
    get("https://h/p", {{"a", "1"}, {"b", "x y"}});
    // The request has gone out as soon as the task starts; only the callback waits for the next
    // frame.
    ASSERT_EQ(fake->requested(), (std::vector<std::string>{"https://h/p?a=1&b=x%20y"}));
    EXPECT_TRUE(replies.empty()); // never inside the start
    driver.step();
    EXPECT_EQ(replies, (std::vector<std::string>{"1 2026,0,15"}));
}

TEST_F(HttpUtilsTest, FailureLogsOnceAndCallsBackOnceWithStateZero) {
    fake->fail("https://unreachable.invalid/x", "Could not resolve host");
    engine::LogCapture log;
    get("https://unreachable.invalid/x");
    // Steps beyond the first would expose a second callback or a repeated log line.
    driver.step(3);
    EXPECT_EQ(replies, (std::vector<std::string>{"0 Could not resolve host"}));
    EXPECT_EQ(log.count("httpError :Could not resolve host"), 1u);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1u);
}

TEST_F(HttpUtilsTest, WaitsFrameByFrameForALateReply) {
    get("https://h/slow");
    driver.step(5);
    EXPECT_TRUE(replies.empty());
    // No answer was scripted, so the request is still pending in the fake and can be completed by
    // its id.
    fake->complete(fake->pending().front().id, engine::HttpResponse{true, 200, {'o', 'k'}, ""});
    driver.step();
    EXPECT_EQ(replies, (std::vector<std::string>{"1 ok"}));
}

TEST_F(HttpUtilsTest, DestroyedOwnerDropsTheRequestAndNeverCallsBack) {
    get("https://h/slow");
    driver.step();
    engine::GameObject::destroy(&owner->gameObject());
    // These frames let the destruction take effect before the late answer is supplied, so the
    // answer finds nobody waiting.
    driver.step(2);
    fake->respondText("https://h/slow", "late");
    driver.step(2);
    EXPECT_TRUE(replies.empty());
    EXPECT_EQ(fake->cancelledCount(), 1u);
}

TEST_F(HttpUtilsTest, NonWebAddressFailsWithoutARequest) {
    get("file:///etc/passwd");
    driver.step();
    ASSERT_EQ(replies.size(), 1u);
    // Only the state is compared, which leaves the wording of the message free. The caller still
    // hears of the refusal once, although the transport saw no request.
    EXPECT_EQ(replies[0].substr(0, 2), "0 ");
    EXPECT_TRUE(fake->requested().empty());
}

TEST_F(HttpUtilsTest, ByteVariantHandsOverTheBody) {
    fake->respondText("https://h/bin", "AB");
    std::vector<std::uint8_t> got;
    std::string message;
    // The callback refers to got and message, so both must outlive the step that runs it.
    owner->startTask(HttpUtils::GET("https://h/bin", {},
                                    [&](int state, const std::vector<std::uint8_t>* data, const std::string& msg) {
                                        if (state == 1 && data) got = *data;
                                        message = msg;
                                    }));
    driver.step();
    EXPECT_EQ(got, (std::vector<std::uint8_t>{'A', 'B'}));
    EXPECT_EQ(message, "success");
}

} // namespace
} // namespace test
