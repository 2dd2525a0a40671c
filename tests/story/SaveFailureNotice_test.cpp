// A save that fails is told to the player in the message box, with its cause
// in the player's language, once for each run of failures of one cause.
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "data/config/Global.h"
#include "data/player/SaveStore.h"
#include "dialogs/SaveFailureNotice.h"
#include "dialogs/WaringView.h"
#include "engine/log.h"
#include "engine/sdl/font_measurer.h"
#include "engine/ui/text.h"
#include "tests/game/dialogs/DialogFixture.h"
#include "tests/support/ScreenRects.h"

namespace dialogtest {
namespace {

namespace fs = std::filesystem;
using Cause = SaveStore::Failure::Cause;

// Makes real save failures by pointing the global write path at a private temporary folder. The
// write path, the save store and its listener are all process-wide, so they are put back after
// each test.
class SaveNotice : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The process id keeps test processes that run at the same time out of each other's
        // folder. Whatever an earlier process with the same id left behind is removed first.
        m_folder = fs::temp_directory_path() / ("catracks-notice-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        // A plain file where the save needs a folder fails for every user, even one whom
        // permissions do not stop. The temporary stream closes at the end of the statement, so the
        // file exists before any save.
        std::ofstream(m_folder / "blocker") << "not a folder";
        m_savedWritePath = zorv::Global::mWritePath;
        SaveStore::forget();
        SaveFailureNotice::install();
    }
    void TearDown() override {
        // The listener goes first, so nothing in the rest of the teardown can open another box.
        SaveStore::setFailureListener(nullptr);
        SaveStore::forget();
        zorv::Global::mWritePath = m_savedWritePath;
        fs::remove_all(m_folder);
        DialogTest::TearDown();
    }
    // A save into a folder that is a file, or into a good one.
    bool saveInto(bool blocked) {
        // SetUp creates "blocker" as a file but does not create "good", so a save that works also
        // has to make its folder.
        zorv::Global::mWritePath = (m_folder / (blocked ? "blocker/" : "good/")).string();
        engine::LogCapture quiet;
        const bool saved = SaveStore::save();
        // A frame runs before returning, so callers count the boxes after the engine has had a
        // turn.
        frame();
        return saved;
    }
    // Looks at root objects only, and skips those that are no longer alive but still in the list.
    static int boxes() {
        int n = 0;
        for (const auto& root : engine::Engine::roots())
            if (root->alive() && root->getComponent<WaringView>()) ++n;
        return n;
    }
    // Gives the first living box in root order, so it is unambiguous only while boxes() is 1. Null
    // when there is none.
    static WaringView* box() {
        for (const auto& root : engine::Engine::roots())
            if (auto* v = root->alive() ? root->getComponent<WaringView>() : nullptr) return v;
        return nullptr;
    }

    fs::path m_folder;
    std::string m_savedWritePath;
};

TEST_F(SaveNotice, AFailedSaveOpensTheMessageBoxWithItsCause) {
    EXPECT_FALSE(saveInto(true));
    ASSERT_EQ(boxes(), 1);
    // The write path ended in "blocker/", but the message is expected to name the file itself,
    // without the separator.
    const std::string blocker = (m_folder / "blocker").string();
    engine::GameObject* shown = box()->gameObject().find("Panel/bg/Text");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getComponent<engine::Text>()->text(), "Your progress could not be saved: " + blocker +
                                       " is a file, not a folder. The game will try again at the next save.");
}

// The first box is never closed here, so the count adds up: three failures in a row give 1, the
// successful save ends the run, and the next failure gives 2.
TEST_F(SaveNotice, ARunOfTheSameFailureIsToldOnceAndAgainAfterASaveWorked) {
    EXPECT_FALSE(saveInto(true));
    EXPECT_FALSE(saveInto(true));
    EXPECT_FALSE(saveInto(true));
    EXPECT_EQ(boxes(), 1) << "the next save points try again without a box each";
    EXPECT_TRUE(saveInto(false));
    EXPECT_FALSE(saveInto(true));
    EXPECT_EQ(boxes(), 2) << "a new run of failures is told again";
}

// The name becomes the end of the test's name, so it may hold only letters, digits and underscores
// and has to be unique among the cases.
struct CauseCase {
    const char* name;
    res_Location language;
    Cause cause;
    const char* expected; // {path} stands for the failure's path
};

class SaveNoticeTexts : public SaveNotice, public ::testing::WithParamInterface<CauseCase> {};

TEST_P(SaveNoticeTexts, SayTheCauseInThePlayersLanguage) {
    ASSERT_TRUE(zorv::Common::GameLoader::ParserMsg(zorv::Common::GameData::m_msgDynDatas, "xmlData/msg_dyn",
                                                    GetParam().language));
    // The failure is filled in by hand, so causes that are hard to provoke on a real disk can be
    // tested. The detail is set for every cause, yet only the text for Other is expected to show
    // it; the remaining cases prove that it stays out of theirs.
    SaveStore::Failure f;
    f.cause = GetParam().cause;
    f.path = "/home/cat/save";
    f.detail = "Input/output error";
    std::string expected = GetParam().expected;
    // 6 is the length of "{path}". Only the first occurrence is replaced, and texts without one,
    // such as those for a full disk, stay as they are.
    if (std::size_t at = expected.find("{path}"); at != std::string::npos) expected.replace(at, 6, f.path);
    EXPECT_EQ(SaveFailureNotice::textOf(f), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, SaveNoticeTexts,
    ::testing::Values(
        CauseCase{"ReadOnlyEnglish", res_Location_en, Cause::ReadOnly,
                  "Your progress could not be saved: the folder {path} cannot be written to. The game will try "
                  "again at the next save."},
        CauseCase{"DiskFullEnglish", res_Location_en, Cause::DiskFull,
                  "Your progress could not be saved: the disk is full. The game will try again at the next save."},
        CauseCase{"OtherEnglish", res_Location_en, Cause::Other,
                  "Your progress could not be saved: Input/output error. The game will try again at the next save."},
        CauseCase{"NotAFolderChinese", res_Location_ch, Cause::NotAFolder,
                  "进度未能保存：{path} 是一个文件，不是文件夹。游戏会在下次保存时再试。"},
        CauseCase{"ReadOnlyChinese", res_Location_ch, Cause::ReadOnly,
                  "进度未能保存：文件夹 {path} 不能写入。游戏会在下次保存时再试。"},
        CauseCase{"DiskFullChinese", res_Location_ch, Cause::DiskFull, "进度未能保存：磁盘已满。游戏会在下次保存时再试。"},
        CauseCase{"WithheldEnglish", res_Location_en, Cause::Withheld,
                  "This game is not saved, so that the save that could not be read at start, {path}, is not "
                  "written over. Start the game again to read it."},
        CauseCase{"WithheldChinese", res_Location_ch, Cause::Withheld,
                  "本次游戏不会保存，以免覆盖启动时无法读取的存档 {path}。请重新启动游戏，再次读取它。"}),
    [](const auto& p) { return std::string(p.param.name); });

// The box shows its whole text, whatever the message: every text of the
// dynamic table in both languages, and each save failure with a long data
// path, which breaks only after a folder separator or at a space.
TEST_F(SaveNotice, TheMessageBoxShowsEveryTextWholeAndBreaksPathsAtTheirSeparators) {
    // Line breaks depend on the width of the glyphs, so a font measurer is installed for the whole
    // test. It is a global setting, taken off again at the end.
    const std::shared_ptr<engine::TextMetrics> fonts = engine::installDefaultFontMeasurer();
    const std::string longPath = "/home/catlover/.var/app/com.example.catracks/data/catracks/saves/players/blocker";
    for (res_Location lang : {res_Location_en, res_Location_ch}) {
        auto& texts = zorv::Common::GameData::m_msgDynDatas;
        // Emptied first, so no text of the previous language can stay in the table and be tested
        // under this one.
        texts.clear();
        ASSERT_TRUE(zorv::Common::GameLoader::ParserMsg(texts, "xmlData/msg_dyn", lang));
        std::vector<std::string> shown;
        for (const auto& [key, text] : texts) shown.push_back(text);
        for (Cause cause : {Cause::NotAFolder, Cause::ReadOnly}) {
            SaveStore::Failure f;
            f.cause = cause;
            f.path = longPath;
            // The failure texts are built inside the language loop, after the table is loaded, so
            // they come out in the language under test.
            shown.push_back(SaveFailureNotice::textOf(f));
        }
        for (const std::string& message : shown) {
            // The key serves only to get a box open. Its content is replaced by the message before
            // the first frame, and the measuring waits until two frames have run.
            WaringView* view = WaringView::showMsgByKey("key_adsFailed");
            ASSERT_NE(view, nullptr);
            view->m_contentText = message;
            frame();
            frame();
            engine::GameObject* bg = view->gameObject().find("Panel/bg");
            auto* text = bg->find("Text")->getComponent<engine::Text>();
            const testsupport::Box lines = testsupport::linesBoxOf(*text), box = testsupport::boxOf(*bg);
            // Half a unit is allowed for rounding: in a text area 100 high, 100.4 passes and 101
            // fails. The next two checks keep the lines inside the background and off the button.
            EXPECT_LE(text->preferredHeight(), text->rectTransform().rect().height + 0.5f) << message;
            EXPECT_TRUE(testsupport::inside(lines, box, 0)) << message;
            EXPECT_EQ(testsupport::overlap(lines, testsupport::boxOf(*bg->find("Button"))), 0) << message;
            const std::vector<engine::TextLine> layout = text->layoutLines();
            // Walk the message line by line: a break is sound at a space, after a
            // separator or next to a wide character; anything else cut a word.
            std::size_t at = 0;
            for (std::size_t i = 0; i < layout.size(); ++i) {
                std::string line;
                for (const engine::TextRun& r : layout[i].runs) line += r.text;
                // Searching from the end of the previous line steps over a space dropped at the
                // break. With "ab cd" laid out as "ab" and "cd", at is 2 after the first line,
                // where the space makes the break sound; "cd" is then found at 3 and at becomes 5.
                at = message.find(line, at);
                ASSERT_NE(at, std::string::npos) << line;
                at += line.size();
                // Nothing follows the last line, so there is no break to judge, and message[at] is
                // not read past the end.
                if (i + 1 == layout.size() || at >= message.size()) break;
                // The bytes of a wide character in UTF-8 are all 0x80 or above. Plain char may be
                // signed, and such bytes would then be negative and fail the comparison, hence the
                // casts.
                const unsigned char last = static_cast<unsigned char>(line.back());
                const unsigned char next = static_cast<unsigned char>(message[at]);
                EXPECT_TRUE(next == ' ' || last == '/' || last >= 0x80 || next >= 0x80)
                    << "a word cut at the end of \"" << line << "\"";
            }
            zorv::UI::UIManager::DestoryView(view);
            // Gives the closed box time to go before the next message opens its own.
            for (int k = 0; k < 40; ++k) frame();
        }
    }
    engine::installFontMeasurer(nullptr);
}

} // namespace
} // namespace dialogtest
