#pragma once
// The screen gallery: boots the shipped game headless on the desktop's
// platform from a few representative saves, in English and in Chinese, opens
// every screen and every dialog state worth seeing the way the game opens
// them, plays the tutorial with the play-through's player for its guides, and
// for each one runs the layout check and (when asked) writes a PNG, plus one
// HTML contact sheet of them all.
#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "tools/gallery/LayoutCheck.h"

namespace engine {
class GameObject;
}

namespace gallery {

// The saves the screens are seen from: a brand-new player (no save: the
// opening stories), a player a few hours in, and one at the end of a day of
// play. The last two are saves the explorer left (tools/gallery/saves/);
// a screen whose state no play reaches in that time is seen from a hand-made
// save instead (GallerySaves.h), and says so in its caption.
enum class SaveKind { NewPlayer, MidGame, LateGame };
const char* saveName(SaveKind s); // "new", "mid", "late"

class Session;

// One picture of the gallery: a screen or a dialog in one state.
struct Screen {
    std::string name;  // file-name friendly, e.g. "settings"
    SaveKind save;
    bool rooms = false; // seen in the decoration mode
    std::string caption;
    // Opens the screen from the mode's main screen with nothing over it;
    // false when it could not be opened (reported as a finding).
    std::function<bool(Session&)> open;
    // A panel of the screen itself that acts as a dialog (the rooms' cat
    // list): nothing else may be drawn over it. Found by node name; may be empty.
    std::string panel;
    // Frames between opening and the check (enter animations settle); short
    // for what shows only a moment (a toast).
    int settle = 60;
    // Then frames on until the top screen's opening has played out, as a
    // player sees the screen; off for what shows only a moment (a toast).
    bool untilOpened = true;
    // Puts back what the screen left open that is no dialog (a menu); may be empty.
    std::function<void(Session&)> close;
    // A game of its own, booted for this screen alone from the save (and
    // left behind after it); set by the fields below or alone.
    bool own = false;
    // Changes to the representative player before its save is written (a
    // player whose state only this screen needs); may be empty.
    std::function<void()> player;
    // Game seconds between the save and the boot: the player went away and
    // came back, and the game settles the time as it does on a return.
    double awaySeconds = 0;
    // What the boot opened stays for open() to see (the off-line earnings).
    bool bootDialogs = false;
    // Seen from the hand-made save: the explorer's save does not hold its state.
    bool handMade = false;
};

const std::vector<Screen>& screens();
// The main screens kept in docs/screens/, as "lang/save/name".
const std::vector<std::string>& docsScreens();

struct Options {
    std::string outDir;         // PNGs, index.html and findings.txt go here; "" writes nothing
    bool pngs = false;          // every screen; otherwise only screens with findings (when outDir is set)
    std::vector<Language> languages{Language::English, Language::Chinese};
    std::string only;           // a substring of the screen names to run; "" for all
    std::string docsDir;        // "": nothing; else half-size copies of the main screens (docsScreens)
    std::string assetsDir;      // the shipped assets
    std::string artList;        // tools/artgen/art.list
};

struct ShotResult {
    std::string screen; // "ch/mid/settings"
    std::string caption;
    std::string png;    // relative to outDir, "" when none was written
    std::size_t findings = 0;
};

struct Result {
    std::vector<Finding> findings;
    std::vector<ShotResult> shots;
};

// Boots the game from a new player's empty folder to its board in one
// language, with the texts measured by the fonts, and runs fn there; false
// when the board never showed.
bool withGame(const Options& options, Language language, const std::function<void(Session&)>& fn);

// Runs the whole gallery. Findings name the screen, the node path and, when
// a PNG was written, its file.
Result run(const Options& options);

// Puts the save of that kind (the explorer's, or the hand-made one) in a
// scratch folder, boots the game from it to its board with the gallery's
// clock just after the save and calls look there; false when the save could
// not be written or the board never showed.
bool withRepresentativeSave(SaveKind save, Language lang, const std::string& assetsDir,
                            const std::function<void()>& look, bool handMade = false);
// Writes the hand-made save of that player into folder (the benchmarks start
// a run from it at the gallery's moment); false when it could not be written.
bool writeSave(SaveKind save, const std::string& folder, Language lang, const std::string& assets);

// The game while a gallery runs: frames, taps and the open screens.
class Session {
public:
    void frames(int n);
    void tap(engine::Vec2 p);
    // Taps the centre of a node (found by path as input scripts find it);
    // false when there is none or it is inactive.
    bool tapNode(const std::string& path);
    bool tapObject(engine::GameObject& o);
    // The top screen's object, and whether its id is v.
    engine::GameObject* top() const;
    bool topIs(int viewId) const;
    // The object of the open screen with that id, or null.
    engine::GameObject* view(int viewId) const;
    // Closes every screen above the mode's main screen, without animation.
    void closeDialogs();
    // Runs frames while the top screen still plays its opening (a one-shot
    // skeleton animation not done, a widget fading in or out), at most
    // maxFrames; false when it was still playing then.
    bool untilOpened(int maxFrames);
};

} // namespace gallery
