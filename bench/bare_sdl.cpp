// The least a process that uses the game's own libraries costs to start and
// end: it loads every library the game loads at start (SDL2, SDL2_ttf,
// pugixml, zlib, libdeflate, ISA-L), asks some for their version and exits.
// libcurl, libcrypto, SDL2_mixer and SDL2_image are left out, as the game
// opens them only for a request, an older save's digest, the window's sound
// or a picture its own PNG reader leaves.
// The game's first title frame and its peak memory are read beside it.
#include <SDL.h>
#include <SDL_ttf.h>

int main() {
    SDL_version v;
    SDL_GetVersion(&v);
    int sum = v.major + TTF_Linked_Version()->major;
    return sum > 0 ? 0 : 1;
}
