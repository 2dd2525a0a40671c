/*
 * Pins down where a setting's value comes from: a built-in placeholder, then settings.ini in the
 * fixture's private folder, then an environment variable, then a value set in code, each later
 * source winning over the earlier ones. The tests write the file through writeFile, which also
 * resets the settings so that the next lookup sees the new text. Log captures check that bad input
 * is reported without leaking its content.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

#include "engine/files.h"
#include "engine/log.h"
#include "platform_fixture.h"

using zorv::Settings;

namespace test {
namespace {

class SettingsTest : public PlatformTest {
protected:
    // The environment belongs to the whole process, so a variable left set here would outrank the
    // file in later tests.
    void TearDown() override {
        ::unsetenv("CATRACKS_SERVER_TIME");
        PlatformTest::TearDown();
    }
    void writeFile(std::string_view text) {
        ASSERT_TRUE(engine::Files::writeAtomic(privateFolder + "/settings.ini", text));
        Settings::reset();
    }
};

TEST_F(SettingsTest, EveryKeyHasAPlaceholderThatReachesNoRealService) {
    for (std::string_view key : Settings::keys()) EXPECT_FALSE(Settings::get(key).empty()) << key;
    // The .invalid top-level domain is reserved and does not resolve, so an unconfigured build
    // cannot reach a host by accident.
    EXPECT_NE(Settings::get(Settings::TimeServer).find(".invalid"), std::string::npos);
    EXPECT_NE(Settings::get(Settings::GiftCodeServer).find(".invalid"), std::string::npos);
}

TEST_F(SettingsTest, FileThenEnvironmentThenSetOverride) {
    // Covers a comment line and both spellings of a pair: the spaces around '=' in the first must
    // not end up in the value.
    writeFile("# local servers\nserver.time = http://127.0.0.1:8080\nsocial.clientToken=abc\n");
    EXPECT_EQ(Settings::get(Settings::TimeServer), "http://127.0.0.1:8080");
    EXPECT_EQ(Settings::get(Settings::SocialClientToken), "abc");
    ::setenv("CATRACKS_SERVER_TIME", "https://env.example", 1);
    EXPECT_EQ(Settings::get(Settings::TimeServer), "https://env.example");
    // The variable is still set at this point, so this shows that set outranks it.
    Settings::set(Settings::TimeServer, "https://set.example");
    EXPECT_EQ(Settings::get(Settings::TimeServer), "https://set.example");
}

TEST_F(SettingsTest, AKeyIsConfiguredByTheFileTheEnvironmentOrSetButNotByItsPlaceholder) {
    Settings::reset();
    // get would return placeholder text for this key, so a non-empty value does not mean that the
    // key is configured.
    EXPECT_FALSE(Settings::configured(Settings::TimeServer));
    EXPECT_FALSE(Settings::configured("server.nothing"));
    writeFile("server.giftCode = https://gift.example\n");
    EXPECT_TRUE(Settings::configured(Settings::GiftCodeServer));
    EXPECT_FALSE(Settings::configured(Settings::TimeServer));
    ::setenv("CATRACKS_SERVER_TIME", "https://env.example", 1);
    EXPECT_TRUE(Settings::configured(Settings::TimeServer));
    ::unsetenv("CATRACKS_SERVER_TIME");
    Settings::set(Settings::TimeServer, "https://set.example");
    EXPECT_TRUE(Settings::configured(Settings::TimeServer));
}

TEST_F(SettingsTest, BadLinesAreReportedWithoutTheirText) {
    engine::LogCapture log;
    // One line without '=', one unknown key and one good line: two warnings, and the good line is
    // still read. Both bad lines contain "secret", so one search of the log covers them.
    writeFile("social.clientToken secret-without-equals\nno.such.key = secret2\nsocial.appId = 42\n");
    EXPECT_EQ(Settings::get(Settings::SocialAppId), "42");
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 2u);
    EXPECT_FALSE(log.contains("secret"));
}

TEST_F(SettingsTest, AnUnreadableFileIsReportedAndTheDefaultsServe) {
    // Read before the file is written, so this is the placeholder.
    const std::string placeholder = Settings::get(Settings::TimeServer);
    writeFile("server.time = https://time.example.org\n");
    // Returning an errno value makes that step fail; 0 lets it go on. Just the read of
    // settings.ini is hit.
    engine::Files::setReadFaultHook([](const std::string& path, engine::Files::ReadStep step) {
        return path.ends_with("settings.ini") && step == engine::Files::ReadStep::Read ? EIO : 0;
    });
    engine::LogCapture log;
    Settings::reset();
    EXPECT_EQ(Settings::get(Settings::TimeServer), placeholder);
    engine::Files::setReadFaultHook({});
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.contains("settings: cannot read"));
    EXPECT_FALSE(log.contains("time.example.org"));
}

TEST_F(SettingsTest, UnknownKeyIsAnErrorAndEmpty) {
    engine::LogCapture log;
    EXPECT_EQ(Settings::get("server.nothing"), "");
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1u);
}

TEST_F(SettingsTest, EnvironmentNames) {
    // The key server.time becomes upper case, its dot an underscore, behind a fixed prefix.
    EXPECT_EQ(Settings::environmentName(Settings::TimeServer), "CATRACKS_SERVER_TIME");
    EXPECT_EQ(Settings::environmentName(Settings::AdsAppKeyAndroid), "CATRACKS_ADS_APPKEY_ANDROID");
}

} // namespace
} // namespace test
