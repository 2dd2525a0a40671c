#pragma once
// PNG files of 8-bit RGB or RGBA pixels, not interlaced: the form of all of
// the game's art (read with libdeflate, or a row at a time with ISA-L's
// inflate) and of its screenshots (written with zlib, a row at a time).
// Other PNGs are left to SDL_image (decodePng says so).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace engine {

// Where decoded pixels go, 4 bytes each; asked once the size is known. Null
// stops the decode.
struct PngTarget {
    std::uint8_t* pixels = nullptr;
    int pitch = 0; // bytes from one row to the next
    // Bytes usable from pixels on. When they hold the file's packed rows as
    // well (packedBytes), those are inflated there and unpacked in place:
    // no second copy of a large picture is held while it is read.
    std::size_t capacity = 0;
};

// Bytes a target needs to be read in place (PngTarget::capacity) for a
// width x height picture of bpp bytes a pixel in the file, rows pitch apart.
std::size_t packedBytes(int width, int height, int bpp, int pitch);

enum class PixelOrder {
    Rgba, // bytes R, G, B, A
    Argb, // 32-bit words 0xAARRGGBB in the machine's order (SDL_PIXELFORMAT_ARGB8888)
};

enum class PngDecode {
    Done,
    NotHandled, // valid perhaps, but not a form read here (palette, 16 bits, interlaced ...)
    Damaged,
    Stopped, // the caller's callback stopped it
};

struct PngDecoded {
    PngDecode result = PngDecode::NotHandled;
    int width = 0;
    int height = 0;
    bool opaque = false; // every pixel at full alpha
};

PngDecoded decodePng(std::span<const std::uint8_t> file, PixelOrder order,
                     const std::function<PngTarget(int width, int height)>& target);

// The same file's rows one at a time, top to bottom, as they lie in it with
// their filter undone (bpp bytes a pixel: R, G, B, and A when 4), each beside
// the row above it (null for the first): inflated a piece at a time, so that
// no copy of the whole picture is held, for a picture kept in another form
// than its pixels. start is told the size first; false from either stops
// the read (Stopped). opaque: the file has no alpha.
PngDecoded readPngRows(std::span<const std::uint8_t> file, const std::function<bool(int width, int height, int bpp)>& start,
                       const std::function<bool(const std::uint8_t* row, const std::uint8_t* above)>& row);

// A chunk a tool stores in a file beside its image data, holding what a
// reader would build from the pixels, so that it need not decode them. Its
// type is private, ancillary and unsafe to copy (other readers skip it, and
// an editor that changes the pixels drops it); its data, little-endian, is
// led by the CRCs, as stored, of the chunks it was made from (IHDR, then each
// IDAT): a count and the CRCs, so that checking it costs no pass over the
// pixels. It is taken only while those are the file's own.
enum class PngCooked {
    None,    // the file has no chunk of the type
    Fresh,   // made from this file's header and image data
    Stale,   // made from other ones
    Damaged, // its CRC or its list of CRCs is broken
};

struct PngInfo {
    PngDecode result = PngDecode::NotHandled; // Done: a form read here, its chunks whole
    int width = 0;
    int height = 0;
    int bpp = 0; // 3 (RGB) or 4 (RGBA)
    PngCooked cooked = PngCooked::None;
    std::span<const std::uint8_t> cookedData; // when Fresh: the data after the CRCs, inside file
};

// The file's size and form, and its chunk of type cookedType (four letters).
PngInfo readPngInfo(std::span<const std::uint8_t> file, const char* cookedType);

// The same file with data stored in a chunk of type cookedType made from it
// (before IEND; one of the type already there goes); empty when the file is
// not a form read here, or data too long for a chunk.
std::vector<std::uint8_t> withCookedChunk(std::span<const std::uint8_t> file, const char* cookedType,
                                          std::span<const std::uint8_t> data);

// The PNG of width x height RGBA pixels (rows top to bottom, pitch width * 4),
// deflated fast a row at a time; RGB when every pixel is opaque (it reads
// back the same).
std::vector<std::uint8_t> encodePngRgba(const std::uint8_t* rgba, int width, int height);
// The same from pixels in either order, pitch bytes from one row to the next:
// a drawn screen is encoded where it lies, with no copy of it.
std::vector<std::uint8_t> encodePngPixels(const std::uint8_t* pixels, int width, int height, int pitch, PixelOrder order);

// The same file written as its rows come, a band at a time, top to bottom
// (a screen drawn in bands): the bytes encodePngPixels gives for the whole
// picture, with no copy of it held.
class PngRowEncoder {
public:
    PngRowEncoder(int width, int height, PixelOrder order);
    ~PngRowEncoder();
    PngRowEncoder(const PngRowEncoder&) = delete;
    PngRowEncoder& operator=(const PngRowEncoder&) = delete;

    // The next count rows, pitch bytes apart; false once it has failed or
    // would pass the last row.
    bool addRows(const std::uint8_t* pixels, int pitch, int count);
    // The file; empty on failure or before every row came.
    std::vector<std::uint8_t> finish();

    struct Deflater; // the rows deflated (png_codec.cpp)

private:
    PixelOrder m_order;
    std::uint8_t m_alpha = 0xFF; // every alpha so far, and-ed
    std::unique_ptr<Deflater> m_deflater;
};

} // namespace engine
