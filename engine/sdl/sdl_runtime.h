#pragma once
// Internal to engine/sdl: start-up of the SDL libraries, shared by the window,
// the memory target, fonts and audio. SDL counts subsystem users itself, so a
// window and a mixer can come and go independently.
#include <SDL.h>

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
// IMG_Init for PNG once per process.
bool ensureImage();

std::string lastError();

inline std::uint8_t toByte(float v) {
    if (!(v > 0)) return 0;
    if (v >= 1) return 255;
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}

inline SDL_Color toSdlColor(const Color& c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }

} // namespace engine::sdl
