#include "engine/sdl/scene_renderer.h"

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

void SceneRenderer::ownFrame() {
    collectScene(m_list);
    m_painter->beginFrame(m_list.background.value_or(Color::black()));
    paintDrawList(*m_painter, m_list, true);
    m_painter->settleFill();
}

void SceneRenderer::renderFrame() {
    ownFrame();
    m_painter->endFrame();
}

RgbaImage SceneRenderer::capture() {
    // Not presented here: a window's back buffer is undefined after presenting,
    // and a capture in the middle of a window frame is shown by the loop's own end.
    ownFrame();
    return m_painter->target().readPixels();
}

std::vector<std::uint8_t> SceneRenderer::capturePng() {
    ownFrame();
    return m_painter->target().encodePng();
}

} // namespace engine
