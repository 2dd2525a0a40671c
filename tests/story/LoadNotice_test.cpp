// A start-up load that passed over the newest save tells the player so in
// the message box, in the player's language, saying where each file is kept
// and what was loaded instead; a load of the newest save tells nothing.
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "data/config/GameBaseConfig.h"
#include "data/config/Global.h"
#include "data/player/SaveStore.h"
#include "dialogs/LoadNotice.h"
#include "dialogs/WaringView.h"
#include "engine/log.h"
#include "engine/ui/text.h"
#include "tests/game/dialogs/DialogFixture.h"

namespace dialogtest {
namespace {

using Source = SaveStore::LoadSource;

// One load outcome, built by hand, and the exact text the player should read for it.
struct NoticeCase {
    const char* name;
    res_Location language;
    Source source;
    std::vector<SaveStore::Refused> refused;
    const char* expected; // "" for no notice
};

class LoadNoticeTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The write path is global and both tests below change it, so the old value is kept for
        // TearDown.
        m_savedWritePath = zorv::Global::mWritePath;
    }
    void TearDown() override {
        zorv::Global::mWritePath = m_savedWritePath;
        // Language, last load and the notice's own memory are static and would otherwise reach the
        // next test. They are put back before the base fixture is taken down.
        GameBaseConfig::m_curLanguage = res_Location_en;
        SaveStore::forget();
        LoadNotice::reset();
        DialogTest::TearDown();
    }
    std::string m_savedWritePath;
};

class LoadNoticeTexts : public LoadNoticeTest, public ::testing::WithParamInterface<NoticeCase> {};

// The fields are the file's path, whether it was unreadable rather than damaged, and where it is
// kept now. An unreadable file stays in place, so its two paths are equal; a damaged one has been
// moved to a new name.
const SaveStore::Refused kUnreadableMain{"/s/gamedata.assets", true, "/s/gamedata.assets"};
const SaveStore::Refused kDamagedMain{"/s/gamedata.assets", false, "/s/gamedata.assets.damaged-20240131-090500"};
const SaveStore::Refused kUnreadableBackup{"/s/gamedata.assets.bak", true, "/s/gamedata.assets.bak"};

TEST_P(LoadNoticeTexts, SayWhatWasPassedOverWhereItIsAndWhatLoaded) {
    GameBaseConfig::m_curLanguage = GetParam().language;
    // The notice is worded from the message table, so the table must be loaded in the case's
    // language as well as the language being set.
    ASSERT_TRUE(zorv::Common::GameLoader::ParserMsg(zorv::Common::GameData::m_msgDynDatas, "xmlData/msg_dyn",
                                                    GetParam().language));
    // The backup case expects /s/gamedata.assets.bak in its text though no refused entry names it,
    // so the folder has to be set here. Nothing needs to exist under /s/, because the report is
    // filled in by hand.
    zorv::Global::mWritePath = "/s/";
    SaveStore::LoadReport report;
    report.source = GetParam().source;
    report.refused = GetParam().refused;
    EXPECT_EQ(LoadNotice::textOf(report), GetParam().expected);
}

TEST_F(LoadNoticeTest, ADamagedSaveWithoutBackupOpensTheMessageBoxOnceAtStart) {
    // The process id in the folder name keeps test programs that run at the same time out of each
    // other's files.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("catracks-load-notice-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the load reads it.
    std::ofstream(folder / "gamedata.assets") << "not a save";
    zorv::Global::mWritePath = folder.string() + "/";
    {
        // The capture lives only for this block, around a load that is meant to fail.
        engine::LogCapture quiet;
        SaveStore::forget();
        // The only file in the folder is not a valid save and there is no backup beside it, so the
        // load must end in a new game.
        ASSERT_EQ(SaveStore::load().source, Source::NewGame);
    }
    // The second call is deliberate: the count of boxes below must still be one.
    LoadNotice::showOnce();
    LoadNotice::showOnce();
    frame();
    std::vector<WaringView*> boxes;
    // The boxes are counted among the live root objects, so a second box would be noticed even if
    // it covered the first.
    for (const auto& root : engine::Engine::roots())
        if (auto* v = root->alive() ? root->getComponent<WaringView>() : nullptr) boxes.push_back(v);
    ASSERT_EQ(boxes.size(), 1u);
    engine::GameObject* shown = boxes[0]->gameObject().find("Panel/bg/Text");
    ASSERT_NE(shown, nullptr);
    const std::string text = shown->getComponent<engine::Text>()->text();
    EXPECT_EQ(text, LoadNotice::textOf(SaveStore::lastLoad()));
    // The name of the moved file is made during the load, so it is taken from the report. If
    // nothing was moved aside, at(0) throws and the test fails.
    EXPECT_NE(text.find("was damaged. It is kept at " + SaveStore::lastLoad().movedAside.at(0)), std::string::npos);
    EXPECT_NE(text.find("A new game has begun."), std::string::npos);
    std::filesystem::remove_all(folder);
}

// A notice has one part for each refused file, in the order of the list, followed by what was
// loaded instead. DamagedAndBackupUnreadable therefore gives the damaged text, the unreadable text
// and then the new game. A new game with nothing refused gives no text, since no save was passed
// over. English parts are joined by a space, Chinese ones directly.
INSTANTIATE_TEST_SUITE_P(
    Loads, LoadNoticeTexts,
    ::testing::Values(
        NoticeCase{"NewestLoaded", res_Location_en, Source::SaveFile, {}, ""},
        NoticeCase{"NoSaveYet", res_Location_en, Source::NewGame, {}, ""},
        NoticeCase{"UnreadableThenBackup", res_Location_en, Source::Backup, {kUnreadableMain},
                   "The save /s/gamedata.assets could not be read. It is kept as it is and read again the next time "
                   "the game starts; until then this game is not saved. The game loaded the save before it, "
                   "/s/gamedata.assets.bak."},
        NoticeCase{"DamagedThenNewGame", res_Location_en, Source::NewGame, {kDamagedMain},
                   "The save /s/gamedata.assets was damaged. It is kept at "
                   "/s/gamedata.assets.damaged-20240131-090500. A new game has begun."},
        NoticeCase{"DamagedAndBackupUnreadable", res_Location_en, Source::NewGame, {kDamagedMain, kUnreadableBackup},
                   "The save /s/gamedata.assets was damaged. It is kept at "
                   "/s/gamedata.assets.damaged-20240131-090500. The save /s/gamedata.assets.bak could not be read. "
                   "It is kept as it is and read again the next time the game starts; until then this game is not "
                   "saved. A new game has begun."},
        NoticeCase{"UnreadableThenBackupChinese", res_Location_ch, Source::Backup, {kUnreadableMain},
                   "存档 /s/gamedata.assets 无法读取。它原样保留在原处，下次启动游戏时会再次读取；在此之前，本次游戏不会保存。"
                   "游戏读取了上一次的存档 /s/gamedata.assets.bak。"},
        NoticeCase{"DamagedThenNewGameChinese", res_Location_ch, Source::NewGame, {kDamagedMain},
                   "存档 /s/gamedata.assets 已损坏，已保留在 /s/gamedata.assets.damaged-20240131-090500。游戏开始了新的一局。"}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace dialogtest
