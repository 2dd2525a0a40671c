#pragma once
// The crash tests' player: a late game (every record of the save filled) whose
// saves are told apart by a number, the bytes each numbered state must load
// back to, a load as a process starting afresh would make it, and the private
// folder's files to put back between trials.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "data/player/PlayerData.h"
#include "data/player/SaveFile.h"
#include "data/player/SaveStore.h"
#include "engine/files.h"
#include "tests/data/player/LateGameState.h"
#include "tests/data/player/PlayerFixture.h"

namespace crashtest {

using Bytes = std::vector<std::uint8_t>;
using FolderFiles = std::map<std::string, Bytes>; // file name -> bytes

class CrashTest : public playertest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        playertest::addLateGameRows(); // a load checks the state's ids against the tables
    }

    // Late-game state number n: the gold, diamonds, level, name and a board slot carry n.
    void makeState(int n) const {
        playertest::fillLateGameState(m_clock->now());
        PlayerData::setGold(1000.0 * n);
        PlayerData::setDiamond(n);
        PlayerData::setLevel(n % 40);
        PlayerData::m_nickName = "save " + std::to_string(n);
        PlayerData::m_playerCatRacks.back()->m_catId = n % 30;
    }

    // The save file of state n (the clock stands still: the same bytes every time).
    Bytes bytesOf(int n) const {
        makeState(n);
        return SaveFile::write();
    }

    void saveState(int n) const {
        makeState(n);
        ASSERT_TRUE(PlayerData::saveToFile());
    }

    struct Loaded {
        SaveStore::LoadSource source = SaveStore::LoadSource::NewGame;
        Bytes state; // the loaded state, written out
    };

    // The start-up load of a process that knows nothing yet about the files.
    static Loaded loadAsANewProcess() {
        SaveStore::forget();
        PlayerData::loadFromFile();
        return {SaveStore::lastLoad().source, SaveFile::write()};
    }

    // Which candidate state was loaded: its number, or -1 when none (a new
    // game or a mixture: progress lost).
    int whichOf(const Loaded& loaded, std::initializer_list<int> candidates) const {
        if (loaded.source == SaveStore::LoadSource::NewGame) return -1;
        for (int n : candidates)
            if (bytesOf(n) == loaded.state) return n;
        return -1;
    }

    FolderFiles folderFiles() const {
        FolderFiles files;
        for (const auto& e : std::filesystem::directory_iterator(m_folder))
            if (e.is_regular_file())
                files[e.path().filename().string()] = engine::Files::readAll(e.path().string()).value_or(Bytes{});
        return files;
    }

    // The folder holds exactly these files again (plain writes: a trial
    // kills a process, not the machine, so nothing needs to reach the disk).
    void restoreFolder(const FolderFiles& files) const {
        for (const auto& e : std::filesystem::directory_iterator(m_folder)) std::filesystem::remove_all(e.path());
        for (const auto& [name, bytes] : files)
            std::ofstream(m_folder + "/" + name, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::string savePath() const { return SaveStore::savePath(); }
    std::string tempPath() const { return engine::Files::tempPathFor(SaveStore::savePath()); }
};

} // namespace crashtest
