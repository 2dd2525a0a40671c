#include "engine/sdl/font_cache.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/log.h"
#include "engine/shared_library.h"

namespace engine {
namespace {

// FreeType and HarfBuzz are the libraries SDL2_ttf loads at start. Their
// functions are taken from those libraries, not linked: linked, the two
// stood before the C and C++ runtimes in the executable's own list of
// libraries, which every symbol looked up at start goes through (0.3 M
// instructions more at each start).
#define CATRACKS_FREETYPE_FUNCTIONS(F) \
    F(FT_Init_FreeType) \
    F(FT_Done_FreeType) \
    F(FT_New_Memory_Face) \
    F(FT_Done_Face) \
    F(FT_Set_Charmap) \
    F(FT_Set_Char_Size) \
    F(FT_Select_Size) \
    F(FT_Load_Glyph) \
    F(FT_Render_Glyph) \
    F(FT_Outline_Transform) \
    F(FT_Get_Char_Index) \
    F(FT_Face_GetCharVariantIndex) \
    F(FT_Get_Kerning) \
    F(FT_DivFix) \
    F(FT_MulFix)
#define CATRACKS_HARFBUZZ_FUNCTIONS(F) \
    F(hb_blob_create) \
    F(hb_blob_destroy) \
    F(hb_buffer_add_utf8) \
    F(hb_buffer_clear_contents) \
    F(hb_buffer_create) \
    F(hb_buffer_destroy) \
    F(hb_buffer_get_glyph_infos) \
    F(hb_buffer_get_glyph_positions) \
    F(hb_buffer_set_direction) \
    F(hb_buffer_set_script) \
    F(hb_face_create) \
    F(hb_face_destroy) \
    F(hb_font_create) \
    F(hb_font_destroy) \
    F(hb_font_funcs_create) \
    F(hb_font_funcs_make_immutable) \
    F(hb_font_funcs_set_glyph_extents_func) \
    F(hb_font_funcs_set_glyph_h_advances_func) \
    F(hb_font_funcs_set_glyph_h_kerning_func) \
    F(hb_font_funcs_set_nominal_glyph_func) \
    F(hb_font_funcs_set_nominal_glyphs_func) \
    F(hb_font_funcs_set_variation_glyph_func) \
    F(hb_font_get_scale) \
    F(hb_font_set_funcs) \
    F(hb_font_set_scale) \
    F(hb_shape)

struct TextLibraries {
#define CATRACKS_FIELD(name) decltype(&::name) name = nullptr;
    CATRACKS_FREETYPE_FUNCTIONS(CATRACKS_FIELD)
    CATRACKS_HARFBUZZ_FUNCTIONS(CATRACKS_FIELD)
#undef CATRACKS_FIELD
    std::string error; // empty when every function is there
};

// Each function where the process has it already (SDL2_ttf loaded both at
// start: opening them again by name costs more than looking all of them up),
// else from the libraries opened by name.
const TextLibraries& lib() {
    static const TextLibraries table = [] {
        TextLibraries t;
        bool all = true;
#define CATRACKS_FIND(name) all = (t.name = reinterpret_cast<decltype(&::name)>(dlsym(RTLD_DEFAULT, #name))) && all;
        CATRACKS_FREETYPE_FUNCTIONS(CATRACKS_FIND)
        CATRACKS_HARFBUZZ_FUNCTIONS(CATRACKS_FIND)
#undef CATRACKS_FIND
        if (all) return t;
        SharedLibrary freetype("libfreetype.so.6"), harfbuzz("libharfbuzz.so.0");
        all = true;
#define CATRACKS_TAKE_FREETYPE(name) all = freetype.take(t.name, #name) && all;
#define CATRACKS_TAKE_HARFBUZZ(name) all = harfbuzz.take(t.name, #name) && all;
        CATRACKS_FREETYPE_FUNCTIONS(CATRACKS_TAKE_FREETYPE)
        CATRACKS_HARFBUZZ_FUNCTIONS(CATRACKS_TAKE_HARFBUZZ)
#undef CATRACKS_TAKE_FREETYPE
#undef CATRACKS_TAKE_HARFBUZZ
        if (!all) {
            const std::string why = !freetype.error().empty() ? freetype.error() : harfbuzz.error();
            t = TextLibraries{};
            t.error = why;
        }
        return t;
    }();
    return table;
}

constexpr int kMaxSize = 512;
// A line's glyphs are loaded as they are first measured or placed, and their
// pictures kept for the lines drawn after: past this they are all let go.
constexpr std::size_t kMaxGlyphBytes = 2u << 20;
// The synthetic italic's slant: 12 degrees, 16.16.
constexpr FT_Fixed kItalicSlant = 0x0366A;
// Glyphs are loaded hinted, in colour where the font has it, as SDL_ttf loads
// them to draw: the measures and the pictures the game had before.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL | FT_LOAD_COLOR;

std::uint64_t pack(int face, int size, std::uint32_t value) {
    return (static_cast<std::uint64_t>(face & 0xFFFF) << 40) | (static_cast<std::uint64_t>(size & 0xFFFF) << 24) |
           static_cast<std::uint64_t>(value & 0xFFFFFF);
}

int floor26(long v) { return static_cast<int>((v & -64) / 64); }
int ceil26(long v) { return floor26(v + 63); }

// SDL_ttf's choice of character map: UCS-4 first, then the BMP ones.
void chooseCharmap(FT_Face face) {
    for (int i = 0; i < face->num_charmaps; ++i) {
        const FT_CharMap m = face->charmaps[i];
        if (m->platform_id == 3 && m->encoding_id == 10) {
            lib().FT_Set_Charmap(face, m);
            return;
        }
    }
    for (int i = 0; i < face->num_charmaps; ++i) {
        const FT_CharMap m = face->charmaps[i];
        if ((m->platform_id == 3 && (m->encoding_id == 1 || m->encoding_id == 0)) ||
            (m->platform_id == 2 && m->encoding_id == 1) || m->platform_id == 0) {
            lib().FT_Set_Charmap(face, m);
            return;
        }
    }
}

// A coverage row of a bitmap in any of FreeType's grey formats, as bytes 0..255.
void coverageRow(const FT_Bitmap& src, const std::uint8_t* from, std::uint8_t* to) {
    const unsigned w = src.width;
    switch (src.pixel_mode) {
    case FT_PIXEL_MODE_MONO:
        for (unsigned x = 0; x < w; ++x) to[x] = (from[x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
        break;
    case FT_PIXEL_MODE_GRAY2:
        for (unsigned x = 0; x < w; ++x) {
            const int v = (from[x / 4] >> (6 - 2 * (x % 4))) & 3;
            to[x] = v ? static_cast<std::uint8_t>(256 * v / 3 - 1) : 0;
        }
        break;
    case FT_PIXEL_MODE_GRAY4:
        for (unsigned x = 0; x < w; ++x) {
            const int v = (from[x / 2] >> (4 - 4 * (x % 2))) & 15;
            to[x] = v ? static_cast<std::uint8_t>(256 * v / 15 - 1) : 0;
        }
        break;
    default:
        std::memcpy(to, from, w);
        break;
    }
}

// The synthetic bold: each pass adds every pixel's left neighbour to it,
// clamped, so the strokes grow by a pixel to the right. Sixteen pixels a step:
// within a pass each pixel reads its neighbour as it was before the pass.
void embolden(std::uint8_t* row, int width, int passes) {
    for (int pass = 0; pass < passes; ++pass) {
        int col = width - 1; // pixels above col are done
#if defined(__SSE2__)
        for (; col - 16 >= 0; col -= 16) {
            std::uint8_t* at = row + col - 15;
            const __m128i self = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            const __m128i left = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at - 1));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(at), _mm_adds_epu8(self, left));
        }
#endif
        for (; col > 0; --col) row[col] = static_cast<std::uint8_t>(std::min(255, row[col] + row[col - 1]));
    }
}

// A glyph's coverage or-ed into the alpha of a row of pixels, sixteen a step
// where the processor can: overlapping glyphs keep the larger bits of both.
void orCoverage(std::uint32_t* to, const std::uint8_t* from, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i lo = _mm_unpacklo_epi8(zero, c), hi = _mm_unpackhi_epi8(zero, c); // each byte to a word's top
        const __m128i parts[4] = {_mm_unpacklo_epi16(zero, lo), _mm_unpackhi_epi16(zero, lo),
                                  _mm_unpacklo_epi16(zero, hi), _mm_unpackhi_epi16(zero, hi)};
        for (int k = 0; k < 4; ++k) {
            auto* at = reinterpret_cast<__m128i*>(to + i + 4 * k);
            _mm_storeu_si128(at, _mm_or_si128(_mm_loadu_si128(at), parts[k]));
        }
    }
#endif
    for (; i < n; ++i) to[i] |= static_cast<std::uint32_t>(from[i]) << 24;
}

// orCoverage for a line kept as its coverage alone.
void orMask(std::uint8_t* to, const std::uint8_t* from, int n) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= n; i += 16) {
        auto* at = reinterpret_cast<__m128i*>(to + i);
        _mm_storeu_si128(at, _mm_or_si128(_mm_loadu_si128(at), _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i))));
    }
#endif
    for (; i < n; ++i) to[i] |= from[i];
}

} // namespace

// The shaper's view of a face at one size: glyph indices from the face's
// character map, advances and boxes from the glyphs as loaded, as HarfBuzz's
// own FreeType functions would read them with the same load flags.
struct FontCache::ShapingFont {
    FontCache* cache = nullptr;
    int face = 0;
    int size = 0;
    FT_Face outlines = nullptr;
    hb_font_t* font = nullptr;
    ~ShapingFont() {
        if (font) lib().hb_font_destroy(font);
    }
};

namespace {

FT_Face ftOf(void* data);

hb_bool_t nominalGlyph(hb_font_t*, void* data, hb_codepoint_t unicode, hb_codepoint_t* glyph, void*);
unsigned nominalGlyphs(hb_font_t*, void* data, unsigned count, const hb_codepoint_t* unicode, unsigned unicodeStride,
                       hb_codepoint_t* glyph, unsigned glyphStride, void*);
hb_bool_t variationGlyph(hb_font_t*, void* data, hb_codepoint_t unicode, hb_codepoint_t selector,
                         hb_codepoint_t* glyph, void*);
void advances(hb_font_t* font, void* data, unsigned count, const hb_codepoint_t* glyph, unsigned glyphStride,
              hb_position_t* advance, unsigned advanceStride, void*);
hb_position_t kerning(hb_font_t* font, void* data, hb_codepoint_t left, hb_codepoint_t right, void*);
hb_bool_t extents(hb_font_t* font, void* data, hb_codepoint_t glyph, hb_glyph_extents_t* out, void*);

hb_font_funcs_t* shapingFuncs() {
    static hb_font_funcs_t* funcs = [] {
        hb_font_funcs_t* f = lib().hb_font_funcs_create();
        lib().hb_font_funcs_set_nominal_glyph_func(f, nominalGlyph, nullptr, nullptr);
        lib().hb_font_funcs_set_nominal_glyphs_func(f, nominalGlyphs, nullptr, nullptr);
        lib().hb_font_funcs_set_variation_glyph_func(f, variationGlyph, nullptr, nullptr);
        lib().hb_font_funcs_set_glyph_h_advances_func(f, advances, nullptr, nullptr);
        lib().hb_font_funcs_set_glyph_h_kerning_func(f, kerning, nullptr, nullptr);
        lib().hb_font_funcs_set_glyph_extents_func(f, extents, nullptr, nullptr);
        lib().hb_font_funcs_make_immutable(f);
        return f;
    }();
    return funcs;
}

} // namespace

namespace {

FontCache::ShapingFont& shapingOf(void* data) { return *static_cast<FontCache::ShapingFont*>(data); }

FT_Face ftOf(void* data) { return shapingOf(data).outlines; }

bool symbolMap(FT_Face face) { return face->charmap && face->charmap->encoding == FT_ENCODING_MS_SYMBOL; }

hb_bool_t nominalGlyph(hb_font_t*, void* data, hb_codepoint_t unicode, hb_codepoint_t* glyph, void*) {
    FT_Face face = ftOf(data);
    unsigned g = lib().FT_Get_Char_Index(face, unicode);
    // A symbol font's U+F000..F0FF stands for U+0000..00FF.
    if (!g && symbolMap(face) && unicode <= 0xFF) g = lib().FT_Get_Char_Index(face, 0xF000u + unicode);
    if (!g) return false;
    *glyph = g;
    return true;
}

unsigned nominalGlyphs(hb_font_t*, void* data, unsigned count, const hb_codepoint_t* unicode, unsigned unicodeStride,
                       hb_codepoint_t* glyph, unsigned glyphStride, void*) {
    FT_Face face = ftOf(data);
    unsigned done = 0;
    for (; done < count; ++done) {
        const unsigned g = lib().FT_Get_Char_Index(face, *unicode);
        if (!g) break; // the shaper asks the single form for the rest
        *glyph = g;
        unicode = reinterpret_cast<const hb_codepoint_t*>(reinterpret_cast<const char*>(unicode) + unicodeStride);
        glyph = reinterpret_cast<hb_codepoint_t*>(reinterpret_cast<char*>(glyph) + glyphStride);
    }
    return done;
}

hb_bool_t variationGlyph(hb_font_t*, void* data, hb_codepoint_t unicode, hb_codepoint_t selector,
                         hb_codepoint_t* glyph, void*) {
    const unsigned g = lib().FT_Face_GetCharVariantIndex(ftOf(data), unicode, selector);
    if (!g) return false;
    *glyph = g;
    return true;
}

void advances(hb_font_t* font, void* data, unsigned count, const hb_codepoint_t* glyph, unsigned glyphStride,
              hb_position_t* advance, unsigned advanceStride, void*) {
    FontCache::ShapingFont& s = shapingOf(data);
    int xScale = 0, yScale = 0;
    lib().hb_font_get_scale(font, &xScale, &yScale);
    for (unsigned i = 0; i < count; ++i) {
        const FontCache::Glyph* g = s.cache->glyph(s.face, s.size, *glyph);
        const long v = g && g->ok ? g->shapedAdvance : 0;
        *advance = static_cast<hb_position_t>(xScale < 0 ? -v : v);
        glyph = reinterpret_cast<const hb_codepoint_t*>(reinterpret_cast<const char*>(glyph) + glyphStride);
        advance = reinterpret_cast<hb_position_t*>(reinterpret_cast<char*>(advance) + advanceStride);
    }
}

hb_position_t kerning(hb_font_t*, void* data, hb_codepoint_t left, hb_codepoint_t right, void*) {
    FontCache::ShapingFont& s = shapingOf(data);
    // Asked only of a font with no kerning the shaper reads itself; a font
    // with none at all needs no size set for its answer of none.
    if (!FT_HAS_KERNING(s.outlines) || !s.cache->setSize(s.face, s.size)) return 0;
    FT_Vector k{};
    if (lib().FT_Get_Kerning(ftOf(data), left, right, FT_KERNING_UNFITTED, &k)) return 0;
    return static_cast<hb_position_t>(k.x);
}

hb_bool_t extents(hb_font_t* font, void* data, hb_codepoint_t glyph, hb_glyph_extents_t* out, void*) {
    FontCache::ShapingFont& s = shapingOf(data);
    const FontCache::Glyph* g = s.cache->glyph(s.face, s.size, glyph);
    if (!g || !g->ok) return false;
    int xScale = 0, yScale = 0;
    lib().hb_font_get_scale(font, &xScale, &yScale);
    out->x_bearing = static_cast<hb_position_t>(g->bearingX);
    out->y_bearing = static_cast<hb_position_t>(g->bearingY);
    out->width = static_cast<hb_position_t>(g->inkWidth);
    out->height = static_cast<hb_position_t>(-g->inkHeight);
    if (xScale < 0) out->x_bearing = -out->x_bearing, out->width = -out->width;
    if (yScale < 0) out->y_bearing = -out->y_bearing, out->height = -out->height;
    return true;
}

} // namespace

FontSettings FontSettings::fromEnvironment() {
    FontSettings s;
    auto env = [](const char* name, std::string& into) {
        const char* v = std::getenv(name);
        if (v && *v) into = v;
    };
    env("CATRACKS_FONT", s.latin);
    env("CATRACKS_FONT_BOLD", s.latinBold);
    env("CATRACKS_FONT_CJK", s.cjk);
    return s;
}

FontCache::FontCache(FontSettings settings) : m_settings(std::move(settings)) {}

FontCache::~FontCache() {
    if (m_buffer) lib().hb_buffer_destroy(m_buffer);
    m_shaping.clear();
    for (auto& [path, f] : m_files) {
        if (!f) continue; // a file that did not open
        if (f->shaping) lib().hb_face_destroy(f->shaping);
        if (f->face) lib().FT_Done_Face(f->face);
        if (f->bytes) ::munmap(const_cast<void*>(f->bytes), f->size);
    }
    if (m_library) lib().FT_Done_FreeType(m_library);
}

// A font file is mapped once and read in place, by FreeType and by the
// shaper both: only the pages read count as the game's memory.
FontCache::File* FontCache::open(const std::string& path) {
    if (!m_libraryTried) {
        m_libraryTried = true;
        if (!lib().error.empty()) Log::error("font engine could not start: " + lib().error);
        else if (lib().FT_Init_FreeType(&m_library) != 0) {
            m_library = nullptr;
            Log::error("font engine could not start");
        }
    }
    auto [it, fresh] = m_files.try_emplace(path);
    if (!fresh) return it->second && it->second->face ? it->second.get() : nullptr;
    if (!m_library) return nullptr;
    std::string why;
    auto f = std::make_unique<File>();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) why = std::strerror(errno);
    else if (st.st_size <= 0) why = "empty file";
    else {
        void* map = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (map == MAP_FAILED) why = std::strerror(errno);
        else f->bytes = map, f->size = static_cast<std::size_t>(st.st_size);
    }
    if (fd >= 0) ::close(fd);
    if (f->bytes) {
        FT_Face face = nullptr;
        const FT_Error e = lib().FT_New_Memory_Face(m_library, static_cast<const FT_Byte*>(f->bytes),
                                              static_cast<FT_Long>(f->size), 0, &face);
        if (e || !face) why = "not a font FreeType reads (error " + std::to_string(e) + ")";
        else {
            f->face = face;
            chooseCharmap(face);
            hb_blob_t* blob = lib().hb_blob_create(static_cast<const char*>(f->bytes), static_cast<unsigned>(f->size),
                                             HB_MEMORY_MODE_READONLY, nullptr, nullptr);
            f->shaping = lib().hb_face_create(blob, 0);
            lib().hb_blob_destroy(blob);
        }
    }
    if (!f->face) {
        Log::error("font '" + path + "' cannot be opened: " + why);
        if (f->bytes) ::munmap(const_cast<void*>(f->bytes), f->size);
        return nullptr;
    }
    it->second = std::move(f);
    return it->second.get();
}

int FontCache::intern(const std::string& file, bool bold, bool italic) {
    for (std::size_t i = 0; i < m_faces.size(); ++i)
        if (m_faces[i].file == file && m_faces[i].bold == bold && m_faces[i].italic == italic)
            return static_cast<int>(i);
    m_faces.push_back({file, bold, italic});
    return static_cast<int>(m_faces.size() - 1);
}

FontCache::File* FontCache::opened(int face) {
    if (face < 0 || face >= static_cast<int>(m_faces.size())) return nullptr;
    Face& f = m_faces[static_cast<std::size_t>(face)];
    if (!f.tried) {
        f.tried = true;
        f.opened = open(f.file);
    }
    return f.opened;
}

FT_FaceRec_* FontCache::outlines(int face) {
    File* f = opened(face);
    return f ? f->face : nullptr;
}

// One FreeType size a file: setting another drops nothing the cache holds,
// but the next glyph loaded runs the font's hinting program again.
bool FontCache::setFileSize(File& f, int pixelSize) {
    if (f.setTo == pixelSize) return true;
    FT_Error e = 0;
    if (FT_IS_SCALABLE(f.face)) e = lib().FT_Set_Char_Size(f.face, 0, static_cast<FT_F26Dot6>(pixelSize) * 64, 0, 0);
    else if (f.face->num_fixed_sizes > 0) e = lib().FT_Select_Size(f.face, std::clamp(pixelSize, 0, f.face->num_fixed_sizes - 1));
    else e = 1;
    if (e) {
        f.setTo = 0;
        return false;
    }
    if (f.setTo != 0) ++m_glyphSizeChanges;
    f.setTo = pixelSize;
    return true;
}

bool FontCache::setSize(int face, int pixelSize) {
    File* f = opened(face);
    return f && setFileSize(*f, std::clamp(pixelSize, 1, kMaxSize));
}

// Line metrics as SDL_ttf finds them for a size, from the face's own design
// metrics scaled as FreeType scales them: no size is set, so the glyphs the
// face is loading at its own size run no hinting program again.
const FontCache::LineMetrics& FontCache::lineMetrics(int face, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxSize);
    const std::uint64_t key = pack(face, pixelSize, 0);
    if (auto it = m_lineMetrics.find(key); it != m_lineMetrics.end()) return it->second;
    const auto em = static_cast<float>(pixelSize);
    LineMetrics m{1.2f * em, 0.9f * em, pixelSize, pixelSize / 10};
    if (File* f = opened(face)) {
        FT_Face ft = f->face;
        if (FT_IS_SCALABLE(ft)) {
            const FT_Fixed scale = lib().FT_DivFix(static_cast<FT_Long>(pixelSize) * 64, ft->units_per_EM);
            m.ascent = static_cast<float>(ceil26(lib().FT_MulFix(ft->ascender, scale)));
            m.lineSkip = static_cast<float>(ceil26(lib().FT_MulFix(ft->height, scale)));
            m.height = ceil26(lib().FT_MulFix(ft->ascender - ft->descender, scale));
            m.overhang = pixelSize / 10;
        } else if (setFileSize(*f, pixelSize)) {
            const FT_Size_Metrics& s = ft->size->metrics;
            m = {static_cast<float>(ceil26(s.height)), static_cast<float>(ceil26(s.ascender)), ceil26(s.height),
                 s.y_ppem / 10};
        }
    }
    return m_lineMetrics.emplace(key, m).first->second;
}

// One load a glyph and size: its measures, and its picture as SDL_ttf draws
// it (the bold's extra width smeared to the right, the italic slanted).
bool FontCache::load(int face, int pixelSize, unsigned index, Glyph& g) {
    File* f = opened(face);
    if (!f || !setFileSize(*f, pixelSize)) return false;
    const Face& style = m_faces[static_cast<std::size_t>(face)];
    FT_Face ft = f->face;
    if (lib().FT_Load_Glyph(ft, index, kLoadFlags) != 0) return false;
    FT_GlyphSlot slot = ft->glyph;
    const LineMetrics& lm = lineMetrics(face, pixelSize);
    g.ok = true;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.rows = static_cast<int>(slot->bitmap.rows);
    g.width = static_cast<int>(slot->bitmap.width);
    if (g.left == 0 && g.top == 0 && g.rows == 0 && g.width == 0) {
        const FT_Glyph_Metrics& m = slot->metrics;
        const int minx = floor26(m.horiBearingX), maxx = ceil26(m.horiBearingX + m.width);
        const int maxy = floor26(m.horiBearingY), miny = maxy - ceil26(m.height);
        g.left = minx;
        g.top = maxy;
        g.width = maxx - minx;
        g.rows = maxy - miny;
    }
    g.advance = slot->metrics.horiAdvance;
    g.shapedAdvance = slot->advance.x < 0 ? -slot->advance.x : slot->advance.x;
    g.bearingX = slot->metrics.horiBearingX;
    g.bearingY = slot->metrics.horiBearingY;
    g.inkWidth = slot->metrics.width;
    g.inkHeight = slot->metrics.height;
    const bool outline = slot->format == FT_GLYPH_FORMAT_OUTLINE;
    const int overhang = style.bold ? lm.overhang : 0;
    g.width += overhang;
    g.advance += static_cast<long>(overhang) * 64;
    if (style.italic && outline) g.width += static_cast<int>((kItalicSlant * lm.height) >> 16);

    if (style.italic && outline) {
        FT_Matrix slant{1 << 16, kItalicSlant, 0, 1 << 16};
        lib().FT_Outline_Transform(&slot->outline, &slant);
    }
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && lib().FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return true;
    const FT_Bitmap& src = slot->bitmap;
    g.imageLeft = slot->bitmap_left;
    g.imageTop = slot->bitmap_top;
    g.color = src.pixel_mode == FT_PIXEL_MODE_BGRA;
    g.imageWidth = static_cast<int>(src.width);
    g.imageRows = g.imageWidth == 0 ? 0 : static_cast<int>(src.rows);
    g.imageWidth += overhang;
    const std::size_t rowBytes = static_cast<std::size_t>(g.imageWidth) * (g.color ? 4 : 1);
    g.pixels.assign(rowBytes * static_cast<std::size_t>(g.imageRows), 0);
    for (int y = 0; y < g.imageRows; ++y) {
        const std::uint8_t* from = src.buffer + static_cast<std::ptrdiff_t>(y) * src.pitch;
        std::uint8_t* to = g.pixels.data() + static_cast<std::size_t>(y) * rowBytes;
        if (g.color) std::memcpy(to, from, static_cast<std::size_t>(src.width) * 4);
        else coverageRow(src, from, to);
        // As SDL_ttf does it, a colour glyph's first bytes too.
        if (overhang > 0) embolden(to, g.imageWidth, overhang);
    }
    g.drawn = true;
    return true;
}

const FontCache::Glyph* FontCache::glyph(int face, int pixelSize, unsigned index) {
    pixelSize = std::clamp(pixelSize, 1, kMaxSize);
    const std::uint64_t key = pack(face, pixelSize, index);
    if (auto it = m_glyphs.find(key); it != m_glyphs.end()) return &it->second;
    Glyph g;
    load(face, pixelSize, index, g);
    m_glyphBytes += g.pixels.size() + sizeof(Glyph);
    return &m_glyphs.emplace(key, std::move(g)).first->second;
}

hb_font_t* FontCache::shapingFont(int face, int pixelSize) {
    const std::uint64_t key = pack(face, pixelSize, 0);
    if (auto it = m_shaping.find(key); it != m_shaping.end()) return it->second->font;
    File* f = opened(face);
    if (!f) return nullptr;
    auto s = std::make_unique<ShapingFont>();
    s->cache = this;
    s->face = face;
    s->size = pixelSize;
    s->outlines = f->face;
    s->font = lib().hb_font_create(f->shaping);
    // The scale HarfBuzz's FreeType fonts take from the face's size: the
    // size's scale times the em, in 26.6.
    long xScale = 0, yScale = 0;
    if (FT_IS_SCALABLE(f->face)) {
        xScale = yScale = lib().FT_DivFix(static_cast<FT_Long>(pixelSize) * 64, f->face->units_per_EM);
    } else if (setFileSize(*f, pixelSize)) {
        xScale = f->face->size->metrics.x_scale;
        yScale = f->face->size->metrics.y_scale;
    }
    const auto em = static_cast<std::uint64_t>(f->face->units_per_EM);
    lib().hb_font_set_scale(s->font, static_cast<int>((static_cast<std::uint64_t>(xScale) * em + (1u << 15)) >> 16),
                      static_cast<int>((static_cast<std::uint64_t>(yScale) * em + (1u << 15)) >> 16));
    lib().hb_font_set_funcs(s->font, shapingFuncs(), s.get(), nullptr);
    return m_shaping.emplace(key, std::move(s)).first->second->font;
}

// A line as SDL_ttf's blended rendering lays it out and draws it: shaped
// left to right with no script or language set, each glyph at its whole
// pixel, the box grown for any glyph past it, the glyphs' coverage or-ed
// into the alpha of white pixels.
// Glyphs are let go only here, before a line or a measure holds any.
void FontCache::trimGlyphs() {
    if (m_glyphBytes <= kMaxGlyphBytes) return;
    m_glyphs.clear();
    m_glyphBytes = 0;
}

// Shapes the line and places its glyphs (m_placed); false when nothing is
// to be drawn.
bool FontCache::place(int face, int pixelSize, const std::string& text, LineBox& box) {
    trimGlyphs();
    hb_font_t* font = shapingFont(face, pixelSize);
    if (!font || text.empty()) return false;
    // One buffer for every line: its room is kept.
    if (!m_buffer) m_buffer = lib().hb_buffer_create();
    hb_buffer_t* buffer = m_buffer;
    lib().hb_buffer_clear_contents(buffer);
    lib().hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    lib().hb_buffer_set_script(buffer, HB_SCRIPT_UNKNOWN);
    lib().hb_buffer_add_utf8(buffer, text.c_str(), -1, 0, -1);
    lib().hb_shape(font, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = lib().hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = lib().hb_buffer_get_glyph_positions(buffer, &count);

    m_placed.clear();
    const LineMetrics& lm = lineMetrics(face, pixelSize);
    long x = 0, y = 0;
    int minx = 0, maxx = 0, miny = 0, maxy = lm.height;
    box.colour = false;
    for (unsigned i = 0; i < count; ++i) {
        const Glyph* g = glyph(face, pixelSize, info[i].codepoint);
        if (!g || !g->ok) return false;
        const long px = x + pos[i].x_offset;
        const long py = y + static_cast<long>(lm.ascent) * 64 - pos[i].y_offset; // the ascent is whole pixels
        x += pos[i].x_advance;
        y += pos[i].y_advance;
        m_placed.push_back({g, px, py});
        const int left = floor26(px) + g->left, top = floor26(py) - g->top;
        minx = std::min(minx, left);
        maxx = std::max(maxx, left + g->width);
        miny = std::min(miny, top);
        maxy = std::max(maxy, top + g->rows);
        box.colour = box.colour || g->color;
    }
    maxx = std::max(maxx, floor26(x));
    box.width = maxx - minx;
    box.height = maxy - miny;
    if (box.width <= 0 || box.height <= 0) return false;
    for (const Placed& p : m_placed)
        if (!p.glyph->drawn) return false;
    box.xstart = minx < 0 ? -minx : 0;
    box.ystart = miny < 0 ? -miny : 0;
    return true;
}

// Each placed glyph's picture, the part of it inside the line's box:
// visit(glyph, its column and row in the box, its columns x0..x1 and rows
// y0..y1 that lie inside).
template <typename Visit>
void FontCache::eachGlyph(const LineBox& box, Visit&& visit) const {
    for (const Placed& p : m_placed) {
        const Glyph& g = *p.glyph;
        const int gx = box.xstart + floor26(p.x) + g.imageLeft, gy = box.ystart + floor26(p.y) - g.imageTop;
        const int x0 = std::max(0, -gx), x1 = std::min(g.imageWidth, box.width - gx);
        const int y0 = std::max(0, -gy), y1 = std::min(g.imageRows, box.height - gy);
        if (x1 <= x0) continue; // wholly off the line's box
        visit(g, gx, gy, x0, x1, y0, y1);
    }
}

FontCache::TextImage FontCache::render(int face, int pixelSize, const std::string& text) {
    LineBox box;
    if (!place(face, std::clamp(pixelSize, 1, kMaxSize), text, box)) return {};
    // Every pixel is written: white, see-through until a glyph covers it.
    m_image.assign(static_cast<std::size_t>(box.width) * static_cast<std::size_t>(box.height), 0x00FFFFFFu);
    eachGlyph(box, [&](const Glyph& g, int gx, int gy, int x0, int x1, int y0, int y1) {
        const std::size_t rowBytes = static_cast<std::size_t>(g.imageWidth) * (g.color ? 4 : 1);
        for (int row = y0; row < y1; ++row) {
            std::uint32_t* to = m_image.data() + static_cast<std::ptrdiff_t>(gy + row) * box.width + (gx + x0);
            const std::uint8_t* from = g.pixels.data() + static_cast<std::size_t>(row) * rowBytes;
            if (g.color) std::memcpy(to, from + 4 * x0, static_cast<std::size_t>(x1 - x0) * 4);
            else orCoverage(to, from + x0, x1 - x0);
        }
    });
    return {m_image.data(), box.width, box.height};
}

FontCache::TextMask FontCache::renderMask(int face, int pixelSize, const std::string& text,
                                          std::vector<std::uint8_t>& coverage) {
    LineBox box;
    if (!place(face, std::clamp(pixelSize, 1, kMaxSize), text, box)) return {};
    if (box.colour) return {0, 0, 0, 0, true};
    // Only the glyphs' pictures are drawn: the rest of the line's box, its
    // room above and below the letters, is see-through and never touched.
    int left = box.width, top = box.height, right = 0, bottom = 0;
    eachGlyph(box, [&](const Glyph&, int gx, int gy, int x0, int x1, int y0, int y1) {
        if (y1 <= y0) return;
        left = std::min(left, gx + x0), right = std::max(right, gx + x1);
        top = std::min(top, gy + y0), bottom = std::max(bottom, gy + y1);
    });
    if (right <= left || bottom <= top) return {};
    const int w = right - left;
    coverage.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(bottom - top), 0);
    eachGlyph(box, [&](const Glyph& g, int gx, int gy, int x0, int x1, int y0, int y1) {
        for (int row = y0; row < y1; ++row)
            orMask(coverage.data() + static_cast<std::ptrdiff_t>(gy + row - top) * w + (gx + x0 - left),
                   g.pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(g.imageWidth) + x0, x1 - x0);
    });
    return {left, top, w, bottom - top, false};
}

int FontCache::primaryFace(const std::string& customFile, bool bold, bool italic) {
    // Asked for every character measured: the default one of each style is kept.
    if (customFile.empty()) {
        int& kept = m_primary[(bold ? 2 : 0) + (italic ? 1 : 0)];
        if (kept < 0) kept = findPrimary(customFile, bold, italic);
        return kept;
    }
    return findPrimary(customFile, bold, italic);
}

int FontCache::findPrimary(const std::string& customFile, bool bold, bool italic) {
    if (!customFile.empty()) {
        int face = intern(customFile, bold, italic);
        if (opened(face)) return face;
    }
    if (bold) {
        int face = intern(m_settings.latinBold, false, italic);
        if (opened(face)) return face;
    }
    int face = intern(m_settings.latin, bold, italic);
    if (opened(face)) return face;
    // No Latin font at all: the CJK font has Latin letters too.
    return fallbackFace(bold, italic);
}

int FontCache::fallbackFace(bool bold, bool italic) { return intern(m_settings.cjk, bold, italic); }

bool FontCache::provides(int face, char32_t cp) {
    std::uint64_t key = pack(face, 0, cp);
    if (auto it = m_provides.find(key); it != m_provides.end()) return it->second;
    FT_Face f = outlines(face);
    bool has = f && lib().FT_Get_Char_Index(f, cp) != 0;
    m_provides.emplace(key, has);
    return has;
}

int FontCache::faceFor(char32_t cp, int primary, int fallback) {
    if (cp < 0x80 || provides(primary, cp)) return primary;
    if (fallback != primary && provides(fallback, cp)) return fallback;
    return primary;
}

float FontCache::advance(int face, int size, char32_t cp) {
    size = std::clamp(size, 1, kMaxSize);
    std::uint64_t key = pack(face, size, cp);
    if (auto it = m_advances.find(key); it != m_advances.end()) return it->second;
    float result = 0.5f * static_cast<float>(size);
    trimGlyphs();
    if (FT_Face f = outlines(face)) {
        const Glyph* g = glyph(face, size, lib().FT_Get_Char_Index(f, cp));
        result = g && g->ok ? static_cast<float>(ceil26(g->advance)) : 0.0f;
    }
    m_advances.emplace(key, result);
    return result;
}

float FontCache::lineSkip(int size) {
    if (m_defaultFace < 0) m_defaultFace = primaryFace({}, false, false);
    return lineMetrics(m_defaultFace, size).lineSkip;
}

float FontCache::ascent(int face, int pixelSize) { return lineMetrics(face, pixelSize).ascent; }

int FontCache::sizeSetFor(int face) const {
    if (face < 0 || face >= static_cast<int>(m_faces.size())) return 0;
    const auto it = m_files.find(m_faces[static_cast<std::size_t>(face)].file);
    return it != m_files.end() && it->second ? it->second->setTo : 0;
}

bool FontCache::ready() {
    if (m_defaultFace < 0) m_defaultFace = primaryFace({}, false, false);
    return opened(m_defaultFace) != nullptr;
}

} // namespace engine
