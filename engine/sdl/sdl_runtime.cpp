#include "engine/sdl/sdl_runtime.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/log.h"

namespace engine::sdl {

std::string lastError() {
    const char* e = SDL_GetError();
    return e && *e ? std::string(e) : std::string("unknown SDL error");
}

bool acquireSubsystem(std::uint32_t flags, std::string_view what) {
    if (SDL_InitSubSystem(flags) == 0) return true;
    Log::error("SDL " + std::string(what) + " could not start: " + lastError());
    return false;
}

void releaseSubsystem(std::uint32_t flags) { SDL_QuitSubSystem(flags); }

bool ensureTtf() {
    static const bool ok = [] {
        if (TTF_WasInit() > 0 || TTF_Init() == 0) return true;
        Log::error("font engine could not start: " + std::string(TTF_GetError()));
        return false;
    }();
    return ok;
}

bool ensureImage() {
    static const bool ok = [] {
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0) return true;
        Log::error("PNG support could not start: " + std::string(IMG_GetError()));
        return false;
    }();
    return ok;
}

} // namespace engine::sdl
