// The least a process that uses the game's own libraries costs to start and
// end: it loads every library the game links (SDL2, SDL2_image, SDL2_ttf,
// SDL2_mixer, pugixml, libcurl, OpenSSL's crypto, libdeflate), asks some for
// their version and exits. The game's first title frame is read beside it.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

int main() {
    SDL_version v;
    SDL_GetVersion(&v);
    int sum = v.major + IMG_Linked_Version()->major + TTF_Linked_Version()->major + Mix_Linked_Version()->major;
    return sum > 0 ? 0 : 1;
}
