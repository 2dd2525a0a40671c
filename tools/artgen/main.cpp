// artgen: draws every sprite and skeleton picture the game loads and writes them
// as PNG files under the asset folder. Deterministic: the same inputs give the
// same bytes, so the generated files can be committed and checked.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>

#include "tools/artgen/canvas.h"
#include "tools/artgen/catalog.h"
#include "tools/artgen/painters.h"
#include "tools/artgen/sheet.h"

namespace fs = std::filesystem;
using namespace artgen;

namespace {

// Turns the command line into a catalog of pictures, checks that catalog as a whole, then paints
// its entries one by one. Options carries the choices from parse to main. An entry goes from its
// kind's painter to a pixel buffer, which is either saved as a PNG or, with --check, compared with
// the file already there. Sliced pictures also have a small .border text file beside the PNG,
// handled in the same pass. Drawing relies on the earlier check having stopped the run for unknown
// kinds, and fonts have to be opened before the first painter runs.
struct Options {
    std::string out = ARTGEN_ASSET_DIR;
    std::string list = ARTGEN_LIST_FILE;
    std::string names;     // default: <asset dir>/art-names.txt
    std::string templates; // default: <asset dir>/Prefab
    std::string skeletons; // default: <asset dir>/spine
    std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // Empty means no filter, so the whole catalog is drawn.
    std::string only;  // draw only names containing this
    std::string sheet; // also write a contact sheet of what was drawn
    bool printList = false, printKinds = false, check = false, quiet = false;
};

// The text is kept by hand beside parse, so a new option has to be added in both places.
void usage() {
    std::cout << "usage: artgen [options]\n"
                 "  --out DIR        where to write the pictures (default: the game's assets folder)\n"
                 "  --list           print every name it knows, with kind and parameters, and stop\n"
                 "  --kinds          print the kinds of picture it can draw and stop\n"
                 "  --check          draw in memory and compare with the files in --out; writes nothing\n"
                 "  --only TEXT      draw only the names that contain TEXT (several: comma-separated)\n"
                 "  --sheet FILE     also write one PNG showing everything drawn, for a quick look\n"
                 "  --art-list FILE  the list of what to draw (default: tools/artgen/art.list)\n"
                 "  --names FILE     extra names, one per line (default: <assets>/art-names.txt)\n"
                 "  --templates DIR  object templates to scan for sprite names (default: <assets>/Prefab)\n"
                 "  --skeletons DIR  skeleton files to scan for the art they draw (default: <assets>/spine)\n"
                 "  --font FILE      the font for numbers and labels\n"
                 "  --quiet          print only problems and the summary\n";
}

// Fills o from the arguments and returns false after printing the reason, which main turns into
// exit code 2. When an option is repeated, the last value wins.
bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as the value and moves i past it, so the loop does not read it
        // as an option. The captured i has to be the loop's own variable for that to work.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                std::cerr << "artgen: " << a << " needs a value\n";
                return false;
            }
            into = argv[++i];
            return true;
        };
        if (a == "--out" || a == "--art-list" || a == "--names" || a == "--templates" || a == "--font" || a == "--only" ||
            a == "--sheet" || a == "--skeletons") {
            // The last branch stands for --only. An option added to the condition above but not to
            // this chain would therefore overwrite the name filter.
            std::string& into = a == "--out" ? o.out : a == "--art-list" ? o.list : a == "--names" ? o.names
                              : a == "--templates" ? o.templates : a == "--skeletons" ? o.skeletons : a == "--font" ? o.font
                              : a == "--sheet" ? o.sheet : o.only;
            if (!value(into)) return false;
        } else if (a == "--list") {
            o.printList = true;
        } else if (a == "--kinds") {
            o.printKinds = true;
        } else if (a == "--check") {
            o.check = true;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--help" || a == "-h") {
            usage();
            // Leaves at once with success; SDL and the fonts are not open yet, so there is nothing
            // to close.
            std::exit(0);
        } else {
            std::cerr << "artgen: unknown option " << a << "\n";
            usage();
            return false;
        }
    }
    // Filled in after the loop so that a given path takes precedence. These three defaults start
    // from the built-in asset folder, not from --out, so writing elsewhere does not change where
    // names are read from.
    if (o.names.empty()) o.names = std::string(ARTGEN_ASSET_DIR) + "/art-names.txt";
    if (o.templates.empty()) o.templates = std::string(ARTGEN_ASSET_DIR) + "/Prefab";
    if (o.skeletons.empty()) o.skeletons = std::string(ARTGEN_ASSET_DIR) + "/spine";
    return true;
}

// Binary mode keeps the line end as one byte on every platform. Closing before the test flushes
// the buffer, so a write that fails late, such as on a full disk, still gives false.
bool writeText(const std::string& file, const std::string& text) {
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f << text;
    f.close();
    return static_cast<bool>(f);
}

// Gives an empty string for a file that can't be opened, just as for an empty one. The border
// comparison can live with that, since the expected text of a sliced picture is at least "0,0,0,0"
// and a line end.
std::string readAll(const std::string& file) {
    std::ifstream f(file, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// True when name contains one of the comma-separated parts of filter.
bool matchesAny(const std::string& name, const std::string& filter) {
    // Splits at commas and looks for plain substrings: "cat_1,btn" accepts "ui/cat/cat_1",
    // "ui/cat/cat_10" and "ui/common/btn_ok".
    std::stringstream parts(filter);
    std::string part;
    while (std::getline(parts, part, ',')) {
        // Empty parts are skipped because an empty string is found in every name; without this
        // test "cat,,btn" would select everything.
        if (!part.empty() && name.find(part) != std::string::npos) return true;
    }
    return false;
}

// Parameters come out in key order, since the map is sorted, so listings of the same catalog can
// be compared line by line.
std::string describe(const Art& a) {
    std::string s = a.name + "  " + a.kind;
    for (auto& [k, v] : a.params) s += " " + k + "=" + v;
    return s;
}

} // namespace

// Exit codes: 0 for success, 2 for bad arguments or a bad catalog, 1 when setup, drawing, saving
// or comparing fails.
int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) return 2;
    if (o.printKinds) {
        for (const Kind& k : kinds()) std::printf("%-11s %4dx%-4d %s\n", k.name, k.width, k.height, k.about);
        return 0;
    }

    Catalog catalog;
    std::vector<std::string> errors, guesses;
    // The returned flag is not needed, because malformed lines are also added to errors. They are
    // reported further down together with unknown kinds and bad paths, so one run shows them all.
    catalog.readList(o.list, errors);
    // The list is read before the guessed sources because addGuessed skips names already known: an
    // explicit entry beats a guess, and an earlier source beats a later one. The names file may be
    // absent.
    if (fs::exists(o.names)) {
        for (const std::string& n : readNameList(o.names)) catalog.addGuessed(n, fs::path(o.names).filename().string(), guesses);
    }
    for (const std::string& n : scanSkeletons(o.skeletons)) catalog.addGuessed(n, "skeletons", guesses);
    for (const std::string& n : scanTemplates(o.templates)) catalog.addGuessed(n, "templates", guesses);
    std::set<std::string> reported; // one message per line of a list, not per expanded name
    for (const Art& a : catalog.arts()) {
        // The insert runs only for an unknown kind, so a good entry does not use up the single
        // message of its origin.
        if (!findKind(a.kind) && reported.insert(a.origin).second) {
            errors.push_back(a.origin + ": unknown kind '" + a.kind + "' (for " + a.name + "); see --kinds");
        }
        // Names come from files others write: never let one point outside the output folder.
        if (a.name.empty() || a.name.find("..") != std::string::npos || a.name[0] == '/' ||
            a.name.find('\\') != std::string::npos || a.name.find("//") != std::string::npos) {
            errors.push_back(a.origin + ": '" + a.name + "' is not a resource path inside the asset folder");
        }
    }
    // Nothing has been drawn or written at this point, so a bad entry leaves the output folder as
    // it was.
    if (!errors.empty()) {
        for (auto& e : errors) std::cerr << "artgen: " << e << "\n";
        return 2;
    }
    // Placed after the checks, so only a valid catalog is listed, and before SDL and the fonts,
    // which a listing does not need.
    if (o.printList) {
        for (const Art& a : catalog.arts()) std::cout << describe(a) << "\n";
        return 0;
    }
    if (!o.quiet) {
        for (auto& g : guesses) std::cout << "guessed: " << g << "\n";
    } else if (!guesses.empty()) {
        std::cout << "artgen: guessed the kind of " << guesses.size() << " names (run without --quiet to see them)\n";
    }

    // No window and no display: only the PNG writer, the font renderer and surfaces.
    if (SDL_Init(0) != 0) {
        std::cerr << "artgen: SDL_Init: " << SDL_GetError() << "\n";
        return 1;
    }
    if (!initFonts(o.font)) {
        std::cerr << "artgen: cannot open the font " << o.font << "\n";
        return 1;
    }

    auto started = std::chrono::steady_clock::now();
    int drawn = 0, written = 0, failed = 0, differing = 0;
    std::vector<Picture> sheet;
    std::uintmax_t bytes = 0;
    for (const Art& a : catalog.arts()) {
        // Filtering happens here and not while building the catalog, so errors in entries outside
        // the filter still stop the run.
        if (!o.only.empty() && !matchesAny(a.name, o.only)) continue;
        const Kind* kind = findKind(a.kind);
        int w = kind->width, h = kind->height;
        if (std::string size = a.str("size"); !size.empty()) {
            // Both numbers must be read and lie in 1 to 4096: "200x96" passes, while "200" yields
            // one number and fails. A bad size skips this picture only and makes the final exit
            // code 1.
            if (std::sscanf(size.c_str(), "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0 || w > 4096 || h > 4096) {
                std::cerr << "artgen: " << a.origin << ": bad size '" << size << "' for " << a.name << "\n";
                ++failed;
                continue;
            }
        }
        Canvas canvas(w, h);
        Insets insets = kind->paint(canvas, a);
        if (a.integer("gray", 0) != 0) canvas.desaturate(); // any picture can have a locked look
        std::vector<std::uint8_t> px = canvas.pixels();
        std::string png = (fs::path(o.out) / (a.name + ".png")).string();
        std::string borderFile = (fs::path(o.out) / (a.name + ".border")).string();
        // The order is left, bottom, right, top: insets of 12, 10, 14 and 8 in that order become
        // "12,10,14,8". It has to match what reads the file.
        std::string border = insets.sliced ? std::to_string(insets.left) + "," + std::to_string(insets.bottom) + "," +
                                                 std::to_string(insets.right) + "," + std::to_string(insets.top) + "\n"
                                           : std::string();
        ++drawn;
        // Collected before the compare and save branches, so the contact sheet also shows pictures
        // that differ or could not be saved.
        if (!o.sheet.empty()) sheet.push_back({a.name, w, h, px});
        if (o.check) {
            std::vector<std::uint8_t> old;
            int ow = 0, oh = 0;
            // loadPng runs first because it fills old, ow and oh. The sizes are compared as well
            // as the pixels, since a 2x8 and a 4x4 picture can hold the same bytes.
            bool same = loadPng(png, old, ow, oh) && ow == w && oh == h && old == px && storesItsRuns(png);
            // A sliced picture needs a border file with exactly this text; an unsliced one must
            // have none, so a leftover file counts as a difference.
            if (insets.sliced ? readAll(borderFile) != border : fs::exists(borderFile)) same = false;
            if (!same) {
                std::cout << "differs: " << png << "\n";
                ++differing;
            }
            continue;
        }
        // An empty string from savePng means success; otherwise it is the message to print.
        if (std::string err = savePng(px, w, h, png); !err.empty()) {
            std::cerr << "artgen: " << err << "\n";
            ++failed;
            continue;
        }
        if (insets.sliced && !writeText(borderFile, border)) {
            std::cerr << "artgen: cannot write " << borderFile << "\n";
            ++failed;
            continue;
        }
        // The overloads taking an error code do not throw, and removing a file that does not exist
        // is not an error, which is the usual case here.
        std::error_code ec;
        if (!insets.sliced) fs::remove(borderFile, ec); // a picture that stopped being sliced
        ++written;
        bytes += fs::file_size(png, ec);
        if (!o.quiet) std::cout << "drew " << describe(a) << "  " << w << "x" << h << "\n";
    }
    if (!o.sheet.empty()) {
        if (std::string err = writeSheet(sheet, 200, o.sheet); !err.empty()) {
            std::cerr << "artgen: " << err << "\n";
            ++failed;
        }
    }
    closeFonts();
    SDL_Quit();

    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (o.check) {
        std::printf("artgen: checked %d pictures, %d differ (%.1f s)\n", drawn, differing, secs);
        // A picture skipped for its bad size also fails the check, although the line above counts
        // only differing ones.
        return differing == 0 && failed == 0 ? 0 : 1;
    }
    std::printf("artgen: wrote %d pictures, %.1f MB, into %s (%.1f s)%s\n", written,
                static_cast<double>(bytes) / (1024.0 * 1024.0), o.out.c_str(), secs, failed ? "; some FAILED" : "");
    return failed == 0 ? 0 : 1;
}
