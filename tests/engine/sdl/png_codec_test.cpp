// Our PNG reader against SDL_image on files made with every row filter, and
// the writer read back; damaged files are refused, other forms handed on.
// Pictures read as runs of equal pixels hold the pixels the reader gives.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <libdeflate.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/sdl/pixel_runs.h"
#include "engine/sdl/png_codec.h"
#include "engine/sdl/rgba_image.h"
#include "engine/sdl/sdl_runtime.h"
#include "sdl_test_support.h"
#include "tests/engine/library_probe.h"

namespace engine {
namespace {

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t at = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, libdeflate_crc32(0, out.data() + at, data.size() + 4));
}

std::uint8_t paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// A PNG of the given filtered rows (a filter byte and the row's bytes each),
// deflated in two IDAT chunks; cut: bytes left off the zlib stream's end.
std::vector<std::uint8_t> pngOfRows(int w, int h, int bpp, const std::vector<std::uint8_t>& raw, std::size_t cut = 0) {
    libdeflate_compressor* c = libdeflate_alloc_compressor(6);
    std::vector<std::uint8_t> z(libdeflate_zlib_compress_bound(c, raw.size()));
    z.resize(libdeflate_zlib_compress(c, raw.data(), raw.size(), z.data(), z.size()) - cut);
    libdeflate_free_compressor(c);
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    std::vector<std::uint8_t> ihdr;
    put32(ihdr, static_cast<std::uint32_t>(w));
    put32(ihdr, static_cast<std::uint32_t>(h));
    ihdr.insert(ihdr.end(), {8, static_cast<std::uint8_t>(bpp == 4 ? 6 : 2), 0, 0, 0});
    chunk(png, "IHDR", ihdr);
    const std::size_t half = z.size() / 2;
    chunk(png, "IDAT", std::vector<std::uint8_t>(z.begin(), z.begin() + static_cast<std::ptrdiff_t>(half)));
    chunk(png, "IDAT", std::vector<std::uint8_t>(z.begin() + static_cast<std::ptrdiff_t>(half), z.end()));
    chunk(png, "IEND", {});
    return png;
}

// A PNG of noisy pixels whose row y is filtered with filters[y % size], in
// two IDAT chunks: what a painting program may write.
std::vector<std::uint8_t> filteredPng(int w, int h, int bpp, const std::vector<int>& filters,
                                      std::vector<std::uint8_t>& pixels) {
    const std::size_t stride = static_cast<std::size_t>(w) * bpp;
    pixels.resize(stride * h);
    std::uint32_t seed = 12345;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        seed = seed * 1103515245u + 12345u;
        // Smooth with noise, so that each filter has work, and some see-through pixels.
        pixels[i] = static_cast<std::uint8_t>((i / bpp) % 7 * 30 + (seed >> 28));
    }
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < h; ++y) {
        const int f = filters[static_cast<std::size_t>(y) % filters.size()];
        raw.push_back(static_cast<std::uint8_t>(f));
        const std::uint8_t* row = &pixels[y * stride];
        for (std::size_t i = 0; i < stride; ++i) {
            const int a = i >= static_cast<std::size_t>(bpp) ? row[i - bpp] : 0;
            const int b = y ? row[i - stride] : 0;
            const int c = y && i >= static_cast<std::size_t>(bpp) ? row[i - stride - bpp] : 0;
            const int predict = f == 1 ? a : f == 2 ? b : f == 3 ? (a + b) / 2 : f == 4 ? paeth(a, b, c) : 0;
            raw.push_back(static_cast<std::uint8_t>(row[i] - predict));
        }
    }
    return pngOfRows(w, h, bpp, raw);
}

// SDL_image's reading of the same bytes, as ARGB8888 words.
std::vector<std::uint32_t> sdlImageArgb(const std::vector<std::uint8_t>& png) {
    IMG_Init(IMG_INIT_PNG);
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    if (!loaded) return {};
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    std::vector<std::uint32_t> words(static_cast<std::size_t>(argb->w) * argb->h);
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(&words[static_cast<std::size_t>(y) * argb->w],
                    static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch,
                    static_cast<std::size_t>(argb->w) * 4);
    SDL_FreeSurface(argb);
    return words;
}

PngDecoded decodeInto(const std::vector<std::uint8_t>& png, PixelOrder order, std::vector<std::uint8_t>& out) {
    return decodePng(png, order, [&](int w, int h) {
        out.assign(static_cast<std::size_t>(w) * h * 4, 0);
        return PngTarget{out.data(), w * 4};
    });
}

struct Form {
    int width, height, bpp;
    std::vector<int> filters;
};

TEST(PngCodec, ReadsEveryFilterAsSdlImageDoes) {
    // Widths that leave a tail after the four-pixel steps, one-pixel images,
    // every filter on the first row (nothing above it) and after each other.
    const std::vector<Form> forms = {
        {37, 23, 4, {0, 1, 2, 3, 4}}, {37, 23, 3, {4, 3, 2, 1, 0}}, {1, 9, 4, {4, 3, 1, 2}},
        {9, 1, 4, {3}},               {9, 1, 4, {4}},               {64, 16, 4, {2, 2, 4, 4, 1, 3}},
        {5, 7, 3, {1, 4, 3}},         {6, 5, 3, {1, 2, 0}},         {64, 16, 3, {1, 1, 2, 0}},
    };
    for (const Form& f : forms) {
        std::vector<std::uint8_t> pixels;
        const std::vector<std::uint8_t> png = filteredPng(f.width, f.height, f.bpp, f.filters, pixels);
        const std::vector<std::uint32_t> expected = sdlImageArgb(png);
        ASSERT_EQ(expected.size(), static_cast<std::size_t>(f.width) * f.height);
        std::vector<std::uint8_t> argb, rgba;
        const PngDecoded d = decodeInto(png, PixelOrder::Argb, argb);
        ASSERT_EQ(d.result, PngDecode::Done) << f.width << "x" << f.height;
        EXPECT_EQ(std::memcmp(argb.data(), expected.data(), argb.size()), 0) << f.width << "x" << f.height << " " << f.bpp;
        ASSERT_EQ(decodeInto(png, PixelOrder::Rgba, rgba).result, PngDecode::Done);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const std::uint32_t w = expected[i];
            const std::uint8_t want[4] = {static_cast<std::uint8_t>(w >> 16), static_cast<std::uint8_t>(w >> 8),
                                          static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(w >> 24)};
            ASSERT_EQ(std::memcmp(&rgba[4 * i], want, 4), 0) << "pixel " << i << " of " << f.width << "x" << f.height;
        }
        EXPECT_EQ(d.opaque, f.bpp == 3);
    }
}

// A target with room for the file's packed rows is read in place: the same
// pixels as through a buffer of the decoder's own, for rows that lie packed
// ahead of the pixels (four bytes) and behind them (three), and with rows
// farther apart than a picture's width.
TEST(PngCodec, ReadsInPlaceWhereTheTargetHasRoom) {
    const std::vector<Form> forms = {{37, 23, 4, {0, 1, 2, 3, 4}}, {37, 23, 3, {4, 3, 2, 1, 0}}, {1, 9, 3, {4, 3, 1, 2}},
                                     {64, 16, 4, {2, 4, 1, 3}}, {64, 16, 3, {1, 2, 1, 0}}};
    for (const Form& f : forms)
        for (const int extraPitch : {0, 12}) {
            std::vector<std::uint8_t> pixels, expected;
            const std::vector<std::uint8_t> png = filteredPng(f.width, f.height, f.bpp, f.filters, pixels);
            ASSERT_EQ(decodeInto(png, PixelOrder::Argb, expected).result, PngDecode::Done);
            const int pitch = f.width * 4 + extraPitch;
            const std::size_t room = packedBytes(f.width, f.height, f.bpp, pitch);
            ASSERT_GE(room, static_cast<std::size_t>(f.width) * f.height * f.bpp);
            // Bytes past the room are a fence the read must not touch.
            std::vector<std::uint8_t> memory(room + 16, 0xA5);
            const PngDecoded d = decodePng(png, PixelOrder::Argb, [&](int, int) {
                return PngTarget{memory.data(), pitch, room};
            });
            ASSERT_EQ(d.result, PngDecode::Done) << f.width << "x" << f.height << " " << f.bpp;
            for (int y = 0; y < f.height; ++y)
                ASSERT_EQ(std::memcmp(&memory[static_cast<std::size_t>(y) * pitch], &expected[static_cast<std::size_t>(y) * f.width * 4],
                                      static_cast<std::size_t>(f.width) * 4),
                          0)
                    << "row " << y << " of " << f.width << "x" << f.height << " " << f.bpp << ", pitch " << pitch;
            EXPECT_TRUE(std::all_of(memory.end() - 16, memory.end(), [](std::uint8_t b) { return b == 0xA5; }));
        }
}

PngDecoded readRows(const std::vector<std::uint8_t>& png, int stopAt = -1) {
    return readPngRows(png, [](int, int, int) { return true; }, [&](const std::uint8_t*, const std::uint8_t*) {
        return stopAt-- != 0;
    });
}

// Read a row at a time, a piece of the stream after another, each row comes
// with its filter undone and the row above it: the pixels the whole decode
// gives, for pictures that take many pieces and rows that end a piece.
TEST(PngCodec, ReadsRowsOneAtATimeAsTheWholeDecodeDoes) {
    const std::vector<Form> forms = {{37, 23, 4, {0, 1, 2, 3, 4}}, {37, 23, 3, {4, 3, 2, 1, 0}}, {1, 9, 3, {4, 3, 1, 2}},
                                     {301, 500, 3, {1, 2, 0, 4, 3}}, {200, 400, 4, {2, 1, 3, 4, 0}},
                                     {7281, 3, 3, {2, 1, 4}}, {16384, 3, 4, {1, 2, 4}}};
    for (const Form& f : forms) {
        std::vector<std::uint8_t> pixels, expected;
        const std::vector<std::uint8_t> png = filteredPng(f.width, f.height, f.bpp, f.filters, pixels);
        ASSERT_EQ(decodeInto(png, PixelOrder::Argb, expected).result, PngDecode::Done);
        const std::size_t stride = static_cast<std::size_t>(f.width) * f.bpp;
        int y = 0;
        std::vector<std::uint8_t> last;
        const PngDecoded d = readPngRows(
            png,
            [&](int w, int h, int bpp) {
                EXPECT_EQ(w, f.width);
                EXPECT_EQ(h, f.height);
                EXPECT_EQ(bpp, f.bpp);
                return true;
            },
            [&](const std::uint8_t* row, const std::uint8_t* above) {
                EXPECT_EQ(above == nullptr, y == 0) << "row " << y;
                if (above) {
                    EXPECT_EQ(std::memcmp(above, last.data(), stride), 0) << "row " << y;
                }
                for (int x = 0; x < f.width; ++x) {
                    const std::uint8_t* p = row + static_cast<std::size_t>(x) * f.bpp;
                    const std::uint32_t argb = (std::uint32_t{f.bpp == 4 ? p[3] : std::uint8_t{255}} << 24) |
                                               (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
                    std::uint32_t want = 0;
                    std::memcpy(&want, &expected[(static_cast<std::size_t>(y) * f.width + x) * 4], 4);
                    if (argb != want) {
                        ADD_FAILURE() << "pixel " << x << ", " << y << " of " << f.width << "x" << f.height;
                        return false;
                    }
                }
                last.assign(row, row + stride);
                ++y;
                return true;
            });
        EXPECT_EQ(d.result, PngDecode::Done) << f.width << "x" << f.height;
        EXPECT_EQ(y, f.height);
        EXPECT_EQ(d.opaque, f.bpp == 3);
    }
    // Either callback stops the read.
    std::vector<std::uint8_t> pixels;
    const std::vector<std::uint8_t> png = filteredPng(301, 250, 3, {1, 2}, pixels);
    EXPECT_EQ(readPngRows(png, [](int, int, int) { return false; },
                          [](const std::uint8_t*, const std::uint8_t*) {
                              ADD_FAILURE() << "a row after the start said no";
                              return true;
                          })
                  .result,
              PngDecode::Stopped);
    int rows = 0;
    EXPECT_EQ(readPngRows(png, [](int, int, int) { return true; },
                          [&](const std::uint8_t*, const std::uint8_t*) { return ++rows < 100; })
                  .result,
              PngDecode::Stopped);
    EXPECT_EQ(rows, 100);
}

TEST(PngCodec, WrittenImagesReadBackTheSame) {
    RgbaImage clear(21, 13), solid(21, 13);
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 21; ++x) {
            const auto v = static_cast<std::uint8_t>(x * 11 + y * 7);
            clear.set(x, y, {v, static_cast<std::uint8_t>(255 - v), 40, static_cast<std::uint8_t>(x * 12)});
            solid.set(x, y, {v, 90, static_cast<std::uint8_t>(y * 19), 255});
        }
    // Opaque but for one pixel of the last row, or of the first.
    RgbaImage lateClear = solid, earlyClear = solid;
    lateClear.set(20, 12, {1, 2, 3, 254});
    earlyClear.set(3, 0, {1, 2, 3, 0});
    for (const RgbaImage* image : {&clear, &solid, &lateClear, &earlyClear}) {
        const std::vector<std::uint8_t> png = encodePng(*image);
        ASSERT_GT(png.size(), 33u);
        // An opaque image is written as RGB: it reads back with full alpha.
        EXPECT_EQ(png[25], image == &solid ? 2 : 6);
        std::vector<std::uint8_t> back;
        ASSERT_EQ(decodeInto(png, PixelOrder::Rgba, back).result, PngDecode::Done);
        EXPECT_EQ(back, image->pixels);
        const std::vector<std::uint32_t> theirs = sdlImageArgb(png);
        ASSERT_EQ(theirs.size(), 21u * 13u);
        EXPECT_EQ(theirs[5] >> 24, image->pixels[5 * 4 + 3]);
        // The same pixels as ARGB8888 words, rows farther apart than the
        // width (a drawn screen where it lies), write the same file.
        const int pitch = 21 * 4 + 8;
        std::vector<std::uint8_t> words(static_cast<std::size_t>(pitch) * 13, 0x5A);
        for (int y = 0; y < 13; ++y)
            for (int x = 0; x < 21; ++x) {
                const Rgba c = image->at(x, y);
                const std::uint32_t argb = (std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
                std::memcpy(&words[static_cast<std::size_t>(y) * pitch + x * 4], &argb, 4);
            }
        EXPECT_EQ(encodePngPixels(words.data(), 21, 13, pitch, PixelOrder::Argb), png);
        // Written as the rows come, a band at a time: the same file.
        for (const int band : {1, 4, 13}) {
            PngRowEncoder rows(21, 13, PixelOrder::Argb);
            for (int y = 0; y < 13; y += band)
                ASSERT_TRUE(rows.addRows(&words[static_cast<std::size_t>(y) * pitch], pitch, std::min(band, 13 - y)));
            EXPECT_EQ(rows.finish(), png) << "bands of " << band;
        }
        PngRowEncoder rgba(21, 13, PixelOrder::Rgba);
        ASSERT_TRUE(rgba.addRows(image->pixels.data(), 21 * 4, 13));
        EXPECT_FALSE(rgba.addRows(image->pixels.data(), 21 * 4, 1)) << "past the last row";
        EXPECT_EQ(rgba.finish(), png);
    }
    PngRowEncoder unfinished(21, 13, PixelOrder::Rgba);
    ASSERT_TRUE(unfinished.addRows(solid.pixels.data(), 21 * 4, 12));
    EXPECT_TRUE(unfinished.finish().empty()) << "a row short";
}

TEST(PngCodec, RefusesDamagedFilesAndHandsOnOtherForms) {
    std::vector<std::uint8_t> pixels;
    const std::vector<std::uint8_t> good = filteredPng(8, 8, 4, {4}, pixels);
    std::vector<std::uint8_t> out;
    std::vector<std::uint8_t> flipped = good;
    flipped[good.size() / 2] ^= 0x40; // inside the image data: its chunk's CRC no longer holds
    std::vector<std::vector<std::uint8_t>> damaged = {flipped};
    for (std::size_t cut : {good.size() - 12, good.size() / 2, std::size_t{40}})
        damaged.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
    // Whole chunks around a stream that holds a row too few, a row too many,
    // or ends without room for its Adler-32.
    const int w = 300, h = 230; // more than one piece read a row at a time
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(w * 3 + 1) * h, 7);
    for (std::size_t i = 0; i < rows.size(); i += w * 3 + 1) rows[i] = 2;
    damaged.push_back(pngOfRows(w, h + 1, 3, rows));
    damaged.push_back(pngOfRows(w, h - 1, 3, rows));
    damaged.push_back(pngOfRows(w, h, 3, rows, 1));
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        EXPECT_EQ(decodeInto(damaged[i], PixelOrder::Rgba, out).result, PngDecode::Damaged) << i;
        EXPECT_EQ(readRows(damaged[i]).result, PngDecode::Damaged) << i;
    }
    ASSERT_EQ(readRows(pngOfRows(w, h, 3, rows)).result, PngDecode::Done);
    std::vector<std::uint8_t> sixteen = good;
    sixteen[24] = 16; // 16 bits a channel (the header's CRC is not looked at first)
    EXPECT_EQ(decodeInto(sixteen, PixelOrder::Rgba, out).result, PngDecode::NotHandled);
    EXPECT_EQ(decodeInto({1, 2, 3}, PixelOrder::Rgba, out).result, PngDecode::NotHandled);
    EXPECT_EQ(readRows(sixteen).result, PngDecode::NotHandled);
}

// Every shipped picture is a PNG our own reader takes, so SDL_image, which
// reads the other forms, is opened only with the first of those.
TEST(PngCodec, SdlImageIsOpenedWithTheFirstPictureOfAnotherFormNotAtStart) {
    test::ScratchDir dir;
    const std::string png = test::writePng(dir, "a.png", 3, 2, [](int, int) { return Rgba{10, 20, 30, 255}; });
    const std::string bmp = dir.file("a.bmp");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 5, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(SDL_SaveBMP(surface, bmp.c_str()), 0);
    SDL_FreeSurface(surface);
    EXPECT_EQ(test::runProbe(std::string(CATRACKS_SDL_PROBE) + " image " + png),
              "at start: none\nread: 3x2\nafter: none\n");
    EXPECT_EQ(test::runProbe(std::string(CATRACKS_SDL_PROBE) + " image " + bmp),
              "at start: none\nread: 5x4\nafter: SDL2_image\n");
}

// Unfiltered rows of pixels from paint(x, y), RGBA (bpp 4) even when opaque.
std::vector<std::uint8_t> paintedPng(int w, int h, int bpp, const std::function<Rgba(int, int)>& paint) {
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);
        for (int x = 0; x < w; ++x) {
            const Rgba c = paint(x, y);
            raw.insert(raw.end(), {c.r, c.g, c.b});
            if (bpp == 4) raw.push_back(c.a);
        }
    }
    return pngOfRows(w, h, bpp, raw);
}

Rgba bands(int x, int y) {
    return {static_cast<std::uint8_t>(x / 50 * 30), static_cast<std::uint8_t>(y / 7 * 5), static_cast<std::uint8_t>(x < 1 || x > 398 ? 9 : 200), 255};
}

// Pictures held as runs or not, by what they hold.
struct RunsCase {
    const char* name;
    int width, height, bpp;
    std::function<Rgba(int, int)> paint;
    bool held;
};

const std::vector<RunsCase>& runsCases() {
    static const std::vector<RunsCase> cases = {
        {"bands, RGB", 400, 300, 3, bands, true},
        {"bands, RGBA at full alpha", 400, 300, 4, bands, true},
        {"one see-through pixel", 400, 300, 4,
         [](int x, int y) { return x == 399 && y == 299 ? Rgba{1, 2, 3, 254} : bands(x, y); }, false},
        {"runs of 16, every row its own", 400, 300, 3,
         [](int x, int y) { return Rgba{static_cast<std::uint8_t>(x / 16 * 9), static_cast<std::uint8_t>(y), 0, 255}; }, true},
        {"runs of 15, too many", 400, 300, 3,
         [](int x, int y) { return Rgba{static_cast<std::uint8_t>(x / 15 * 9), static_cast<std::uint8_t>(y), 0, 255}; }, false},
        {"noise", 400, 300, 3,
         [](int x, int y) { return Rgba{static_cast<std::uint8_t>(x * 7 ^ y * 13), static_cast<std::uint8_t>(x * y), 5, 255}; }, false},
        {"rows alike but for their last pixel", 400, 300, 3,
         [](int x, int y) { return x == 399 && y % 3 == 1 ? Rgba{1, 2, 3, 255} : Rgba{40, 50, 60, 255}; }, true},
        {"one colour", 256, 256, 3, [](int, int) { return Rgba{40, 50, 60, 255}; }, true},
        {"too small", 255, 256, 3, [](int, int) { return Rgba{40, 50, 60, 255}; }, false},
    };
    return cases;
}

// Large opaque pictures of few colours are held as runs, decided by what
// they hold; what they fill, of any part, is what the reader gives.
TEST(PixelRuns, HoldLargeOpaquePicturesOfFewColoursAndFillTheirPixels) {
    for (const RunsCase& c : runsCases()) {
        const std::vector<std::uint8_t> png = paintedPng(c.width, c.height, c.bpp, c.paint);
        const std::unique_ptr<PixelRuns> runs = PixelRuns::fromPng(png);
        ASSERT_EQ(runs != nullptr, c.held) << c.name;
        if (!runs) continue;
        std::vector<std::uint8_t> expected;
        ASSERT_EQ(decodeInto(png, PixelOrder::Argb, expected).result, PngDecode::Done);
        ASSERT_EQ(runs->width(), c.width);
        ASSERT_EQ(runs->height(), c.height);
        const int w = c.width, h = c.height;
        // Whole, single pixels at the corners, parts starting and ending
        // inside runs, a strip across a run's end.
        const SDL_Rect parts[] = {{0, 0, w, h}, {0, 0, 1, 1}, {w - 1, h - 1, 1, 1}, {13, 7, 150, 90}, {49, 0, 2, h}, {0, h - 8, w, 8}};
        for (const SDL_Rect& part : parts) {
            const int pitch = part.w * 4 + 20;
            std::vector<std::uint8_t> out(static_cast<std::size_t>(pitch) * part.h + 16, 0xA5);
            runs->fill(part.x, part.y, part.w, part.h, out.data(), pitch);
            for (int y = 0; y < part.h; ++y) {
                const std::uint8_t* row = &out[static_cast<std::size_t>(y) * pitch];
                ASSERT_EQ(std::memcmp(row, &expected[(static_cast<std::size_t>(part.y + y) * w + part.x) * 4], static_cast<std::size_t>(part.w) * 4), 0)
                    << c.name << ": row " << part.y + y << " of the part at " << part.x << ", " << part.y;
                EXPECT_TRUE(std::all_of(row + part.w * 4, row + pitch, [](std::uint8_t b) { return b == 0xA5; })) << c.name;
            }
        }
    }
    // Rows alike share their runs.
    EXPECT_EQ(PixelRuns::fromPng(paintedPng(256, 256, 3, [](int, int) { return Rgba{40, 50, 60, 255}; }))->runCount(), 1u);
}

std::uint32_t word(const std::vector<std::uint8_t>& d, std::size_t at) {
    return std::uint32_t{d[at]} | (std::uint32_t{d[at + 1]} << 8) | (std::uint32_t{d[at + 2]} << 16) | (std::uint32_t{d[at + 3]} << 24);
}

void setWord(std::vector<std::uint8_t>& d, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) d[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The data of the file's chunk of the given type (empty when it has none).
std::vector<std::uint8_t> chunkData(const std::vector<std::uint8_t>& png, const char* type) {
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::size_t length = (std::size_t{png[at]} << 24) | (std::size_t{png[at + 1]} << 16) | (std::size_t{png[at + 2]} << 8) | png[at + 3];
        if (std::memcmp(&png[at + 4], type, 4) == 0)
            return {png.begin() + static_cast<std::ptrdiff_t>(at + 8), png.begin() + static_cast<std::ptrdiff_t>(at + 8 + length)};
        at += 12 + length;
    }
    return {};
}

// The file with the data of its chunk of the given type changed by edit, the
// chunk's CRC made to hold again unless told not to.
std::vector<std::uint8_t> editChunk(const std::vector<std::uint8_t>& png, const char* type,
                                    const std::function<void(std::vector<std::uint8_t>&)>& edit, bool fixCrc = true) {
    std::vector<std::uint8_t> out(png.begin(), png.begin() + 8);
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::size_t length = (std::size_t{png[at]} << 24) | (std::size_t{png[at + 1]} << 16) | (std::size_t{png[at + 2]} << 8) | png[at + 3];
        const auto from = png.begin() + static_cast<std::ptrdiff_t>(at);
        if (std::memcmp(&png[at + 4], type, 4) == 0) {
            std::vector<std::uint8_t> data(from + 8, from + 8 + static_cast<std::ptrdiff_t>(length));
            edit(data);
            const std::size_t start = out.size();
            chunk(out, type, data);
            if (!fixCrc) out.back() ^= 0x01;
            EXPECT_GT(out.size(), start);
        } else {
            out.insert(out.end(), from, from + 12 + static_cast<std::ptrdiff_t>(length));
        }
        at += 12 + length;
    }
    return out;
}

// Runs stored in the file are read as they lie and are the very runs its
// pixels give; every reader still reads the pixels, the chunk left aside.
TEST(PixelRuns, StoredInTheFileReadAsTheRunsItsPixelsGive) {
    for (const RunsCase& c : runsCases()) {
        const std::vector<std::uint8_t> png = paintedPng(c.width, c.height, c.bpp, c.paint);
        const std::vector<std::uint8_t> stored = PixelRuns::storeInPng(png);
        ASSERT_EQ(!stored.empty(), c.held) << c.name;
        if (stored.empty()) continue;
        EXPECT_EQ(readPngInfo(stored, PixelRuns::kChunkType).cooked, PngCooked::Fresh) << c.name;
        EXPECT_EQ(readPngInfo(png, PixelRuns::kChunkType).cooked, PngCooked::None) << c.name;
        LogCapture log;
        const std::unique_ptr<PixelRuns> read = PixelRuns::fromPng(stored, c.name);
        const std::unique_ptr<PixelRuns> built = PixelRuns::fromPngPixels(png);
        ASSERT_TRUE(read && built) << c.name;
        EXPECT_TRUE(*read == *built) << c.name;
        EXPECT_EQ(log.count(LogLevel::Warning), 0u) << c.name;
        // Taken where they lie, the file's bytes go with them; built from
        // the pixels, the bytes stay the caller's.
        std::vector<std::uint8_t> taken = stored, kept = png;
        const std::unique_ptr<PixelRuns> inPlace = PixelRuns::takeFromPng(taken);
        ASSERT_TRUE(inPlace && PixelRuns::takeFromPng(kept)) << c.name;
        EXPECT_TRUE(taken.empty() && *inPlace == *built) << c.name;
        EXPECT_EQ(kept, png) << c.name;
        // Stored again, the file is the same bytes.
        EXPECT_EQ(PixelRuns::storeInPng(stored), stored) << c.name;
        std::vector<std::uint8_t> before, after;
        ASSERT_EQ(decodeInto(png, PixelOrder::Argb, before).result, PngDecode::Done);
        ASSERT_EQ(decodeInto(stored, PixelOrder::Argb, after).result, PngDecode::Done) << c.name;
        EXPECT_EQ(after, before) << c.name;
        EXPECT_EQ(sdlImageArgb(stored), sdlImageArgb(png)) << c.name;
    }
    // They are taken from the chunk, not built again: a run changed there
    // (its CRC made to hold) is what the picture reads as.
    const std::vector<std::uint8_t> stored = PixelRuns::storeInPng(paintedPng(400, 300, 3, bands));
    const std::vector<std::uint8_t> recoloured = editChunk(stored, PixelRuns::kChunkType, [](std::vector<std::uint8_t>& d) {
        d[d.size() - 8] ^= 0x10; // the last run's pixel, its blue
    });
    const std::unique_ptr<PixelRuns> read = PixelRuns::fromPng(recoloured);
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(*read == *PixelRuns::fromPngPixels(recoloured));
}

// Stored runs that do not hold (made from other chunks, damaged, counts past
// the data, rows fill cannot walk) are left with a warning: the picture is
// read from its pixels as before, and every reader still reads it.
TEST(PixelRuns, StoredRunsThatDoNotHoldAreLeftForThePixels) {
    const int w = 400, h = 300;
    const std::vector<std::uint8_t> png = paintedPng(w, h, 3, bands);
    const std::vector<std::uint8_t> stored = PixelRuns::storeInPng(png);
    ASSERT_FALSE(stored.empty());
    const std::unique_ptr<PixelRuns> built = PixelRuns::fromPngPixels(png);
    std::vector<std::uint8_t> pixels;
    ASSERT_EQ(decodeInto(png, PixelOrder::Argb, pixels).result, PngDecode::Done);
    const std::vector<std::uint8_t> data = chunkData(stored, PixelRuns::kChunkType);
    const std::size_t crcs = word(data, 0);
    ASSERT_EQ(crcs, 3u); // the header and two IDATs
    // Where the runs' own words start: their form, count, rows and runs.
    const std::size_t form = 4 + 4 * crcs, count = form + 4, rows = form + 8, runs = rows + 4 * h;
    const std::uint32_t runCount = word(data, count);
    const std::vector<std::uint8_t> other = chunkData(
        PixelRuns::storeInPng(paintedPng(w, h, 3, [](int x, int y) { return bands(y, x); })), PixelRuns::kChunkType);
    using Edit = std::function<void(std::vector<std::uint8_t>&)>;
    const struct {
        const char* name;
        Edit edit;
        PngCooked state;
        bool fixCrc = true;
    } cases[] = {
        {"an IDAT's CRC differs", [](auto& d) { d[8] ^= 1; }, PngCooked::Stale},
        {"the header's CRC differs", [](auto& d) { d[4] ^= 1; }, PngCooked::Stale},
        {"made from one IDAT fewer", [](auto& d) { setWord(d, 0, 2); d.erase(d.begin() + 12, d.begin() + 16); }, PngCooked::Stale},
        {"another picture's runs", [&](auto& d) { d = other; }, PngCooked::Stale},
        {"its own CRC fails", [](auto&) {}, PngCooked::Damaged, false},
        {"more CRCs than the chunk holds", [](auto& d) { setWord(d, 0, 0xFFFFFFFFu); }, PngCooked::Damaged},
        {"too short for the count", [](auto& d) { d.resize(2); }, PngCooked::Damaged},
        {"another form", [&](auto& d) { setWord(d, form, 2); }, PngCooked::Fresh},
        {"one run more than it holds", [&](auto& d) { setWord(d, count, runCount + 1); }, PngCooked::Fresh},
        {"one run fewer than it holds", [&](auto& d) { setWord(d, count, runCount - 1); }, PngCooked::Fresh},
        {"a count past every bound", [&](auto& d) { setWord(d, count, 0xFFFFFFFFu); }, PngCooked::Fresh},
        {"no runs", [&](auto& d) { setWord(d, count, 0); d.resize(runs); }, PngCooked::Fresh},
        {"cut a run short", [](auto& d) { d.resize(d.size() - 8); }, PngCooked::Fresh},
        {"a row's first run past the runs", [&](auto& d) { setWord(d, rows + 4 * 5, 0xFFFFFFF0u); }, PngCooked::Fresh},
        {"a row starting inside the one above", [&](auto& d) { setWord(d, rows + 4 * 7, word(d, rows + 4 * 7) - 1); }, PngCooked::Fresh},
        {"a run past the width", [&](auto& d) { setWord(d, d.size() - 4, w + 1); }, PngCooked::Fresh},
        {"the last row short of the width", [&](auto& d) { setWord(d, d.size() - 4, w - 1); }, PngCooked::Fresh},
        {"a run ending where it starts", [&](auto& d) { setWord(d, runs + 4, 0); }, PngCooked::Fresh},
        {"a see-through run", [&](auto& d) { d[runs + 3] = 0x7F; }, PngCooked::Fresh},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> edited = editChunk(stored, PixelRuns::kChunkType, c.edit, c.fixCrc);
        EXPECT_EQ(readPngInfo(edited, PixelRuns::kChunkType).cooked, c.state) << c.name;
        LogCapture log;
        std::vector<std::uint8_t> kept = edited;
        const std::unique_ptr<PixelRuns> read = PixelRuns::takeFromPng(kept, "bands.png");
        ASSERT_NE(read, nullptr) << c.name;
        EXPECT_TRUE(*read == *built) << c.name;
        EXPECT_EQ(kept, edited) << c.name;
        EXPECT_TRUE(log.contains("bands.png")) << c.name;
        EXPECT_EQ(log.count(LogLevel::Warning), 1u) << c.name;
        std::vector<std::uint8_t> back;
        ASSERT_EQ(decodeInto(edited, PixelOrder::Argb, back).result, PngDecode::Done) << c.name;
        EXPECT_EQ(back, pixels) << c.name;
        EXPECT_EQ(sdlImageArgb(edited), sdlImageArgb(png)) << c.name;
    }
}

} // namespace
} // namespace engine
