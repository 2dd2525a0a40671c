/*
 * Reads the arguments from left to right into an Options, then makes the checks that depend on
 * several options together. Each branch consumes its own value through one of two small lambdas,
 * and the first error ends the parse with its sentence in error. Options that only a headless run
 * uses are noted on the way and judged after the loop, so their place relative to --headless does
 * not matter. usage() is the hand-written text that main prints for --help and after a bad
 * argument.
 */
#include "app/options.h"

#include <charconv>
#include <string>

#include "app/headless_clock.h"

namespace app {
namespace {

// True only when the whole text is a number that fits an int. "12x" is refused although out
// already holds 12, so a caller must not use out after false.
bool toInt(const std::string& s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

} // namespace

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    bool headlessOnly = false; // an option that means nothing in the window was given
    std::string headlessOption;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value and moves i past it, so the loop does not read it
        // as an option. The next argument is taken whatever it looks like: "--input --draw" names
        // a file "--draw". An empty one is refused, which leaves an empty string in Options to
        // mean that the option was not given.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        auto headlessValue = [&](std::string& out) {
            headlessOnly = true;
            // A later headless option overwrites this, so the error after the loop names the last
            // one given.
            headlessOption = a;
            return value(out);
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after --help, so an unknown argument behind it is still an error.
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            if (!headlessValue(v)) return std::nullopt;
            // 0 is accepted and runs no frames; a number too large for an int is already refused
            // by toInt.
            if (!toInt(v, o.frames) || o.frames < 0) {
                error = "--frames takes a whole number of frames, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--input") {
            if (!headlessValue(o.inputFile)) return std::nullopt;
        } else if (a == "--shot") {
            if (!headlessValue(o.shotFile)) return std::nullopt;
        } else if (a == "--draw") {
            headlessOnly = true;
            headlessOption = a;
            o.draw = true;
        } else if (a == "--now") {
            if (!headlessValue(v)) return std::nullopt;
            // An empty now means the computer's time to the headless run, so text that does not
            // parse must stop here rather than fall through to that default.
            o.now = parseClockTime(v);
            if (!o.now) {
                error = "--now takes a local date and time YYYY-MM-DD HH:MM:SS (or with a T between), not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
            // front() needs a non-empty string, which value() has made sure of. The test for ".."
            // looks anywhere in the name, so "a..b" is refused too.
            if (o.scene.find("..") != std::string::npos || o.scene.front() == '/') {
                error = "--scene takes a scene name under assets/scenes, not '" + o.scene + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown argument '" + a + "'";
            return std::nullopt;
        }
    }
    // Asked only now because --headless may come last: "--frames 10 --headless" is good, "--frames
    // 10" alone is not. With --help nothing is run, so the mix is let through.
    if (headlessOnly && !o.headless && !o.help) {
        error = headlessOption + " works only with --headless";
        return std::nullopt;
    }
    // The save keeps dates as four-digit years: a run must end within them,
    // by its last frame's clock (HeadlessClock's sum) cut to the second.
    const engine::DateTime afterLast = engine::DateTime::fromCivil(9999, 12, 31, 23, 59, 59).addSeconds(1);
    // The limit is the first moment of year 10000, so any time within the last second still
    // passes. From 9999-12-31 23:59:50, 540 frames add about 9 s and end at 23:59:59, which is
    // allowed; 600 frames add about 10 s and are refused. The frame count is the final one here,
    // whichever order --now and --frames came in.
    if (o.now && o.now->addSeconds(static_cast<double>(o.frames) * o.frameTime) >= afterLast) {
        error = "--now " + o.now->toText() + " with " + std::to_string(o.frames) +
                " frames would run past 9999-12-31 23:59:59, the last date the save can keep";
        return std::nullopt;
    }
    return o;
}

// The defaults, the frame time, the design size and the exit statuses are typed into this text,
// not taken from Options or ExitStatus. A change to one of those, or to the script commands, has
// to be made here as well.
std::string usage() {
    return "catracks: a cat-merging idle game.\n"
           "\n"
           "Usage: catracks [options]\n"
           "  (no options)      play in a window; the mouse is the finger\n"
           "  --headless        run without a window or display, for a fixed number of\n"
           "                    frames of 1/60 s each, drawing into memory\n"
           "  --frames N        headless: frames to run (default 600)\n"
           "  --input FILE      headless: replay a script of taps, drags, waits and\n"
           "                    screenshots (docs/headless.md), for example:\n"
           "                      wait 60\n"
           "                      tap-node tapcontinue\n"
           "                      tap 360 640\n"
           "                      drag 100 200 300 400 20\n"
           "                      shot 120 out.png\n"
           "                    and also drag-node FROM TO, type TEXT, shot FILE;\n"
           "                    positions are in the 720x1280 design space, origin at\n"
           "                    the lower left\n"
           "  --shot OUT.png    headless: write a screenshot after the last frame\n"
           "  --draw            headless: draw every frame, as the window does (to measure\n"
           "                    drawing; otherwise only screenshots draw)\n"
           "  --now TIME        headless: the device clock at the start, local time\n"
           "                    YYYY-MM-DD HH:MM:SS or YYYY-MM-DDTHH:MM:SS (default: the\n"
           "                    computer's); it moves on 1/60 s a frame, so timers and\n"
           "                    time away follow the frames, not the computer's speed;\n"
           "                    a run that would pass 9999-12-31 23:59:59 is refused\n"
           "  --data-dir DIR    the private folder for the save file and preferences\n"
           "                    (default: $XDG_DATA_HOME/catracks or ~/.local/share/catracks),\n"
           "                    so a run can start from a given save and leave its own\n"
           "  --scene NAME      the first scene, a file assets/scenes/NAME.xml (default:\n"
           "                    title when it exists, else widgets_demo)\n"
           "  --help            this text\n"
           "\n"
           "Closing the window, and the end of a headless run, pause the game as a\n"
           "phone app is paused when sent to the background (it saves), then quit.\n"
           "\n"
           "Language: Chinese when LC_ALL, LC_MESSAGES or LANG (the first set) starts\n"
           "with zh, else English. The private folder holds the save gamedata.assets\n"
           "(and gamedata.assets.bak, the one before), prefs.txt and your settings.ini\n"
           "(key = value: server.time, server.giftCode, social.appId,\n"
           "social.clientToken, social.pageUrl, messenger.groupLink,\n"
           "ads.appKey.android, ads.appKey.ios, host.store; CATRACKS_SERVER_TIME and so on\n"
           "in the environment win). Also CATRACKS_ASSETS, CATRACKS_FONT,\n"
           "CATRACKS_FONT_BOLD, CATRACKS_FONT_CJK, CATRACKS_SOFTWARE_RENDER=1. Without\n"
           "a sound device the game plays silently. ./play.sh builds before it starts\n"
           "the game: some\n"
           "minutes the first time; CMAKE_BUILD_PARALLEL_LEVEL=N caps its jobs. The\n"
           "README says more, with a screenshot script that plays to the board.\n"
           "\n"
           "Exit status: 0 done; 1 the run failed (no display for the window, a scene\n"
           "or a screenshot could not be made); 2 bad arguments or script, or a script\n"
           "step that could not run (a missing node, a screenshot past the last\n"
           "frame); 3 headless, the last save failed; 4 the game's own files are\n"
           "damaged or could not be read (it stopped at the damaged-files screen, the\n"
           "save untouched); 5 another game is using the data folder (this one wrote\n"
           "nothing there).\n";
}

} // namespace app
