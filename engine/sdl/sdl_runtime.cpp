#include "engine/sdl/sdl_runtime.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

#include "engine/log.h"
#include "engine/shared_library.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace engine::sdl {
namespace {

SDL_malloc_func s_malloc = nullptr;
SDL_realloc_func s_realloc = nullptr;
SDL_free_func s_free = nullptr;

// Blocks of pixels of 2 MiB and more (a background read into its texture,
// the screen) get a mapping of their own that starts on a 2 MiB boundary,
// so that the kernel may back each whole 2 MiB of it with one huge page:
// their first touch then costs a few page faults, not one every 4 KiB. The
// mapping ends where the block does, so it holds no more memory than before.
constexpr std::size_t kHugePage = std::size_t{2} << 20;
struct Mapping {
    void* at;
    std::size_t size;
};
std::mutex s_mappingsLock;
std::vector<Mapping> s_mappings;

std::size_t mappedSize(const void* p) {
    std::lock_guard lock(s_mappingsLock);
    for (const Mapping& m : s_mappings)
        if (m.at == p) return m.size;
    return 0;
}

void* SDLCALL mappingAwareRealloc(void* p, std::size_t n) {
    const std::size_t had = p ? mappedSize(p) : 0;
    if (!had) return s_realloc(p, n);
    void* moved = s_malloc(n);
    if (!moved) return nullptr;
    std::memcpy(moved, p, std::min(had, n));
    unmapPixels(p);
    return moved;
}

void SDLCALL mappingAwareFree(void* p) {
    if (!unmapPixels(p)) s_free(p);
}

struct Pad {
    std::size_t atLeast = 0, extra = 0;
    const std::uint8_t* block = nullptr; // the block it went to, and its size
    std::size_t size = 0;
};
thread_local Pad t_pad;

void* SDLCALL paddedMalloc(std::size_t n) {
    Pad& pad = t_pad;
    if (!pad.extra || n < pad.atLeast) return s_malloc(n);
    n += pad.extra;
    pad.extra = 0;
    void* p = mapPixels(n);
    if (!p) p = s_malloc(n);
    pad.block = static_cast<const std::uint8_t*>(p);
    pad.size = p ? n : 0;
    return p;
}

// Installed once, over the functions SDL had (the C library's): a block
// from either is freed by the same free, a mapping of pixels unmapped.
bool installPad() {
    static const bool ok = [] {
        SDL_calloc_func calloc = nullptr;
        SDL_GetMemoryFunctions(&s_malloc, &calloc, &s_realloc, &s_free);
        return s_malloc && s_realloc && s_free &&
               SDL_SetMemoryFunctions(paddedMalloc, calloc, mappingAwareRealloc, mappingAwareFree) == 0;
    }();
    return ok;
}

} // namespace

void* mapPixels(std::size_t n) {
#if defined(__linux__)
    if (n < kHugePage) return nullptr;
    const std::size_t size = (n + 4095) & ~std::size_t{4095};
    void* mapped = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    auto* start = static_cast<std::uint8_t*>(mapped);
    auto* at = reinterpret_cast<std::uint8_t*>((reinterpret_cast<std::uintptr_t>(start) + kHugePage - 1) & ~(kHugePage - 1));
    if (at > start) munmap(start, static_cast<std::size_t>(at - start));
    if (start + size + kHugePage > at + size) munmap(at + size, static_cast<std::size_t>(start + size + kHugePage - (at + size)));
    madvise(at, size & ~(kHugePage - 1), MADV_HUGEPAGE);
    std::lock_guard lock(s_mappingsLock);
    s_mappings.push_back({at, size});
    return at;
#else
    (void)n;
    return nullptr;
#endif
}

bool unmapPixels(void* p) {
    if (!p) return false;
    std::size_t size = 0;
    {
        std::lock_guard lock(s_mappingsLock);
        auto it = std::find_if(s_mappings.begin(), s_mappings.end(), [&](const Mapping& m) { return m.at == p; });
        if (it == s_mappings.end()) return false;
        size = it->size;
        s_mappings.erase(it);
    }
#if defined(__linux__)
    munmap(p, size);
#endif
    return true;
}

AllocationPad::AllocationPad(std::size_t atLeast, std::size_t extra) {
    t_pad = {};
    if (extra && installPad()) t_pad = {atLeast, extra, nullptr, 0};
}

AllocationPad::~AllocationPad() { t_pad = {}; }

std::size_t AllocationPad::bytesFrom(const void* p) const {
    const auto* at = static_cast<const std::uint8_t*>(p);
    const Pad& pad = t_pad;
    if (!pad.block || !at || at < pad.block || at >= pad.block + pad.size) return 0;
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
        SDL_SetError("%s", lib.error.c_str());
        return nullptr;
    }
    return lib.load(file.c_str());
}

} // namespace engine::sdl
