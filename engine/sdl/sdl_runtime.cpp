/*
 * Starts the SDL libraries on demand and gives their failures as text. Font start-up and the
 * picture library are each tried once, and the outcome, good or bad, is kept for the process. The
 * allocation pad works through a replacement for SDL's malloc: a pad object arms a thread-local
 * record, the next large enough allocation on that thread uses it up, and the object then answers
 * from the block recorded there.
 */
#include "engine/sdl/sdl_runtime.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

#include "engine/log.h"
#include "engine/shared_library.h"

namespace engine::sdl {
namespace {

SDL_malloc_func s_malloc = nullptr;
struct Pad {
    std::size_t atLeast = 0, extra = 0;
    const std::uint8_t* block = nullptr; // the block it went to, and its size
    std::size_t size = 0;
};
thread_local Pad t_pad;

void* SDLCALL paddedMalloc(std::size_t n) {
    Pad& pad = t_pad;
    // Once the extra is used up or no pad is armed, this is plain malloc. With atLeast 1000 and
    // extra 64, a request for 500 passes unchanged, one for 4000 becomes 4064, and the next 4000
    // is plain again.
    if (!pad.extra || n < pad.atLeast) return s_malloc(n);
    n += pad.extra;
    pad.extra = 0;
    void* p = s_malloc(n);
    pad.block = static_cast<const std::uint8_t*>(p);
    pad.size = p ? n : 0;
    return p;
}

// Installed once, over the functions SDL had (the C library's): a block
// from either is freed by the same free.
bool installPad() {
    static const bool ok = [] {
        SDL_calloc_func calloc = nullptr;
        SDL_realloc_func realloc = nullptr;
        SDL_free_func free = nullptr;
        // The old malloc must be stored before the swap, since paddedMalloc calls through it from
        // then on.
        SDL_GetMemoryFunctions(&s_malloc, &calloc, &realloc, &free);
        return s_malloc && SDL_SetMemoryFunctions(paddedMalloc, calloc, realloc, free) == 0;
    }();
    return ok;
}

} // namespace

AllocationPad::AllocationPad(std::size_t atLeast, std::size_t extra) {
    // One record per thread: a second pad made while another lives replaces it, and the end of
    // either clears it.
    t_pad = {};
    if (extra && installPad()) t_pad = {atLeast, extra, nullptr, 0};
}

AllocationPad::~AllocationPad() { t_pad = {}; }

std::size_t AllocationPad::bytesFrom(const void* p) const {
    const auto* at = static_cast<const std::uint8_t*>(p);
    const Pad& pad = t_pad;
    if (!pad.block || !at || at < pad.block || at >= pad.block + pad.size) return 0;
    // In a padded block of 4064 bytes, a pointer 16 bytes in gives 4048.
    return static_cast<std::size_t>(pad.block + pad.size - at);
}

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

namespace {

// The function types below come from the headers, so the library opened by name must be of the
// same major version.
static_assert(SDL_IMAGE_MAJOR_VERSION == 2, "libSDL2_image-2.0.so.0 is SDL_image 2");

// Only the files our own PNG reader leaves need it, and none of the shipped
// ones do: it is opened with the first of those, not at process start.
struct ImageLibrary {
    decltype(&IMG_Init) init = nullptr;
    decltype(&IMG_Load) load = nullptr;
    std::string error;
};

const ImageLibrary& imageLibrary() {
    static const ImageLibrary table = [] {
        ImageLibrary t =
            SharedLibrary::table<ImageLibrary>("libSDL2_image-2.0.so.0", [](SharedLibrary& lib, ImageLibrary& fns) {
                return lib.take(fns.init, "IMG_Init") && lib.take(fns.load, "IMG_Load");
            });
        // IMG_Init is called only when the table has no error; if PNG support fails, that is
        // logged and the loader stays usable for other formats.
        if (!t.error.empty())
            Log::error("no picture of another form can be read: " + t.error);
        else if ((t.init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
            Log::error("PNG support could not start: " + lastError());
        return t;
    }();
    return table;
}

} // namespace

SDL_Surface* loadImage(const std::string& file) {
    const ImageLibrary& lib = imageLibrary();
    if (!lib.load) {
        // Stored as SDL's error so that lastError() gives the reason; the "%s" keeps a percent
        // sign in it from being read as a format.
        SDL_SetError("%s", lib.error.c_str());
        return nullptr;
    }
    return lib.load(file.c_str());
}

} // namespace engine::sdl
