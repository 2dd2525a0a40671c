#pragma once
// Internal to engine/sdl: font faces by (file, synthetic style), which face
// draws a code point, advances and line metrics, and lines of text drawn
// white on see-through pixels. A face is a font file with a synthetic style
// (bold for the CJK font, which has no bold file). FreeType reads the glyphs
// and HarfBuzz places them; a glyph is loaded once at a size, for its measure
// and its picture both.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/sdl/text_metrics.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_face_t;
struct hb_font_t;
struct hb_buffer_t;

namespace engine {

class FontCache {
public:
    explicit FontCache(FontSettings settings);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    const FontSettings& settings() const { return m_settings; }
    bool ready();

    // The face for ordinary characters of a style, and its CJK fallback.
    int primaryFace(const std::string& customFile, bool bold, bool italic);
    int fallbackFace(bool bold, bool italic);
    // primary when it has the glyph, else the fallback when that has it, else primary.
    int faceFor(char32_t codePoint, int primary, int fallback);

    float advance(int face, int size, char32_t codePoint);
    float lineSkip(int size);
    float ascent(int face, int pixelSize);
    // One line of UTF-8 text in the face at that pixel size: ARGB8888 pixels,
    // row after row, white, their alpha the glyphs' coverage, in the box
    // SDL_ttf's blended rendering gives it. No pixels for no such face,
    // nothing to draw or a glyph that cannot load; they are good until the
    // next line is drawn.
    struct TextImage {
        const std::uint32_t* pixels = nullptr;
        int width = 0, height = 0;
    };
    TextImage render(int face, int pixelSize, const std::string& text);
    // The same line as its coverage alone, a byte a pixel (the alpha of
    // render's pixels), over the box of its glyphs' pictures only: left and
    // top say where that lies in render's box, the rest of which is
    // see-through. Written into coverage, width by height. Nothing when
    // there is nothing to draw, and colour set, when a glyph of it is in
    // colour: render draws that line.
    struct TextMask {
        int left = 0, top = 0, width = 0, height = 0;
        bool colour = false;
    };
    TextMask renderMask(int face, int pixelSize, const std::string& text, std::vector<std::uint8_t>& coverage);
    // The size the face's file is set to now; 0 before it loads a glyph.
    int sizeSetFor(int face) const;
    // How often a face's file was set to another size to load glyphs at: the
    // next glyph then runs the font's hinting program again.
    std::size_t glyphSizeChanges() const { return m_glyphSizeChanges; }

    // A glyph as loaded at a size: its box and advance for the measuring and
    // the placing (26.6 and whole pixels as FreeType gives them), and its
    // picture. For the shaping's callbacks, which reach it by glyph index.
    struct Glyph {
        bool ok = false;      // loaded: measures are good
        bool drawn = false;   // its picture too
        int left = 0, top = 0, width = 0, rows = 0; // the box the line's size is found with
        long advance = 0;     // 26.6, with the synthetic bold's extra
        long shapedAdvance = 0; // 26.6, as the shaper places it (no synthetic bold)
        long bearingX = 0, bearingY = 0, inkWidth = 0, inkHeight = 0; // 26.6 outline metrics
        int imageLeft = 0, imageTop = 0, imageWidth = 0, imageRows = 0;
        bool color = false;   // BGRA pixels (4 bytes each), else coverage bytes
        std::vector<std::uint8_t> pixels;
    };
    const Glyph* glyph(int face, int pixelSize, unsigned index);
    FT_FaceRec_* outlines(int face); // the face's FreeType face; null when it cannot open
    bool setSize(int face, int pixelSize); // the face's file set to that size
    struct ShapingFont; // a face at a size, as the shaper's callbacks see it

private:
    struct File;
    struct Face {
        std::string file;
        bool bold = false;
        bool italic = false;
        bool tried = false;       // its file asked for
        File* opened = nullptr;   // and got
    };
    struct File {
        const void* bytes = nullptr;
        std::size_t size = 0;
        FT_FaceRec_* face = nullptr;
        hb_face_t* shaping = nullptr;
        int setTo = 0; // the pixel size the face is set to; 0: none yet
    };
    struct LineMetrics {
        float lineSkip = 0;
        float ascent = 0;
        int height = 0;   // ascent to descent, for the italic's slant
        int overhang = 0; // the synthetic bold's extra width
    };
    int intern(const std::string& file, bool bold, bool italic);
    int findPrimary(const std::string& customFile, bool bold, bool italic);
    File* opened(int face); // the face's file, opened if new; null for no such face or no font
    File* open(const std::string& file);
    bool provides(int face, char32_t codePoint);
    bool setFileSize(File& f, int pixelSize);
    const LineMetrics& lineMetrics(int face, int pixelSize);
    hb_font_t* shapingFont(int face, int pixelSize);
    bool load(int face, int pixelSize, unsigned index, Glyph& g);
    void trimGlyphs();
    struct LineBox {
        int width = 0, height = 0;
        int xstart = 0, ystart = 0; // where the pen's origin lies in the box
        bool colour = false;        // a glyph in colour
    };
    struct Placed {
        const Glyph* glyph;
        long x, y; // 26.6
    };
    bool place(int face, int pixelSize, const std::string& text, LineBox& box);
    template <typename Visit>
    void eachGlyph(const LineBox& box, Visit&& visit) const;

    FontSettings m_settings;
    FT_LibraryRec_* m_library = nullptr;
    bool m_libraryTried = false;
    std::vector<Face> m_faces;
    std::map<std::string, std::unique_ptr<File>> m_files;          // by path: one parse each, shared by its styles
    std::unordered_map<std::uint64_t, LineMetrics> m_lineMetrics; // (face, size)
    std::unordered_map<std::uint64_t, bool> m_provides;           // (face, code point)
    std::unordered_map<std::uint64_t, float> m_advances;          // (face, size, code point)
    std::unordered_map<std::uint64_t, Glyph> m_glyphs;            // (face, size, glyph index)
    std::size_t m_glyphBytes = 0;
    std::vector<std::uint32_t> m_image; // the last line drawn
    std::vector<Placed> m_placed;       // the last line's glyphs
    hb_buffer_t* m_buffer = nullptr;    // the shaper's, kept for every line
    std::unordered_map<std::uint64_t, std::unique_ptr<ShapingFont>> m_shaping; // (face, size)
    int m_defaultFace = -1;
    int m_primary[4] = {-1, -1, -1, -1}; // the default primary face by (bold, italic)
    std::size_t m_glyphSizeChanges = 0;
};

} // namespace engine
