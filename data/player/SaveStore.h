#pragma once
// The save file on disk: where it lives, how it is replaced without ever
// leaving a torn or lost save, and how a damaged one is set aside. Keeps, for
// the life of the process, whether the current file is a good save (read
// whole or written here) and what the start-up load did.
#include <cstdint>
#include <string>
#include <vector>

class SaveStore {
public:
    SaveStore() = delete;

    static constexpr const char* kFileName = "gamedata.assets";

    enum class LoadSource { NewGame, SaveFile, Backup };
    struct LoadReport {
        LoadSource source = LoadSource::NewGame;
        int blocks = 0;                      // blocks read from the file used
        std::vector<std::string> movedAside; // damaged files set aside, new paths
        std::string message;                 // the same story as the log tells
    };

    // Global::mWritePath + "gamedata.assets"; the previous good save beside it.
    static std::string savePath();
    static std::string backupPath();

    // Writes the current state: the good file becomes the backup, the new
    // bytes go in through the atomic write. False (logged) when it failed.
    static bool save();
    // Puts the state back from the save (or the backup, or a new game) and
    // reports which; damaged files are moved aside first, never overwritten.
    static const LoadReport& load();
    static const LoadReport& lastLoad();

    // Forgets what this process knows about the files (tests start over).
    static void forget();

private:
    static bool readInto(const std::string& path, LoadReport& report);
    static bool setAside(const std::string& path, const std::vector<std::uint8_t>& bytes, LoadReport& report);

    inline static bool s_mainIsGood = false;    // the file at savePath() is a good save
    inline static bool s_mainProtected = false; // a damaged file could not be moved: never overwrite it
};
