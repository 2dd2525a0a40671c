// A game whose own tables are damaged: the headless run stops at the
// damaged-files screen instead of the title, leaves the save as it was, and
// ends with its own exit status; the screen's button quits.
#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/headless_run.h"
#include "app/startup.h"
#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "engine/application.h"
#include "engine/files.h"
#include "engine/http.h"
#include "engine/log.h"
#include "framework/platform/Settings.h"
#include "game/flow/DamagedFilesScreen.h"
#include "game/flow/DateRequest.h"
#include "tests/render/render_fixture.h"

namespace test {
namespace {

namespace fs = std::filesystem;

// The second cat's cost is "49O" (a letter O): the loader stops at that row.
constexpr const char* kBrokenCats = R"(<Cat>
  <Item id="0" name="a" describ="" productSpd="2" productDelta="5" cost="200" icon="" spinePrefab="" exp="2" loveProductSpd="0.4" loveProductCd="5" travelName="" travelCubeAddWeight="0"/>
  <Item id="1" name="b" describ="" productSpd="4" productDelta="5" cost="49O" icon="" spinePrefab="" exp="4" loveProductSpd="0.6" loveProductCd="5" travelName="" travelCubeAddWeight="1"/>
</Cat>
)";
// The text only has to be recognisable: the tests compare the file with it byte for byte, so a
// save written during the run would show.
constexpr const char* kSave = "the player's earlier progress";

// The parameter is the device language. The engine, settings and game data used here are shared by
// the whole process, so SetUp puts its own values in place and TearDown undoes them before the
// next test.
class DamagedFiles : public ::testing::TestWithParam<engine::SystemLanguage> {
protected:
    void SetUp() override {
        engine::Engine::reset();
        // Both paths are read before anything replaces them, since the run itself moves the data
        // path to the folder given in its options.
        m_savedDataDir = engine::Application::persistentDataPath();
        m_savedRoot = engine::Resources::root();
        // The real title scene over a table folder whose cat table is broken.
        const fs::path root = m_dir.file("assets");
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "xmlData/en");
        fs::copy_file(fs::path(CATRACKS_ASSETS) / "scenes/title.xml", root / "scenes/title.xml");
        // Both table folders get the same broken text, so either language meets the same bad row.
        // Each temporary stream closes at the end of its statement, which puts the whole file on
        // disk before the run reads it.
        std::ofstream(root / "xmlData/cat.xml") << kBrokenCats;
        std::ofstream(root / "xmlData/en/cat.xml") << kBrokenCats;
        engine::Resources::setRoot(root.string());
        fs::create_directories(m_dir.file("save"));
        std::ofstream(m_dir.file("save") + "/gamedata.assets", std::ios::binary) << kSave;
        engine::Application::setSystemLanguage(GetParam());
        // The start-up sends its date request before the tables are read.
        m_http = std::make_shared<engine::FakeHttpTransport>();
        // The fixture keeps its own reference to the fake, so the requests can still be counted
        // once the run is over.
        engine::Http::setTransport(m_http);
        zorv::Settings::set(zorv::Settings::TimeServer, "https://time.example.org");
        zorv::Global::m_initRes = false;
    }
    void TearDown() override {
        engine::Engine::reset();
        DateRequest::reset();
        engine::Http::setTransport(nullptr);
        DamagedFilesScreen::reset();
        zorv::Common::GameData::clearAll();
        zorv::Settings::reset();
        // Unlike the two paths, the language is not saved in SetUp; it goes back to a fixed
        // English.
        engine::Application::setSystemLanguage(engine::SystemLanguage::English);
        engine::Resources::setRoot(m_savedRoot);
        engine::Application::setPersistentDataPath(m_savedDataDir);
        engine::Application::clearQuit();
    }
    // Writes the script to disk at once, so a second call in the same test would replace the first
    // one's script.
    app::Options options(const std::string& script) {
        app::Options o;
        o.headless = true;
        o.frames = 60;
        o.scene = "title";
        o.dataDir = m_dir.file("save");
        o.shotFile = m_dir.file("end.png");
        o.inputFile = m_dir.file("script.txt");
        std::ofstream(o.inputFile) << script;
        return o;
    }
    // A missing file gives a text that differs from kSave, so a deleted save fails the comparison
    // just as a changed one does.
    std::string savedBytes() const {
        auto text = engine::Files::readText(m_dir.file("save") + "/gamedata.assets");
        return text ? *text : std::string("<none>");
    }

    Scratch m_dir;
    std::string m_savedDataDir;
    std::string m_savedRoot;
    std::shared_ptr<engine::FakeHttpTransport> m_http;
};

TEST_P(DamagedFiles, TheRunStopsAtTheScreenNamesTheRowAndKeepsTheSave) {
    engine::LogCapture log;
    const app::Options o = options("wait 30\n");
    EXPECT_EQ(app::runHeadless(o), app::kExitDamagedFiles);
    EXPECT_TRUE(log.contains("cat, row 2 (line 3, id 1), attribute \"cost\": \"49O\" is not a number"));
    EXPECT_TRUE(log.contains("start-up stopped at the damaged-files screen"));
    EXPECT_EQ(savedBytes(), kSave);
    EXPECT_EQ(m_http->requested().size(), 1u);
    EXPECT_EQ(m_http->cancelledCount(), 1u) << "the date's reply would reset a player that was never loaded";
    // The screen's panel, not the title, fills the middle of the screen.
    auto image = engine::loadPng(o.shotFile);
    ASSERT_TRUE(image);
    // The point is at half height but near the left edge. Red, green and blue must match exactly;
    // alpha is not compared.
    const engine::Rgba c = image->at(80, 640);
    EXPECT_EQ((std::array<int, 3>{c.r, c.g, c.b}), (std::array<int, 3>{0xfb, 0xef, 0xdc}));
}

TEST_P(DamagedFiles, TheQuitButtonEndsTheRun) {
    engine::LogCapture log;
    EXPECT_EQ(app::runHeadless(options("wait 2\ntap-node DamagedFilesScreen/shade/bg/btn_quit\nwait 50\n")),
              app::kExitDamagedFiles);
    // The exit status is the same without the tap, so the frame count is what proves the button
    // worked: a tap that missed would let the run go on to its 60 frames.
    EXPECT_TRUE(log.contains("catracks ran 4 frames headless"));
    EXPECT_EQ(savedBytes(), kSave);
}

INSTANTIATE_TEST_SUITE_P(Languages, DamagedFiles,
                         ::testing::Values(engine::SystemLanguage::English, engine::SystemLanguage::ChineseSimplified));

} // namespace
} // namespace test
