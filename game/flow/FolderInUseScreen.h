#pragma once
// One game per data folder: a run takes the private folder before its first
// scene and holds it to its end; a second start on the same folder, while the
// first plays, stops at this screen ("another game is using ...") and ends
// without reading or writing anything of the folder.
#include <string>

#include "data/config/GameBaseConfig.h"

namespace engine {
class GameObject;
}

class FolderInUseScreen {
public:
    FolderInUseScreen() = delete;

    // The lock file in the private folder.
    static constexpr const char* kLockFile = "catracks.lock";
    static constexpr const char* kRootName = "FolderInUseScreen";

    // Takes the folder for this run, making it when missing. False only when
    // another game holds it; a folder that cannot be locked (not there, not
    // writable) is logged and played on, as its saves will tell the player.
    static bool take(const std::string& folder);
    // Gives it up at the end of the run.
    static void release();
    // Another game holds the folder: the start-up stops at the screen.
    static bool refused() { return s_refused; }
    static const std::string& folder() { return s_folder; }

    struct Texts {
        std::string title;
        std::string body;
        std::string folderLabel; // followed by the folder
        std::string quit;
    };
    static Texts texts(res_Location language);
    // The one line a headless run writes.
    static std::string line(const std::string& folder);

    static engine::GameObject* show();
    static bool shown() { return s_shown; }
    static void reset() { s_shown = false; }

private:
    inline static bool s_refused = false;
    inline static bool s_shown = false;
    inline static std::string s_folder;
};
