#pragma once
// The save file on disk: where it lives, how it is replaced without ever
// leaving a torn or lost save, and how a damaged one is set aside. Keeps, for
// the life of the process, whether the current file is a good save (read
// whole or written here) and what the start-up load did.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class SaveStore {
public:
    SaveStore() = delete;

    static constexpr const char* kFileName = "gamedata.assets";

    enum class LoadSource { NewGame, SaveFile, Backup };
    // A save the load passed over: one that could not be read stays where it
    // is and is tried again at the next start; a damaged one is set aside.
    struct Refused {
        std::string path;        // where it was looked for
        bool unreadable = false; // the read failed (else: read and found damaged)
        std::string keptAt;      // where its bytes are now
    };
    struct LoadReport {
        LoadSource source = LoadSource::NewGame;
        int blocks = 0;                      // blocks read from the file used
        std::vector<std::string> movedAside; // damaged files set aside, new paths
        std::vector<Refused> refused;        // newest first
        std::string message;                 // the same story as the log tells
    };

    // Global::mWritePath + "gamedata.assets"; the previous good save beside it.
    static std::string savePath();
    static std::string backupPath();

    // Why a save did not reach the disk, in terms a player can act on.
    struct Failure {
        // Withheld: a save that could not be read at start is still there, and
        // this run writes nothing that would replace or hide it.
        enum class Cause { NotAFolder, ReadOnly, DiskFull, Withheld, Other };
        Cause cause = Cause::Other;
        std::string path;   // the folder (or the file in its way) the cause is about
        std::string detail; // the system's own words
        bool firstInARow = true; // the save before this one worked (or there was none)
    };
    using FailureListener = std::function<void(const Failure&)>;

    // Writes the current state: the good file becomes the backup, the new
    // bytes go in through the atomic write. False (logged, and told to the
    // failure listener) when it failed.
    static bool save();
    // Whether the last save of this process failed (false before any save).
    static bool lastSaveFailed() { return s_lastSaveFailed; }
    // Hears every failed save; the game shows it to the player.
    static void setFailureListener(FailureListener listener) { s_failureListener = std::move(listener); }
    // Puts the state back from the save (or the backup, or a new game) and
    // reports which; damaged files are moved aside first, never overwritten.
    static const LoadReport& load();
    static const LoadReport& lastLoad();

    // Forgets what this process knows about the files (tests start over).
    static void forget();

private:
    static bool failed(Failure failure);
    // Makes the private folder for a save to path; false (logged and told,
    // as a failed save) when it cannot be there.
    static bool makeFolder(const std::string& folder, const std::string& path);
    // Where the last good save stands when a write of path fails, for the log.
    static std::string previousSave(const std::string& path);
    enum class Outcome { Loaded, Missing, Refused };
    // Reads one file into the state (Refused: not loaded). A file that cannot
    // be read stays where it is, and no save of this run goes in while it is
    // there; one that is damaged or holds impossible values is set aside.
    // *legacy: it had no trailer.
    static Outcome tryRead(const std::string& path, LoadReport& report, bool* legacy);
    // Moves a refused file out of the way (bytes, when known, for a copy);
    // one that cannot be moved is never written over in this process.
    static bool backupHasTrailer();
    static void keepAside(const std::string& path, const char* tag, const std::string& why,
                          const std::vector<std::uint8_t>* bytes, LoadReport& report);

    inline static bool s_mainIsGood = false;      // the file at savePath() is a good save
    inline static bool s_mainProtected = false;   // a refused main save could not be moved: never overwrite it
    inline static bool s_backupProtected = false; // the same for the backup: never rename over it
    inline static bool s_lastSaveFailed = false;
    inline static std::string s_withheldFor; // a save this run could not read: nothing is written over it
    inline static std::string s_folderMade; // the folder the last save went into: it is there
    inline static FailureListener s_failureListener;
};
