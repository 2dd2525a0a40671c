// The executable's command line: every form that runs, and every mistake
// named in a sentence.
#include "app/options.h"

#include <gtest/gtest.h>

#include "framework/platform/Settings.h"

namespace test {
namespace {

// Hands argument lists to app::parseOptions and checks the options it fills in, or the sentence it
// leaves in error when it refuses them. Accepted forms have tests of their own, which also pin the
// defaults and parts of app::usage(). Refused forms are BadArgs rows run through one parameterized
// body, OptionErrors. Several rows depend on two options together, such as --now with --frames, so
// both orders on the command line are tried.
TEST(Options, NothingMeansTheWindowAndTheFirstSceneByItself) {
    std::string error;
    auto o = app::parseOptions({}, error);
    ASSERT_TRUE(o);
    EXPECT_FALSE(o->headless);
    EXPECT_TRUE(o->scene.empty());
    EXPECT_TRUE(o->dataDir.empty());
    EXPECT_EQ(o->frames, 600);
}

TEST(Options, HeadlessRunTakesFramesScriptShotFolderAndScene) {
    std::string error;
    // Has --scene and --draw after the options with values, so a value that swallowed the next
    // argument would show up below.
    auto o = app::parseOptions({"--headless", "--frames", "90", "--input", "in.txt", "--shot", "out.png", "--data-dir",
                                "/tmp/save", "--scene", "widgets_demo", "--draw"},
                               error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_TRUE(o->draw);
    // Being headless does not turn drawing on by itself; it has to be asked for.
    EXPECT_FALSE(app::parseOptions({"--headless"}, error)->draw);
    EXPECT_EQ(o->frames, 90);
    EXPECT_EQ(o->inputFile, "in.txt");
    EXPECT_EQ(o->shotFile, "out.png");
    EXPECT_EQ(o->dataDir, "/tmp/save");
    EXPECT_EQ(o->scene, "widgets_demo");
}

TEST(Options, HelpWinsOverEverythingElse) {
    std::string error;
    // The -h comes last, after an option that has already been read, and still sets help.
    auto o = app::parseOptions({"--frames", "3", "-h"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->help);
    EXPECT_NE(app::usage().find("--headless"), std::string::npos);
    EXPECT_NE(app::usage().find("tap-node"), std::string::npos);
}

// The help names every setting the game reads, so it cannot fall behind them.
TEST(Options, HelpNamesEverySettingAndTheExitStatuses) {
    const std::string help = app::usage();
    // Walks the list the settings class itself gives, so a new key fails here until the help
    // mentions it.
    for (std::string_view key : zorv::Settings::keys()) EXPECT_NE(help.find(key), std::string::npos) << key;
    // Matches number and wording together, so renumbering a status without changing the help text
    // fails.
    for (const char* status : {"0 done", "1 the run failed", "2 bad arguments", "3 headless", "4 the game's own files"})
        EXPECT_NE(help.find(status), std::string::npos) << status;
}

TEST(Options, NowTakesALocalTimeWithASpaceOrAT) {
    for (const char* text : {"2026-03-01 09:30:05", "2026-03-01T09:30:05"}) {
        std::string error;
        auto o = app::parseOptions({"--headless", "--now", text}, error);
        ASSERT_TRUE(o) << error;
        // Both spellings must give the same moment, down to the second.
        EXPECT_EQ(o->now, engine::DateTime::fromCivil(2026, 3, 1, 9, 30, 5)) << text;
    }
    std::string error;
    // Without --now the time stays empty, which a caller can tell apart from any time that was
    // given.
    EXPECT_FALSE(app::parseOptions({"--headless"}, error)->now);
    EXPECT_NE(app::usage().find("--now TIME"), std::string::npos);
    // A run whose last frame is the last second the save can keep still runs.
    EXPECT_TRUE(app::parseOptions({"--headless", "--now", "9999-12-31T23:59:49", "--frames", "600"}, error)) << error;
}

struct BadArgs {
    const char* name;
    // Starts at the first real argument, with no program name in front.
    std::vector<std::string> args;
    // A fragment of the message. Where it quotes the refused value, as in "not '5x'", it also
    // proves that the whole argument is reported and not just its bad part.
    const char* says;
};

class OptionErrors : public ::testing::TestWithParam<BadArgs> {};

TEST_P(OptionErrors, AreRefusedWithAReason) {
    std::string error;
    EXPECT_FALSE(app::parseOptions(GetParam().args, error));
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
}

// The rows on the end of time fit 60 frames a second. The default 600 frames last 10 seconds, so a
// start at 23:59:50 on the last day would end at midnight and is refused, while the test above
// starts at 23:59:49, ends at 23:59:59 and passes. With 900 frames, 15 seconds, the same start is
// refused whichever of --now and --frames comes first.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionErrors,
    ::testing::Values(BadArgs{"unknown", {"--fast"}, "unknown argument '--fast'"},
                      BadArgs{"framesWithoutValue", {"--headless", "--frames"}, "--frames needs a value"},
                      BadArgs{"framesNotANumber", {"--headless", "--frames", "ten"}, "not 'ten'"},
                      BadArgs{"framesNegative", {"--headless", "--frames", "-5"}, "not '-5'"},
                      BadArgs{"framesTrailing", {"--headless", "--frames", "5x"}, "not '5x'"},
                      BadArgs{"shotInTheWindow", {"--shot", "a.png"}, "--shot works only with --headless"},
                      BadArgs{"drawInTheWindow", {"--draw"}, "--draw works only with --headless"},
                      BadArgs{"inputInTheWindow", {"--input", "s.txt"}, "--input works only with --headless"},
                      BadArgs{"nowInTheWindow", {"--now", "2026-03-01 09:00:00"}, "--now works only with --headless"},
                      BadArgs{"nowWithoutValue", {"--headless", "--now"}, "--now needs a value"},
                      BadArgs{"nowDateOnly", {"--headless", "--now", "2026-03-01"}, "not '2026-03-01'"},
                      BadArgs{"nowNoSuchDay", {"--headless", "--now", "2026-02-30 10:00:00"}, "YYYY-MM-DD HH:MM:SS"},
                      BadArgs{"nowBadHour", {"--headless", "--now", "2026-03-01 24:00:00"}, "YYYY-MM-DD HH:MM:SS"},
                      BadArgs{"nowRunPastTheLastYear", {"--headless", "--now", "9999-12-31T23:59:50", "--frames", "900"},
                              "would run past 9999-12-31 23:59:59"},
                      BadArgs{"nowFramesFirst", {"--headless", "--frames", "900", "--now", "9999-12-31 23:59:50"},
                              "would run past 9999-12-31 23:59:59"},
                      BadArgs{"nowDefaultFramesPastTheLastSecond", {"--headless", "--now", "9999-12-31T23:59:50"},
                              "with 600 frames"},
                      BadArgs{"emptyValue", {"--data-dir", ""}, "--data-dir needs a value"},
                      BadArgs{"sceneOutsideAssets", {"--scene", "../../etc/passwd"}, "scene name"},
                      BadArgs{"sceneAbsolute", {"--scene", "/tmp/x"}, "scene name"}),
    [](const ::testing::TestParamInfo<BadArgs>& p) { return std::string(p.param.name); });

} // namespace
} // namespace test
