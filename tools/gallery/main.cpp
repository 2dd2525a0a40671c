// gallery: every screen of the game in English and Chinese, from a new, a
// mid-game and a late-game player and every guide of the tutorial, as PNGs
// with one HTML contact sheet and the layout check's findings (README,
// "Screen gallery").
//
//   gallery [--out DIR] [--only TEXT] [--lang en|ch] [--docs DIR] [--assets DIR] [--art-list FILE]
//   gallery --save mid|late DIR
//
// --docs writes half-size copies of the main screens there (docs/screens);
// --only keeps the screens whose "lang/save/name" contains TEXT; --assets and
// --art-list look at another copy of the assets (an older commit's, say).
// --save only writes that player's hand-made save into DIR (in English) and
// ends (the benchmarks start from it; the gallery shows the explorer's).
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/gallery/Gallery.h"

int main(int argc, char** argv) {
    gallery::Options o;
    o.outDir = "gallery";
    o.pngs = true;
    o.assetsDir = CATRACKS_ASSETS;
    o.artList = CATRACKS_ART_LIST;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        if (a == "--save" && i + 2 < argc) {
            const std::string kind = argv[i + 1];
            if (kind != "mid" && kind != "late") return std::fprintf(stderr, "--save takes mid or late\n"), 2;
            const bool ok = gallery::writeSave(kind == "mid" ? gallery::SaveKind::MidGame : gallery::SaveKind::LateGame,
                                               argv[i + 2], gallery::Language::English, o.assetsDir);
            if (!ok) std::fprintf(stderr, "the %s save could not be written into %s\n", kind.c_str(), argv[i + 2]);
            return ok ? 0 : 1;
        }
        if (a == "--out" && more) o.outDir = argv[++i];
        else if (a == "--only" && more) o.only = argv[++i];
        else if (a == "--docs" && more) o.docsDir = argv[++i];
        else if (a == "--assets" && more) o.assetsDir = argv[++i];
        else if (a == "--art-list" && more) o.artList = argv[++i];
        else if (a == "--lang" && more) {
            const std::string l = argv[++i];
            if (l != "en" && l != "ch") return std::fprintf(stderr, "--lang takes en or ch\n"), 2;
            o.languages = {l == "ch" ? gallery::Language::Chinese : gallery::Language::English};
        } else {
            std::fprintf(stderr, "usage: gallery [--out DIR] [--only TEXT] [--lang en|ch] [--docs DIR] [--assets DIR] [--art-list FILE]\n"
                                 "       gallery --save mid|late DIR\n");
            return a == "--help" ? 0 : 2;
        }
    }
    const gallery::Result r = gallery::run(o);
    for (const gallery::Finding& f : r.findings)
        std::printf("%s  %s  [%s] %s\n", f.screen.c_str(), f.node.c_str(), f.rule.c_str(), f.detail.c_str());
    std::printf("%zu screens, %zu layout findings; contact sheet: %s/index.html\n", r.shots.size(),
                r.findings.size(), o.outDir.c_str());
    return 0;
}
