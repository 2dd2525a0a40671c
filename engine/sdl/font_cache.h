#pragma once
// Internal to engine/sdl: open TTF fonts by (face, pixel size), which face draws
// a code point, and cached advances and line metrics. A face is a font file
// with a synthetic style (bold for the CJK font, which has no bold file).
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/sdl/text_metrics.h"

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

    // The font to load glyphs with: null when the face's file cannot be
    // opened (logged once per file). A face is opened once and set to each
    // size as it is asked: the font is good until the next call.
    TTF_Font* font(int face, int pixelSize);
    float advance(int face, int size, char32_t codePoint);
    float lineSkip(int size);
    float ascent(int face, int pixelSize);
    // The size the face's font is set to now; 0 before it is opened.
    int sizeSetFor(int face) const;
    // How often a face's font was set to another size to load glyphs at: each
    // time drops the glyphs it held and runs its hinting program again.
    std::size_t glyphSizeChanges() const { return m_glyphSizeChanges; }

private:
    struct Face {
        std::string file;
        int style = TTF_STYLE_NORMAL;
    };
    struct Mapped {
        const void* bytes = nullptr;
        std::size_t size = 0;
    };
    struct Open {
        TTF_Font* font = nullptr;
        int size = 0;
        // Glyphs were loaded at this size: a change of size drops them, and
        // the next glyph runs the font's hinting program again.
        bool glyphs = false;
        // The face opened once more, only for the line metrics of sizes the
        // font holds no glyphs at, so that asking them leaves its glyphs be.
        TTF_Font* metrics = nullptr;
        int metricsSize = 0;
    };
    struct LineMetrics {
        float lineSkip = 0;
        float ascent = 0;
    };
    int intern(const std::string& file, int style);
    bool provides(int face, char32_t codePoint);
    Open* opened(int face, int pixelSize); // the face's fonts, opened at that size if new; null for no such face
    TTF_Font* openStyled(const Face& f, int pixelSize);
    TTF_Font* atAnySize(int face); // the face's font at the size it is set to
    TTF_Font* sizedForMetrics(const Face& f, Open& slot, int pixelSize);
    const LineMetrics& lineMetrics(int face, int pixelSize);
    TTF_Font* open(const std::string& file, int pixelSize);

    FontSettings m_settings;
    std::vector<Face> m_faces;
    std::map<int, Open> m_fonts;                                  // by face: one parse of the file and its tables
    std::unordered_map<std::uint64_t, LineMetrics> m_lineMetrics; // (face, size): asked often, first asks cost a size change
    std::map<std::string, bool> m_fileOk;                         // files tried, and whether they opened
    std::map<std::string, Mapped> m_mapped;                       // font files mapped into memory, one map each
    std::unordered_map<std::uint64_t, bool> m_provides;           // (file-face, code point)
    std::unordered_map<std::uint64_t, float> m_advances;          // (face, size, code point)
    int m_defaultFace = -1;
    std::size_t m_glyphSizeChanges = 0;
};

} // namespace engine
