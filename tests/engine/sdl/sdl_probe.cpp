// A process of its own for the tests of when the SDL back end opens the
// libraries it loads late. It says which of them are mapped at start, then:
// with "open", whether a mixer opened on SDL's dummy driver; with "image
// FILE", the size loadPng read FILE at; and what is mapped after.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/sdl/mixer.h"
#include "engine/sdl/rgba_image.h"
#include "tests/engine/library_probe.h"

namespace {

std::string mapped() {
    std::string names;
    for (const char* name : {"libSDL2_mixer", "libSDL2_image"})
        if (engine::test::mappedLibrary(name)) names += std::string(names.empty() ? "" : " ") + (name + 3);
    return names.empty() ? "none" : names;
}

} // namespace

int main(int argc, char** argv) {
    std::printf("at start: %s\n", mapped().c_str());
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "open") {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::Mixer mixer;
        const bool opened = mixer.open(22050, 4);
        std::printf("opened: %s\n", opened ? "yes" : "no");
    } else if (mode == "image" && argc > 2) {
        const auto image = engine::loadPng(argv[2]);
        std::printf("read: %dx%d\n", image ? image->width : 0, image ? image->height : 0);
    } else {
        return 0;
    }
    std::printf("after: %s\n", mapped().c_str());
    return 0;
}
