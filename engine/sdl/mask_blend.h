#pragma once
// A piece of text is kept as its coverage alone, a byte a pixel, and blended
// in its colour straight onto the target's pixels: the same bytes its white
// ARGB8888 picture (alpha = coverage) gives through blendTinted, or through
// blendPlain for plain white at full alpha, as SDL's software renderer would
// blend that picture. A quarter of the picture's memory and no texture.
#include <cstdint>

#include "engine/sdl/tinted_blend.h"

namespace engine {

// Coverage rows coveragePitch bytes apart, width bytes each; the target's
// pixels ARGB8888 words in the machine's order, dstPitch bytes a row.
void blendMask(const std::uint8_t* coverage, int coveragePitch, std::uint8_t* dst, int dstPitch, int width, int height,
               Tint tint);

} // namespace engine
