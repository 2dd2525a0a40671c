#include "framework/widgets/GuideHighlightMask.h"

#include <array>

#include "engine/camera.h"
#include "engine/gameobject.h"
#include "engine/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace zorvUI {

using engine::Vec2;
using engine::Vec3;

bool worldToCanvasLocal(const engine::RectTransform& rect, const engine::Canvas* canvas, Vec3 world, Vec2& local) {
    const engine::Camera* camera = canvas ? canvas->eventCamera() : nullptr;
    const Vec2 screen = camera ? camera->worldToScreenPoint(world).xy() : world.xy();
    return rect.screenPointToLocal(screen, camera, local);
}

void GuideHighlightMask::setClip(engine::RectTransform* rectclip, bool update) {
    mrectclip = rectclip;
    setVerticesDirty();
    if (update) mNeedUpdate = true;
}

void GuideHighlightMask::findCanvas() const {
    engine::GameObject* o = engine::GameObject::findGlobal("Canvas");
    canvas = o ? o->getComponent<engine::Canvas>() : nullptr;
}

void GuideHighlightMask::onStart() { findCanvas(); }

void GuideHighlightMask::onUpdate(float /*dt*/) {
    if (mNeedUpdate) setVerticesDirty();
}

bool GuideHighlightMask::hitTest(Vec2 screenPoint, const engine::Camera* eventCamera) const {
    if (disTouch) return true;
    engine::RectTransform* hole = mrectclip.get();
    if (!hole) return false;
    return !hole->containsScreenPoint(screenPoint, eventCamera);
}

void GuideHighlightMask::populateMesh(engine::UiMesh& mesh) const {
    const engine::Color c = vertexColor();
    const Vec2 size = rectTransform().size();
    const float w = size.x, h = size.y;
    engine::RectTransform* hole = mrectclip.get();
    const engine::Canvas* reference = canvas.get();
    if (!hole || !reference) {
        if (!reference) findCanvas(); // for the next build
        mesh.addVertex({-w / 2, h / 2}, c);
        mesh.addVertex({w / 2, h / 2}, c);
        mesh.addVertex({w / 2, -h / 2}, c);
        mesh.addVertex({-w / 2, -h / 2}, c);
        mesh.addTriangle(0, 1, 2);
        mesh.addTriangle(2, 3, 0);
        m_lastMesh = mesh;
        return;
    }
    Vec2 cp, hp;
    worldToCanvasLocal(reference->rectTransform(), reference, transform().position(), cp);
    if (!worldToCanvasLocal(reference->rectTransform(), reference, hole->transform().position(), hp)) {
        mesh = m_lastMesh;
        return;
    }
    const Vec2 hs = hole->size();
    const Vec3 scale = hole->transform().localScale();
    const float hw = hs.x * scale.x, hh = hs.y * scale.y;
    const Vec2 v[12] = {
        {cp.x - w / 2, cp.y + h / 2},   {cp.x + w / 2, cp.y + h / 2},   {cp.x + w / 2, hp.y + hh / 2},
        {cp.x - w / 2, hp.y + hh / 2},  {hp.x - hw / 2, hp.y + hh / 2}, {hp.x - hw / 2, hp.y - hh / 2},
        {cp.x - w / 2, hp.y - hh / 2},  {cp.x + w / 2, hp.y - hh / 2},  {cp.x + w / 2, cp.y - h / 2},
        {cp.x - w / 2, cp.y - h / 2},   {hp.x + hw / 2, hp.y + hh / 2}, {hp.x + hw / 2, hp.y - hh / 2},
    };
    for (const Vec2& p : v) mesh.addVertex(p, c);
    // Four bands around the hole: top, left, bottom, right.
    for (auto [a, b, d] : {std::array{0, 1, 2}, std::array{2, 3, 0}, std::array{3, 4, 5}, std::array{5, 6, 3},
                           std::array{6, 7, 8}, std::array{8, 9, 6}, std::array{10, 2, 7}, std::array{7, 11, 10}})
        mesh.addTriangle(a, b, d);
    m_lastMesh = mesh;
    mNeedUpdate = false;
}

void GuideHighlightMask::configure(const engine::TemplateNode& node) {
    Image::configure(node);
    disTouch = node.flag("disTouch", disTouch);
}

} // namespace zorvUI
