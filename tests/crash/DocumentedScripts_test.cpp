// The example scripts that `--help` and docs/headless.md give play on a new
// game of the shipped game as written: every node they tap is there when
// they tap it, and every screenshot they ask for is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "tests/crash/ChildProcess.h"

namespace crashtest {
namespace {

namespace fs = std::filesystem;

std::string textOf(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines under "for example:" of the help, unindented, up to "and also".
std::string helpExample(const std::string& help) {
    const auto at = help.find("for example:");
    if (at == std::string::npos) return {};
    std::istringstream in(help.substr(at));
    std::string line, script;
    std::getline(in, line);
    while (std::getline(in, line) && line.find("and also") == std::string::npos)
        script += line.substr(line.find_first_not_of(' ')) + "\n";
    return script;
}

// The first code block after "Example:" in the guide to headless runs.
std::string guideExample(const std::string& doc) {
    const auto at = doc.find("Example:");
    if (at == std::string::npos) return {};
    const auto from = doc.find("```\n", at) + 4;
    return doc.substr(from, doc.find("```", from) - from);
}

class DocumentedScripts : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("catracks-examples-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Plays script headless on a new game, from the scratch folder (where its
    // screenshots go): the exit status; the log in m_log.
    int play(const std::string& script, const std::string& name) {
        const std::string input = (m_dir / (name + ".txt")).string();
        std::ofstream(input) << script;
        const std::string dir = m_dir.string();
        return runGame({"--headless", "--frames", "600", "--input", input, "--data-dir", dir + "/" + name + "-save"},
                       dir + "/" + name + ".log", m_log, [dir] { (void)::chdir(dir.c_str()); });
    }

    fs::path m_dir;
    std::string m_log;
};

TEST_F(DocumentedScripts, TheHelpsExamplePlaysOnANewGame) {
    const std::string out = (m_dir / "help.txt").string();
    std::string ignored;
    ASSERT_EQ(runGame({"--help"}, (m_dir / "help.log").string(), ignored,
                      [out] { (void)std::freopen(out.c_str(), "w", stdout); }),
              0);
    const std::string script = helpExample(textOf(out));
    ASSERT_NE(script.find("tap-node"), std::string::npos) << script;
    EXPECT_EQ(play(script, "help"), 0) << script << m_log;
    EXPECT_TRUE(fs::exists(m_dir / "out.png")) << m_log;
}

TEST_F(DocumentedScripts, TheGuidesExamplePlaysOnANewGame) {
    const std::string script = guideExample(textOf(fs::path(CATRACKS_CRASH_DATA) / "../../../docs/headless.md"));
    ASSERT_NE(script.find("tap-node"), std::string::npos) << script;
    EXPECT_EQ(play(script, "guide"), 0) << script << m_log;
    EXPECT_TRUE(fs::exists(m_dir / "shots/first-line.png")) << m_log;
    EXPECT_TRUE(fs::exists(m_dir / "shots/second-line.png")) << m_log;
}

} // namespace
} // namespace crashtest
