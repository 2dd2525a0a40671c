/*
 * Puts saves on disk, then cuts, swaps or removes them, and checks which file a load takes, what
 * becomes of a rejected one and what the backup holds afterwards. The usual path is playOnce for a
 * first save, a new amount of gold and a second save, raw bytes written over the save file, then
 * SaveStore::forget, loadFromFile and a look at lastLoad. Gold tells the files apart, since the
 * first save holds 1234. Player state, the store's report and the rename hook are static, so each
 * step sees what the one before left and the order of calls matters.
 */
#include <random>

#include "data/player/SaveFile.h"
#include "engine/binary.h"
#include "engine/log.h"
#include "tests/data/player/LateGameState.h"
#include "tests/data/player/OlderTrailer.h"
#include "tests/data/player/PlayerFixture.h"

namespace playertest {
namespace {

using engine::DateTime;
using engine::Files;
using Bytes = std::vector<std::uint8_t>;

class SaveStoreTest : public PlayerTest {
protected:
    // A file that cannot be read gives the same empty result as a file of zero bytes, so comparing
    // these bytes cannot tell a missing file from an empty one.
    static Bytes fileBytes(const std::string& path) { return Files::readAll(path).value_or(Bytes{}); }

    // The files in the private folder whose names start with the save's name.
    std::vector<std::string> saveFiles() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(m_folder)) {
            const std::string name = e.path().filename().string();
            // A prefix match, not equality: copies moved aside carry the save's name plus a suffix
            // and have to be counted too.
            if (name.rfind(SaveStore::kFileName, 0) == 0) names.push_back(name);
        }
        // Directory iteration has no defined order; sorting makes the list comparable with a
        // literal one.
        std::sort(names.begin(), names.end());
        return names;
    }

    void removeDamagedCopies() const {
        // The names are collected in full before the first removal, so the folder does not change
        // under its iterator.
        for (const auto& name : saveFiles())
            if (name.find(".damaged-") != std::string::npos) std::filesystem::remove(m_folder + "/" + name);
    }

    // A player past the first merge, as a real save holds it.
    static void playOnce() {
        // Gold has to be set before the second step, because completing that step writes the save;
        // the file on disk then holds 1234.
        PlayerData::setGold(1234);
        PlayerData::completeTeach(step_catRack);
        PlayerData::completeTeach(step_catCompound); // the first save
    }
};

TEST_F(SaveStoreTest, NothingIsWrittenBeforeTheFirstMerge) {
    zorv::Global::m_currentGame = zorv::Game_Mode_Compound;
    PlayerData::setGold(50);
    // A save that is skipped because no merge has happened yet still reports success, so true does
    // not prove that a file exists.
    EXPECT_TRUE(PlayerData::saveToFile());
    EXPECT_TRUE(saveFiles().empty());
    PlayerData::completeTeach(step_catCompound);
    // The very first save has no predecessor, so neither a backup nor a temporary file may show up
    // beside it.
    EXPECT_EQ(saveFiles(), std::vector<std::string>{"gamedata.assets"});
}

TEST_F(SaveStoreTest, SavingInTheDecorationModeStampsOnlyItsExitTime) {
    PlayerData::completeTeach(step_catCompound);
    const DateTime mergeLeft = m_clock->now().addSeconds(-500);
    PlayerData::m_compoundGameExitTime = mergeLeft;
    // Both exit times start in the past and differ, so a stamp on the wrong member shows. After
    // the 60 seconds below, the merge time lies 560 seconds before the save and has to stay there.
    PlayerData::m_decorationGameExitTime = m_clock->now().addSeconds(-900);
    zorv::Global::m_currentGame = zorv::Game_Mode_Decoration;
    m_clock->advance(60);
    ASSERT_TRUE(PlayerData::saveToFile());
    EXPECT_EQ(PlayerData::m_decorationGameExitTime.at(), m_clock->now());

    // Wiping the members first means that the values checked next come from the bytes on disk;
    // SaveFile::read fills the static player state as it parses.
    PlayerData::resetState();
    ASSERT_TRUE(SaveFile::read(fileBytes(PlayerData::saveFilePath())).ok);
    EXPECT_EQ(PlayerData::m_decorationGameExitTime.at(), m_clock->now()); // record 36
    EXPECT_EQ(PlayerData::m_compoundGameExitTime.at(), mergeLeft);        // record 35 unchanged
}

TEST_F(SaveStoreTest, EachSaveKeepsThePreviousOneBesideIt) {
    playOnce();
    const Bytes first = fileBytes(PlayerData::saveFilePath());
    PlayerData::setGold(99999);
    ASSERT_TRUE(PlayerData::saveToFile());
    // The old save becomes the backup byte for byte; it is not written anew from the current
    // state.
    EXPECT_EQ(fileBytes(PlayerData::backupFilePath()), first);
    EXPECT_NE(fileBytes(PlayerData::saveFilePath()), first);
    EXPECT_FALSE(Files::exists(Files::tempPathFor(PlayerData::saveFilePath())));
}

TEST_F(SaveStoreTest, SaveAndLoadRoundTripThroughTheFile) {
    addLateGameRows();
    fillLateGameState(m_clock->now());
    ASSERT_TRUE(PlayerData::saveToFile());
    const Bytes written = fileBytes(PlayerData::saveFilePath());
    SaveStore::forget();
    PlayerData::loadFromFile();
    EXPECT_EQ(SaveStore::lastLoad().source, SaveStore::LoadSource::SaveFile);
    EXPECT_EQ(SaveStore::lastLoad().blocks, SaveFile::kBlocks);
    // Writing the loaded state out again has to give the same bytes, so a stored field that loads
    // wrongly shows up without a check of its own.
    EXPECT_EQ(SaveFile::write(), written);
}

TEST_F(SaveStoreTest, CrashBeforeTheRenameLeavesThePreviousSaveReadable) {
    playOnce();
    const Bytes good = fileBytes(PlayerData::saveFilePath());
    // Returning false stops the save just before the rename, as a crash at that point would. By
    // then the old save already sits under the backup name, which is why the load below reports
    // Backup.
    Files::setBeforeRenameHook([](const std::string&, const std::string&) { return false; });
    PlayerData::setGold(5);
    engine::LogCapture log;
    EXPECT_FALSE(PlayerData::saveToFile());
    EXPECT_TRUE(log.contains("failed"));
    // The hook is static and would make later saves fail as well, so it has to go before anything
    // else is saved.
    Files::setBeforeRenameHook(nullptr);

    SaveStore::forget();
    PlayerData::loadFromFile();
    EXPECT_EQ(SaveStore::lastLoad().source, SaveStore::LoadSource::Backup);
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), 1234);
    EXPECT_EQ(fileBytes(PlayerData::backupFilePath()), good);
}

TEST_F(SaveStoreTest, NoPrivateFolderWritesNothingAnywhere) {
    // Without this step the save would be skipped and return true, and the check for the folder
    // would not be reached.
    PlayerData::completeTeach(step_catCompound);
    std::filesystem::remove(PlayerData::saveFilePath());
    zorv::Global::mWritePath.clear();
    engine::LogCapture log;
    EXPECT_FALSE(PlayerData::saveToFile());
    // A bare file name is relative to the working directory, which is where the save would land if
    // an empty folder were simply put in front of it.
    EXPECT_FALSE(Files::exists(SaveStore::kFileName));
    EXPECT_TRUE(log.contains("no private folder"));
}

TEST_F(SaveStoreTest, DamagedSaveIsMovedAsideAndThePreviousGoodSaveLoads) {
    playOnce();
    PlayerData::setGold(2000);
    ASSERT_TRUE(PlayerData::saveToFile()); // the save of gold 1234 is the backup now
    const Bytes backup = fileBytes(PlayerData::backupFilePath());
    Bytes damaged = fileBytes(PlayerData::saveFilePath());
    // Three bytes fewer leave the blocks whole but cut into the trailer, so the file is refused
    // for its ending and not for its content.
    damaged.resize(damaged.size() - 3);
    ASSERT_TRUE(Files::writeAtomic(PlayerData::saveFilePath(), damaged));

    SaveStore::forget();
    engine::LogCapture log;
    PlayerData::loadFromFile();
    const auto& report = SaveStore::lastLoad();
    EXPECT_EQ(report.source, SaveStore::LoadSource::Backup);
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), 1234);
    ASSERT_EQ(report.movedAside.size(), 1u);
    EXPECT_EQ(fileBytes(report.movedAside[0]), damaged); // kept byte for byte
    // The suffix is the test clock's time, 2026-03-05 10:00:00. A substring search leaves room for
    // the folder in front.
    EXPECT_NE(report.movedAside[0].find("gamedata.assets.damaged-20260305-100000"), std::string::npos);
    EXPECT_TRUE(log.contains("ends without its trailer"));
    EXPECT_TRUE(log.contains("moved aside to"));
    EXPECT_FALSE(Files::exists(PlayerData::saveFilePath()));

    // Playing on never writes over the previous good save with anything but good saves.
    ASSERT_TRUE(PlayerData::saveToFile());
    // The damaged save was moved away, so this save finds no file to turn into a backup and the
    // old backup stays. The next save does find one, and with state and clock unchanged both files
    // end up equal.
    EXPECT_EQ(fileBytes(PlayerData::backupFilePath()), backup);
    ASSERT_TRUE(PlayerData::saveToFile());
    EXPECT_EQ(fileBytes(PlayerData::backupFilePath()), fileBytes(PlayerData::saveFilePath()));
}

TEST_F(SaveStoreTest, BothDamagedGiveANewGameAndKeepBothFiles) {
    ASSERT_TRUE(Files::writeAtomic(PlayerData::saveFilePath(), Bytes{1, 2, 3}));
    // An empty backup counts as damaged, not as absent, so it is moved aside too. The report lists
    // the save's copy first.
    ASSERT_TRUE(Files::writeAtomic(PlayerData::backupFilePath(), Bytes{}));
    m_clock->advance(1);
    PlayerData::loadFromFile();
    const auto& report = SaveStore::lastLoad();
    EXPECT_EQ(report.source, SaveStore::LoadSource::NewGame);
    ASSERT_EQ(report.movedAside.size(), 2u);
    EXPECT_EQ(fileBytes(report.movedAside[0]), (Bytes{1, 2, 3}));
    EXPECT_EQ(saveFiles().size(), 2u); // only the two damaged copies
    EXPECT_DOUBLE_EQ(PlayerData::Love(), 800);
}

// The clock stands still between the two rounds, so both copies would get the same timestamp in
// their names; the second must not replace the first.
TEST_F(SaveStoreTest, TwoDamagedFilesInOneSecondKeepDistinctNames) {
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Files::writeAtomic(PlayerData::saveFilePath(), Bytes{static_cast<std::uint8_t>(i)}));
        SaveStore::forget();
        PlayerData::loadFromFile();
    }
    EXPECT_EQ(saveFiles().size(), 2u);
}

// A cut anywhere, at a block boundary too, leaves a file without its
// trailer: the whole backup beside it is the newer good state.
TEST_F(SaveStoreTest, TruncatedAtEveryOffsetOfARealSave) {
    playOnce();
    PlayerData::setGold(777);
    ASSERT_TRUE(PlayerData::saveToFile());
    const Bytes good = fileBytes(PlayerData::backupFilePath()); // gold 1234
    const Bytes real = fileBytes(PlayerData::saveFilePath());   // gold 777
    PlayerData::resetState();
    // Reading the bytes also loads them into the player state, which does no harm here because
    // each round below loads again.
    const auto ends = SaveFile::read(real).blockEnds;

    for (std::size_t n = 0; n < real.size(); ++n) {
        const Bytes cut(real.begin(), real.begin() + static_cast<std::ptrdiff_t>(n));
        ASSERT_TRUE(Files::writeAtomic(PlayerData::saveFilePath(), cut));
        SaveStore::forget();
        engine::LogCapture log;
        PlayerData::loadFromFile();
        const auto& report = SaveStore::lastLoad();
        // A cut at a block end, or anywhere in the trailer after the last block, leaves only whole
        // blocks and is reported as a missing trailer. Any other cut falls inside a block and is
        // reported with a byte position.
        const bool boundary = std::find(ends.begin(), ends.end(), n) != ends.end() || n >= ends.back();
        ASSERT_EQ(report.source, SaveStore::LoadSource::Backup) << n;
        ASSERT_EQ(report.movedAside.size(), 1u) << n;
        EXPECT_EQ(fileBytes(report.movedAside[0]), cut) << n;
        EXPECT_DOUBLE_EQ(PlayerData::Gold(), 1234) << n;
        EXPECT_TRUE(log.contains(boundary ? "ends without its trailer" : "is damaged at byte")) << n;
        // Every round relies on this same backup, so a load that altered it would spoil the rounds
        // that follow.
        ASSERT_EQ(fileBytes(PlayerData::backupFilePath()), good) << n;
        removeDamagedCopies();
    }
}

// The first save after an update keeps the file of the release before, with
// its MD5 trailer, as the backup; a cut new save falls back to it.
TEST_F(SaveStoreTest, ASaveWithTheEarlierTrailerLoadsAndIsTheBackupOfTheNext) {
    playOnce();
    const Bytes older = withMd5Trailer(fileBytes(PlayerData::saveFilePath()));
    ASSERT_TRUE(Files::writeAtomic(PlayerData::saveFilePath(), older));
    SaveStore::forget();
    PlayerData::loadFromFile();
    ASSERT_EQ(SaveStore::lastLoad().source, SaveStore::LoadSource::SaveFile);
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), 1234);

    PlayerData::setGold(777);
    ASSERT_TRUE(PlayerData::saveToFile());
    EXPECT_EQ(fileBytes(PlayerData::backupFilePath()), older);
    Bytes cut = fileBytes(PlayerData::saveFilePath());
    // One missing byte is enough for the trailer not to count, although all the blocks are still
    // there.
    cut.pop_back();
    ASSERT_TRUE(Files::writeAtomic(PlayerData::saveFilePath(), cut));
    SaveStore::forget();
    engine::LogCapture log;
    PlayerData::loadFromFile();
    EXPECT_EQ(SaveStore::lastLoad().source, SaveStore::LoadSource::Backup);
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), 1234);
    EXPECT_TRUE(log.contains("ends without its trailer"));
}

// Without a backup to prefer, a file of the older layout (no trailer) still loads.
TEST_F(SaveStoreTest, FileWithoutTheTrailerAndNoBackupLoadsAsBefore) {
    playOnce();
    PlayerData::setGold(777);
    Bytes older = SaveFile::write();
    older.resize(older.size() - SaveFile::kTrailerBytes);
    // With a backup present, a save without its trailer loses to it, as the truncation test shows;
    // this case needs the backup gone.
    std::filesystem::remove(PlayerData::backupFilePath());
    ASSERT_TRUE(Files::writeAtomic(PlayerData::saveFilePath(), older));
    SaveStore::forget();
    PlayerData::loadFromFile();
    EXPECT_EQ(SaveStore::lastLoad().source, SaveStore::LoadSource::SaveFile);
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), 777);
    EXPECT_TRUE(SaveStore::lastLoad().movedAside.empty());
    ASSERT_TRUE(PlayerData::saveToFile()); // the next save keeps it as the backup
    EXPECT_EQ(fileBytes(PlayerData::backupFilePath()), older);
    EXPECT_EQ(SaveFile::trailerOf(fileBytes(PlayerData::saveFilePath())), SaveFile::Trailer::Whole);
}

TEST_F(SaveStoreTest, RandomBytesNeverCrashAndNeverCostTheGoodSave) {
    playOnce();
    PlayerData::setGold(55);
    ASSERT_TRUE(PlayerData::saveToFile());
    const Bytes good = fileBytes(PlayerData::backupFilePath());
    // The fixed seed makes a failing round repeat on the same standard library. Sizes run from 0
    // to 3000, so an empty file can occur as well.
    std::mt19937 gen(20260305);
    for (int round = 0; round < 200; ++round) {
        Bytes noise(std::uniform_int_distribution<std::size_t>(0, 3000)(gen));
        for (auto& b : noise) b = static_cast<std::uint8_t>(gen());
        // Every fourth round, 50 at most, opens with the byte 19, the length of the date text, and
        // the text itself. That takes 20 bytes, so the size check keeps the copy within the
        // buffer.
        if (round % 4 == 0 && noise.size() > 25) { // a plausible start, noise after it
            const std::string date = "2026-03-05 09:00:00";
            noise[0] = 19;
            std::copy(date.begin(), date.end(), noise.begin() + 1);
        }
        ASSERT_TRUE(Files::writeAtomic(PlayerData::saveFilePath(), noise));
        SaveStore::forget();
        PlayerData::loadFromFile();
        const auto& report = SaveStore::lastLoad();
        ASSERT_EQ(report.source, SaveStore::LoadSource::Backup) << round;
        ASSERT_EQ(report.movedAside.size(), 1u);
        EXPECT_EQ(fileBytes(report.movedAside[0]), noise);
        EXPECT_FALSE(report.message.empty());
        ASSERT_EQ(fileBytes(PlayerData::backupFilePath()), good);
        removeDamagedCopies();
    }
}

TEST_F(SaveStoreTest, MissingSaveWithABackupLoadsTheBackup) {
    playOnce();
    // The second save creates the backup; after playOnce alone there would be nothing to fall back
    // to.
    ASSERT_TRUE(PlayerData::saveToFile());
    std::filesystem::remove(PlayerData::saveFilePath());
    SaveStore::forget();
    PlayerData::loadFromFile();
    EXPECT_EQ(SaveStore::lastLoad().source, SaveStore::LoadSource::Backup);
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), 1234);
}

TEST_F(SaveStoreTest, HeldBoostersAndTheBackgroundSurviveARestart) {
    playOnce();
    PlayerData::addProp(100, 3);
    PlayerDataBase::m_curUsedBgIdx = 2;
    ASSERT_TRUE(PlayerData::saveToFile());
    SaveStore::forget();
    PlayerData::loadFromFile();
    EXPECT_EQ(PlayerData::getPropNum(100), 3);
    EXPECT_EQ(PlayerDataBase::m_curUsedBgIdx, 2);
}

TEST_F(SaveStoreTest, PreferenceKeysLoadIntoTheirMembers) {
    engine::Prefs::setInt("rateflag", 1);
    engine::Prefs::setInt("rate_show_num", 4);
    engine::Prefs::setInt("show_daily", 1);
    engine::Prefs::setInt("fishGetRewardTimes", 2);
    engine::Prefs::setString("freeCatTime", "2026-03-04 08:07:06");
    // Text that does not parse as a date loads as DateTime::minValue, and a flag whose key was not
    // set loads as false. No save is written here, so the preferences load without one.
    engine::Prefs::setString("adSpeedUpTime", "not a date");
    engine::Prefs::save();
    PlayerData::loadFromFile();
    EXPECT_TRUE(PlayerData::m_israte);
    EXPECT_EQ(PlayerData::m_ratshowNum, 4);
    EXPECT_TRUE(PlayerData::m_isshowdailyToday);
    EXPECT_FALSE(PlayerData::m_isshowrateToday);
    EXPECT_EQ(PlayerData::m_fishGetRewardTimes, 2);
    EXPECT_EQ(PlayerData::m_freeCatTime, DateTime::fromCivil(2026, 3, 4, 8, 7, 6));
    EXPECT_EQ(PlayerData::m_adSpeedUpTime, DateTime::minValue());
}

} // namespace
} // namespace playertest
