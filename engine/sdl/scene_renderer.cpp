#include "engine/sdl/scene_renderer.h"

#include "engine/log.h"
#include "engine/math.h"
#include "engine/sdl/painter.h"
#include "engine/sdl/png_codec.h"
#include "engine/sdl/render_target.h"
#include "engine/sdl/scene_collect.h"
#include "engine/sdl/scene_paint.h"

namespace engine {

SceneRenderer::SceneRenderer(Painter& painter) : m_painter(&painter) {}

SceneRenderer::SceneRenderer(RenderTarget& target, std::shared_ptr<TextMetrics> metrics)
    : m_ownPainter(std::make_unique<Painter>(target, std::move(metrics))), m_painter(m_ownPainter.get()) {}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::draw() {
    collectScene(m_list);
    paintDrawList(*m_painter, m_list);
}

void SceneRenderer::ownFrame(const BandDrawn& done) {
    collectScene(m_list);
    m_painter->beginFrame(m_list.background.value_or(Color::black()));
    paintDrawList(*m_painter, m_list, true, [&](int first, int count) {
        m_painter->settleFill();
        if (done) done(first, count);
    });
}

void SceneRenderer::renderFrame() {
    ownFrame();
    m_painter->endFrame();
}

RgbaImage SceneRenderer::capture() {
    // Not presented here: a window's back buffer is undefined after presenting,
    // and a capture in the middle of a window frame is shown by the loop's own end.
    RenderTarget& target = m_painter->target();
    if (target.bandRows() <= 0) {
        ownFrame();
        return target.readPixels();
    }
    // Each band's rows are read as soon as it is drawn.
    const PixelSize size = target.pixelSize();
    RgbaImage image(size.width, size.height);
    bool read = !image.empty();
    ownFrame([&](int first, int count) { read = read && target.readRows(image, first, count); });
    if (read) return image;
    Log::error("screen capture failed: a band's rows could not be read");
    return RgbaImage();
}

std::vector<std::uint8_t> SceneRenderer::capturePng() {
    RenderTarget& target = m_painter->target();
    if (target.bandRows() > 0) {
        // Each band's rows go to the file as soon as it is drawn.
        const PixelSize size = target.pixelSize();
        PngRowEncoder png(size.width, size.height, PixelOrder::Argb);
        bool written = true;
        ownFrame([&](int first, int count) { written = written && target.encodeRows(png, first, count); });
        std::vector<std::uint8_t> file = written ? png.finish() : std::vector<std::uint8_t>{};
        if (file.empty()) Log::error("cannot encode PNG: a band's rows could not be written");
        return file;
    }
    ownFrame();
    return m_painter->target().encodePng();
}

} // namespace engine
