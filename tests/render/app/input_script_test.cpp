// Input scripts of headless runs: each command, comments, and bad lines
// reported by number.
#include "app/input_script.h"

#include <gtest/gtest.h>

namespace test {
namespace {

using app::ScriptOp;

// Feeds whole scripts as strings to app::parseInputScript and checks what comes back: a script
// with a list of commands, or an empty result with a message in error. The first two tests cover
// scripts that parse, one using the whole command set and one holding nothing to run. The rest is
// table-driven: BadLine rows go through INSTANTIATE_TEST_SUITE_P into the single body of
// InputScriptErrors, so a new bad line needs a new row and no new test.
TEST(InputScript, ReadsEveryCommand) {
    std::string error;
    auto s = app::parseInputScript("# a run\n"
                                   "wait 30\n"
                                   "tap 360 640.5\n"
                                   "\n"
                                   "tap-node Canvas/btn_start   # the title's button\n"
                                   "drag 100 200 300 400 20\n"
                                   "drag 1 2 3 4\n"
                                   "drag-node Board/slot_1 Board/slot_2 6\n"
                                   "type Mimi 咪咪 # kept\n"
                                   "shot 120 out/frame.png\n"
                                   "shot last.png\n",
                                   error);
    ASSERT_TRUE(s) << error;
    const auto& c = s->commands;
    // Eleven lines give nine commands, as the comment line and the blank line leave no entry.
    // ASSERT stops here on a wrong count, before the indexes below could run past the end.
    ASSERT_EQ(c.size(), 9u);
    EXPECT_EQ(c[0].op, ScriptOp::Wait);
    EXPECT_EQ(c[0].frames, 30);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[1].op, ScriptOp::Tap);
    EXPECT_FLOAT_EQ(c[1].from.y, 640.5f);
    EXPECT_EQ(c[2].op, ScriptOp::TapNode);
    EXPECT_EQ(c[2].node, "Canvas/btn_start");
    EXPECT_EQ(c[3].op, ScriptOp::Drag);
    EXPECT_FLOAT_EQ(c[3].to.x, 300);
    EXPECT_EQ(c[3].frames, 20);
    EXPECT_EQ(c[4].frames, app::kDefaultDragFrames);
    EXPECT_EQ(c[5].op, ScriptOp::DragNode);
    EXPECT_EQ(c[5].toNode, "Board/slot_2");
    EXPECT_EQ(c[5].frames, 6);
    EXPECT_EQ(c[6].op, ScriptOp::Type);
    EXPECT_EQ(c[6].text, "Mimi 咪咪 # kept"); // typed text keeps what it says
    EXPECT_EQ(c[7].op, ScriptOp::Shot);
    // Must hold before the dereference below. The frame is optional: the last shot gives just a
    // file name and leaves it empty.
    ASSERT_TRUE(c[7].atFrame);
    EXPECT_EQ(*c[7].atFrame, 120u);
    EXPECT_EQ(c[7].text, "out/frame.png");
    EXPECT_FALSE(c[8].atFrame);
    EXPECT_EQ(c[8].text, "last.png");
}

TEST(InputScript, EmptyScriptIsFine) {
    std::string error;
    auto s = app::parseInputScript("\n  \n# nothing\n", error);
    ASSERT_TRUE(s) << error;
    EXPECT_TRUE(s->commands.empty());
}

struct BadLine {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores, and
    // must differ from row to row.
    const char* name;
    const char* text;
    const char* says;
};

class InputScriptErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputScriptErrors, NameTheLine) {
    std::string error;
    EXPECT_FALSE(app::parseInputScript(GetParam().text, error));
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputScriptErrors,
    ::testing::Values(BadLine{"unknown", "wait 1\njump 3\n", "line 2: unknown command 'jump'"},
                      BadLine{"waitWithoutFrames", "wait\n", "line 1: wait takes"},
                      BadLine{"waitNegative", "wait -2\n", "line 1: wait takes"},
                      BadLine{"tapOneNumber", "\n\ntap 10\n", "line 3: tap takes"},
                      BadLine{"tapNotNumbers", "tap ten 20\n", "line 1: tap takes"},
                      BadLine{"tapNodeTwoPaths", "tap-node a b\n", "line 1: tap-node takes"},
                      BadLine{"dragShort", "drag 1 2 3\n", "line 1: drag takes"},
                      BadLine{"dragZeroFrames", "drag 1 2 3 4 0\n", "line 1: drag takes"},
                      BadLine{"typeNothing", "type   \n", "line 1: type takes"},
                      BadLine{"shotNothing", "shot\n", "line 1: shot takes"},
                      BadLine{"shotBadFrame", "shot soon a.png\n", "line 1: shot FRAME FILE"}),
    [](const ::testing::TestParamInfo<BadLine>& p) { return std::string(p.param.name); });

} // namespace
} // namespace test
