// Whole headless runs: a scene, a replayed script, screenshots on disk, the
// private folder, the pause at the end, and the ways a run fails.
#include "app/headless_run.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include "data/config/Global.h"
#include "data/player/SaveStore.h"
#include "engine/application.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "tests/render/app/pause_probe.h"
#include "tests/render/render_fixture.h"

namespace test {
namespace {

class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::reset();
        engine::Resources::setRoot(CATRACKS_TEST_DATA);
        m_savedDataDir = engine::Application::persistentDataPath();
        PauseProbe::install();
    }
    void TearDown() override {
        engine::Engine::reset();
        engine::Application::setPersistentDataPath(m_savedDataDir);
        engine::Application::clearQuit();
    }

    app::Options options(const std::string& script = {}) {
        app::Options o;
        o.headless = true;
        o.frames = 10;
        o.scene = "toggle_panel";
        o.dataDir = m_dir.file("save");
        if (!script.empty()) {
            o.inputFile = m_dir.file("script.txt");
            std::ofstream(o.inputFile) << script;
        }
        return o;
    }
    static engine::Rgba centre(const std::string& png) {
        auto image = engine::loadPng(png);
        return image ? image->at(360, 640) : engine::Rgba{};
    }

    Scratch m_dir;
    std::string m_savedDataDir;
};

TEST_F(HeadlessRunTest, ReplaysTheScriptAndWritesTheScreenshots) {
    std::string before = m_dir.file("before.png"), after = m_dir.file("shots/after.png"), end = m_dir.file("end.png");
    app::Options o = options("shot 1 " + before + "\ntap-node Canvas/toggle\nwait 1\nshot " + after + "\n");
    o.shotFile = end;
    EXPECT_EQ(app::runHeadless(o), 0);
    EXPECT_TRUE(near(centre(before), kGreen)); // the check, as it starts
    EXPECT_TRUE(near(centre(after), engine::Rgba{0, 0, 128, 255})); // tapped off: the box shows
    EXPECT_TRUE(near(centre(end), engine::Rgba{0, 0, 128, 255}));
    EXPECT_EQ(engine::Application::persistentDataPath(), o.dataDir);
}

TEST_F(HeadlessRunTest, PausesTheGameOnceAtTheEnd) {
    EXPECT_EQ(app::runHeadless(options()), 0);
    EXPECT_EQ(PauseProbe::s_pauses, 1);
    EXPECT_EQ(PauseProbe::s_resumes, 0);
    EXPECT_EQ(engine::Engine::roots().size(), 0u); // the world is gone after the run
}

// The device clock follows the frames, from --now or from the computer's time
// at the start, and the pause at the end saves with the time played.
TEST_F(HeadlessRunTest, TheDeviceClockMovesOneFrameTimeAFrame) {
    app::Options o = options();
    o.frames = 600;
    o.now = engine::DateTime::fromCivil(2026, 3, 1, 9, 0, 0);
    EXPECT_EQ(app::runHeadless(o), 0);
    EXPECT_EQ(PauseProbe::s_firstFrameAt, engine::DateTime::fromCivil(2026, 3, 1, 9, 0, 0).addSeconds(1.0 / 60));
    EXPECT_NEAR(PauseProbe::s_pausedAt.secondsSince(*o.now), 10.0, 1e-3);
    EXPECT_GT(std::abs(engine::Clock::now().secondsSince(PauseProbe::s_pausedAt)), 60.0);

    PauseProbe::install();
    o.now.reset();
    o.frames = 36000; // ten minutes of game time, in much less of the computer's
    const engine::DateTime started = engine::Clock::now();
    EXPECT_EQ(app::runHeadless(o), 0);
    const double played = PauseProbe::s_pausedAt.secondsSince(started);
    EXPECT_GE(played, 600.0);
    EXPECT_LT(played, 600.0 + engine::Clock::now().secondsSince(started) + 1);
}

TEST_F(HeadlessRunTest, ScriptLongerThanTheRunIsReported) {
    engine::LogCapture log;
    EXPECT_EQ(app::runHeadless(options("wait 5\ntap 360 640\nwait 50\ntap 1 1\n")), 0);
    EXPECT_TRUE(log.contains("after 10 frames, at line 3 (raise --frames)"));
}

TEST_F(HeadlessRunTest, BadScriptStopsBeforeTheRun) {
    engine::LogCapture log;
    EXPECT_EQ(app::runHeadless(options("wait 1\nfly away\n")), 2);
    EXPECT_EQ(PauseProbe::s_pauses, 0); // no world was made
}

TEST_F(HeadlessRunTest, MissingScriptFileIsABadScript) {
    app::Options o = options();
    o.inputFile = m_dir.file("nothing-here.txt");
    EXPECT_EQ(app::runHeadless(o), 2);
}

TEST_F(HeadlessRunTest, StepThatCannotRunFailsTheRunAfterItsEarlierShots) {
    std::string early = m_dir.file("early.png");
    engine::LogCapture log;
    EXPECT_EQ(app::runHeadless(options("shot " + early + "\ntap-node Canvas/nothing\n")), app::kExitBadInput);
    EXPECT_TRUE(engine::Files::isFile(early));
    EXPECT_TRUE(log.contains("line 2: no node 'Canvas/nothing'"));
    EXPECT_EQ(PauseProbe::s_pauses, 1); // still paused, so the game saves
}

struct MissedShotCase {
    const char* name;
    const char* script; // %s is the shot's file
    const char* says;
};

class HeadlessMissedShot : public HeadlessRunTest, public ::testing::WithParamInterface<MissedShotCase> {};

// A screenshot the run never reaches fails it (the run has 10 frames), naming the line.
TEST_P(HeadlessMissedShot, FailsTheRunNamingTheLine) {
    std::string shot = m_dir.file("missed.png");
    std::string script = GetParam().script;
    script.replace(script.find("%s"), 2, shot);
    engine::LogCapture log;
    EXPECT_EQ(app::runHeadless(options(script)), app::kExitBadInput);
    EXPECT_TRUE(log.contains(GetParam().says)) << GetParam().says;
    EXPECT_FALSE(engine::Files::isFile(shot));
    EXPECT_EQ(PauseProbe::s_pauses, 1); // the game still paused and saved
}

INSTANTIATE_TEST_SUITE_P(
    Shots, HeadlessMissedShot,
    ::testing::Values(
        MissedShotCase{"AtAFramePastTheEnd", "wait 1\nshot 20 %s\n", "line 2: shot after frame 20 is past the last frame, 10"},
        MissedShotCase{"AfterAWaitPastTheEnd", "wait 30\nshot %s\n", "line 2: shot " },
        MissedShotCase{"TheEarlierOfTwo", "shot 40 %s\nwait 5\nshot 30 x.png\n", "line 1: shot after frame 40"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(HeadlessRunTest, AShotOnTheLastFrameIsTaken) {
    std::string shot = m_dir.file("last.png");
    EXPECT_EQ(app::runHeadless(options("shot 10 " + shot + "\nwait 10\nshot " + shot + "\n")), app::kExitDone);
    EXPECT_TRUE(engine::Files::isFile(shot));
}

// The save at the end of the run is the one that counts: when it fails the
// run says so and ends with status 3; when a later save works, it ends with 0.
TEST_F(HeadlessRunTest, ARunWhoseLastSaveFailedEndsWithStatus3) {
    const std::string blocker = m_dir.file("blocker");
    std::ofstream(blocker) << "x";
    const std::string savedWritePath = zorv::Global::mWritePath;
    for (const bool fails : {true, false}) {
        zorv::Global::mWritePath = fails ? blocker + "/" : m_dir.file("saves") + "/";
        PauseProbe::install();
        PauseProbe::s_onPause = [] { SaveStore::save(); };
        engine::LogCapture log;
        EXPECT_EQ(app::runHeadless(options()), fails ? app::kExitNotSaved : app::kExitDone);
        EXPECT_EQ(log.contains("the last save failed"), fails);
    }
    zorv::Global::mWritePath = savedWritePath;
    SaveStore::forget();
}

TEST_F(HeadlessRunTest, MissingOrBrokenSceneFailsTheRun) {
    engine::LogCapture log;
    app::Options o = options();
    o.scene = "no_such_scene";
    EXPECT_EQ(app::runHeadless(o), 1);
    EXPECT_TRUE(log.contains("no scene 'no_such_scene'"));
    o.scene = "broken";
    EXPECT_EQ(app::runHeadless(o), 1);
}

TEST_F(HeadlessRunTest, ARunStartsFromThePreferencesTheFolderHoldsNotAnEarlierRunsInMemory) {
    // What happened to the folder after an earlier run in this process gave it up.
    struct Case {
        const char* what;
        void (*between)(const std::string& folder);
        int expected;
    };
    const Case cases[] = {
        {"a value that run never saved", [](const std::string&) { engine::Prefs::setInt("count", 7); }, 2},
        {"the folder emptied (a new player)", [](const std::string& folder) { std::filesystem::remove_all(folder); }, -1},
        {"another game saved its own",
         [](const std::string& folder) { std::ofstream(folder + "/prefs.txt") << "catracks-prefs 1\ni\tcount\t5\n"; }, 5},
    };
    for (const Case& c : cases) {
        app::Options o = options();
        std::filesystem::remove_all(o.dataDir);
        EXPECT_EQ(app::runHeadless(o), 0);
        engine::Prefs::setInt("count", 2);
        engine::Prefs::save();
        c.between(o.dataDir);
        EXPECT_EQ(app::runHeadless(o), 0);
        EXPECT_EQ(engine::Prefs::getInt("count", -1), c.expected) << c.what;
    }
}

TEST_F(HeadlessRunTest, UnwritableScreenshotFailsTheRun) {
    std::string blocker = m_dir.file("file");
    std::ofstream(blocker) << "x";
    app::Options o = options();
    o.shotFile = blocker + "/inside.png"; // under a file: no folder can be made
    engine::LogCapture log;
    EXPECT_EQ(app::runHeadless(o), 1);
    EXPECT_TRUE(log.contains("could not be written"));
}

} // namespace
} // namespace test
