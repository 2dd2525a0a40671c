// A save that fails is told to the player in the message box, with its cause
// in the player's language, once for each run of failures of one cause.
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "data/config/Global.h"
#include "data/player/SaveStore.h"
#include "engine/log.h"
#include "story/SaveFailureNotice.h"
#include "story/WaringView.h"
#include "tests/game/dialogs/DialogFixture.h"

namespace dialogtest {
namespace {

namespace fs = std::filesystem;
using Cause = SaveStore::Failure::Cause;

class SaveNotice : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        m_folder = fs::temp_directory_path() / ("catracks-notice-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        std::ofstream(m_folder / "blocker") << "not a folder";
        m_savedWritePath = zorv::Global::mWritePath;
        SaveStore::forget();
        SaveFailureNotice::install();
    }
    void TearDown() override {
        SaveStore::setFailureListener(nullptr);
        SaveStore::forget();
        zorv::Global::mWritePath = m_savedWritePath;
        fs::remove_all(m_folder);
        DialogTest::TearDown();
    }
    // A save into a folder that is a file, or into a good one.
    bool saveInto(bool blocked) {
        zorv::Global::mWritePath = (m_folder / (blocked ? "blocker/" : "good/")).string();
        engine::LogCapture quiet;
        const bool saved = SaveStore::save();
        frame();
        return saved;
    }
    static int boxes() {
        int n = 0;
        for (const auto& root : engine::Engine::roots())
            if (root->alive() && root->getComponent<WaringView>()) ++n;
        return n;
    }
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
    const std::string blocker = (m_folder / "blocker").string();
    engine::GameObject* shown = box()->gameObject().find("Panel/bg/Text");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getComponent<engine::Text>()->text(), "Your progress could not be saved: " + blocker +
                                       " is a file, not a folder. The game will try again at the next save.");
}

TEST_F(SaveNotice, ARunOfTheSameFailureIsToldOnceAndAgainAfterASaveWorked) {
    EXPECT_FALSE(saveInto(true));
    EXPECT_FALSE(saveInto(true));
    EXPECT_FALSE(saveInto(true));
    EXPECT_EQ(boxes(), 1) << "the next save points try again without a box each";
    EXPECT_TRUE(saveInto(false));
    EXPECT_FALSE(saveInto(true));
    EXPECT_EQ(boxes(), 2) << "a new run of failures is told again";
}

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
    SaveStore::Failure f;
    f.cause = GetParam().cause;
    f.path = "/home/cat/save";
    f.detail = "Input/output error";
    std::string expected = GetParam().expected;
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

} // namespace
} // namespace dialogtest
