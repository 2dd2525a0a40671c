// The least a process that uses the game's own libraries costs to start and
// end: it loads every library the game loads at start (SDL2, SDL2_image,
// SDL2_ttf, pugixml, zlib, libdeflate), asks some for their version and
// exits. libcurl, libcrypto and SDL2_mixer are left out, as the game opens
// them only for a request, an older save's digest or the window's sound.
// The game's first title frame and its peak memory are read beside it.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

int main() {
    SDL_version v;
    SDL_GetVersion(&v);
    int sum = v.major + IMG_Linked_Version()->major + TTF_Linked_Version()->major;
    return sum > 0 ? 0 : 1;
}
