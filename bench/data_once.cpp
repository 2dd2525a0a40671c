// The start-up data load as the game does it, once in a fresh process, or
// its floor: reading the same files and parsing them plainly with pugixml,
// once in a fresh process (an allocator and caches as cold as the game's).
// Prints the microseconds the one load took; tools/bench_table.py runs the
// two in turn, many times each, and compares their medians.
//
//   data_once load|parse
#include <chrono>
#include <cstdio>
#include <cstring>

#include <pugixml.hpp>

#include "bench/DataFiles.h"
#include "data/config/GameLoader.h"

int main(int argc, char** argv) {
    const bool load = argc == 2 && std::strcmp(argv[1], "load") == 0;
    if (!load && !(argc == 2 && std::strcmp(argv[1], "parse") == 0)) {
        std::fputs("usage: data_once load|parse\n", stderr);
        return 2;
    }
    benchdata::prepare(engine::SystemLanguage::English);
    // Which files there are is known to both before they start.
    const std::vector<std::string> paths = load ? std::vector<std::string>{} : benchdata::tablePaths();
    const auto start = std::chrono::steady_clock::now();
    bool ok = true;
    if (load) {
        ok = zorv::Common::GameLoader::initData();
    } else {
        for (const std::string& path : paths) {
            const auto text = engine::Resources::loadText(path);
            pugi::xml_document doc;
            ok = text && doc.load_buffer(text->data(), text->size()) && ok;
        }
    }
    const auto us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    if (!ok) {
        std::fprintf(stderr, "data_once: the %s failed\n", load ? "load" : "read and parse");
        return 1;
    }
    std::printf("%.1f\n", us);
    return 0;
}
