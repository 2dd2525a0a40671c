#pragma once
// Draws the scene graph: every camera's world skeletons and particles, the
// camera and world canvases through their cameras, then the overlay canvases
// in design space, letterboxed onto the target (scene_collect.h has the
// order and the rules). One code path for the window and for memory, so a
// headless screenshot is what the player sees.
//
// Lives as long as the painter it draws with: either one it is given (the
// window loop's) or one it makes on a target it is given (headless). Draw
// after the frame's layout ran (after a tick, or Canvas::forceUpdateCanvases).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sdl/draw_list.h"
#include "engine/sdl/rgba_image.h"
#include "engine/sdl/scene_paint.h"

namespace engine {

class Painter;
class RenderTarget;
class TextMetrics;

class SceneRenderer {
public:
    // Draws with a painter that someone else owns and outlives this renderer.
    explicit SceneRenderer(Painter& painter);
    // Makes its own painter on target, measuring text with metrics (or a
    // private set of the default fonts when null).
    explicit SceneRenderer(RenderTarget& target, std::shared_ptr<TextMetrics> metrics = nullptr);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws the scene into the frame the painter has begun.
    void draw();
    // A whole frame: begin, draw, end (a memory target keeps the pixels).
    void renderFrame();
    // Begins a frame, draws the scene and reads it back: what the player would
    // see now. The frame is left to whoever presents (the window loop's end of
    // frame); the next beginFrame starts afresh.
    RgbaImage capture();
    // The same frame as a PNG file's bytes (empty on failure).
    std::vector<std::uint8_t> capturePng();

    Painter& painter() const { return *m_painter; }
    // What the last draw drew, for tests and benchmarks.
    const DrawList& lastDrawList() const { return m_list; }

private:
    // Begins a frame in the scene's background and draws it, band by band on
    // a target drawn in bands, done told of each (scene_paint.h).
    void ownFrame(const BandDrawn& done = {});

    std::unique_ptr<Painter> m_ownPainter;
    Painter* m_painter;
    DrawList m_list;
};

} // namespace engine
