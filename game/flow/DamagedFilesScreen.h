#pragma once
// What the player sees when the game's own files (its tables) are damaged or
// cannot be read at start-up: the game stops there, says which of the two and
// how to mend it, and leaves the save file as it was. The texts live here, not in
// the message tables, which may be the broken file; nothing of the screen
// comes from a file but the fonts.
#include <string>
#include <string_view>

#include "data/config/GameBaseConfig.h"

namespace engine {
class GameObject;
}

class DamagedFilesScreen {
public:
    DamagedFilesScreen() = delete;

    struct Texts {
        std::string title;
        std::string body;
        std::string fileLabel; // followed by the damaged file's resource path
        std::string quit;
    };
    // Chinese for the Chinese languages, English for the others; unreadable:
    // a file could not be read (else its content is damaged or it is missing).
    static Texts texts(res_Location language, bool unreadable = false);

    // Stops the start-up at this screen: the title screen does not open, the
    // screen goes over everything in the current scene. loadError is the
    // loader's message, which begins with the damaged file's path.
    static engine::GameObject* show(std::string_view loadError, bool unreadable = false);
    // The process stopped at the screen (the run's exit status says so).
    static bool shown() { return s_shown; }
    static void reset() { s_shown = false; }

    // "xmlData/cat" from "xmlData/cat, row 3 (...)" or "xmlData/cat: the table is missing".
    static std::string damagedFile(std::string_view loadError);

    static constexpr std::string_view kRootName = "DamagedFilesScreen";

private:
    inline static bool s_shown = false;
};
