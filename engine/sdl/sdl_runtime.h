#pragma once
// Internal to engine/sdl: start-up of the SDL libraries, shared by the window,
// the memory target, fonts and audio. SDL counts subsystem users itself, so a
// window and a mixer can come and go independently.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math.h"

namespace engine::sdl {

// SDL_InitSubSystem with the failure logged; pair with releaseSubsystem.
bool acquireSubsystem(std::uint32_t flags, std::string_view what);
void releaseSubsystem(std::uint32_t flags);
// TTF_Init once per process; false (logged) when FreeType is unusable.
bool ensureTtf();
// A picture file read by SDL_image, opened the first time one is asked for;
// null, lastError() saying why, when it cannot be read or SDL_image is missing.
SDL_Surface* loadImage(const std::string& file);

std::string lastError();

// SDL allocates a texture's pixels itself. While a pad is alive, SDL's first
// allocation of at least atLeast bytes on this thread gets extra bytes more,
// so that a picture can be read into the pixels' own memory. bytesFrom says
// how many bytes that block holds from p on: 0 when p is not in it (no pad
// was given, or it went elsewhere).
class AllocationPad {
public:
    AllocationPad(std::size_t atLeast, std::size_t extra);
    ~AllocationPad();
    AllocationPad(const AllocationPad&) = delete;
    AllocationPad& operator=(const AllocationPad&) = delete;
    std::size_t bytesFrom(const void* p) const;
};

inline std::uint8_t toByte(float v) {
    if (!(v > 0)) return 0;
    if (v >= 1) return 255;
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}

inline SDL_Color toSdlColor(const Color& c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }

} // namespace engine::sdl
