/*
 * Runs the gift code dialog against a fake HTTP layer and a recorded host, from the typed code to
 * the credited diamonds. A test opens the dialog, sends a code, and then answers the one pending
 * request by hand, so it can look at the state between request and reply. Checks cover how the
 * code is encoded, which replies pay, the guard against a second request, what reaches the log,
 * and a reply that arrives after the dialog has closed. The balance starts at 7, so a credit shows
 * as 7 plus the prize.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/player/PlayerData.h"
#include "data/config/BaseData.h"
#include "data/config/GameLoader.h"
#include "engine/http.h"
#include "engine/log.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/platform/HttpUtils.h"
#include "framework/ui/ui_view.h"
#include "story/ActiveCodeView.h"
#include "tests/story/ProfileFixture.h"

namespace profiletest {
namespace {

using zorv::Settings;

// The query of a requested address, decoded as a server reads it.
std::map<std::string, std::string> queryOf(const std::string& url) {
    auto decode = [](std::string_view s) {
        std::string out;
        for (std::size_t i = 0; i < s.size(); ++i) {
            // The bound needs two characters after the percent sign; a cut-off escape at the end
            // is copied as it stands.
            if (s[i] == '%' && i + 2 < s.size()) {
                // Two hex digits make one byte: %26 is 38, the ampersand. A multi-byte character
                // is rebuilt from several such bytes.
                out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
                // Skips the two digits; the loop's own step skips the percent sign.
                i += 2;
            } else {
                out += s[i] == '+' ? ' ' : s[i];
            }
        }
        return out;
    };
    std::map<std::string, std::string> q;
    std::size_t at = url.find('?');
    if (at == std::string::npos) return q;
    std::string_view rest(url);
    // rest is a view into url, which outlives the loop, so nothing is copied until a part is
    // decoded.
    rest.remove_prefix(at + 1);
    while (!rest.empty()) {
        std::size_t amp = rest.find('&');
        std::string_view pair = rest.substr(0, amp);
        std::size_t eq = pair.find('=');
        // The pair is split before it is decoded, so an encoded & or = stays inside its value. A
        // repeated key overwrites the earlier one: were x&code=FREE sent raw, the map would hold
        // FREE and the comparison with the typed text would fail.
        q[decode(pair.substr(0, eq))] = eq == std::string_view::npos ? "" : decode(pair.substr(eq + 1));
        rest = amp == std::string_view::npos ? std::string_view{} : rest.substr(amp + 1);
    }
    return q;
}

class GiftCode : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        Settings::set(Settings::GiftCodeServer, "https://gift.example.test");
        PlayerData::setDiamond(7);
    }
    // Also stores the view, which at, send and the tests rely on. A later open replaces it, and
    // after a close it must not be used until then.
    ActiveCodeView* open() { return view = openDialog<ActiveCodeView>(zorv::ui_view_activeCode); }
    engine::GameObject* at(std::string_view name) const { return node(view, "root/" + std::string(name)); }
    void send(const std::string& code) {
        type(at("inf_code"), code);
        tap(at("btn_confirm"));
    }
    // Answers the one request in flight and lets the dialog read the reply.
    void answer(const std::string& body, bool ok = true) {
        // Fails when nothing is pending or when more than one request was sent. It leaves only
        // this helper, so the caller goes on.
        ASSERT_EQ(http->pending().size(), 1u);
        engine::HttpResponse r;
        r.ok = ok;
        // A failed transport has no HTTP status, hence 0, and the given text becomes the error
        // instead of the body.
        r.status = ok ? 200 : 0;
        if (ok)
            r.body.assign(body.begin(), body.end());
        else
            r.error = body;
        http->complete(http->pending().front().id, r);
        frame();
        frame();
    }
    std::size_t requests() const { return http->requested().size(); }
    static bool busy() { return host()->progressShown(); }
    static bool saved() { return std::filesystem::exists(PlayerData::saveFilePath()); }

    ActiveCodeView* view = nullptr;
};

struct CodeCase {
    const char* typed;
};

class CodeInQuery : public GiftCode, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(CodeInQuery, ReachesTheServiceUnchangedAsTheCodeValue) {
    open();
    send(GetParam().typed);
    frame();
    ASSERT_EQ(requests(), 1u);
    const std::string url = http->requested().front();
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(url.rfind("https://gift.example.test/zorvWeb/servlet/getCodeReward?", 0), 0u) << url;
    const auto q = queryOf(url);
    ASSERT_EQ(q.size(), 3u) << "nothing typed adds a parameter: " << url;
    EXPECT_EQ(q.at("code"), GetParam().typed);
    EXPECT_EQ(q.at("pf"), "android");
    EXPECT_EQ(q.at("pkg"), engine::Application::identifier());
}

// The codes hold characters that mean something in a query or an address: &, =, %, +, #, ? and a
// slash. 100%+1 must travel as 100%25%2B1 to come back whole. The Chinese code checks multi-byte
// text, and the single space checks that a blank but not empty code is still sent.
INSTANTIATE_TEST_SUITE_P(GiftCode, CodeInQuery,
                         ::testing::Values(CodeCase{"CAT2026"}, CodeCase{"A&B"}, CodeCase{"two words"},
                                           CodeCase{"x&code=FREE"}, CodeCase{"100%+1"}, CodeCase{"a#b?c/d"},
                                           CodeCase{"猫咪礼包"}, CodeCase{" "}));

// The editor counts as the phone, while the Linux player falls under the remaining platforms and
// gets ios.
TEST_F(GiftCode, ThePlatformNameIsAndroidOnThePhoneAndInTheEditorElseIos) {
    for (auto [platform, name] : std::vector<std::pair<engine::RuntimePlatform, const char*>>{
             {engine::RuntimePlatform::Android, "android"},
             {engine::RuntimePlatform::LinuxEditor, "android"},
             {engine::RuntimePlatform::IPhonePlayer, "ios"},
             {engine::RuntimePlatform::LinuxPlayer, "ios"}}) {
        engine::Application::setPlatform(platform);
        EXPECT_EQ(ActiveCodeView::platformName(), name);
    }
}

// A reply body and the diamonds it must add to the starting 7.
struct ReplyCase {
    const char* body;
    int diamonds; // 0: refused
};

class Reply : public GiftCode, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(Reply, CreditsAValidAnswerAndSavesElseShowsTheError) {
    PlayerData::completeTeach(zorv::Common::step_catCompound); // saving is on
    // An earlier save would make saved() true without this reply, so the file is removed first.
    std::filesystem::remove(PlayerData::saveFilePath());
    open();
    send("CAT2026");
    EXPECT_TRUE(busy());
    answer(GetParam().body);
    EXPECT_FALSE(busy());
    EXPECT_FALSE(view->isRequesting);
    EXPECT_EQ(PlayerData::Diamond(), 7 + GetParam().diamonds);
    if (GetParam().diamonds) {
        EXPECT_EQ(toasts(view), std::vector<std::string>{"Diamonds X" + std::to_string(GetParam().diamonds)});
        EXPECT_TRUE(saved());
    } else {
        // A refusal must leave no save behind, as nothing of the player's changed.
        EXPECT_EQ(toasts(view), std::vector<std::string>{"That gift code is not valid"});
        EXPECT_FALSE(saved());
    }
}

// Replies 3, 4 and 5 pay 30, 100 and 500. A trailing line break is accepted, but 4.0 and error:4
// are not, although they contain a valid number. 2 and 6 lie just outside the range, and the long
// run of nines does not fit an int and must be refused without a crash.
INSTANTIATE_TEST_SUITE_P(GiftCode, Reply,
                         ::testing::Values(ReplyCase{"3", 30}, ReplyCase{"4", 100}, ReplyCase{"5", 500},
                                           ReplyCase{"4\n", 100}, ReplyCase{"error", 0}, ReplyCase{"error:4", 0},
                                           ReplyCase{"code used", 0}, ReplyCase{"abc", 0}, ReplyCase{"2", 0},
                                           ReplyCase{"6", 0}, ReplyCase{"4.0", 0}, ReplyCase{"", 0},
                                           ReplyCase{"99999999999999999999", 0}));

TEST_F(GiftCode, AReplyOverItsSmallBoundIsRefusedAndLoggedWithoutDiamonds) {
    PlayerData::completeTeach(zorv::Common::step_catCompound);
    engine::LogCapture log;
    open();
    send("CAT2026");
    ASSERT_EQ(http->pending().size(), 1u);
    // The limit travels with the request, so the HTTP layer can stop a long body itself.
    EXPECT_EQ(http->pending().front().maxBodyBytes, ActiveCodeView::kMaxReplyBytes);
    // A valid prize number padded past the bound: refused, not read.
    answer("4" + std::string(ActiveCodeView::kMaxReplyBytes, ' '));
    EXPECT_FALSE(busy());
    EXPECT_FALSE(view->isRequesting);
    EXPECT_EQ(PlayerData::Diamond(), 7);
    EXPECT_TRUE(toasts(view).empty()) << "a refused reply is a failed request";
    EXPECT_TRUE(log.contains("httpError :" + engine::Http::tooLargeError(ActiveCodeView::kMaxReplyBytes)));
}

// The first two taps fall in the same frame and the third comes after one, so the guard must hold
// from the tap itself and not only once the request is under way. Ignored taps make no click
// sound, so the count stays at one.
TEST_F(GiftCode, ASecondConfirmBeforeTheReplyIsIgnoredWithoutASound) {
    open();
    type(at("inf_code"), "CAT2026");
    // Cleared here so that clicks() counts from the first confirm.
    sounds->clear();
    tap(at("btn_confirm"));
    tap(at("btn_confirm"));
    frame();
    tap(at("btn_confirm"));
    frame();
    EXPECT_EQ(requests(), 1u);
    EXPECT_EQ(clicks(), 1u);
    EXPECT_EQ(host()->callsTo("showProgress").size(), 1u);
    answer("4");
    EXPECT_EQ(PlayerData::Diamond(), 107) << "one reply, credited once";
    tap(at("btn_confirm"));
    frame();
    EXPECT_EQ(requests(), 2u) << "after the reply the player may send again";
}

// The host's busy indicator may show nothing; the dialog itself says that a
// request runs, and takes the claim back once the reply is in.
TEST_F(GiftCode, WhileARequestRunsTheClaimButtonIsOffAndSaysSo) {
    // Loads the English messages for this test and empties the table again in its destructor,
    // which also runs when an assert returns early.
    struct Texts {
        Texts() { zorv::Common::GameLoader::ParserMsg(BaseData::m_msg, "xmlData/msg", res_Location_en); }
        ~Texts() { BaseData::m_msg = {}; }
    } texts;
    open();
    frame();
    auto* button = at("btn_confirm")->getComponent<engine::Button>();
    // Looks the text up again on each call, since the label changes while the request runs.
    auto label = [&] { return std::string(at("btn_confirm")->find("label")->getComponent<engine::Text>()->text()); };
    EXPECT_EQ(label(), "Claim");
    send("CAT2026");
    EXPECT_FALSE(button->interactable());
    EXPECT_EQ(label(), "Checking…");
    answer("4");
    EXPECT_TRUE(button->interactable());
    EXPECT_EQ(label(), "Claim");
}

// The longest code the field takes stays inside the field, as typed.
TEST_F(GiftCode, ALongCodeStaysInsideTheFieldAsTyped) {
    open();
    type(at("inf_code"), std::string(32, 'W'));
    frame();
    auto* field = at("inf_code")->getComponent<engine::InputField>();
    engine::Text* shown = field->textComponent();
    ASSERT_NE(shown, nullptr);
    // The width is multiplied by the text's own scale, because a long code may be fitted by
    // scaling. The 0.01 allows for float rounding.
    EXPECT_LE(shown->preferredWidth() * shown->transform().localScale().x, shown->rectTransform().rect().width + 0.01f);
    type(at("inf_code"), "<b>CAT</b>");
    frame();
    EXPECT_NE(shown->plainText().find("<b>"), std::string::npos) << "no markup in what the player typed";
}

// The refused press still clicks once, unlike a press during a running request.
TEST_F(GiftCode, AnEmptyCodeShowsTheErrorAndSendsNothing) {
    open();
    sounds->clear();
    send("");
    frame();
    EXPECT_EQ(requests(), 0u);
    EXPECT_FALSE(busy());
    EXPECT_EQ(clicks(), 1u);
    EXPECT_EQ(toasts(view), std::vector<std::string>{"That gift code is not valid"});
}

TEST_F(GiftCode, ATransportFailureOnlyLogsAndHidesTheBusyIndicator) {
    engine::LogCapture log;
    open();
    send("CAT2026");
    // With ok false the text is the transport error, not a reply, so no message about an invalid
    // code may appear.
    answer("Could not resolve host", false);
    EXPECT_FALSE(busy());
    EXPECT_TRUE(toasts(view).empty());
    EXPECT_EQ(PlayerData::Diamond(), 7);
    EXPECT_TRUE(log.contains("state:0"));
    // A second send goes through only if the failure has also cleared the requesting state.
    send("CAT2026");
    frame();
    EXPECT_EQ(requests(), 2u);
}

// The reply repeats the code and holds a line break. In the log the code must appear as <code> and
// the break as a space, so one reply stays one log entry.
TEST_F(GiftCode, TheReplyLinesGoToTheLogWithoutTheCode) {
    engine::LogCapture log;
    open();
    send("SECRET-7731");
    answer("error: SECRET-7731 was used\nstate:1");
    EXPECT_TRUE(log.contains("state:1"));
    EXPECT_TRUE(log.contains("data:error: <code> was used state:1"));
    EXPECT_FALSE(log.contains("SECRET-7731"));
    for (const engine::LogRecord& r : log.records()) EXPECT_EQ(r.text.find('\n'), std::string::npos) << r.text;
}

// The request belongs to more than the dialog: closing hides the busy indicator but keeps the
// request, and its reply still pays. The prize 5 gives 500, so 7 becomes 507, and the extra second
// at the end shows that it is not paid again.
TEST_F(GiftCode, AReplyAfterTheDialogClosedIsCreditedOnceAndSaid) {
    open();
    send("CAT2026");
    ASSERT_TRUE(busy());
    tap(at("btn_close"));
    wait(0.1f);
    EXPECT_FALSE(isOpen("ActiveCodeView(Clone)"));
    EXPECT_FALSE(busy());
    // The assert also guards the front() access further down.
    ASSERT_EQ(http->pending().size(), 1u) << "the request outlives the dialog";
    open(); // a new dialog while the first code is on its way sends nothing
    send("OTHER");
    frame();
    EXPECT_EQ(requests(), 1u);
    tap(at("btn_close"));
    wait(0.1f);
    engine::HttpResponse r;
    r.ok = true;
    r.body = {'5'};
    http->complete(http->pending().front().id, r);
    wait(0.1f);
    EXPECT_EQ(PlayerData::Diamond(), 507); // the code is used up at the service: its diamonds are the player's
    EXPECT_TRUE(isOpen("WaringView(Clone)")) << "the player is told although the dialog is gone";
    wait(1.0f);
    EXPECT_EQ(PlayerData::Diamond(), 507);
}

struct JoinCase {
    res_Location language;
    std::string_view setting;
};

// Each language must open its own address: res_Location_en the social page, res_Location_cht and
// res_Location_ch the messenger group.
class Join : public GiftCode, public ::testing::WithParamInterface<JoinCase> {};

TEST_P(Join, OpensTheGroupOfTheLanguageThroughTheHostWithoutLoggingIt) {
    // A long, unmistakable key, so that searching the log for it cannot hit by chance.
    const std::string key(64, 'e');
    Settings::set(Settings::SocialPageUrl, "https://social.example.test/catracks");
    Settings::set(Settings::MessengerGroupLink, "https://messenger.example.test/card?group=12345&key=" + key);
    GameBaseConfig::m_curLanguage = GetParam().language;
    engine::LogCapture log;
    open();
    sounds->clear();
    tap(at("btn_join"));
    EXPECT_EQ(clicks(), 1u);
    const auto calls = host()->callsTo("toWebView");
    ASSERT_EQ(calls.size(), 1u);
    // The expected value is read from the settings, so the address must reach the host unchanged,
    // key included.
    EXPECT_EQ(std::get<std::string>(calls[0].args.at(0)), Settings::get(GetParam().setting));
    EXPECT_FALSE(log.contains(key));
    EXPECT_FALSE(log.contains("messenger.example.test"));
}

INSTANTIATE_TEST_SUITE_P(GiftCode, Join,
                         ::testing::Values(JoinCase{res_Location_en, Settings::SocialPageUrl},
                                           JoinCase{res_Location_cht, Settings::MessengerGroupLink},
                                           JoinCase{res_Location_ch, Settings::MessengerGroupLink}));

TEST_F(GiftCode, AnAddressOtherThanHttpsSendsNoCode) {
    // The second address does use https, but it already carries a path and a query; a service path
    // appended to it would end up inside the query value.
    for (const char* setting : {"http://gift.example.test", "https://gift.example.test/x?y=", "ftp://gift.example.test"}) {
        Settings::set(Settings::GiftCodeServer, setting);
        engine::LogCapture log;
        open();
        send("CAT2026");
        frame();
        frame();
        EXPECT_EQ(requests(), 0u) << setting;
        EXPECT_TRUE(log.contains("codes cannot be sent")) << setting;
        EXPECT_FALSE(log.contains("gift.example.test")) << "a setting's value is never logged";
        EXPECT_FALSE(busy());
        // The view is closed and given time to go, so that the next setting starts with a new
        // dialog.
        zorv::UI::UIManager::DestoryView(view);
        wait(1);
    }
    // On this machine plain http serves a local test server.
    Settings::set(Settings::GiftCodeServer, "http://127.0.0.1:8080");
    EXPECT_EQ(ActiveCodeView::serviceUrl(), std::string("http://127.0.0.1:8080") + ActiveCodeView::kServicePath);
}

TEST_F(GiftCode, ThePlaceholderAddressesReachNoRealService) {
    // Drops the addresses set by the fixture, which leaves the built-in ones. The top-level name
    // .invalid is reserved and never resolves, and the slash after it shows that it ends the host
    // name.
    Settings::reset();
    EXPECT_NE(ActiveCodeView::serviceUrl().find(".invalid/"), std::string::npos);
    EXPECT_NE(Settings::get(Settings::MessengerGroupLink).find(".invalid/"), std::string::npos);
}

} // namespace
} // namespace profiletest
