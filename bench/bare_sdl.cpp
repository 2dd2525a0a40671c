// The least a process that uses our libraries costs to start and end: it
// loads SDL2, SDL2_image, SDL2_ttf and SDL2_mixer, asks each for its version
// and exits. The game's start-up figure is read beside it.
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
