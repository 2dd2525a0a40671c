// The catracks executable: the desktop game, or a headless run for tests,
// tools and screenshots (./play.sh --help, docs/headless.md).
#include <cstdio>
#include <string>
#include <vector>

#include "app/headless_run.h"
#include "app/options.h"
#include "app/window_run.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::parseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "catracks: %s\n\n%s", error.c_str(), app::usage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(app::usage().c_str(), stdout);
        return 0;
    }
    return options->headless ? app::runHeadless(*options, app::RunEnd::EndProcess) : app::runWindow(*options);
}
