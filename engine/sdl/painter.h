#pragma once
// Draws one frame of the game on a RenderTarget, in design coordinates (lower
// left origin, y up), letterboxed onto the target. Holds the textures of sprite
// files and of rendered text for its target, so it lives as long as the
// target's renderer and no longer. Frame: beginFrame, draw calls, endFrame.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/sdl/fill_geometry.h"
#include "engine/sdl/letterbox.h"
#include "engine/sdl/pixel_runs.h"
#include "engine/sdl/render_target.h"
#include "engine/sdl/text_metrics.h"

struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;
struct SDL_Vertex;
struct SDL_Surface;

namespace engine {

struct SpriteDraw {
    std::string file;            // a PNG on disk (engine::Sprite::file)
    Rect rect;                   // where it goes, before rotation
    Color color = Color::white(); // tint; its alpha fades the sprite
    float rotation = 0;          // degrees, counter-clockwise, about the pivot
    Vec2 pivot{0.5f, 0.5f};      // a fraction of rect
    bool flipX = false;
    bool flipY = false;
};

struct MeshVertex {
    Vec2 position; // design space
    Color color = Color::white();
    Vec2 uv;       // 0..1, v up; ignored without a texture
};

class Painter {
public:
    // Text uses the given metrics, or a private set from the default fonts.
    explicit Painter(RenderTarget& target, std::shared_ptr<TextMetrics> text = nullptr);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Fits the design space to the target's size now, paints the bars black and
    // the design area in the background colour, and clears the clip stack.
    void beginFrame(Color background = Color::black());
    // On a target drawn in bands (RenderTarget::bandRows), the frame's
    // first band is shown by beginFrame; this shows the band from row top
    // on, begun as the frame was (bars, the held-back fill), to draw the
    // frame's draws again for it. Between draws, with no clip pushed; the
    // frame's bookkeeping (its age, what it drew) is not touched.
    void beginBand(int top);
    // The screen's fill from the frame's start is held back until something
    // is drawn (an opaque picture that covers it all makes it needless): this
    // draws it if nothing has yet, before the pixels are read without ending
    // the frame. endFrame does it too.
    void settleFill();
    // Shows the frame; read the pixels before this (target().readPixels()).
    void endFrame();

    RenderTarget& target() const { return m_target; }
    const Letterbox& letterbox() const { return m_box; }
    TextMetrics& text() const { return *m_text; }
    std::uint64_t frame() const { return m_frame; }

    void fillRect(const Rect& rect, Color color);
    void drawSprite(const SpriteDraw& sprite);
    // A sprite stretched onto any four corners: lower-left, upper-left,
    // upper-right, lower-right (a rect transform's world corners).
    void drawQuad(const std::string& file, const std::array<Vec2, 4>& corners, Color color, bool flipX = false,
                  bool flipY = false);
    // Nine-slice: border is left, bottom, right, top in texture pixels (one
    // design unit each); the corners keep their size, shrinking only when the
    // rectangle is smaller than two borders.
    void drawNineSlice(const std::string& file, const Rect& rect, const std::array<float, 4>& border, Color color,
                       bool fillCenter = true);
    void drawFilled(const std::string& file, const Rect& rect, const ImageFill& fill, Color color);
    // A part of a sprite (uv: 0..1, v up) stretched onto a rectangle, edges on
    // whole pixels so that neighbouring parts meet without seams (painter_region.cpp).
    void drawRegion(const std::string& file, const Rect& rect, const Rect& uv, Color color);
    // Triangles with vertex colours (three indices each), textured when file is given.
    void drawMesh(const std::vector<MeshVertex>& vertices, const std::vector<int>& indices,
                  const std::string& file = {});
    // turn: degrees anticlockwise about the design point pivot (a label
    // turning with its button); 0 draws upright.
    void drawText(const std::vector<TextSpan>& spans, const Rect& box, const TextStyle& style, float turn = 0,
                  Vec2 pivot = {});
    void drawText(std::string_view text, const Rect& box, const TextStyle& style, Color color);
    // Lines of text drawn together (a frame's): each is laid out and its
    // pieces looked up as it is added, under the clip it will be drawn in;
    // renderTexts() renders the pieces the painter does not keep yet, grouped by
    // face and size and those at the size their face is set to first (a
    // change of size drops the face's glyphs and runs its hinting program
    // again); drawAddedText() then draws a line, in whatever order the caller
    // draws. beginTexts() forgets the lines added.
    void beginTexts();
    // The line's number for drawAddedText.
    std::size_t addText(const std::vector<TextSpan>& spans, const Rect& box, const TextStyle& style, float turn = 0);
    void renderTexts();
    void drawAddedText(std::size_t line, const Rect& box, const TextStyle& style, float turn = 0, Vec2 pivot = {});

    // Rect masks: each push intersects with the clip in force; pops restore it.
    void pushClip(const Rect& rect);
    void popClip();
    std::size_t clipDepth() const { return m_clips.size(); }
    // Nothing can show: the clip in force is empty.
    bool clippedAway() const { return m_clip.empty(); }
    // The clip in force, in the whole screen's pixels (not cut to a band).
    const PixelRect& clip() const { return m_clip; }

    // Native pixel size of a sprite file; false when it cannot be loaded.
    bool textureSize(const std::string& file, int& width, int& height);
    std::size_t textureCount() const { return m_textures.size(); }
    // Pictures held as runs of equal pixels (pixel_runs.h), not yet needed
    // as a texture.
    std::size_t runPictureCount() const;
    std::size_t textTextureCount() const { return m_textTextures.size(); }
    // Pictures kept already stretched to a size they are drawn at.
    std::size_t scaledTextureCount() const;
    // Keeps no stretch: every copy is stretched as the renderer does it on
    // its own (what the kept ones must match, pixel for pixel).
    void setStretchEveryCopy(bool on) { m_stretchEveryCopy = on; }
    // Drops every cached texture (they load again on use).
    void clearCaches();
    // The game left a screen since the last frame began: what this frame
    // does not draw was the screen left's. A caller that knows the frame's
    // pictures ahead frees the rest with keepOnlyPictures before drawing, so
    // that the screens' pictures are not held together; whatever else this
    // frame does not draw goes when the next one begins.
    bool leftScreen() const { return m_dropUndrawn; }
    void keepOnlyPictures(const std::vector<std::string>& files);

private:
    // A picture (or a part of one) already stretched to one size, the way the
    // software renderer would stretch it on each copy (painter_scaled.cpp).
    struct Scaled {
        int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
        int width = 0, height = 0;
        SDL_Texture* texture = nullptr; // made when the size is asked again
        std::uint64_t lastUsed = 0;
        // The texture's own size: the whole stretch, or a band of it laid
        // side by side when the part's rows (or columns) are all alike.
        int keptWidth = 0, keptHeight = 0;
    };
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0; // the painter's age
        bool opaque = false; // every pixel at full alpha
        std::vector<Scaled> scaled;
        // A piece of text keeps only its inked part: where that lies in the
        // whole piece's box.
        int left = 0;
        int top = 0;
        // A large opaque picture of few colours, drawn on a target in memory,
        // is held as runs (no texture) until a draw needs it as a texture.
        std::shared_ptr<const PixelRuns> runs;
        // A piece of text drawn on pixels in memory keeps its coverage, a
        // byte a pixel (width by height), and has a texture only when a draw
        // cannot blend it straight onto the target.
        std::vector<std::uint8_t> mask;
        bool held() const { return texture || runs || !mask.empty(); }
    };
    // A sprite file's picture in either form; null when it cannot be read.
    Texture* picture(const std::string& file);
    // The same as a texture: a picture held as runs becomes one now, once.
    Texture* texture(const std::string& file);
    bool expand(Texture& t);
    // A copy of a picture held as runs, pixel to pixel at full alpha and
    // untinted, filled on the target's own pixels with the same clipping
    // SDL's copy has; false when the draw is not one (a texture must draw it).
    bool fillRuns(const Texture& t, const SDL_Rect* src, const SDL_Rect& dst, Color color);
    // The target's pixels and SDL's clip of a copy on them (the painter's,
    // inside the target): null when they do not lie in memory as ARGB8888,
    // clip empty when nothing shows.
    SDL_Surface* targetPixels(SDL_Rect& clip);
    // The pixel at (x, y) of the screen in those pixels; inside the band.
    std::uint8_t* pixelAt(SDL_Surface* target, int x, int y) const;
    // The clip in force cut to the screen: what a copy is clipped by when
    // the whole screen is drawn.
    SDL_Rect frameClip() const;
    // SDL's scaled copy of a part of a picture onto the whole pixels that
    // truncating dst gives, as the whole screen would draw it; a copy one
    // pixel to one passes straight on.
    void sdlCopy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst);
    // A stretch made whole for a frame drawn in bands, kept for the frame's
    // bands that show it: the part of it at shows (inside the clip).
    struct BandStretch {
        SDL_Texture* source = nullptr;
        PixelRect from, whole, at; // the part of source, where all of it goes, and the part kept
        SDL_Texture* texture = nullptr;
    };
    const BandStretch* bandStretch(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& at);
    // Frees those that end above row above.
    void dropBandStretches(int above);
    // SDL_RenderGeometry as the whole screen would draw it.
    void geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices, int indexCount);
    // Whether a draw over rows top to bottom (and columns left to right),
    // crossing the band shown, needs the scratch (throughScratch).
    bool needsWholeRows(int left, int top, int right, int bottom) const;
    // Runs draw (its SDL calls in the screen's pixels) on a scratch target
    // holding rows top to bottom of the screen, begun with the band's own
    // rows, and puts the band's rows of it back.
    template <typename Draw>
    void throughScratch(int top, int bottom, Draw&& draw);
    void startBand();
    void release(Texture& t);
    bool loadTexture(const std::string& file, Texture& t);
    // Copies a picture (all of it when src is null) onto whole pixels, state
    // set by prepare() and useBlend(), stretched beforehand when that gives
    // the same pixels.
    void copy(const std::string& file, Texture& t, const SDL_Rect* src, const SDL_Rect& dst);
    // A copy onto whole pixels that the software renderer would blend tinted
    // or faded in its general blitter, done here on the target's own pixels
    // with the same sums (tinted_blend.h); false: SDL is to draw it. along:
    // src is a kept band of alike lines laid over all of dst, its first row
    // for every row (Rows) or each of its rows one colour (Columns).
    enum class Along { Nothing, Rows, Columns };
    bool blendOnTarget(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst, Along along = Along::Nothing);
    // SDL_RenderCopy, through blendOnTarget when it can.
    void renderCopy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst);
    bool copyPrestretched(const std::string& file, Texture& t, const SDL_Rect* src, const SDL_Rect& dst);
    const Scaled* prestretched(const std::string& file, Texture& t, const SDL_Rect* src, const SDL_Rect& dst);
    void destroyScaled(Texture& t);
    void dropStaleScaled();
    void dropPassedSizes();
    void dropUndrawn();
    // A piece's key, written over key. A turned piece keeps its whole box: it
    // turns about a point of it.
    static void textKey(std::string& key, int face, int pixelSize, const std::string& text, bool whole);
    Texture* keptText(const std::string& key); // null when no piece is kept for the key
    Texture* renderText(std::string key, int face, int pixelSize, const std::string& text, bool whole);
    static std::size_t textBytes(const Texture& t); // what a piece of text holds, for the cache's cap
    // A piece kept as coverage, blended in its colour; false when the
    // target's pixels cannot be reached (its texture must draw it).
    bool blendTextMask(const Texture& t, const SDL_Rect& dst, Color color);
    SDL_Texture* maskTexture(Texture& t); // made once, from the coverage
    int textPixelSize(const TextPiece& piece) const;
    const TextBlock& cachedLayout(const std::vector<TextSpan>& spans, const TextStyle& style, float maxWidth);
    void applyClip();
    SDL_Renderer* drawing(); // the renderer, the held-back fill done first
    void evictStale();
    bool prepare(const Texture& t, Color color);
    void useBlend(const Texture& t, bool opaqueDraw);

    RenderTarget& m_target;
    std::weak_ptr<const void> m_targetAlive;
    std::shared_ptr<TextMetrics> m_text;
    Letterbox m_box;
    PixelRect m_clip;
    bool m_fillPending = false;
    PixelRect m_fillArea;
    Color m_fillColor;
    bool m_softwareCopies = false; // this frame's copies are done by SDL's software renderer, unscaled
    int m_bandTop = 0;             // the band shown: its top row in the screen's pixels
    int m_bandRows = 0;            // and its rows (the screen's height when drawn whole)
    SDL_Texture* m_scratch = nullptr; // throughScratch's target, kept for the frame
    int m_scratchRows = 0;
    std::vector<BandStretch> m_bandStretches;
    bool m_stretchEveryCopy = false;
    std::vector<PixelRect> m_clips;
    std::uint64_t m_frame = 0;
    // Frames passed, drawn or not (the game's frames when it steps them, else
    // one a drawn frame): what the caches' ages are read in.
    std::uint64_t m_age = 0;
    std::uint64_t m_gameFrame = 0; // the game's frame count at the last drawn frame
    std::uint64_t m_lastSweep = 0; // the age when caches were last swept
    std::uint64_t m_unloads = 0;   // Resources::unloadCount() when last looked at
    bool m_dropUndrawn = false;    // a screen was left before the last drawn frame
    std::unordered_map<std::string, Texture> m_textures;
    std::size_t m_scaledBytes = 0; // pixels of every kept stretch
    std::unordered_map<std::string, Texture> m_textTextures;
    std::size_t m_textBytes = 0; // pixels of every kept piece of text
    struct Layout {
        TextBlock block;
        std::uint64_t lastUsed = 0;
    };
    std::unordered_map<std::string, Layout> m_layouts;
    std::string m_layoutKey; // the key cachedLayout looks up, its room kept
    std::string m_textKey;   // and the one addText looks a piece up by
    struct AddedText {
        const TextBlock* block = nullptr; // null: nothing to draw
        std::size_t shown = 0;            // its lines drawn
        std::size_t firstPiece = 0;       // its pieces' textures in m_addedPieces, line by line
    };
    struct PendingPiece {
        std::string key;
        const TextPiece* piece = nullptr; // in a layout used this frame, which stays
        int pixelSize = 0;
        bool whole = false;
        std::size_t slot = 0; // in m_addedPieces
    };
    std::vector<AddedText> m_addedTexts;
    std::vector<Texture*> m_addedPieces; // null: nothing to draw for the piece
    std::vector<PendingPiece> m_pendingPieces;
};

} // namespace engine
