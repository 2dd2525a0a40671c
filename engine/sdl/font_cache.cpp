#include "engine/sdl/font_cache.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/log.h"
#include "engine/sdl/sdl_runtime.h"

namespace engine {
namespace {

constexpr int kProbeSize = 16; // glyph coverage does not depend on the size
constexpr int kMaxSize = 512;

std::uint64_t pack(int face, int size, char32_t cp) {
    return (static_cast<std::uint64_t>(face & 0xFFFF) << 40) | (static_cast<std::uint64_t>(size & 0xFFFF) << 24) |
           static_cast<std::uint64_t>(cp & 0xFFFFFF);
}

int synthetic(bool bold, bool italic) {
    return (bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL) | (italic ? TTF_STYLE_ITALIC : TTF_STYLE_NORMAL);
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

FontCache::FontCache(FontSettings settings) : m_settings(std::move(settings)) { sdl::ensureTtf(); }

FontCache::~FontCache() {
    if (TTF_WasInit() <= 0) return;
    for (auto& [face, slot] : m_fonts) {
        if (slot.font) TTF_CloseFont(slot.font);
        if (slot.metrics) TTF_CloseFont(slot.metrics);
    }
    for (auto& [file, m] : m_mapped)
        if (m.bytes) ::munmap(const_cast<void*>(m.bytes), m.size);
}

// Every size of a font reads the same file: mapped once, each size parses it
// from memory, where opening it by name read its tables again with a seek
// and a read each. Only the pages read count as the game's memory.
TTF_Font* FontCache::open(const std::string& file, int pixelSize) {
    auto [it, fresh] = m_mapped.try_emplace(file);
    if (fresh) {
        int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_size > 0) {
            void* map = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (map != MAP_FAILED) it->second = {map, static_cast<std::size_t>(st.st_size)};
        }
        if (fd >= 0) ::close(fd);
    }
    const Mapped& m = it->second;
    if (!m.bytes) return TTF_OpenFont(file.c_str(), pixelSize); // it says why it cannot
    SDL_RWops* rw = SDL_RWFromConstMem(m.bytes, static_cast<int>(m.size));
    return rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
}

int FontCache::intern(const std::string& file, int style) {
    for (std::size_t i = 0; i < m_faces.size(); ++i)
        if (m_faces[i].file == file && m_faces[i].style == style) return static_cast<int>(i);
    m_faces.push_back({file, style});
    return static_cast<int>(m_faces.size() - 1);
}

// Each size of a face opened on its own would parse the file and copy its
// tables again (the CJK font's are large): one font a face, its size set as
// asked, gives the same glyphs.
FontCache::Open* FontCache::opened(int face, int pixelSize) {
    if (face < 0 || face >= static_cast<int>(m_faces.size())) return nullptr;
    if (auto it = m_fonts.find(face); it != m_fonts.end()) return &it->second;
    const Face& f = m_faces[static_cast<std::size_t>(face)];
    TTF_Font* font = nullptr;
    auto known = m_fileOk.find(f.file);
    if (sdl::ensureTtf() && (known == m_fileOk.end() || known->second)) {
        font = openStyled(f, pixelSize);
        if (!font && known == m_fileOk.end()) Log::error("font '" + f.file + "' cannot be opened: " + TTF_GetError());
        m_fileOk[f.file] = font != nullptr;
    }
    return &m_fonts.emplace(face, Open{font, pixelSize}).first->second;
}

TTF_Font* FontCache::openStyled(const Face& f, int pixelSize) {
    TTF_Font* font = open(f.file, pixelSize);
    if (font) {
        TTF_SetFontStyle(font, f.style);
        // Layout sums per-glyph advances; drawn strings must not be narrower.
        TTF_SetFontKerning(font, 0);
    }
    return font;
}

TTF_Font* FontCache::font(int face, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxSize);
    Open* slot = opened(face, pixelSize);
    if (!slot || !slot->font) return nullptr;
    if (slot->size != pixelSize) {
        if (TTF_SetFontSize(slot->font, pixelSize) != 0) return nullptr;
        slot->size = pixelSize;
        ++m_glyphSizeChanges;
    }
    slot->glyphs = true;
    return slot->font;
}

// Whether a face opens, and which glyphs it has, do not depend on the size:
// asked at the size the face is set to, they cost no change of size (which
// runs the font's hinting program again).
TTF_Font* FontCache::atAnySize(int face) {
    const Open* slot = opened(face, kProbeSize);
    return slot ? slot->font : nullptr;
}

// A line's height and ascent at a size its face draws nothing at (the
// default face measures every line): the face's own font answers when that
// costs none of its glyphs, else the face's second font, so that the glyphs
// the layout measured are still there when the same size is drawn.
TTF_Font* FontCache::sizedForMetrics(const Face& f, Open& slot, int pixelSize) {
    if (slot.size == pixelSize) return slot.font;
    if (slot.glyphs && !slot.metrics) {
        slot.metrics = openStyled(f, pixelSize);
        slot.metricsSize = pixelSize;
    }
    if (slot.glyphs && slot.metrics) {
        if (slot.metricsSize != pixelSize) {
            if (TTF_SetFontSize(slot.metrics, pixelSize) != 0) return nullptr;
            slot.metricsSize = pixelSize;
        }
        return slot.metrics;
    }
    if (TTF_SetFontSize(slot.font, pixelSize) != 0) return nullptr;
    slot.size = pixelSize;
    slot.glyphs = false;
    return slot.font;
}

const FontCache::LineMetrics& FontCache::lineMetrics(int face, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxSize);
    const std::uint64_t key = pack(face, pixelSize, 0);
    if (auto it = m_lineMetrics.find(key); it != m_lineMetrics.end()) return it->second;
    const auto em = static_cast<float>(pixelSize);
    LineMetrics m{1.2f * em, 0.9f * em};
    if (Open* slot = opened(face, pixelSize); slot && slot->font)
        if (TTF_Font* f = sizedForMetrics(m_faces[static_cast<std::size_t>(face)], *slot, pixelSize))
            m = {static_cast<float>(TTF_FontLineSkip(f)), static_cast<float>(TTF_FontAscent(f))};
    return m_lineMetrics.emplace(key, m).first->second;
}

int FontCache::primaryFace(const std::string& customFile, bool bold, bool italic) {
    if (!customFile.empty()) {
        int face = intern(customFile, synthetic(bold, italic));
        if (atAnySize(face)) return face;
    }
    if (bold) {
        int face = intern(m_settings.latinBold, synthetic(false, italic));
        if (atAnySize(face)) return face;
    }
    int face = intern(m_settings.latin, synthetic(bold, italic));
    if (atAnySize(face)) return face;
    // No Latin font at all: the CJK font has Latin letters too.
    return fallbackFace(bold, italic);
}

int FontCache::fallbackFace(bool bold, bool italic) { return intern(m_settings.cjk, synthetic(bold, italic)); }

bool FontCache::provides(int face, char32_t cp) {
    std::uint64_t key = pack(face, 0, cp);
    if (auto it = m_provides.find(key); it != m_provides.end()) return it->second;
    TTF_Font* f = atAnySize(face);
    bool has = f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp)) != 0;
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
    if (TTF_Font* f = font(face, size)) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
        result = TTF_GlyphMetrics32(f, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &adv) == 0
                     ? static_cast<float>(adv)
                     : 0.0f;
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
    const auto it = m_fonts.find(face);
    return it != m_fonts.end() && it->second.font ? it->second.size : 0;
}

bool FontCache::ready() {
    if (m_defaultFace < 0) m_defaultFace = primaryFace({}, false, false);
    return atAnySize(m_defaultFace) != nullptr;
}

} // namespace engine
