#include "app/options.h"

#include <charconv>

namespace app {
namespace {

bool toInt(const std::string& s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

} // namespace

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            if (!toInt(v, o.frames) || o.frames < 0) {
                error = "--frames takes a whole number, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--input") {
            if (!value(o.inputFile)) return std::nullopt;
        } else if (a == "--shot") {
            if (!value(o.shotFile)) return std::nullopt;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else {
            error = "unknown argument '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}

std::string usage() {
    return "catracks: a cat-merging idle game.\n"
           "\n"
           "Usage: catracks [options]\n"
           "  --headless        run without a window, for a fixed number of frames\n"
           "  --frames N        headless: frames to run (default 600, at 1/60 s each)\n"
           "  --input FILE      headless: replay a script of taps, drags and waits\n"
           "  --shot OUT.png    headless: write a screenshot at the end\n"
           "  --data-dir DIR    the private folder for the save file and preferences\n"
           "                    (default: $XDG_DATA_HOME/catracks or ~/.local/share/catracks)\n"
           "  --scene NAME      the first scene (default: title)\n"
           "  --help            this text\n"
           "\n"
           "At the end of a headless run the game is paused as a phone app is when\n"
           "sent to the background, so it saves, then quits.\n";
}

} // namespace app
