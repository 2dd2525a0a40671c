#include "engine/sdl/scene_renderer.h"

#include "engine/log.h"
#include "engine/math.h"
#include "engine/sdl/painter.h"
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
    if (m_painter->target().bandRows() > 0) {
        const RgbaImage image = capture();
        return image.empty() ? std::vector<std::uint8_t>{} : encodePng(image);
    }
    ownFrame();
    return m_painter->target().encodePng();
}

} // namespace engine
