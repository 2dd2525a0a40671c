#pragma once
// SDL's software renderer blends a tinted or faded picture (a colour or an
// alpha modulation that is not plain white, alpha blending) in its general
// blitter, one channel of one pixel at a time: the words of the whole
// screen go that way. This gives the same bytes, several pixels at a time.
// Pixels are ARGB8888 words in the machine's order, source and target.
#include <cstdint>

namespace engine {

struct Tint {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    // Plain white at full alpha: SDL blends that with another blitter, whose
    // rounding differs (blendPlain); blendTinted is not for it.
    bool plain() const { return (r & g & b & a) == 255; }
};

// Each source pixel tinted, then blended over the target pixel as SDL does:
// s = s * tint / 255 (each channel, alpha too), the colour then times the
// alpha / 255, and t = s + t * (255 - alpha) / 255 (alpha too), every
// division rounded down. Pitches in bytes.
void blendTinted(const std::uint8_t* src, int srcPitch, std::uint8_t* dst, int dstPitch, int width, int height,
                 Tint tint);

// Each source pixel blended over the target pixel as SDL's blitter for a
// plain copy does: a see-through pixel leaves the target, an opaque one
// replaces it, any other alpha gives t = s * alpha / 256 + t * (255 - alpha)
// / 256 (each product rounded down, the alpha's own channel taking 255 for
// s). Pitches in bytes.
void blendPlain(const std::uint8_t* src, int srcPitch, std::uint8_t* dst, int dstPitch, int width, int height);

// The same two blends of a source whose rows are each one colour, the first
// pixel of each source row (srcPitch 0: one colour for all): a stretched
// panel's edge or one-colour middle. A row's own sums are done once, and a
// colour that covers the target (opaque) or leaves it (see-through) fills
// the row or passes it by.
void blendTintedLines(const std::uint8_t* src, int srcPitch, std::uint8_t* dst, int dstPitch, int width, int height,
                      Tint tint);
void blendPlainLines(const std::uint8_t* src, int srcPitch, std::uint8_t* dst, int dstPitch, int width, int height);

} // namespace engine
