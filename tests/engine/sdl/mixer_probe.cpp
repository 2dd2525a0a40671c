// A process of its own for the mixer tests: it says whether SDL2_mixer is
// mapped into it at start and, with "open", whether a mixer opened on SDL's
// dummy driver and whether SDL2_mixer is mapped then.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/sdl/mixer.h"
#include "tests/engine/library_probe.h"

namespace {

const char* mapped() { return engine::test::mappedLibrary("libSDL2_mixer") ? "SDL2_mixer" : "none"; }

} // namespace

int main(int argc, char** argv) {
    std::printf("at start: %s\n", mapped());
    if (argc < 2 || std::string(argv[1]) != "open") return 0;
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Mixer mixer;
    const bool opened = mixer.open(22050, 4);
    std::printf("opened: %s\nafter: %s\n", opened ? "yes" : "no", mapped());
    return 0;
}
